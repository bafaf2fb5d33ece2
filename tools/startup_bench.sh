#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much the lesson costs at start-up: the lesson window against a bare Qt window with
# the same controls, size, fonts and menu bar (bench/bare_window.cpp). Measured are the
# built-in lesson ("lesson"), the same lesson from a folder (`velmo --lesson`, "folder")
# and, when a commit is named, the lesson as it was at that commit ("before").
#
# The programs run in turn, in an order that rotates from run to run, on one virtual
# display with a window manager, with the pointer in a corner away from the windows, RUNS
# times each after one discarded warm-up run each. Every run is started by
# bench/startup_probe, which takes the time just before exec, waits for the program's
# report of its first paint (VELMO_REPORT_FIRST_PAINT), where the program stops itself,
# reads its peak resident memory (VmHWM) and CPU time and ends it. The
# lesson runs in its own folder with the demo configuration (tools/nastrojka/demo.ini);
# the other programs run in the same folder.
#
# Prints every run, the medians and each lesson's ratios to the bare window:
#   (a) time from process start to the first paint of the main window,
#   (b) peak resident memory,
# and the CPU time as a reading that other work on the machine disturbs less.
#
#   bash tools/startup_bench.sh [RUNS] [--before COMMIT]
#
# RUNS ≥ 7, 11 by default. --before builds the lesson at COMMIT (from `git archive`, in
# build/bench-before/<commit>, kept for the next run) and measures it side by side.
#
# VELMO_BENCH_BUILD   the build folder (build/bench by default; built RelWithDebInfo)
# VELMO_BENCH_NO_WM=1 no window manager
set -euo pipefail
cd "$(dirname "$0")/.."

runs=11
before=
while (($#)); do
  case $1 in
    --before)
      before=${2:-}
      shift 2 || true
      ;;
    *)
      runs=$1
      shift
      ;;
  esac
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 7)); then
  echo "usage: $0 [RUNS] [--before COMMIT]   (RUNS at least 7)" >&2
  exit 2
fi
if [ -n "$before" ]; then
  before_sha=$(git rev-parse --verify --quiet "$before^{commit}") || {
    echo "$0: $before is not a commit" >&2
    exit 2
  }
fi
build=${VELMO_BENCH_BUILD:-build/bench}

bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velmo nastrojka bare_window startup_probe pointer_to_corner >/dev/null
if [ -n "$before" ]; then
  before_dir=$PWD/build/bench-before/$before_sha
  if [ ! -d "$before_dir/src" ]; then
    mkdir -p "$before_dir/src"
    git archive "$before_sha" | tar -x -C "$before_dir/src"
  fi
  cmake -S "$before_dir/src" -B "$before_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$before_dir/build" --target velmo >/dev/null
fi

probe=$PWD/$build/bench/startup_probe
pointer=$PWD/$build/bench/pointer_to_corner
# The same lesson from a folder, as a school adds one: a copy of the built-in lesson's files.
lesson_copy=$PWD/$build/startup-lesson-data
rm -rf "$lesson_copy"
cp -r src/content/data "$lesson_copy"
cmd_bare=("$PWD/$build/bench/bare_window")
cmd_lesson=("$PWD/$build/src/velmo")
cmd_folder=("$PWD/$build/src/velmo" --lesson "$lesson_copy")
names=(bare lesson folder)
if [ -n "$before" ]; then
  cmd_before=("$before_dir/build/src/velmo")
  names=(bare before lesson folder)
fi
folder=$PWD/$build/startup-lesson
mkdir -p "$folder"
"$build/tools/nastrojka/nastrojka" write tools/nastrojka/demo.ini "$folder/TAMBO.UFG" >/dev/null
# A journal left by an interrupted run would put the restore question before the paint.
rm -f "$folder"/TAMBO.jrn "$folder"/TAMBO.jrn.*.old
cd "$folder"

# The lesson speaks Bulgarian; every program gets the same language setting.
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
# The windows open away from the pointer (see bench/pointer_to_corner.cpp).
"$pointer"

# One run of the program named $1: prints "<paint ms> <peak KiB> <CPU ms>".
measure() {
  local -n command="cmd_$1"
  local out
  out=$("$probe" --quiet "${command[@]}") || { echo "run of ${command[*]} failed" >&2; exit 1; }
  sed -E 's/paint_ms=([^ ]+) peak_kib=([^ ]+) cpu_ms=([^ ]+)/\1 \2 \3/' <<<"$out"
}

for name in "${names[@]}"; do measure "$name" >/dev/null; done

echo "Start-up to first paint and peak memory: $runs runs each, RelWithDebInfo, Xvfb 1280x900x24, window manager: $wm"
[ -n "$before" ] && echo "before: the lesson at $(git log -1 --format='%h %s' "$before_sha")"
printf '%4s  %-7s %10s %10s %8s\n' run program "paint ms" "peak MiB" "CPU ms"
for name in "${names[@]}"; do : >"$work/$name"; done
count=${#names[@]}
for ((i = 1; i <= runs; i++)); do
  # Each program takes each place in the order in turn.
  for ((k = 0; k < count; k++)); do
    j=$(((k + i - 1) % count))
    read -r ms kib cpu < <(measure "${names[j]}")
    echo "$ms $kib $cpu" >>"$work/${names[j]}"
    awk -v i="$i" -v w="${names[j]}" -v ms="$ms" -v kib="$kib" -v cpu="$cpu" \
      'BEGIN { printf "%4d  %-7s %10.1f %10.1f %8.0f\n", i, w, ms, kib / 1024, cpu }'
  done
done

# The median of column $2 of file $1.
median() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-15s %10s %10s %8s\n' median "paint ms" "peak MiB" "CPU ms"
for name in "${names[@]}"; do
  awk -v n="$name" -v m="$(median "$work/$name" 1)" -v k="$(median "$work/$name" 2)" -v c="$(median "$work/$name" 3)" \
    'BEGIN { printf "%-15s %10.1f %10.1f %8.0f\n", (n == "bare" ? "bare window" : n), m, k / 1024, c }'
done
echo
for name in "${names[@]:1}"; do
  awk -v n="$name" -v bm="$(median "$work/bare" 1)" -v bk="$(median "$work/bare" 2)" -v bc="$(median "$work/bare" 3)" \
    -v lm="$(median "$work/$name" 1)" -v lk="$(median "$work/$name" 2)" -v lc="$(median "$work/$name" 3)" 'BEGIN {
    time_ratio = lm / bm
    extra = (lk - bk) / 1024
    printf "%-6s / bare: start-up to first paint %.2f×, peak memory %.2f× (%+.1f MiB), CPU time %.2f×", n, time_ratio, lk / bk, extra, lc / bc
    printf "  (target at most 1.03× and 2 MiB more: %s)\n", (time_ratio <= 1.03 && extra <= 2) ? "met" : "NOT met"
  }'
done
