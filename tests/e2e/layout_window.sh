#!/usr/bin/env bash
# Every screen at every screen size in a real window, checked for broken layout; see layout_window.py.
exec python3 "$(dirname "$0")/layout_window.py" "$1" "$2"
