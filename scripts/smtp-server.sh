#!/usr/bin/env bash
# The stand-in SMTP server (scripts/smtp-server.py) for the tests and the demo.
#
#   smtp-server.sh start DIR [PORT]   start on 127.0.0.1 (PORT 0 or absent: a free port), print the port.
#                                     DIR holds the state: smtp.pid, porta, mensagens/ (NNNN.eml + NNNN.json),
#                                     regras.json (refusals), tls/ca.pem (the authority to trust).
#                                     SMTP_USER / SMTP_PASS: the account (default suporte@kavelin.teste / senha-smtp);
#                                     SMTP_NO_STARTTLS=1: a server that offers neither STARTTLS nor AUTH.
#   smtp-server.sh stop DIR           end the server started for DIR (by its pid)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/tls-teste.sh"
die() { echo "smtp-server: $*" >&2; exit 1; }

cmd_start() {
  local dir=$1 port=${2:-0} pid i
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if pid=$(pid_alive "$dir/smtp.pid" smtp-server.py); then cat "$dir/porta"; return 0; fi
  rm -f "$dir/porta"
  make_test_ca "$dir"
  local args=(--state "$dir" --port "$port" --cert "$dir/tls/server.pem" --key "$dir/tls/server.key"
              --user "${SMTP_USER:-suporte@kavelin.teste}:${SMTP_PASS:-senha-smtp}")
  [ "${SMTP_NO_STARTTLS:-0}" = 1 ] && args+=(--no-starttls)
  /usr/bin/python3 "$here/smtp-server.py" "${args[@]}" >"$dir/smtp.out" 2>&1 </dev/null &
  echo $! >"$dir/smtp.pid"
  for i in $(seq 1 100); do
    [ -s "$dir/porta" ] && { cat "$dir/porta"; echo; return 0; }
    kill -0 "$(cat "$dir/smtp.pid")" 2>/dev/null || break
    sleep 0.05
  done
  cat "$dir/smtp.out" >&2 || true
  die "o servidor não respondeu"
}

cmd_stop() {
  local dir=$1 pid
  pid=$(pid_alive "$dir/smtp.pid" smtp-server.py) && stop_pid "$pid"
  rm -f "$dir/smtp.pid"
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "uso: smtp-server.sh start DIR [PORT]"; cmd_start "$2" "${3:-0}" ;;
  stop) [ $# -ge 2 ] || die "uso: smtp-server.sh stop DIR"; cmd_stop "$2" ;;
  *) die "uso: smtp-server.sh start|stop DIR" ;;
esac
