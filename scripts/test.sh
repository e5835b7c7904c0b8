#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit tests under ASan+UBSan,
# scenarios through the game binary), then the threaded unit tests under ThreadSanitizer, then
# each fuzz target for a short while (CARPARK_FUZZ_SECONDS each, default 15). Exits non-zero on
# any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Test-time packages: the dashboard test drives a real browser.
"$root/scripts/deps.sh" chromium
"$root/scripts/build.sh" asan
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --test-dir "$root/build/asan" --output-on-failure -j "$(nproc)" --timeout 600
"$root/scripts/build.sh" tsan
TSAN_OPTIONS="suppressions=$root/tests/tsan.supp ${TSAN_OPTIONS:-}" \
  ctest --test-dir "$root/build/tsan" --output-on-failure -j "$(nproc)" --timeout 600
"$root/scripts/fuzz.sh" all "${CARPARK_FUZZ_SECONDS:-15}"
