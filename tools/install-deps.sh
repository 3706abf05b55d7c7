#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (quiet, and only
# what is missing). Run as root on Debian 12.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache lld mold pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  libboost-dev libboost-python-dev python3-dev python3-numpy python3-scipy
  libeigen3-dev libsqlite3-dev libpugixml-dev libjsoncpp-dev libzip-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsf-1-dev poppler-utils
  fonts-dejavu-core xvfb xauth xdg-utils openbox libxtst6
  clang libclang-rt-14-dev
  locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The locales of the test passes that run under them: a comma-decimal one,
# one with its own case mapping of "i" and one that writes dates and times
# in Arabic-Indic digits.
for locale in de_DE tr_TR ar_EG; do
  if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8\$"; then
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done
