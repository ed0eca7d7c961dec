#!/usr/bin/env bash
# The gate played headless from start-up to the result popup; see gate.py.
exec python3 "$(dirname "$0")/gate.py" "$1"
