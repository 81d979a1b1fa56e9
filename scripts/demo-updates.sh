#!/usr/bin/env bash
# Publishes the demo's updates on the stand-in site and points the demo hub at it:
#   demo-updates.sh DEMO_ROOT SITE_STATE_DIR BASE_URL
# - the update list with the catalogue (downloaded at the hub's first start);
# - the published versions, KVPortal outdated (its stand-in is dated 2020);
# - KVPortal's installer, setup.bck with the stand-in installer, which touches the program;
# - the web service's download address, and the site and service in kvtrivenor.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
state=${2:?pasta do site}
base=${3:?endereço do site}
cli=${KV_CLI:-build/release/src/kvtrivenor-cli}
installer=${KV_INSTALADOR_DEMO:-build/release/demo/kv_instalador_demo}
[ -x "$installer" ] || { echo "instalador de demonstração não encontrado: $installer" >&2; exit 1; }
data="$root/var/lib/Kavelin Zizavidadav/KVTrivenor"
programs="$root/opt/Kavelin Zizavidadav"
pub="$state/publicado"
mkdir -p "$pub/atualizacoes/kvtrivenor" "$pub/clientekviweb/download/trivenor" "$pub/dados" "$pub/instaladores/KVPortal"

cp -f "$data/sistemas.kvi" "$pub/dados/sistemas.kvi"
sha=$(sha256sum "$pub/dados/sistemas.kvi" | cut -d' ' -f1)
cat > "$pub/atualizacoes/kvtrivenor/atualizacoes.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<atualizacoes>
  <atualizacao><nome>sistemas.kvi</nome><arquivo>sistemas.kvi</arquivo><link>$base/dados/sistemas.kvi</link><data_hora>2026-01-01T08:00:00</data_hora><obrigatorio>Sim</obrigatorio><sha256>$sha</sha256></atualizacao>
</atualizacoes>
XML

# KVPortal is older than its published edition; the others are current.
touch -d '2020-01-01 12:00' "$programs/KVPortal/KVPortal"
row() { printf '<ROW Plataforma="2" Codigo="%s" Versao="%s" VersaoSistema="" DataExe="%s"/>' "$1" "$2" "$3"; }
{
  printf '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'
  printf '<FIELD attrname="Plataforma" fieldtype="i4"/><FIELD attrname="Codigo" fieldtype="i4"/>'
  printf '<FIELD attrname="Versao" fieldtype="string" WIDTH="30"/><FIELD attrname="VersaoSistema" fieldtype="string" WIDTH="30"/>'
  printf '<FIELD attrname="DataExe" fieldtype="string" WIDTH="10"/></FIELDS></METADATA><ROWDATA>'
  row 9 '5.13/2024' '01/01/2024'
  row 1 '7.2/2019' '01/01/2019'
  row 11 '1.0/2019' '01/01/2019'
  printf '</ROWDATA></DATAPACKET>\n'
} > "$pub/clientekviweb/download/trivenor/Versao130.xml"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -f "$installer" "$work/setup.exe"
printf 'alvo=%s\ncodigo=0\n' "$programs/KVPortal/KVPortal" > "$work/setup.exe.instalacao"
printf 'KVPortal 5.13/2024: notas da versão de demonstração.\n' > "$work/leiame.txt"
"$cli" archive pack --force "$pub/instaladores/KVPortal/setup.bck" "$work/setup.exe" "$work/setup.exe.instalacao" "$work/leiame.txt" >/dev/null

printf '{"downloads": {"KVPortalWindows-WINDOWS": "{base}/instaladores/KVPortal/setup.bck"}}\n' > "$state/servico.json"

/usr/bin/python3 - "$data/kvtrivenor.ini" "$base" <<'PY'
import configparser, sys
caminho, base = sys.argv[1], sys.argv[2]
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(caminho, encoding="utf-8")
for secao, chave, valor in (("Atualizacoes", "Site", base), ("Rede", "EnderecoConsulta", base + "/clientekviweb/trivenor130.php")):
    if not ini.has_section(secao):
        ini.add_section(secao)
    ini.set(secao, chave, valor)
with open(caminho, "w", encoding="utf-8") as f:
    ini.write(f, space_around_delimiters=False)
PY
