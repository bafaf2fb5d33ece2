#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the lesson: installs what building needs (tools/setup.sh),
# makes a Release build for /usr in build/package and runs CPack there. Prints the path
# of the .deb, which a teacher installs with `sudo apt install ./velmo_…deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=build/package
# Debian's hardening flags, all of them (also immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVELMO_TESTS=OFF >/dev/null
cmake --build "$dir"
rm -f "$dir"/velmo_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$dir"/velmo_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends
echo "The package: $deb"
