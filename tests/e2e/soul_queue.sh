#!/usr/bin/env bash
# The queue preview scene, headless, with every soul's marks and verdict; see soul_queue.py.
exec python3 "$(dirname "$0")/soul_queue.py" "$1"
