#!/usr/bin/env bash
# Spending at home, in the shop and the wardrobe, with the advertisements and the rating prompt; see economy.py.
exec python3 "$(dirname "$0")/economy.py" "$1"
