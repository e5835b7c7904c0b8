#!/usr/bin/env bash
# Runs a libFuzzer target for SECONDS of fuzzing: scripts/fuzz.sh TARGET|all SECONDS [OPTION...]
# TARGET is one of the names in tests/fuzz/CMakeLists.txt; "all" runs every one of them, as many
# at a time as there are cores, and prints each one's output once it ends. Builds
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
mkdir -p "$root/build/fuzz/crashes" "$root/build/fuzz/logs"

# Fuzzes target $1 for the full SECONDS, its output in build/fuzz/logs/$1.log.
fuzz_one() {
  local t=$1 corpus="$root/build/fuzz/corpus/$1"
  mkdir -p "$corpus"
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$root/tests/fuzz/$t.dict" -artifact_prefix="$root/build/fuzz/crashes/$t-" "${options[@]}" \
    "$corpus" "$bin/seeds/$t" >"$root/build/fuzz/logs/$t.log" 2>&1
}

# Every target runs, even after one has failed.
options=("$@")
declare -A target_of
failed=()
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local t=${target_of[$pid]}
  cat "$root/build/fuzz/logs/$t.log" >&2
  [ "$status" -eq 0 ] || failed+=("$t")
}
for t in $names; do
  [ "$(jobs -rp | wc -l)" -lt "$(nproc)" ] || finish_one
  echo "fuzzing $t for $seconds s" >&2
  fuzz_one "$t" &
  target_of[$!]=$t
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do finish_one; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed for: ${failed[*]} (inputs in build/fuzz/crashes)" >&2
  exit 1
fi
