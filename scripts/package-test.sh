#!/usr/bin/env bash
# Installs the hub's .deb on this machine and uses it as an office would: a user who could
# log in before the installation is let in, one made afterwards is not until the README's
# command; the installed hub starts as an ordinary user, two users' hubs run side by side,
# the data files stay the group's; removing the package keeps the data.
#
# Runs only where it may (root, dpkg and apt-get present) and only on a machine where the
# hub was never installed: it never touches another installation's package, group or data
# folder. Whatever happens, it removes what it made.
#   package-test.sh [BUILD_TREE]   (default build/test, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
ARVORE=$(realpath "${1:-build/test}")

GRUPO=kvtrivenor
FABRICANTE="/var/lib/Kavelin Zizavidadav"
DADOS="$FABRICANTE/KVTrivenor"
ANTES=kvtpkg-antes   # exists before the installation
DEPOIS=kvtpkg-depois # made after it
PRAZO=120            # seconds any step may wait for a program

pular() { echo "package-test: pulado: $*"; exit 0; }
falhar() { echo "package-test: FALHOU: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || pular "precisa ser root"
command -v dpkg >/dev/null && command -v apt-get >/dev/null && command -v cpack >/dev/null || pular "sem dpkg, apt-get ou cpack"
[ -x "$ARVORE/src/kvtrivenor" ] || pular "árvore $ARVORE não construída"
if dpkg-query -W -f='${Status}' kvtrivenor 2>/dev/null | grep -q 'installed\|config-files'; then
  pular "o pacote kvtrivenor já está neste computador"
fi
# Empty folders left by a program run as root are no installation; a single file is data.
if [ -e "$FABRICANTE" ] && [ -n "$(find "$FABRICANTE" ! -type d -print -quit)" ]; then
  pular "$FABRICANTE já guarda dados"
fi
! getent group "$GRUPO" >/dev/null || pular "o grupo $GRUPO já existe"
for u in "$ANTES" "$DEPOIS"; do ! getent passwd "$u" >/dev/null || pular "o usuário $u já existe"; done

TRABALHO=$(mktemp -d /tmp/kvt-pacote.XXXXXX)
chmod 0755 "$TRABALHO"
PIDS=()
XVFB_PID=
OPENBOX_PID=
limpar() {
  local rc=$?
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -z "$OPENBOX_PID" ] || kill "$OPENBOX_PID" 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  for u in "$ANTES" "$DEPOIS"; do userdel -r "$u" >/dev/null 2>&1 || true; done
  DEBIAN_FRONTEND=noninteractive dpkg --purge kvtrivenor >/dev/null 2>&1 || true
  # The data folder held no file before this test, so whatever is left is its own.
  rm -rf "$FABRICANTE"
  groupdel "$GRUPO" 2>/dev/null || true
  rm -rf "$TRABALHO"
  exit "$rc"
}
trap limpar EXIT
trap 'exit 1' INT TERM

# Runs a command as a user with the groups the account has now (as at a new login) and
# none of this script's variables. Every step execs the next, so the program started in
# the background by em_fundo is $! itself and is ended by its id.
como() { (trocar_usuario "$@"); }
em_fundo() {
  local log=$1
  shift
  (exec >"$log" 2>&1; trocar_usuario "$@") &
  PIDS+=($!)
}
trocar_usuario() {
  local usuario=$1
  shift
  exec setpriv --reuid="$usuario" --regid="$usuario" --init-groups -- \
    env -i HOME="/home/$usuario" USER="$usuario" LOGNAME="$usuario" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=0 "$@"
}

useradd -m -s /bin/bash "$ANTES"

