#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts the lesson in its own folder (build/lesson), where the
# lesson's configuration file lives and the learner's answers are saved. The folder gets
# the demo configuration (tools/nastrojka/demo.ini): every feature on, short times.
# Without a display it runs the lesson on a virtual one for a few seconds and saves a
# screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TESTS=OFF >/dev/null
cmake --build build/run

program=$PWD/build/run/src/velmo
lesson=$PWD/build/lesson
mkdir -p "$lesson"
build/run/tools/nastrojka/nastrojka write tools/nastrojka/demo.ini "$lesson/TAMBO.UFG"
cd "$lesson"

# The lesson speaks Bulgarian; a machine without a language setting gets Bulgarian numbers.
case "${LANG:-}" in ""|C|C.*|POSIX) export LANG=bg_BG.UTF-8 ;; esac

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot=$lesson/velmo-screenshot.png
echo "No display found: running the lesson on a virtual display for a few seconds."
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  openbox >/dev/null 2>&1 &
  sleep 1
  "$1" >/dev/null 2>&1 &
  app=$!
  sleep 4
  import -window root "$2"
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  true' _ "$program" "$shot"
echo "Screenshot of the lesson: $shot"
