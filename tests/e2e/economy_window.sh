#!/usr/bin/env bash
# The home, shop, wardrobe and an advertisement over the gate in a real window; see economy_window.py.
exec python3 "$(dirname "$0")/economy_window.py" "$1" "$2"
