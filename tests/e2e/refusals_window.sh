#!/usr/bin/env bash
# Presses that cannot do anything yet, in a real window; see refusals_window.py.
exec python3 "$(dirname "$0")/refusals_window.py" "$1" "$2"
