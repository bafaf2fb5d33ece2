#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon (org.velmo.Velmo.svg) to the PNG sizes the desktop menus
# use. The PNGs are committed, so building and installing need no SVG renderer; run
# this again after changing the SVG. Needs Debian's librsvg2-bin (rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  dir=icons/${size}x${size}
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" org.velmo.Velmo.svg > "$dir/org.velmo.Velmo.png"
done
