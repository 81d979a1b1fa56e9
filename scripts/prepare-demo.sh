#!/usr/bin/env bash
# Builds the demo data folder: the re-rooted machine folders with the hub's data files.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
data="$root/var/lib/Kavelin Zizavidadav/KVTrivenor"
mkdir -p "$data/Temp" "$root/opt/Kavelin Zizavidadav" "$root/opt/x86/Kavelin Zizavidadav" "$root/tmp"
# Logging is on when the log file exists.
[ -f "$data/KVTrivenor.log" ] || : > "$data/KVTrivenor.log"
if [ -d demo/data ]; then
  cp -a demo/data/. "$data/"
fi
# The hub's local settings: the suite's default database password lives here, not in the program.
if [ ! -f "$data/kvtrivenor.ini" ]; then
  printf '[BancoDados]\nSenhaPadrao=masterkey\n' > "$data/kvtrivenor.ini"
fi
