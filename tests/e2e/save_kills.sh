#!/usr/bin/env bash
# The game killed at each save of a level keeps a consistent saved file; see save_kills.py.
exec python3 "$(dirname "$0")/save_kills.py" "$1"
