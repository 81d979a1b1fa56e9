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

# The catalogue of systems (demo/catalogo), packed with the CLI of the release build. Its
# databases name the demo server (the one ./test uses): its port, so that a system without
# other description finds its database on the local server, and its test-only password.
cli=${KV_CLI:-build/release/src/kvtrivenor-cli}
KV_PORTA_PADRAO=${FB_PORT:-3055} KV_SENHA_BANCO=${FB_PASS:-masterkey} \
  bash scripts/build-demo-catalogue.sh "$data/sistemas.kvi" "$cli"
# The published messages and themes (a message valid from today, a base theme and two more).
bash scripts/build-demo-themes.sh "$data" "$cli"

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

# Where the database-backed systems record their databases (registry emulation,
# initialization file, points file); with KV_DEMO_BANCOS=1 (./run, the server running)
# the databases too.
bash scripts/demo-databases.sh "$root" ${KV_DEMO_BANCOS:+--criar-bancos}
# The backup folders of the "remote" server 127.1 (backup.kvi).
if [ -x "$cli" ]; then
  KVTRIVENOR_ROOT="$root" "$cli" backup servers add 127.1 '\\127.1\backup' "$root/srv/fbk" >/dev/null
fi

# Cloud configurations: the code-8 system and the cloud Departamento Pessoal connect to
# 127.0.0.1:33389, where a local listener (or nothing: then the client's refusal is shown)
# answers; no password is stored, so each launch asks for it.
if [ ! -f "$data/nuvem.kvi" ] && [ -x "$cli" ]; then
  xml="$root/tmp/nuvem.xml"
  entrada() { printf '<sistema><codigo>%s</codigo><padrao>Não</padrao><aplicacao>%s</aplicacao><servidor>127.0.0.1</servidor><porta>33389</porta><dominio></dominio><usuario>demo</usuario><senha></senha></sistema>' "$1" "$2"; }
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<nuvem><sistemas>%s%s</sistemas></nuvem>\n' \
    "$(entrada 8 DeDodoz)" "$(entrada 1 KVDPessoal)" > "$xml"
  KVTRIVENOR_ROOT="$root" "$cli" document write "$data/nuvem.kvi" "$xml" >/dev/null
  rm -f "$xml"
fi

# The registration that stands in for the office until it is known (the default record).
if ! grep -q '^\[CadastroPadrao\]' "$data/kvtrivenor.ini"; then
  printf '\n[CadastroPadrao]\nNomeFantasia=Kavelin Sistemas\nRazaoSocial=Kavelin Zizavidadav Sistemas Ltda\nLogradouro=Rua das Palmeiras, 100\nBairro=Centro\nCidade=Campinas\nUF=SP\nCEP=13010-000\nCNPJ=12345678000199\nProprietario=Rafael Kavelin\nTelefone=(19) 3232-0000\n' >> "$data/kvtrivenor.ini"
fi
# Demo users (passwords in README.md, "Demo users"): an administrator and two ordinary
# users with other systems and hours. The passwords are stored hashed, as the hub keeps them.
if [ ! -f "$data/usuarios.kvi" ] && [ -x "$cli" ]; then
  senha_hash() { printf '%s\n' "$1" | KVTRIVENOR_ROOT="$root" "$cli" users hash-password; }
  perm() { printf '<sistema><codigo>%s</codigo><plataforma>%s</plataforma><permissao>%s</permissao></sistema>' "$1" "$2" "$3"; }
  # A system without an entry in a user's permissions is allowed: every system of the
  # catalogue gets one, "Permitido" for the local systems named here, "Não Permitido" else.
  permissoes() {
    local c p
    for c in 1 2 3 4 5 6 9 114; do
      p='Não Permitido'
      [[ " $* " == *" $c "* ]] && p=Permitido
      perm "$c" Windows "$p"
    done
    perm 7 DOS 'Não Permitido'
    perm 12 Web 'Não Permitido'
    for c in 1 2 3 4 5 6 8 9 114; do perm "$c" Nuvem 'Não Permitido'; done
  }
  usuario() { # nome senha admin boleto data_limite hora_inicial hora_final permissoes
    printf '<usuario><nome>%s</nome><senha>%s</senha><administrador>%s</administrador><imprime_boleto>%s</imprime_boleto><data_limite>%s</data_limite><hora_inicial>%s</hora_inicial><hora_final>%s</hora_final><permissoes>%s</permissoes></usuario>' \
      "$1" "$(senha_hash "$2")" "$3" "$4" "$5" "$6" "$7" "$8"
  }
  xml="$root/tmp/usuarios.xml"
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<cadastro_usuarios><utiliza_senha>Sim</utiliza_senha><usuarios>'
    usuario ADMINISTRADOR admin123 Sim Sim 9999-12-31 00:00:00 23:59:59 ""
    usuario FISCAL fiscal123 Não Não 9999-12-31 08:00:00 18:00:00 "$(permissoes 2 3)"
    usuario PESSOAL pessoal123 Não Sim 2030-12-31 06:00:00 22:00:00 "$(permissoes 1 6)"
    printf '</usuarios></cadastro_usuarios>\n'
  } > "$xml"
  KVTRIVENOR_ROOT="$root" "$cli" document write "$data/usuarios.kvi" "$xml" >/dev/null
  rm -f "$xml"
