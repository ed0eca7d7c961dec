#!/usr/bin/env bash
# Hostile saved files never lock the player out; see hostile_prefs.py.
exec python3 "$(dirname "$0")/hostile_prefs.py" "$1"
