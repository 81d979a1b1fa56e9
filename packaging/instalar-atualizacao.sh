#!/bin/sh
# Installs an update of the hub on Linux. Published inside the hub's "setup.bck" as
# "setup.exe", beside the package made by cpack (kvtrivenor-*.tar.gz); the hub starts it as
# it closes, once its instance lock is released, with the folder of its own program:
#   setup.exe BINDIR
# The package is unpacked over the installation BINDIR belongs to (BINDIR/..), and one line
# is appended to share/kvtrivenor/atualizacoes.log there.
set -eu
pasta=$(cd "$(dirname "$0")" && pwd)
bindir=${1:?informe a pasta do programa}
prefixo=$(cd "$bindir/.." && pwd)
pacote=
for candidato in "$pasta"/kvtrivenor*.tar.gz; do
  [ -f "$candidato" ] && pacote=$candidato && break
done
[ -n "$pacote" ] || { echo "instalar-atualizacao: pacote kvtrivenor*.tar.gz não encontrado em $pasta" >&2; exit 1; }
[ -w "$prefixo" ] || { echo "instalar-atualizacao: sem permissão de escrita em $prefixo" >&2; exit 1; }
# The package's top folder (kvtrivenor-VERSION-Linux) is left out; tar refuses members with
# absolute paths or "..", so nothing lands outside the prefix. Running programs keep their
# old file: each file is replaced, not written into.
tar -xzf "$pacote" -C "$prefixo" --strip-components=1 --no-same-owner
mkdir -p "$prefixo/share/kvtrivenor"
printf '%s %s instalado em %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$(basename "$pacote" .tar.gz)" "$prefixo" \
  >> "$prefixo/share/kvtrivenor/atualizacoes.log"
