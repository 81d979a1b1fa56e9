#!/usr/bin/env bash
# Configures (once) and builds incrementally one of the build trees under build/.
#   configure-build.sh test     debug build with AddressSanitizer/UBSan and the tests
#   configure-build.sh release  optimised build for ./run and the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?test ou release}
case "$kind" in
  test)    dir=build/test;    args=(-DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_TESTS=ON) ;;
  release) dir=build/release; args=(-DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON) ;;
  *) echo "tipo de build desconhecido: $kind" >&2; exit 2 ;;
esac
# A compiler cache, where the machine has one, makes rebuilds of unchanged sources free.
# Paths taken relative to the tree let clones in other folders share the cache.
if command -v ccache >/dev/null 2>&1; then
  launcher="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache"
  args+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_C_COMPILER_LAUNCHER=$launcher")
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
cmake --build "$dir"
