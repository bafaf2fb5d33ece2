#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much the lesson costs at start-up: the lesson window against a bare Qt window with
# the same controls, size, fonts and menu bar (bench/bare_window.cpp).
#
# Both programs run in turn (bare, lesson, lesson, bare, …) on one virtual display with
# a window manager, RUNS times each after one discarded warm-up run each. Every run is
# started by bench/startup_probe, which takes the time just before exec, waits for the
# program's report of its first paint (VELMO_REPORT_FIRST_PAINT), reads its peak
# resident memory (VmHWM) and ends it. The lesson runs in its own folder with the demo
# configuration (tools/nastrojka/demo.ini); the bare window runs in the same folder.
#
# Prints every run, the medians and the lesson's ratios to the bare window:
#   (a) time from process start to the first paint of the main window,
#   (b) peak resident memory,
# and the CPU time as a reading that other work on the machine disturbs less.
#
#   bash tools/startup_bench.sh [RUNS]      RUNS ≥ 7, 11 by default
#
# VELMO_BENCH_BUILD   the build folder (build/bench by default; built RelWithDebInfo)
# VELMO_BENCH_NO_WM=1 no window manager
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-11}
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 7)); then
  echo "usage: $0 [RUNS]   (RUNS at least 7)" >&2
  exit 2
fi
build=${VELMO_BENCH_BUILD:-build/bench}

bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velmo nastrojka bare_window startup_probe >/dev/null

probe=$PWD/$build/bench/startup_probe
bare=$PWD/$build/bench/bare_window
lesson=$PWD/$build/src/velmo
folder=$PWD/$build/startup-lesson
mkdir -p "$folder"
"$build/tools/nastrojka/nastrojka" write tools/nastrojka/demo.ini "$folder/TAMBO.UFG" >/dev/null
cd "$folder"

# The lesson speaks Bulgarian; both programs get the same language setting.
case "${LANG:-}" in "" | C | C.* | POSIX) export LANG=bg_BG.UTF-8 ;; esac

# One virtual display (and window manager) for every run.
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
wm=openbox
if [ "${VELMO_BENCH_NO_WM:-0}" = 1 ]; then
  wm=none
else
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

# One run: prints "<paint ms> <peak KiB> <CPU ms>".
measure() {
  local out
  out=$("$probe" --quiet "$1") || { echo "run of $1 failed" >&2; exit 1; }
  sed -E 's/paint_ms=([^ ]+) peak_kib=([^ ]+) cpu_ms=([^ ]+)/\1 \2 \3/' <<<"$out"
}

measure "$bare" >/dev/null
measure "$lesson" >/dev/null

echo "Start-up to first paint and peak memory: $runs runs each, RelWithDebInfo, Xvfb 1280x900x24, window manager: $wm"
printf '%4s  %-7s %10s %10s %8s\n' run program "paint ms" "peak MiB" "CPU ms"
: >"$work/bare"
: >"$work/lesson"
for ((i = 1; i <= runs; i++)); do
  order=(bare lesson)
  ((i % 2 == 0)) && order=(lesson bare)
  for which in "${order[@]}"; do
    if [ "$which" = bare ]; then program=$bare; else program=$lesson; fi
    read -r ms kib cpu < <(measure "$program")
    echo "$ms $kib $cpu" >>"$work/$which"
    awk -v i="$i" -v w="$which" -v ms="$ms" -v kib="$kib" -v cpu="$cpu" \
      'BEGIN { printf "%4d  %-7s %10.1f %10.1f %8.0f\n", i, w, ms, kib / 1024, cpu }'
  done
done

# The median of column $2 of file $1.
median() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_ms=$(median "$work/bare" 1)
bare_kib=$(median "$work/bare" 2)
bare_cpu=$(median "$work/bare" 3)
lesson_ms=$(median "$work/lesson" 1)
lesson_kib=$(median "$work/lesson" 2)
lesson_cpu=$(median "$work/lesson" 3)

awk -v bm="$bare_ms" -v bk="$bare_kib" -v bc="$bare_cpu" -v lm="$lesson_ms" -v lk="$lesson_kib" -v lc="$lesson_cpu" 'BEGIN {
  printf "\n%-15s %10s %10s %8s\n", "median", "paint ms", "peak MiB", "CPU ms"
  printf "%-15s %10.1f %10.1f %8.0f\n", "bare window", bm, bk / 1024, bc
  printf "%-15s %10.1f %10.1f %8.0f\n", "lesson", lm, lk / 1024, lc
  time_ratio = lm / bm
  extra = (lk - bk) / 1024
  printf "\nlesson / bare: start-up to first paint %.2f×, peak memory %.2f× (%+.1f MiB), CPU time %.2f×\n", time_ratio, lk / bk, extra, lc / bc
  printf "target:        start-up at most 1.15× (%s), memory at most 6 MiB more (%s)\n",
    time_ratio <= 1.15 ? "met" : "NOT met", extra <= 6 ? "met" : "NOT met"
}'
