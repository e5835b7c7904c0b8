#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh release|asan
#   release: optimised game binary and benchmarks, in build/release
#   asan:    debug build with AddressSanitizer + UndefinedBehaviorSanitizer and the tests, in build/asan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DCARPARK_TESTS=OFF -DCARPARK_BENCH=ON) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DCARPARK_SANITIZE=ON -DCARPARK_TESTS=ON) ;;
  *) echo "usage: $0 release|asan" >&2; exit 2 ;;
esac
dir="$root/build/$kind"
cmake -S "$root" -B "$dir" -G Ninja -DCARPARK_WERROR=$werror "${flags[@]}" >/dev/null
cmake --build "$dir"
