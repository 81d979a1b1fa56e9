#!/usr/bin/env bash
# Packs the demo catalogue: demo/catalogo/sistemas.xml and the system pictures it names,
# all at the package's top level (the hub extracts entries by file name).
#   build-demo-catalogue.sh OUTPUT_KVI [KVTRIVENOR_CLI]
# Without the CLI's path the release build's is used. KV_PORTA_PADRAO and KV_SENHA_BANCO,
# when set, give every database the demo server's port and the password of its login (the
# document in demo/ names neither, like the built-in catalogue).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?arquivo sistemas.kvi de saída}
cli=${2:-build/release/src/kvtrivenor-cli}
xml=demo/catalogo/sistemas.xml
pictures=resources/rendered/systems
[ -x "$cli" ] || { echo "kvtrivenor-cli não encontrado: $cli" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/sistemas
mkdir "$stage"
cp "$xml" "$stage/sistemas.xml"
if [ -n "${KV_PORTA_PADRAO:-}" ]; then
  [[ "$KV_PORTA_PADRAO" =~ ^[0-9]+$ ]] || { echo "KV_PORTA_PADRAO inválida: $KV_PORTA_PADRAO" >&2; exit 1; }
  sed -i -E "s|<porta_padrao>[0-9]*</porta_padrao>|<porta_padrao>$KV_PORTA_PADRAO</porta_padrao>|" "$stage/sistemas.xml"
fi
if [ -n "${KV_SENHA_BANCO:-}" ]; then
  shopt -u patsub_replacement 2>/dev/null || true # "&" in a replacement is itself
  senha=${KV_SENHA_BANCO//&/&amp;}; senha=${senha//</&lt;}; senha=${senha//>/&gt;}
  documento=$(cat "$stage/sistemas.xml")
  printf '%s\n' "${documento//<senha><\/senha>/<senha>$senha</senha>}" > "$stage/sistemas.xml"
fi
missing=0
for name in $(grep -o '>[^<>]*\.bmp<' "$xml" | tr -d '<>' | sort -u); do
  if [ -f "$pictures/$name" ]; then
    cp "$pictures/$name" "$stage/$name"
  else
    echo "figura não encontrada: $pictures/$name" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || exit 1

# Written beside the target and renamed over it, so a failed pack leaves the old one.
mkdir -p "$(dirname "$out")"
tmp="$out.novo"
rm -f "$tmp"
"$cli" archive pack --list "$tmp" "$stage"/* >/dev/null
mv -f "$tmp" "$out"
