#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  zlib1g-dev libdeflate-dev libssl-dev
  libcurl4-openssl-dev python3 openssl
  firebird-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils openbox
  clang-14 libclang-rt-14-dev
  time gzip pigz
  fonts-wine
  freerdp2-x11 libsecret-1-dev gnome-keyring dbus
  python3-aiosmtpd vsftpd
  poppler-utils qt6-translations-l10n pngquant
  qt6-webengine-dev
  dpkg-dev adduser passwd util-linux
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q -o DPkg::Lock::Timeout=600 >/dev/null || true
  $SUDO apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
