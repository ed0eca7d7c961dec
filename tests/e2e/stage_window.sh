#!/usr/bin/env bash
# Stage changes at the gate in a real window: the new rules spread, the card closed; see stage_window.py.
exec python3 "$(dirname "$0")/stage_window.py" "$1" "$2"
