#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tarvik need.
# Idempotent: packages already present are left alone. Uses sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 qt6-translations-l10n
  libgl-dev libvulkan-dev libxkbcommon-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  cups cups-client cups-bsd cups-filters printer-driver-cups-pdf libcups2-dev
  poppler-utils
  libbenchmark-dev
  clang libclang-rt-14-dev
  xauth xvfb
  openbox x11-utils xdotool wmctrl imagemagick
  desktop-file-utils libxml2-utils shared-mime-info
  help2man dpkg-dev fakeroot debootstrap
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "bootstrap: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
