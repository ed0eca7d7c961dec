#!/usr/bin/env bash
# The rating prompt's five stars tapped in a real window, with a stand-in page opener; see rating_window.py.
exec python3 "$(dirname "$0")/rating_window.py" "$1" "$2"
