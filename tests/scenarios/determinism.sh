#!/usr/bin/env bash
# Runs one scenario twice and compares the state hashes it prints with each other and with the
# committed golden value beside the scenario (NAME.hash). A change that moves the hash on purpose
# updates that file in the same commit and says why.
set -euo pipefail
carpark=$1 script=$2
golden_file=${script%.scn}.hash
a=$("$carpark" --script "$script" 2>/dev/null | tail -n 1)
b=$("$carpark" --script "$script" 2>/dev/null | tail -n 1)
golden=$(tr -d '[:space:]' < "$golden_file")
echo "first: $a second: $b golden: $golden"
[[ "$a" =~ ^[0-9a-f]{16}$ ]] || { echo "no hash printed"; exit 1; }
[ "$a" = "$b" ] || { echo "the two runs differ"; exit 1; }
[ "$a" = "$golden" ] || { echo "the hash moved from the committed $golden_file"; exit 1; }
