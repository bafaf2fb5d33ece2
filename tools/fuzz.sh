#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer and runs them: the configuration file's
# list-only target for SECONDS, the whole-window target for a short run, then the typing
# journal's reader for JOURNAL_SECONDS.
#   tools/fuzz.sh [SECONDS] [WINDOW_SECONDS] [JOURNAL_SECONDS]      (defaults 600, 60 and 300)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
window_seconds=${2:-60}
journal_seconds=${3:-300}
bash tools/setup.sh
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMO_FUZZ=ON -DVELMO_TESTS=OFF >/dev/null
cmake --build build/fuzz --target config_fuzz config_records_fuzz journal_fuzz
export ASAN_OPTIONS=detect_leaks=0
export QT_QPA_PLATFORM=offscreen
# target, seconds, seed corpus, longest input, further options
for run in "config_records_fuzz $seconds config 700" "config_fuzz $window_seconds config 700" \
    "journal_fuzz $journal_seconds journal 4096 -dict=fuzz/journal.dict"; do
  set -- $run
  mkdir -p "build/fuzz/corpus-$1"
  echo "=== $1 for $2 s"
  build/fuzz/fuzz/"$1" -max_total_time="$2" -max_len="$4" -print_final_stats=1 "${@:5}" \
    "build/fuzz/corpus-$1" "fuzz/corpus/$3"
done
