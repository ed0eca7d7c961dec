#!/usr/bin/env bash
# The gate's pause panel and a drag in progress in a real window; see control_window.py.
exec python3 "$(dirname "$0")/control_window.py" "$1" "$2"
