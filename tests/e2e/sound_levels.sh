#!/usr/bin/env bash
# The gate recorded through SDL's disk audio driver: peaks and levels; see sound_levels.py.
exec python3 "$(dirname "$0")/sound_levels.py" "$1" "$2"
