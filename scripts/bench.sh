#!/usr/bin/env bash
# Builds the optimised binaries and runs every benchmark, printing medians of 9 repetitions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release
# The cold-start benchmark opens real windows: without a display, the run gets one of its own.
if [[ -z "${DISPLAY:-}" && -z "${CARPARK_BENCH_XVFB:-}" ]] && command -v xvfb-run >/dev/null; then
  CARPARK_BENCH_XVFB=1 exec xvfb-run -a "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for b in $(find "$root/build/release/bench" -type f -name '*_bench' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true "$@" | grep -E 'median|^Benchmark|^-'
done
