#!/usr/bin/env bash
# A second Firebird server of its own, for a test that must kill a server mid-operation; the
# shared server (firebird-server.sh) is never touched.
#
#   firebird-private-server.sh start DIR PORT   copies the configuration and the security database
#                                               into DIR, starts a server on 127.0.0.1:PORT and prints
#                                               its pid once the service manager answers
#   firebird-private-server.sh stop PID         ends that server (TERM, then KILL) and waits for it
#
# A second server needs its own configuration and security3.fdb (the shared one is opened
# exclusively) and its own lock folder: FIREBIRD= points at the first, FIREBIRD_LOCK= at the second.
# Needs root (the server runs as the user firebird). Environment: FB_PASS (default "masterkey").
set -euo pipefail

FB_PASS=${FB_PASS:-masterkey}
RAIZ_FB=/usr/lib/x86_64-linux-gnu/firebird/3.0
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb

die() { echo "firebird-private-server: $*" >&2; exit 1; }

answers() {
  fbsvcmgr "127.0.0.1/$1:service_mgr" user SYSDBA password "$FB_PASS" info_server_version >/dev/null 2>&1
}

cmd_start() {
  local dir=${1:?pasta} port=${2:?porta} pid f
  [[ "$port" =~ ^[0-9]+$ ]] || die "porta inválida: $port"
  [ "$(id -u)" -eq 0 ] || die "start precisa ser executado como root"
  answers "$port" && die "a porta $port já tem um servidor"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  rm -rf "$dir/raiz" "$dir/trava"
  mkdir -p "$dir/raiz" "$dir/trava"
  # The installed tree, with copies (never links) of the files this server changes or reads
  # differently: the configuration files in the tree are links into /etc.
  for f in "$RAIZ_FB"/*; do
    case "$f" in
      *.conf) cp -L "$f" "$dir/raiz/" ;;
      *) ln -s "$f" "$dir/raiz/" ;;
    esac
  done
  cp "$SECURITY_DB" "$dir/raiz/security3.fdb"
  sed -i -E "s#^security\.db\s*=.*#security.db = $dir/raiz/security3.fdb#" "$dir/raiz/databases.conf"
  sed -i -E '/^\s*(RemoteBindAddress|RemoteServicePort|SecurityDatabase)\s*=/d' "$dir/raiz/firebird.conf"
  printf 'RemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s/raiz/security3.fdb\n' "$dir" >>"$dir/raiz/firebird.conf"
  chown -R firebird:firebird "$dir"
  FIREBIRD="$dir/raiz" FIREBIRD_LOCK="$dir/trava" setpriv --reuid=firebird --regid=firebird --init-groups \
    /usr/sbin/firebird -p "$port" </dev/null >"$dir/firebird.out" 2>&1 &
  pid=$!
  echo "$pid" >"$dir/firebird.pid"
  until answers "$port"; do
    kill -0 "$pid" 2>/dev/null || { cat "$dir/firebird.out" >&2; die "o servidor terminou ao iniciar"; }
    sleep 0.2
  done
  echo "$pid"
}

cmd_stop() {
  local pid=${1:?pid} i
  [[ "$pid" =~ ^[0-9]+$ ]] || die "pid inválido: $pid"
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
}

case "${1:-}" in
  start) cmd_start "${2:-}" "${3:-}" ;;
  stop) cmd_stop "${2:-}" ;;
  *) echo "uso: $0 start DIR PORTA | stop PID" >&2; exit 2 ;;
esac
