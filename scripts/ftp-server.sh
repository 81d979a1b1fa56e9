#!/usr/bin/env bash
# The stand-in FTP server (vsftpd, explicit TLS on the control and data channels) for the tests
# and the demo. It needs root: the login is a local user made for this server alone.
#
#   ftp-server.sh start DIR [PORT]   start on 127.0.0.1 (PORT 0 or absent: a free port), print the port.
#                                    DIR holds the state: ftp.pid, porta, usuario, home/ (the login's
#                                    writable folder, chrooted), tls/ca.pem (the authority to trust).
#                                    FTP_PASS: the login's password (default senha-ftp);
#                                    FTP_USER: the login's name (default kvf + 8 random hex digits).
#                                    The user is made only when missing, and removed at stop only then.
#   ftp-server.sh stop DIR           end the server started for DIR (by its pid) with its session
#                                    processes, and remove its user
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/tls-teste.sh"
die() { echo "ftp-server: $*" >&2; exit 1; }

free_port() {
  /usr/bin/python3 -c 'import socket;s=socket.socket();s.bind(("127.0.0.1",0));print(s.getsockname()[1])'
}

# The first of 20 consecutive free ports from a random start: passive data connections.
free_range() {
  /usr/bin/python3 - <<'PY'
import random, socket
for _ in range(200):
    base = random.randrange(42000, 59000, 20)
    socks = []
    try:
        for p in range(base, base + 20):
            s = socket.socket(); s.bind(("127.0.0.1", p)); socks.append(s)
        print(base); break
    except OSError:
        pass
    finally:
        for s in socks: s.close()
PY
}

cmd_start() {
  local dir=$1 port=${2:-0} pid i user pasv
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if pid=$(pid_alive "$dir/ftp.pid" vsftpd); then cat "$dir/porta"; echo; return 0; fi
  [ "$(id -u)" -eq 0 ] || die "precisa de root (cria um usuário local para o login)"
  # Every folder above the login's home must be traversable by that user.
  local d=$dir
  while [ "$d" != / ]; do chmod o+x "$d" 2>/dev/null || true; d=$(dirname "$d"); done
  make_test_ca "$dir"
  [ "$port" = 0 ] && port=$(free_port)
  pasv=$(free_range)
  if [ -s "$dir/usuario" ]; then user=$(cat "$dir/usuario")
  else user=${FTP_USER:-kvf$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')}; fi
  mkdir -p "$dir/home"
  # An account that is not this server's own is never taken over (password, home).
  if id "$user" >/dev/null 2>&1 && [ "$(getent passwd "$user" | cut -d: -f6)" != "$dir/home" ]; then
    die "o usuário $user já existe e não é deste servidor"
  fi
  if ! id "$user" >/dev/null 2>&1; then
    for i in $(seq 1 20); do useradd -M -d "$dir/home" -s /bin/sh "$user" 2>/dev/null && break; sleep 0.2; done
    id "$user" >/dev/null 2>&1 || die "não foi possível criar o usuário $user"
    touch "$dir/usuario_criado"
  fi
  echo "$user" >"$dir/usuario"
  chown "$user:" "$dir/home"; chmod 755 "$dir/home"
  for i in $(seq 1 20); do echo "$user:${FTP_PASS:-senha-ftp}" | chpasswd 2>/dev/null && break; sleep 0.2; done
  cat >"$dir/vsftpd.conf" <<CONF
listen=YES
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
chroot_local_user=YES
allow_writeable_chroot=YES
pam_service_name=vsftpd
ssl_enable=YES
force_local_logins_ssl=YES
force_local_data_ssl=YES
require_ssl_reuse=NO
rsa_cert_file=$dir/tls/server.pem
rsa_private_key_file=$dir/tls/server.key
pasv_enable=YES
pasv_min_port=$pasv
pasv_max_port=$((pasv + 19))
secure_chroot_dir=/var/run/vsftpd/empty
seccomp_sandbox=NO
CONF
  mkdir -p /var/run/vsftpd/empty
  rm -f "$dir/porta"
  /usr/sbin/vsftpd "$dir/vsftpd.conf" >"$dir/ftp.out" 2>&1 </dev/null &
  echo $! >"$dir/ftp.pid"
  for i in $(seq 1 100); do
    if /usr/bin/python3 -c "import socket;socket.create_connection(('127.0.0.1',$port),1)" 2>/dev/null; then
      echo "$port" >"$dir/porta"; echo "$port"; return 0
    fi
    kill -0 "$(cat "$dir/ftp.pid")" 2>/dev/null || break
    sleep 0.05
  done
  cat "$dir/ftp.out" >&2 || true
  die "o servidor não respondeu"
}

cmd_stop() {
  local dir=$1 pid user
  if pid=$(pid_alive "$dir/ftp.pid" vsftpd); then
    # vsftpd forks a process pair per session; they outlive the listener unless ended too.
    local all=($pid) i=0 kid
    while [ $i -lt ${#all[@]} ]; do
      for kid in $(pgrep -P "${all[$i]}" || true); do all+=("$kid"); done
      i=$((i + 1))
    done
    for kid in "${all[@]:1}"; do kill -9 "$kid" 2>/dev/null || true; done
    stop_pid "$pid"
  fi
  rm -f "$dir/ftp.pid"
  if [ -s "$dir/usuario" ]; then
    user=$(cat "$dir/usuario")
    # Only a user this script made for DIR, never another account.
    if [ -f "$dir/usuario_criado" ] && id "$user" >/dev/null 2>&1; then
      for i in $(seq 1 20); do userdel "$user" 2>/dev/null && break; sleep 0.2; done
    fi
    rm -f "$dir/usuario" "$dir/usuario_criado"
  fi
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "uso: ftp-server.sh start DIR [PORT]"; cmd_start "$2" "${3:-0}" ;;
  stop) [ $# -ge 2 ] || die "uso: ftp-server.sh stop DIR"; cmd_stop "$2" ;;
  *) die "uso: ftp-server.sh start|stop DIR" ;;
esac
