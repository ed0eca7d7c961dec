#!/usr/bin/env bash
# A purchase's sparkle in a real window; see sparkle_window.py.
exec python3 "$(dirname "$0")/sparkle_window.py" "$1" "$2"
