#!/usr/bin/env bash
# A real Firebird 3 server on the loopback interface, for the tests and the demo.
#
#   firebird-server.sh install            Debian packages (server, tools, client headers), only when missing
#   firebird-server.sh start DATA_DIR     configure, set the SYSDBA password, start, wait for the service manager;
#                                         the pid goes to DATA_DIR/firebird.pid, the server output to DATA_DIR/firebird.out
#   firebird-server.sh stop DATA_DIR      end the server started for DATA_DIR and wait for it
#   firebird-server.sh create-db PATH     create an empty database at PATH (absolute, writable by the user firebird)
#
# Environment: FB_PORT (default 3050), FB_PASS (SYSDBA password, default "masterkey": for tests only).
# Needs root: it edits /etc/firebird/3.0/firebird.conf and runs the server as the user firebird.
# Only one server runs on the machine at a time: the security database is opened exclusively.
#
# Connections always name the host (127.0.0.1/PORT:/path). A bare path, or service_mgr without a host,
# runs the engine inside the client process, which skips authentication.
set -euo pipefail

FB_PORT=${FB_PORT:-3050}
FB_PASS=${FB_PASS:-masterkey}
FB_HOST=127.0.0.1
CONF=/etc/firebird/3.0/firebird.conf
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
PACKAGES=(firebird3.0-server firebird3.0-utils firebird-dev)

die() { echo "firebird-server: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

service_answers() {
  fbsvcmgr "$FB_HOST/$FB_PORT:service_mgr" user SYSDBA password "$FB_PASS" info_server_version >/dev/null 2>&1
}

cmd_install() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Instalando pacotes: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  # The package asks for a SYSDBA password on first install; start sets the real one anyway.
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $FB_PASS" |
    as_root debconf-set-selections
  as_root apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null ||
    { as_root apt-get update -q -o DPkg::Lock::Timeout=600 >/dev/null || true
      as_root apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null; }
  # Where the package's own start was allowed, our start takes over.
  as_root service firebird3.0 stop >/dev/null 2>&1 || true
}

server_pid() {
  local pidfile=$1/firebird.pid pid
  [ -f "$pidfile" ] || return 1
  pid=$(cat "$pidfile")
  [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null || return 1
  # A stale file from a crashed run may name a pid that now belongs to another program.
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ] || return 1
  echo "$pid"
}

cmd_stop() {
  local dir=${1:?pasta de dados} pid i
  if pid=$(server_pid "$dir"); then
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/firebird.pid"
}

cmd_start() {
  local dir=${1:?pasta de dados} pid
  [ "$(id -u)" -eq 0 ] || die "start precisa ser executado como root"
  command -v fbsvcmgr >/dev/null || die "Firebird não instalado (use: $0 install)"
  [[ "$FB_PORT" =~ ^[0-9]+$ ]] || die "FB_PORT inválida: $FB_PORT"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  cmd_stop "$dir"
  service firebird3.0 stop >/dev/null 2>&1 || true
  if service_answers; then
    # Another test run of this machine started it: share it (it is not ours to stop).
    chown firebird:firebird "$dir"
    chmod 0770 "$dir"
    echo "firebird-server: usando o servidor que já responde na porta $FB_PORT" >&2
    return 0
  fi

  # Loopback only; the port is given on the command line.
  sed -i -E '/^\s*RemoteBindAddress\s*=/d' "$CONF"
  printf 'RemoteBindAddress = 127.0.0.1\n' >>"$CONF"

  # The server must be down for this embedded access to the security database.
  printf "create or alter user SYSDBA password '%s';\n" "${FB_PASS//\'/\'\'}" |
    runuser -u firebird -- isql-fb -q -user SYSDBA "$SECURITY_DB" >/dev/null ||
    die "não foi possível definir a senha do SYSDBA"

  # The server writes and reads databases and backups here as the user firebird.
  chown firebird:firebird "$dir"
  chmod 0770 "$dir"
  install -d -o firebird -g firebird -m 0770 /run/firebird3.0
  # setpriv execs, so $! is the server itself (runuser would fork).
  setpriv --reuid=firebird --regid=firebird --init-groups \
    /usr/sbin/firebird -p "$FB_PORT" </dev/null >"$dir/firebird.out" 2>&1 &
  pid=$!
  echo "$pid" >"$dir/firebird.pid"
  until service_answers; do
    kill -0 "$pid" 2>/dev/null || { cat "$dir/firebird.out" >&2; rm -f "$dir/firebird.pid"; die "o servidor terminou ao iniciar"; }
    sleep 0.2
  done
}

cmd_create_db() {
  local path=${1:?caminho do banco}
  [[ "$path" = /* ]] || die "o caminho do banco deve ser absoluto: $path"
  # The path goes into a quoted SQL literal: double the quotes.
  printf "create database '%s/%s:%s' user 'SYSDBA' password '%s';\n" \
    "$FB_HOST" "$FB_PORT" "${path//\'/\'\'}" "${FB_PASS//\'/\'\'}" | isql-fb -q >/dev/null
}

case "${1:-}" in
  install) cmd_install ;;
  start) cmd_start "${2:-}" ;;
  stop) cmd_stop "${2:-}" ;;
  create-db) cmd_create_db "${2:-}" ;;
  *) echo "uso: $0 install | start DIR | stop DIR | create-db CAMINHO" >&2; exit 2 ;;
esac
