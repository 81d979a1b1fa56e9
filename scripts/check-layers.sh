#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own.
#
# The top-level folders of src/ form one order, lowest first (LAYERS below): a file may
# include headers of its own folder and of the folders before it. Two more rules:
#   - model code (any file outside a ui/ folder) never includes a header under a ui/ folder,
#     so the model library builds and runs without a display;
#   - the window kit (shell/) includes no subsystem: it sits below all of them.
# Run by ./test before the build; prints every climbing include and exits 1 when it finds one.
set -euo pipefail
cd "$(dirname "$0")/../src"

LAYERS=(
  platform   # the operating system's services, plain C++
  foundation # lists, files, archives, documents, log, settings, process services
  common     # data types several subsystems share (catalogue rows, server kinds)
  shell      # the window kit: form base, progress/splash/information, controls, message boxes, actions
  network    # network configuration, web queries and downloads
  databases  # Firebird client, servers, databases, where systems record their databases
  systems    # the system model and the catalogue
  discovery  # finding a system's databases
  support    # e-mail, remote assistance, chat
  backup     # backup engine, configuration, restore
  themes     # messages, themes and commemorative dates
  cloud      # cloud configurations and remote-desktop launch
  customer   # customer record, users, login
  maintenance # database maintenance (needs the backups and the customer's systems)
  updates    # the file update thread, system updates and the hub's own update
  app        # the application object, start-up, main window, the hub's wiring
  cli        # the command-line tool
)

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

falhas=0
while IFS= read -r arquivo; do
  origem=${arquivo%%/*}
  if [ -z "${rank[$origem]+x}" ]; then
    echo "check-layers: pasta sem lugar na ordem: $origem ($arquivo)" >&2
    falhas=1
    continue
  fi
  while IFS= read -r incluido; do
    destino=${incluido%%/*}
    [ -n "${rank[$destino]+x}" ] || continue # Qt, system and third-party headers
    if [ "${rank[$destino]}" -gt "${rank[$origem]}" ]; then
      echo "$arquivo: inclui $incluido ($destino está acima de $origem)" >&2
      falhas=1
    fi
    case "$arquivo" in */ui/*) ;; *)
      case "$incluido" in */ui/*)
        [ "$arquivo" = app/main.cpp ] && continue
        echo "$arquivo: código de modelo inclui a janela $incluido" >&2
        falhas=1 ;;
      esac ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$arquivo")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$falhas" -ne 0 ]; then
  echo "check-layers: inclusões fora da ordem das pastas (veja docs/layers.md)" >&2
  exit 1
fi
echo "check-layers: ok"
