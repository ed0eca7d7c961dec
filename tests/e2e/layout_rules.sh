#!/usr/bin/env bash
# The layout check's own rules, on small hand-made reports; see layout_rules.py.
exec python3 "$(dirname "$0")/layout_rules.py"
