#!/usr/bin/env bash
# Publishes the demo's two remote assistance tools and installs its chat client:
#   demo-assistencia.sh DEMO_ROOT PUBLISHED_FOLDER BASE_URL
# - the first tool published as a program, the second packed alone in a .bck (stored under
#   its folder path and without a file list, as packages come; the hub finds it by name), both entries
#   added to the update list that demo-updates.sh wrote (not mandatory: the update thread
#   leaves them alone; "Assistência Remota" installs them on request);
# - the chat client in the data folder: the demo program as the online-support window that
#   the network configuration names, showing the address it was given.
# The stand-in programs carry no Windows version data (version 0.0.0.0), so the entries
# publish 0.0.0.0: once installed and recorded, a tool is current.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
pub=${2:?pasta publicada do site}
base=${3:?endereço do site}
cli=${KV_CLI:-build/release/src/kvtrivenor-cli}
standin=${KV_SISTEMA_DEMO:-build/release/demo/kv_sistema_demo}
[ -x "$standin" ] || { echo "programa de demonstração não encontrado: $standin" >&2; exit 1; }
data="$root/var/lib/Kavelin Zizavidadav/KVTrivenor"
lista="$pub/atualizacoes/kvtrivenor/atualizacoes.xml"
[ -f "$lista" ] || { echo "lista de atualizações não encontrada: $lista" >&2; exit 1; }

mkdir -p "$pub/ferramentas"
cp -f "$standin" "$pub/ferramentas/TeamViewer.exe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -f "$standin" "$work/dorareze.exe"
"$cli" archive pack --force "$pub/ferramentas/dorareze.bck" "$work/dorareze.exe" >/dev/null

entry() { # nome publicado
  local sha
  sha=$(sha256sum "$pub/ferramentas/$2" | cut -d' ' -f1)
  printf '  <atualizacao><nome>%s</nome><arquivo>%s</arquivo><link>%s</link><data_hora>2026-01-01T08:00:00</data_hora><obrigatorio>Não</obrigatorio><sha256>%s</sha256><executavel><versao><major>0</major><minor>0</minor><release>0</release><build>0</build></versao></executavel></atualizacao>\n' \
    "$1" "$1" "$base/ferramentas/$2" "$sha"
}
{
  grep -v '</atualizacoes>' "$lista"
  entry TeamViewer.exe TeamViewer.exe
  entry dorareze.exe dorareze.bck
  printf '</atualizacoes>\n'
} > "$work/atualizacoes.xml"
mv -f "$work/atualizacoes.xml" "$lista"

mkdir -p "$data/KVChat"
cp -f "$standin" "$data/KVChat/KVChat"
printf 'classe=IEFrame\ntitulo=Atendimento Online - Kavelin Sistemas\nnome=Atendimento Online\n' > "$data/KVChat/KVChat.janela"