fi

# The network configuration for the stand-in site that ./run starts (KV_SITE_BASE): the
# built-in values in kvtrivenor.ini and a rede.kvi, published by the site and already in the
# data folder, with the local SMTP/FTP test accounts. Rewritten on every run, as the port changes.
if [ -n "${KV_SITE_BASE:-}" ]; then
  ini="$data/kvtrivenor.ini"
  awk '/^\[/{skip = ($0 ~ /^\[Rede/)} !skip' "$ini" > "$ini.tmp" && mv "$ini.tmp" "$ini"
  {
    printf '\n[Rede]\nIPRedeInterna=200.200.200.200\nEnderecoConsulta=%s/clientekviweb/trivenor130.php\n' "$KV_SITE_BASE"
    printf 'EnderecoConsultaIP=%s/ip\nSite=%s/index.html\nSaibaMais=%s/paginas/saiba_mais.html\n' "$KV_SITE_BASE" "$KV_SITE_BASE" "$KV_SITE_BASE"
    printf '\n[RedeSMTP]\nNome=Suporte (teste local)\nUsuario=suporte@demo.local\nSenha=smtp-demo-123\nServidor=127.0.0.1\nPorta=2525\n'
    printf '\n[RedeFTPInterno]\nNome=Arquivos internos (teste local)\nUsuario=kvtftp\nSenha=ftp-demo-12345\nServidor=127.0.0.1\nPorta=2131\n'
    printf '\n[RedeFTPExterno]\nNome=Arquivos (teste local)\nUsuario=kvtftp\nSenha=ftp-demo-12345\nServidor=127.0.0.1\nPorta=2131\n'
    printf '\n[RedeEMails]\nContato1=suporte@demo.local|Suporte Técnico|Suporte Técnico\nContato2=fiscal@demo.local|Equipe Fiscal|Contabilidade/Escrita Fiscal\n'
    printf '\n[RedeJanelas]\nTitulo1=Atendimento Online - Kavelin Sistemas\n'
  } >> "$ini"
  if [ -x "$cli" ]; then
    xml="$root/tmp/rede.xml"
    sed "s|@BASE@|$KV_SITE_BASE|g" demo/site/rede.xml.in > "$xml"
    KVTRIVENOR_ROOT="$root" "$cli" document write "$data/rede.kvi" "$xml" >/dev/null
    if [ -n "${KV_SITE_PUBLICADO:-}" ]; then
      mkdir -p "$KV_SITE_PUBLICADO/atualizacoes/kvtrivenor"
      cp -f "$data/rede.kvi" "$KV_SITE_PUBLICADO/atualizacoes/kvtrivenor/rede.kvi"
    fi
    rm -f "$xml"
  fi
fi

# The customer portal of the stand-in site, where "Imprimir Boleto" signs the office in
# (the password is the one the site's servico.json keeps for office 2718).
if [ -n "${KV_SITE_BASE:-}" ]; then
  ini="$data/kvtrivenor.ini"
  awk '/^\[/{skip = ($0 == "[Boleto]")} !skip' "$ini" > "$ini.tmp" && mv "$ini.tmp" "$ini"
  printf '\n[Boleto]\nPortal=%s/portal/boleto\nSenha=portal-demo-2718\n' "$KV_SITE_BASE" >> "$ini"
fi