# 1. The package, from the tree the tests just built: stripped and gzip'ed, as the sanitized
# debug programs are large and xz of them took most of the test's time.
inicio=$(date +%s%N)
(cd "$ARVORE" && cpack -G DEB -B "$TRABALHO/cpack" -D CPACK_STRIP_FILES=ON -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$TRABALHO/cpack.log" 2>&1) || { cat "$TRABALHO/cpack.log" >&2; falhar "cpack"; }
DEB=$(ls "$TRABALHO"/cpack/kvtrivenor_*.deb)
echo "package-test: cpack levou $((($(date +%s%N) - inicio) / 1000000)) ms"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$DEB" >"$TRABALHO/apt.log" 2>&1 ||
  { cat "$TRABALHO/apt.log" >&2; falhar "apt-get install"; }

# 2. The folders and who is let in.
modo() { stat -c '%U:%G %a' "$1"; }
[ "$(modo "$FABRICANTE")" = "root:root 755" ] || falhar "$FABRICANTE: $(modo "$FABRICANTE")"
for pasta in "$DADOS" "$DADOS/Temp"; do
  [ "$(modo "$pasta")" = "root:$GRUPO 2770" ] || falhar "$pasta: $(modo "$pasta")"
done
useradd -m -s /bin/bash "$DEPOIS"
id -nG "$ANTES" | grep -qw "$GRUPO" || falhar "$ANTES (anterior à instalação) não está no grupo"
! id -nG "$DEPOIS" | grep -qw "$GRUPO" || falhar "$DEPOIS (posterior à instalação) entrou no grupo sozinho"

# 3. The installed hub starts as an office user up to where the login shows, and ends.
como "$ANTES" QT_QPA_PLATFORM=offscreen KVTRIVENOR_FECHAR_AO_INICIAR=1 timeout -k 5 "$PRAZO" /usr/bin/kvtrivenor \
  >"$TRABALHO/hub-antes.log" 2>&1 || { cat "$TRABALHO/hub-antes.log" >&2; falhar "o hub de $ANTES não iniciou"; }
como "$ANTES" timeout -k 5 "$PRAZO" /usr/bin/kvtrivenor-cli users list >"$TRABALHO/cli-antes.log" 2>&1 ||
  { cat "$TRABALHO/cli-antes.log" >&2; falhar "kvtrivenor-cli users list de $ANTES"; }

# 4. A user who is not let in gets what to ask for, from the tool and from the hub.
if como "$DEPOIS" timeout -k 5 "$PRAZO" /usr/bin/kvtrivenor-cli users list >"$TRABALHO/cli-depois.log" 2>&1; then
  falhar "kvtrivenor-cli de $DEPOIS funcionou sem o grupo"
fi
grep -qF "sudo adduser $DEPOIS $GRUPO" "$TRABALHO/cli-depois.log" || { cat "$TRABALHO/cli-depois.log" >&2; falhar "mensagem da CLI"; }
em_fundo "$TRABALHO/hub-depois.log" "$DEPOIS" QT_QPA_PLATFORM=offscreen /usr/bin/kvtrivenor
ate=$((SECONDS + PRAZO))
until grep -qF "sudo adduser $DEPOIS $GRUPO" "$TRABALHO/hub-depois.log"; do
  [ $SECONDS -lt $ate ] || { cat "$TRABALHO/hub-depois.log" >&2; falhar "o hub de $DEPOIS não disse o que pedir"; }
  sleep 0.5
done
grep -qF "O KVTrivenor não pode ser iniciado." "$TRABALHO/hub-depois.log" || falhar "mensagem do hub"
# The box waits for an answer nobody gives here.
{ kill -9 "${PIDS[-1]}" && wait "${PIDS[-1]}"; } 2>/dev/null || true

# The README's command lets the later user in from the next login.
adduser --quiet "$DEPOIS" "$GRUPO"
como "$DEPOIS" timeout -k 5 "$PRAZO" /usr/bin/kvtrivenor-cli users list >"$TRABALHO/cli-depois2.log" 2>&1 ||
  { cat "$TRABALHO/cli-depois2.log" >&2; falhar "$DEPOIS continua sem acesso depois do adduser"; }

# 5. Two users' hubs side by side on one display, each up to its login window.
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && command -v openbox >/dev/null; then
  for n in $(seq 90 130); do [ -e "/tmp/.X$n-lock" ] || { TELA=":$n"; break; }; done
  # Open to local clients only for these two throw-away users' programs, for the test's time.
  Xvfb "$TELA" -ac -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
  XVFB_PID=$!
  ate=$((SECONDS + PRAZO))
  until DISPLAY=$TELA xwininfo -root >/dev/null 2>&1; do
    [ $SECONDS -lt $ate ] || falhar "Xvfb não respondeu"
    sleep 0.2
  done
  # A window manager activates the main windows, which opens their logins.
  DISPLAY=$TELA openbox >/dev/null 2>&1 &
  OPENBOX_PID=$!
  for u in "$ANTES" "$DEPOIS"; do
    em_fundo "$TRABALHO/hub-$u-x.log" "$u" DISPLAY="$TELA" /usr/bin/kvtrivenor
  done
  # The login window: the hub's frameless 960x700 window titled "KVTrivenor".
  ate=$((SECONDS + PRAZO))
  until [ "$(DISPLAY=$TELA xwininfo -root -tree 2>/dev/null | grep -c '"KVTrivenor".*960x700')" -ge 2 ]; do
    [ $SECONDS -lt $ate ] || { DISPLAY=$TELA xwininfo -root -tree >&2; cat "$TRABALHO"/hub-*-x.log >&2; falhar "os dois logins não apareceram"; }
    sleep 0.5
  done
  for pid in "${PIDS[@]: -2}"; do { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true; done
fi

# 6. What the hubs wrote is the group's: group read and write, nothing for others,
# folders set-group-id.
arquivos=0
while IFS= read -r -d '' item; do
  m=$(stat -c '%a' "$item")
  g=$(stat -c '%G' "$item")
  [ "$g" = "$GRUPO" ] || falhar "$item: grupo $g"
  [ $((8#$m & 8#007)) -eq 0 ] || falhar "$item: modo $m dá acesso a outros"
  if [ -d "$item" ]; then
    [ $((8#$m & 8#2070)) -eq $((8#2070)) ] || falhar "$item: pasta com modo $m"
  else
    [ $((8#$m & 8#060)) -eq $((8#060)) ] || falhar "$item: arquivo com modo $m"
    arquivos=$((arquivos + 1))
  fi
done < <(find "$DADOS" -mindepth 1 -print0)
[ "$arquivos" -gt 0 ] || falhar "o hub não gravou nada em $DADOS"
find "$DADOS" -mindepth 1 -printf '%M %u:%g %p\n'

# 7. Removing keeps the office's data; purging keeps a folder that still holds data.
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kvtrivenor >"$TRABALHO/remove.log" 2>&1 ||
  { cat "$TRABALHO/remove.log" >&2; falhar "apt-get remove"; }
[ ! -e /usr/bin/kvtrivenor ] || falhar "o programa ficou depois da remoção"
[ "$(find "$DADOS" -type f | wc -l)" -eq "$arquivos" ] || falhar "a remoção apagou dados"
DEBIAN_FRONTEND=noninteractive dpkg --purge kvtrivenor >"$TRABALHO/purge.log" 2>&1 ||
  { cat "$TRABALHO/purge.log" >&2; falhar "dpkg --purge"; }
[ "$(find "$DADOS" -type f | wc -l)" -eq "$arquivos" ] || falhar "o purge apagou dados"
echo "package-test: ok"
