#!/usr/bin/env bash
# Publishes the demo's updates on the stand-in site and points the demo hub at it:
#   demo-updates.sh DEMO_ROOT PUBLISHED_FOLDER BASE_URL
# - the update list with the catalogue and, when published, rede.kvi (downloaded at the
#   hub's first start);
# - the published versions, KVPortal outdated (its stand-in is release 5.12, 5.13 is
#   published), each with the SHA-256 of its installer when there is one;
# - KVPortal's installer, setup.bck with the stand-in installer, which shows the installer
#   window the catalogue names and puts release 5.13 (inside the archive) in place;
# - the hub's own installer (its package's install script and the package) when a package
#   was made;
# - the site in kvtrivenor.ini (the web service's download address of KVPortal is in
#   demo/site/servico.json).
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
pub=${2:?pasta publicada do site}
base=${3:?endereço do site}
cli=${KV_CLI:-build/release/src/kvtrivenor-cli}
installer=${KV_INSTALADOR_DEMO:-build/release/demo/kv_instalador_demo}
[ -x "$installer" ] || { echo "instalador de demonstração não encontrado: $installer" >&2; exit 1; }
standin_old=${KV_SISTEMA_DEMO_ANTIGO:-build/release/demo/kv_sistema_demo_v5_12}
standin_new=${KV_SISTEMA_DEMO_NOVO:-build/release/demo/kv_sistema_demo_v5_13}
for p in "$standin_old" "$standin_new"; do
  [ -x "$p" ] || { echo "programa de demonstração não encontrado: $p" >&2; exit 1; }
done
data="$root/var/lib/Kavelin Zizavidadav/KVTrivenor"
programs="$root/opt/Kavelin Zizavidadav"
mkdir -p "$pub/atualizacoes/kvtrivenor" "$pub/clientekviweb/download/trivenor" "$pub/dados" "$pub/instaladores/KVPortal"

cp -f "$data/sistemas.kvi" "$pub/dados/sistemas.kvi"
entry() { # nome data_hora
  local sha
  sha=$(sha256sum "$pub/atualizacoes/kvtrivenor/$1" | cut -d' ' -f1)
  printf '  <atualizacao><nome>%s</nome><arquivo>%s</arquivo><link>%s</link><data_hora>%s</data_hora><obrigatorio>Sim</obrigatorio><sha256>%s</sha256></atualizacao>\n' \
    "$1" "$1" "$base/atualizacoes/kvtrivenor/$1" "$2" "$sha"
}
cp -f "$pub/dados/sistemas.kvi" "$pub/atualizacoes/kvtrivenor/sistemas.kvi"
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<atualizacoes>\n'
  entry sistemas.kvi 2026-01-01T08:00:00
  [ -f "$pub/atualizacoes/kvtrivenor/rede.kvi" ] && entry rede.kvi 2026-01-01T08:00:00
  printf '</atualizacoes>\n'
} > "$pub/atualizacoes/kvtrivenor/atualizacoes.xml"

# KVPortal's installer: shows the catalogue's installer window ("Instalador", class
# TApplication) while it puts release 5.13 in place of 5.12.
cp -f "$standin_old" "$programs/KVPortal/KVPortal"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -f "$installer" "$work/setup.exe"
# The archive keeps names in lower case.
cp -f "$standin_new" "$work/kvportal"
printf 'alvo=%s\nnovo=kvportal\ntitulo=Instalador\nclasse=TApplication\ncodigo=0\n' "$programs/KVPortal/KVPortal" > "$work/setup.exe.instalacao"
printf 'KVPortal 5.13/2024: notas da versão de demonstração.\n' > "$work/leiame.txt"
"$cli" archive pack --force "$pub/instaladores/KVPortal/setup.bck" "$work/setup.exe" "$work/setup.exe.instalacao" \
  "$work/kvportal" "$work/leiame.txt" >/dev/null
sha_portal=$(sha256sum "$pub/instaladores/KVPortal/setup.bck" | cut -d' ' -f1)

# The hub's own installer, when a package was made (cpack in the build folder): the
# package's install script as setup.exe beside the package. Its version is not newer, so
# it is published without being offered.
sha_hub=
package=${KV_PACOTE_HUB:-$(ls build/release/kvtrivenor-*-Linux.tar.gz 2>/dev/null | head -1 || true)}
if [ -n "$package" ] && [ -f "$package" ]; then
  mkdir -p "$work/hub" "$pub/instaladores/KVTrivenor"
  cp -f packaging/instalar-atualizacao.sh "$work/hub/setup.exe"
  cp -f "$package" "$work/hub/"
  "$cli" archive pack --force "$pub/instaladores/KVTrivenor/setup.bck" "$work/hub/setup.exe" "$work/hub/$(basename "$package")" >/dev/null
  sha_hub=$(sha256sum "$pub/instaladores/KVTrivenor/setup.bck" | cut -d' ' -f1)
fi

# KVPortal is older than its published edition; the others are current.
row() { printf '<ROW Plataforma="2" Codigo="%s" Versao="%s" VersaoSistema="" DataExe="%s" Sha256="%s"/>' "$1" "$2" "$3" "${4:-}"; }
{
  printf '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'
  printf '<FIELD attrname="Plataforma" fieldtype="i4"/><FIELD attrname="Codigo" fieldtype="i4"/>'
  printf '<FIELD attrname="Versao" fieldtype="string" WIDTH="30"/><FIELD attrname="VersaoSistema" fieldtype="string" WIDTH="30"/>'
  printf '<FIELD attrname="DataExe" fieldtype="string" WIDTH="10"/><FIELD attrname="Sha256" fieldtype="string" WIDTH="64"/></FIELDS></METADATA><ROWDATA>'
  row 9 '5.13/2024' '01/01/2024' "$sha_portal"
  row 1 '7.2/2019' '01/01/2019'
  row 11 '1.0/2019' '01/01/2019' "$sha_hub"
  printf '</ROWDATA></DATAPACKET>\n'
} > "$pub/clientekviweb/download/trivenor/Versao130.xml"

# The hub's site, rewritten on every run as the port changes.
ini="$data/kvtrivenor.ini"
awk '/^\[/{skip = ($0 == "[Atualizacoes]")} !skip' "$ini" > "$ini.tmp" && mv "$ini.tmp" "$ini"
printf '\n[Atualizacoes]\nSite=%s\n' "$base" >> "$ini"
