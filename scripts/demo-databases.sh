#!/usr/bin/env bash
# Where the demo's database-backed systems keep their databases, and (with --criar-bancos)
# the databases themselves on the running Firebird server.
#
#   demo-databases.sh ROOT [--criar-bancos]
#
# Each system is found through another of the ways the suite's systems record it:
#   KVDPessoal    no description: the default local server (the catalogue's port) and the
#                 default folder <ROOT>/opt/Kavelin Zizavidadav/FDB
#   KVFiscal      registry key Software\Kavelin Zizavidadav\KVFiscal (emulation file)
#   KVPatrimônio  registry key Software\Kavelin Zizavidadav\KVPatrimonio, on host "127.1": the
#                 same server, which the hub takes for another machine; its backup folder
#                 <ROOT>/srv/fbk is reached through the share <ROOT>/mnt/127.1/backup
#   KVContábil    initialization file <data>/KVContabil/KVContabil.ini, section [Banco]
#   KVHonorários  points file config.xml beside its program (one record: the main installation)
# Every main database holds an office's registration in the table its catalogue row names:
# the demo's office, except in the two of the "Escrita" backup group, so that reading the
# registration again from that group runs through every case: KVFiscal's row carries code 999
# (the built-in default, ignored) and KVContábil's a second office, found in another database
# of the group than the one selected.
#
# Environment: FB_PORT (default 3055, the server ./test uses), FB_PASS (default "masterkey").
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:?pasta de demonstração}
criar=${2:-}
FB_PORT=${FB_PORT:-3055}
FB_PASS=${FB_PASS:-masterkey}
host=127.0.0.1
fabricante="Kavelin Zizavidadav"
fdb="$root/opt/$fabricante/FDB"
dados="$root/var/lib/$fabricante"

# The made-up office of the demo.
codigo=2718
razao="Horizonte Azul Contabilidade Ltda"
cnpj="11.222.333/0001-81"
fantasia="Horizonte Azul"
telefone="(19) 3251-4470"

# The second office (KVContábil's database) and the row that does not count (KVFiscal's).
codigo2=3141
razao2="Serra Verde Assessoria Contabil Ltda"
cnpj2="44.555.666/0001-09"
fantasia2="Serra Verde"
telefone2="(35) 3221-0999"

shopt -u patsub_replacement 2>/dev/null || true # "&" in a replacement is itself
xml_attr() { local s=${1//&/&amp;}; s=${s//</&lt;}; s=${s//\"/&quot;}; printf '%s' "$s"; }

mkdir -p "$fdb" "$dados/KVContabil" "$root/var/lib/registro"

# Registry of the local machine as the suite's 32-bit programs see it (docs/registry-emulation.md).
registro="$root/var/lib/registro/HKEY_LOCAL_MACHINE.ini"
chave() { # nome servidor
  printf '[Software\\%s\\%s]\r\nCaminhoBanco=%s\r\nServidor=%s\r\nPorta=%s\r\nSistemaOperacional=Linux\r\nTamanhoBackup=0\r\n\r\n' \
    "$fabricante" "$1" "$fdb" "$2" "$FB_PORT"
}
{ chave KVFiscal "$host"; chave KVPatrimonio 127.1; } > "$registro.novo"
mv -f "$registro.novo" "$registro"

printf '[Banco]\r\nCaminho=%s\r\nServidor=%s\r\nPorta=%s\r\nSistemaOperacional=Linux\r\nTamanhoBackup=0\r\n' \
  "$fdb" "$host" "$FB_PORT" > "$dados/KVContabil/KVContabil.ini"

honorarios="$root/opt/$fabricante/KVHonorarios"
if [ -d "$honorarios" ]; then
  cat > "$honorarios/config.xml" <<XML
<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CLIENTE" fieldtype="i4"/><FIELD attrname="PONTOADICIONAL" fieldtype="i4"/><FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="100"/><FIELD attrname="CAMINHO" fieldtype="string" WIDTH="255"/><FIELD attrname="SERVIDOR" fieldtype="string" WIDTH="100"/><FIELD attrname="PORTA" fieldtype="string" WIDTH="10"/><FIELD attrname="SISTEMAOPERACIONAL" fieldtype="string" WIDTH="20"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW CLIENTE="$codigo" PONTOADICIONAL="0" DESCRICAO="Matriz" CAMINHO="$(xml_attr "$fdb")" SERVIDOR="$host" PORTA="$FB_PORT" SISTEMAOPERACIONAL="Linux"/></ROWDATA></DATAPACKET>
XML
fi
# The personnel system must fall through to the default local server: no points file and
# no configuration file of its own.
rm -f "$dados/KVDPessoal/config.xml" "$dados/KVDPessoal/KVDPConfig.xml"

# The "remote" server's backup folder and the share through which this machine sees it.
compartilhada="$root/srv/fbk"
mkdir -p "$compartilhada" "$root/mnt/127.1"
ln -sfn "$compartilhada" "$root/mnt/127.1/backup"

[ "$criar" = --criar-bancos ] || exit 0

chown firebird:firebird "$compartilhada"
chmod 0770 "$compartilhada"

# The server works in the folder as the user firebird.
chown firebird:firebird "$fdb"
chmod 0770 "$fdb"
banco() { # arquivo tabela coluna_cliente coluna_ponto [codigo razao cnpj fantasia telefone]
  local caminho="$fdb/$1"
  [ -f "$caminho" ] && return 0
  FB_PORT=$FB_PORT FB_PASS=$FB_PASS bash scripts/firebird-server.sh create-db "$caminho"
  printf "CREATE TABLE %s (%s INTEGER NOT NULL PRIMARY KEY, %s INTEGER DEFAULT 0 NOT NULL,
  DS_RAZAOSOCIAL VARCHAR(128), NR_CNPJCPF VARCHAR(18), DS_NOMEFANTASIA VARCHAR(128), NR_TELEFONE VARCHAR(20));
COMMIT;
INSERT INTO %s VALUES (%s, 0, '%s', '%s', '%s', '%s');
COMMIT;
" "$2" "$3" "$4" "$2" "${5:-$codigo}" "${6:-$razao}" "${7:-$cnpj}" "${8:-$fantasia}" "${9:-$telefone}" |
    ISC_USER=SYSDBA ISC_PASSWORD=$FB_PASS isql-fb -q -bail "$host/$FB_PORT:$caminho" >/dev/null ||
    { rm -f "$caminho"; echo "demo-databases: não foi possível preparar $caminho" >&2; return 1; }
}
banco KVDPESSOAL.FDB ESCRITORIO CD_ESCRITORIO CD_PONTOADICIONAL
banco KVFISCAL.FDB ESCRITORIO CD_ESCRITORIO CD_PONTOADICIONAL 999 "Kavelin Zizavidadav Sistemas Ltda" "00.000.000/0001-91" "Kavelin" "(11) 0000-0000"
banco KVCONTABIL.FDB ESCRITORIO CD_ESCRITORIO CD_PONTOADICIONAL "$codigo2" "$razao2" "$cnpj2" "$fantasia2" "$telefone2"
banco KVPATRIMONIO.FDB PARAMETROS_ESCRITORIO CD_CLIENTE NR_PONTOADICIONAL
banco KVHONORARIOS.FDB ESCRITORIO CD_ESCRITORIO CD_PONTOADICIONAL
