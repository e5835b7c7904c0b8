#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh release|asan|tsan|fuzz
#   release: optimised game binary and benchmarks, in build/release
#   asan:    debug build with AddressSanitizer + UndefinedBehaviorSanitizer and the tests, in build/asan
#   tsan:    debug build with ThreadSanitizer of the threaded unit tests only, in build/tsan
#   fuzz:    the libFuzzer targets only, built with clang, ASan and UBSan, in build/fuzz
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
werror=OFF
target=()
[ "${CI:-}" = "true" ] && werror=ON
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DCARPARK_TESTS=OFF -DCARPARK_BENCH=ON) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DCARPARK_SANITIZE=ON -DCARPARK_TESTS=ON) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DCARPARK_TSAN=ON -DCARPARK_TESTS=ON); target=(--target threaded_tests) ;;
  fuzz)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCARPARK_FUZZ=ON -DCARPARK_TESTS=OFF)
           target=(--target fuzzers) ;;
  *) echo "usage: $0 release|asan|tsan|fuzz" >&2; exit 2 ;;
esac
dir="$root/build/$kind"
# ccache keeps rebuilds of a fresh clone or another work tree short; paths under the project are
# hashed relative to it, so two checkouts share their cache.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
fi
cmake -S "$root" -B "$dir" -G Ninja -DCARPARK_WERROR=$werror "${flags[@]}" "${launcher[@]}" >/dev/null
cmake --build "$dir" "${target[@]}"
