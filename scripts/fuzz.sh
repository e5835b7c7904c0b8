#!/usr/bin/env bash
# Runs a libFuzzer target for SECONDS of fuzzing: scripts/fuzz.sh TARGET|all SECONDS [OPTION...]
# TARGET is one of the names in tests/fuzz/CMakeLists.txt; "all" runs each in turn. Builds
# build/fuzz first (clang). Each target starts from copies of the shipped files and keeps the
# inputs it finds in build/fuzz/corpus/TARGET; a crashing input is saved as
# build/fuzz/crashes/TARGET-* and the exit status is non-zero. Extra OPTIONs go to libFuzzer
# (-runs=N, -jobs=N, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET|all SECONDS [libFuzzer option...]" >&2
  exit 2
fi
name=$1 seconds=$2
shift 2
"$root/scripts/deps.sh"
"$root/scripts/build.sh" fuzz
bin="$root/build/fuzz/tests/fuzz"
if [ "$name" = all ]; then
  names=$(cd "$bin" && ls fuzz_* | sed 's/^fuzz_//')
else
  [ -x "$bin/fuzz_$name" ] || { echo "no fuzz target named \"$name\"" >&2; exit 2; }
  names=$name
fi
mkdir -p "$root/build/fuzz/crashes"
for t in $names; do
  corpus="$root/build/fuzz/corpus/$t"
  mkdir -p "$corpus"
  echo "fuzzing $t for $seconds s" >&2
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$root/tests/fuzz/$t.dict" -artifact_prefix="$root/build/fuzz/crashes/$t-" "$@" \
    "$corpus" "$bin/seeds/$t"
done
