#!/usr/bin/env bash
# Builds the archive reader fuzz target with clang and libFuzzer, seeds a corpus with a
# few containers made by the component and fuzzes for the given number of seconds.
#   fuzz/run.sh [SECONDS]       (default 60)
# Findings (crash-*, timeout-*, oom-*) land in fuzz/corpus-work/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKV_FUZZ=ON -DKV_TESTS=OFF >/dev/null
fi
cmake --build "$dir" --target archive_reader_fuzz archive_seed_tool
corpus=fuzz/corpus-work/archive
findings=fuzz/corpus-work/findings
mkdir -p "$corpus" "$findings"
"$dir/fuzz/archive_seed_tool" "$corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen
"$dir/fuzz/archive_reader_fuzz" "$corpus" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$findings/" -print_final_stats=1
