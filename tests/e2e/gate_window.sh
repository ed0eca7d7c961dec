#!/usr/bin/env bash
# The gate in a real window, checked by screenshots; see gate_window.py.
exec python3 "$(dirname "$0")/gate_window.py" "$1" "$2"
