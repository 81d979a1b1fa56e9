#!/usr/bin/env bash
# The stand-in of the software house's site (scripts/site-server.py), for the tests and the demo.
#
#   site-server.sh start DIR [PORT]   start on 127.0.0.1 (PORT 0 or absent: a free port); waits until it answers.
#                                     DIR holds the state: site.pid, porta, requisicoes.log, cenarios.json, recebidos/.
#                                     SITE_ROOT: the folder served as-is (default DIR/publicado);
#                                     SITE_DATA: the web service's answers (default DIR/servico.json);
#                                     SITE_TLS=1: https with a certificate authority made now (DIR/tls/ca.pem).
#   site-server.sh stop DIR           end the server started for DIR (by its pid) and wait for it
#   site-server.sh port DIR           print the port of the server of DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
die() { echo "site-server: $*" >&2; exit 1; }

server_pid() {
  local pidfile=$1/site.pid pid
  [ -f "$pidfile" ] || return 1
  pid=$(cat "$pidfile")
  [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null || return 1
  # A stale file may name a pid that now belongs to another program.
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'site-server.py' || return 1
  echo "$pid"
}

make_ca() {
  local tls=$1/tls
  mkdir -p "$tls"
  [ -f "$tls/server.pem" ] && return 0
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=KV Site Teste CA" \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj /CN=localhost -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >"$tls/ext.cnf"
  openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
    -extfile "$tls/ext.cnf" -out "$tls/server.pem" 2>/dev/null
}

cmd_start() {
  local dir=$1 port=${2:-0} pid i
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if pid=$(server_pid "$dir"); then echo "site-server: já em execução (pid $pid, porta $(cat "$dir/porta"))" >&2; return 0; fi
  rm -f "$dir/porta"
  local args=(--state "$dir" --port "$port")
  [ -n "${SITE_ROOT:-}" ] && args+=(--root "$SITE_ROOT")
  [ -n "${SITE_DATA:-}" ] && args+=(--data "$SITE_DATA")
  if [ "${SITE_TLS:-0}" = 1 ]; then
    make_ca "$dir"
    args+=(--cert "$dir/tls/server.pem" --key "$dir/tls/server.key")
  fi
  "$PY" "$here/site-server.py" "${args[@]}" >"$dir/site.out" 2>&1 </dev/null &
  echo $! >"$dir/site.pid"
  for i in $(seq 1 100); do
    [ -s "$dir/porta" ] && { echo "$(cat "$dir/porta")"; return 0; }
    kill -0 "$(cat "$dir/site.pid")" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/site.out" >&2 || true
  die "o servidor não respondeu"
}

cmd_stop() {
  local dir=$1 pid i
  pid=$(server_pid "$dir") || { rm -f "$dir/site.pid"; return 0; }
  kill "$pid"
  for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && kill -9 "$pid" || true
  rm -f "$dir/site.pid"
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "uso: site-server.sh start DIR [PORT]"; cmd_start "$2" "${3:-0}" ;;
  stop) [ $# -ge 2 ] || die "uso: site-server.sh stop DIR"; cmd_stop "$2" ;;
  port) cat "$2/porta" ;;
  *) die "uso: site-server.sh start|stop|port DIR" ;;
esac
