#!/usr/bin/env bash
# Builds the demo data folder: the re-rooted machine folders with the hub's data files.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
data="$root/var/lib/Kavelin Zizavidadav/KVTrivenor"
mkdir -p "$data/Temp" "$root/opt/Kavelin Zizavidadav" "$root/opt/x86/Kavelin Zizavidadav" "$root/tmp"
# Logging is on when the log file exists.
[ -f "$data/KVTrivenor.log" ] || : > "$data/KVTrivenor.log"
if [ -d demo/data ]; then
  cp -a demo/data/. "$data/"
fi
# The hub's local settings: the suite's default database password lives here, not in the program.
if [ ! -f "$data/kvtrivenor.ini" ]; then
  printf '[BancoDados]\nSenhaPadrao=masterkey\n' > "$data/kvtrivenor.ini"
fi

# The catalogue of systems (demo/catalogo), packed with the CLI of the release build.
cli=${KV_CLI:-build/release/src/kvtrivenor-cli}
bash scripts/build-demo-catalogue.sh "$data/sistemas.kvi" "$cli"

# Stand-ins of the installed systems: one copy of the demo program per system folder,
# named as the catalogue's executable without ".exe", with the window it must open
# (class and title of the catalogue's window row). KVAgenda stays uninstalled, so the
# demo shows a system of the catalogue that the machine does not have.
standin=${KV_SISTEMA_DEMO:-build/release/demo/kv_sistema_demo}
[ -x "$standin" ] || { echo "programa de demonstração não encontrado: $standin" >&2; exit 1; }
programs="$root/opt/Kavelin Zizavidadav"
install_system() { # pasta programa classe titulo nome figura
  local folder="$programs/$1"
  mkdir -p "$folder"
  cp -f "$standin" "$folder/$2"
  cp -f "resources/rendered/systems/$6_ligada_grande.bmp" "$folder/$6.bmp"
  printf 'classe=%s\ntitulo=%s\nnome=%s\nimagem=%s\n' "$3" "$4" "$5" "$6.bmp" > "$folder/$2.janela"
}
install_system KVDPessoal   KVDPessoal   TfrmPrincipalKVDPessoal   KVDPessoal   "Departamento Pessoal"            kvdpessoal
install_system KVFiscal     KVFiscal     TfrmPrincipalKVFiscal     KVFiscal     "Escrita Fiscal"                  kvfiscal
install_system KVContabil   KVContabil   TfrmPrincipalKVContabil   KVContábil   "Contabilidade"                   kvcontabil
install_system KVPatrimonio KVPatrimonio TfrmPrincipalKVPatrimonio KVPatrimônio "Controle Patrimonial"            kvpatrimonio
install_system KVHonorarios KVHonorarios TfrmPrincipalKVHonorarios KVHonorários "Honorários e Cobrança"           kvhonorarios
install_system KVProtocolo  KVProtocolo  TfrmPrincipalKVProtocolo  KVProtocolo  "Protocolo de Documentos"         kvprotocolo
install_system KVLalur      KVLALUR      ConsoleWindowClass        KVLalur      "Livro de Apuração do Lucro Real" kvlalur
install_system KVPortal     KVPortal     TfrmPrincipalKVPortal     KVPortal     "Portal do Cliente"               kvportal
install_system KVXML        KVXML        TfrmPrincipalKVXML        KVXML        "Importador de XML"               kvxml
# KVHonorários counts as installed only with its licence file beside the program.
printf 'Licença de demonstração\n' > "$programs/KVHonorarios/KVHonorarios.lic"
rm -rf "$programs/KVAgenda"
