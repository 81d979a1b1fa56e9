#!/usr/bin/env bash
# Packs the demo messages and themes: demo/temas/{mensagens,temas}.xml and the pictures
# they name (resources/rendered/themes), all at each package's top level. The message is
# made valid from today for a month, so a newcomer sees it on the main window.
#   build-demo-themes.sh DATA_FOLDER [KVTRIVENOR_CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
data=${1:?pasta de dados}
cli=${2:-build/release/src/kvtrivenor-cli}
pictures=resources/rendered/themes
[ -x "$cli" ] || { echo "kvtrivenor-cli não encontrado: $cli" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack() { # xml package
  local stage=$work/${1%.xml} name
  mkdir -p "$stage"
  cp "$work/$1" "$stage/$1"
  for name in $(grep -o '<nome>[^<>]*\.png</nome>' "$work/$1" | sed 's/<[^>]*>//g' | sort -u); do
    cp "$pictures/$name" "$stage/$name"
  done
  # Written beside the target and renamed over it, so a failed pack leaves the old one.
  rm -f "$data/$2.novo"
  "$cli" archive pack "$data/$2.novo" "$stage"/* >/dev/null
  "$cli" "${3}" check "$data/$2.novo" >/dev/null
  mv -f "$data/$2.novo" "$data/$2"
}
inicio=$(date +%Y-%m-%dT00:00:00)
fim=$(date -d '+30 days' +%Y-%m-%dT23:59:59)
sed -e "s/INICIO/$inicio/" -e "s/FIM/$fim/" demo/temas/mensagens.xml > "$work/mensagens.xml"
cp demo/temas/temas.xml "$work/temas.xml"
mkdir -p "$data"
pack mensagens.xml mensagens.kvi messages
pack temas.xml temas.kvi themes
