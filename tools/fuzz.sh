#!/usr/bin/env bash
# Builds the configuration-file fuzz target with clang's libFuzzer and runs it.
#   tools/fuzz.sh [SECONDS]      (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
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
cmake --build build/fuzz --target config_fuzz
mkdir -p build/fuzz/corpus
export ASAN_OPTIONS=detect_leaks=0
exec build/fuzz/fuzz/config_fuzz -max_total_time="$seconds" -max_len=700 \
  build/fuzz/corpus fuzz/corpus/config
