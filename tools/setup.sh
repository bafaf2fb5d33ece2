#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing, packaging and running the lesson
# need; with --package only those that building the .deb needs (tools/package.sh).
# Packages already present are skipped, so a second run costs nothing.
set -euo pipefail

# Building the programs and packing them: the compiler and Qt, dpkg-shlibdeps and
# dpkg-buildflags, and `file`, with which CPack finds the programs to ask about.
package_packages=(
  cmake ninja-build g++ pkg-config libarchive-dev
  qt6-base-dev qt6-base-dev-tools
  dpkg-dev file
)
# Running and testing the lesson besides: the sanitizers' compiler, the Qt catalogue and
# fonts the lesson needs, a virtual display, and the checks the tests run.
other_packages=(
  clang libclang-rt-14-dev
  qt6-translations-l10n fonts-liberation2 fonts-dejavu-core
  xvfb xauth imagemagick openbox
  desktop-file-utils appstream lintian man-db
  libarchive-tools poppler-utils libreoffice-calc-nogui
)

case "${1:-}" in
  --package) packages=("${package_packages[@]}") ;;
  "") packages=("${package_packages[@]}" "${other_packages[@]}") ;;
  *) echo "usage: bash tools/setup.sh [--package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
