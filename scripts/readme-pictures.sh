#!/usr/bin/env bash
# Regenerates the README's pictures in docs/imagens/: the login, the main window, the backup
# window and the cloud window, as the window tests draw them (the hub's look and artwork,
# the demo catalogue's systems, a real copy on the Firebird server of the tests). Each
# picture is reduced to a palette PNG so that the repository stays small.
#   scripts/readme-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/firebird-server.sh install
bash scripts/configure-build.sh test

# The backup window copies a real database: the Firebird server of the tests, started here
# when none answers on the port (and then stopped on the way out), shared otherwise.
export FB_HOST=127.0.0.1 FB_PORT=${FB_PORT:-3055} FB_PASS=${FB_PASS:-masterkey} FB_DATA=$PWD/build/imagens-firebird
if (exec 3<>"/dev/tcp/$FB_HOST/$FB_PORT") 2>/dev/null; then
  mkdir -p "$FB_DATA"
  chown firebird:firebird "$FB_DATA"
  chmod 0770 "$FB_DATA"
else
  bash scripts/firebird-server.sh start "$FB_DATA"
  trap 'bash scripts/firebird-server.sh stop "$FB_DATA"' EXIT
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# picture the tests write (build/screenshots/NAME.png) -> picture of the README
pictures=(
  "login:login"
  "principal:janela-principal"
  "backup_copiar:janela-backup"
  "frm_nuvem_selecionado:janela-nuvem"
)
tests='^(JanelaLogin\.TheUserListIsReadable.*|JanelaPrincipal\.ScreenshotWithTheDemoCatalogue|JanelaBackupServidor\.OneDatabaseIsCopied.*|JanelaNuvem\.StatesDomainAndPassword.*)$'
for p in "${pictures[@]}"; do rm -f "build/screenshots/${p%%:*}.png"; done
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir build/test --output-on-failure -R "$tests"

mkdir -p docs/imagens
for p in "${pictures[@]}"; do
  from=build/screenshots/${p%%:*}.png
  to=docs/imagens/${p#*:}.png
  if [ ! -s "$from" ]; then
    echo "readme-pictures: nenhum teste gerou $from (o teste mudou de nome?)" >&2
    exit 1
  fi
  # A palette of at most 256 colours keeps the windows readable at a fraction of the size;
  # pngquant refuses (status 99) when that would spoil the picture: then it is kept whole.
  pngquant --force --strip --quality=65-95 --speed 1 --output "$to" -- "$from" || cp "$from" "$to"
  size=$(stat -c %s "$to")
  echo "$to: $((size / 1024)) KB"
  [ "$size" -lt 204800 ] || echo "readme-pictures: $to passa de 200 KB" >&2
done
