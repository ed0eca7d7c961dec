#!/usr/bin/env bash
# Every mark readable at the gate and every verdict seen, in a real window; see marks_window.py.
exec python3 "$(dirname "$0")/marks_window.py" "$1" "$2"
