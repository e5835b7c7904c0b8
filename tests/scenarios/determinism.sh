#!/usr/bin/env bash
# Runs one scenario twice and compares the state hashes it prints.
set -euo pipefail
carpark=$1 script=$2
a=$("$carpark" --script "$script" 2>/dev/null | tail -n 1)
b=$("$carpark" --script "$script" 2>/dev/null | tail -n 1)
echo "first: $a second: $b"
[[ "$a" =~ ^[0-9a-f]{16}$ ]] || { echo "no hash printed"; exit 1; }
[ "$a" = "$b" ]
