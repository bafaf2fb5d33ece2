#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the lesson: installs what building it needs (tools/setup.sh
# --package), makes a Release build for /usr in build/package and runs CPack there. Prints
# the path of the .deb, which a teacher installs with `sudo apt install ./velmo_…deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --package
# The same source gives the same .deb: every time in it is the last commit's, or, outside
# a git checkout, the newest changelog entry's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l packaging/changelog.Debian -S Timestamp)
fi
export SOURCE_DATE_EPOCH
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
# CPack keeps each file's own time, the build's; dpkg-deb packs the same tree again with
# every time set to SOURCE_DATE_EPOCH, its container's too.
tree=$dir/deb-tree
rm -rf "$tree"
dpkg-deb -R "$deb" "$tree"
find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -b "$tree" "$deb" >/dev/null
rm -rf "$tree"
dpkg-deb --field "$deb" Package Version Architecture Depends
echo "The package: $deb"
