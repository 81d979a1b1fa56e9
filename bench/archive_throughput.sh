#!/usr/bin/env bash
# Packing and unpacking throughput of the archive container against gzip and pigz, in one
# run on the same input.
#   bench/archive_throughput.sh [MIB]     (default 192; input half database pages, half random)
# Each command runs KV_BENCH_REPS times (default 3) and keeps its fastest run. Prints MB/s,
# the ratios against gzip -1 / pigz -1 (packing) and gzip -d / pigz -d (unpacking), the
# container's size against gzip -1's and the peak memory of our pack and unpack.
set -euo pipefail
cd "$(dirname "$0")/.."
mib=${1:-192}
reps=${KV_BENCH_REPS:-3}
bash scripts/install-deps.sh # pigz, time
bash scripts/configure-build.sh release >/dev/null
tool=build/release/bench/archive_bench_tool
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-archive-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$tool" gen "$work/input.dat" "$mib"
cat "$work/input.dat" >/dev/null # warm the page cache for every side

# measure NAME OUTPUT COMMAND...: the fastest of $reps runs; sets SECS_<NAME>, RSS_<NAME>
# (KiB, the largest seen) and CPU_<NAME> (user + system seconds of the fastest run).
measure() {
  local name=$1 out=$2; shift 2
  local best="" rss=0 cpu="" i t0 t1 s r u y c
  for ((i = 0; i < reps; i++)); do
    t0=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/time.txt" "$@" >"$out"
    t1=$(date +%s%N)
    s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    read -r r u y <"$work/time.txt"
    c=$(awk -v u="$u" -v y="$y" 'BEGIN { printf "%.2f", u + y }')
    ((r > rss)) && rss=$r
    if [ -z "$best" ] || awk -v s="$s" -v b="$best" 'BEGIN { exit !(s < b) }'; then best=$s cpu=$c; fi
  done
  printf -v "SECS_$name" '%s' "$best"
  printf -v "RSS_$name" '%s' "$rss"
  printf -v "CPU_$name" '%s' "$cpu"
}
rate() { awk -v m="$mib" -v s="$1" 'BEGIN { printf "%.1f", (s > 0 ? m * 1.048576 / s : 0) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
mebi() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

mkdir -p "$work/restored"
measure pack /dev/null "$tool" pack "$work/input.dat" "$work/out.bck"
measure gzip "$work/input.gz" gzip -1 -c "$work/input.dat"
measure pigz "$work/input.pigz.gz" pigz -1 -c "$work/input.dat"
measure unpack /dev/null "$tool" unpack "$work/out.bck" "$work/restored"
measure gunzip "$work/gunzip.out" gzip -d -c "$work/input.gz"
measure unpigz "$work/unpigz.out" pigz -d -c "$work/input.gz"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cmp -s "$work/input.dat" "$work/restored/input.dat" || { echo "restored file differs" >&2; exit 1; }
cmp -s "$work/input.dat" "$work/unpigz.out" || { echo "pigz -d output differs" >&2; exit 1; }

size_in=$(stat -c %s "$work/input.dat")
size_bck=$(stat -c %s "$work/out.bck")
size_gz=$(stat -c %s "$work/input.gz")
size_pigz=$(stat -c %s "$work/input.pigz.gz")
printf 'input: %s MiB (%s bytes), %s cores, best of %s runs\n' "$mib" "$size_in" "$(nproc)" "$reps"
printf 'sizes: container %s bytes = %.4f of gzip -1 (%s bytes); pigz -1 %s bytes\n' "$size_bck" \
  "$(awk -v a="$size_bck" -v b="$size_gz" 'BEGIN { print a / b }')" "$size_gz" "$size_pigz"
printf '%-8s %10s %12s %12s %10s %10s\n' "" "ours MB/s" "gzip MB/s" "pigz MB/s" "vs gzip" "vs pigz"
printf '%-8s %10s %12s %12s %10s %10s\n' pack "$(rate "$SECS_pack")" "$(rate "$SECS_gzip")" "$(rate "$SECS_pigz")" \
  "$(ratio "$SECS_gzip" "$SECS_pack")" "$(ratio "$SECS_pigz" "$SECS_pack")"
printf '%-8s %10s %12s %12s %10s %10s\n' unpack "$(rate "$SECS_unpack")" "$(rate "$SECS_gunzip")" \
  "$(rate "$SECS_unpigz")" "$(ratio "$SECS_gunzip" "$SECS_unpack")" "$(ratio "$SECS_unpigz" "$SECS_unpack")"
printf 'seconds: pack %s, gzip -1 %s, pigz -1 %s; unpack %s, gzip -d %s, pigz -d %s\n' \
  "$SECS_pack" "$SECS_gzip" "$SECS_pigz" "$SECS_unpack" "$SECS_gunzip" "$SECS_unpigz"
printf 'cpu seconds: pack %s, gzip -1 %s, pigz -1 %s; unpack %s, gzip -d %s, pigz -d %s\n' \
  "$CPU_pack" "$CPU_gzip" "$CPU_pigz" "$CPU_unpack" "$CPU_gunzip" "$CPU_unpigz"
printf 'peak memory: pack %s MiB, unpack %s MiB\n' "$(mebi "$RSS_pack")" "$(mebi "$RSS_unpack")"
printf 'load average: %s before, %s after\n' "$load_before" "$load_after"
printf 'targets: pack >= 2.00x pigz -1, unpack >= 1.80x pigz -d, size <= gzip -1, memory < 64 MiB\n'
