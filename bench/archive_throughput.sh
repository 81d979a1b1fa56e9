#!/usr/bin/env bash
# Packing and unpacking throughput of the archive container against gzip, in one run.
#   bench/archive_throughput.sh [MIB]     (default 192; input half database pages, half random)
# Prints MB/s of each side, the ratios and the peak memory of our pack and unpack.
set -euo pipefail
cd "$(dirname "$0")/.."
mib=${1:-192}
bash scripts/configure-build.sh release >/dev/null
tool=build/release/bench/archive_bench_tool
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-archive-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

load=$(cut -d' ' -f1 /proc/loadavg)
"$tool" gen "$work/input.dat" "$mib"
cat "$work/input.dat" >/dev/null # warm the page cache for both sides

# Runs a command under /usr/bin/time; sets SECS and RSS_KB.
measure() {
  local out=$1; shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >"$out"
  SECS=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,p,":"); s=0; for(i=1;i<=n;i++) s=s*60+p[i]; print s}' "$work/time.txt")
  RSS_KB=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  CPU=$(awk -F': ' '/User time|System time/ {s+=$2} END {printf "%.2f", s}' "$work/time.txt")
}
rate() { awk -v m="$mib" -v s="$1" 'BEGIN { printf "%.1f", (s > 0 ? m * 1.048576 / s : 0) }'; }

measure /dev/null "$tool" pack "$work/input.dat" "$work/out.bck"
pack_s=$SECS pack_rss=$RSS_KB pack_cpu=$CPU
measure "$work/input.gz" gzip -1 -c "$work/input.dat"
gzip_s=$SECS gzip_cpu=$CPU
mkdir -p "$work/restored"
measure /dev/null "$tool" unpack "$work/out.bck" "$work/restored"
unpack_s=$SECS unpack_rss=$RSS_KB unpack_cpu=$CPU
measure "$work/gunzip.out" gzip -d -c "$work/input.gz"
gunzip_s=$SECS gunzip_cpu=$CPU

cmp -s "$work/input.dat" "$work/restored/input.dat" || { echo "restored file differs" >&2; exit 1; }

printf 'input: %s MiB (%s bytes); container %s bytes, gzip -1 %s bytes\n' "$mib" \
  "$(stat -c %s "$work/input.dat")" "$(stat -c %s "$work/out.bck")" "$(stat -c %s "$work/input.gz")"
printf '%-10s %9s %9s %9s\n' "" "ours MB/s" "gzip MB/s" "ratio"
printf '%-10s %9s %9s %9s\n' pack "$(rate "$pack_s")" "$(rate "$gzip_s")" \
  "$(awk -v a="$gzip_s" -v b="$pack_s" 'BEGIN { printf "%.2fx", a / b }')"
printf '%-10s %9s %9s %9s\n' unpack "$(rate "$unpack_s")" "$(rate "$gunzip_s")" \
  "$(awk -v a="$gunzip_s" -v b="$unpack_s" 'BEGIN { printf "%.2fx", a / b }')"
printf 'cpu seconds: pack %s vs gzip -1 %s; unpack %s vs gzip -d %s (load before: %s)\n' \
  "$pack_cpu" "$gzip_cpu" "$unpack_cpu" "$gunzip_cpu" "$load"
printf 'peak memory: pack %.1f MiB, unpack %.1f MiB (limit 64 MiB)\n' \
  "$(awk -v k="$pack_rss" 'BEGIN { print k / 1024 }')" "$(awk -v k="$unpack_rss" 'BEGIN { print k / 1024 }')"
