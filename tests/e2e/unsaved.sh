#!/usr/bin/env bash
# Progress that cannot be saved is told, not hidden; see unsaved.py.
exec python3 "$(dirname "$0")/unsaved.py" "$1" "$2"
