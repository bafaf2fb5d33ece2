#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows program under Wine, after building it with tools/windows.sh:
#  - the portable folder, unpacked from its zip, starts the lesson on a virtual display
#    (a screenshot is saved in build/windows/lesson-under-wine.png);
#  - its setup tool reads the configuration it carries, the same 600 bytes as Debian's;
#  - the installer installs silently (/S): the programs, the default configuration, the
#    configuration for every account in ProgramData\Velmo, the Start-menu entries; the
#    installed lesson, started as its menu entry starts it, makes Documents\Velmo; the
#    uninstaller removes the programs and leaves the configuration and the learners'
#    folders;
#  - a learner's keys, sent with xdotool, get from the portable lesson's window to the
#    workbench, type a two-line answer with Cyrillic letters into a task and save it: the
#    answer file is the one the Debian program, where one is built, saves from the same keys
#    (a screenshot is saved in build/windows/workbench-under-wine.png); keys typed after
#    the save are in the journal after a logout (Wine's end of the session); the setup
#    window opens on the folder's configuration (build/windows/setup-window-under-wine.png);
#  - the project's tests, cross-built, run under Wine offscreen through CTest; the tests that
#    need what only Debian has are listed by CTest as not run (tests/CMakeLists.txt says
#    what each needs), and CTest's own summary closes that part.
# Ends with "N passed, N failed" for the checks above, and fails if CTest failed.
#
# usage: bash tools/windows-test.sh
set -uo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
bash tools/windows.sh || exit 1

version=$(sed -n 's/^project(Velmo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=$repo/build/windows
cache=${VELMO_CACHE:-/var/cache/velmo}
export WINEPREFIX=$cache/wine-test WINEDEBUG=${WINEDEBUG:--all} WINEQT_FORCE_STDERR_LOGGING=1
wine=/usr/lib/wine/wine64
export WINELOADER=$wine
passed=0 failed=0
check() {  # check "what" command…
  local what=$1; shift
  if "$@"; then
    echo "PASS: $what"; passed=$((passed + 1))
  else
    echo "FAIL: $what"; failed=$((failed + 1)); return 1
  fi
}

# A fresh prefix for each run: an install there starts from nothing.
# File names in UTF-8 on the Unix side, so that the Cyrillic names Windows programs make
# (the Start-menu entries) keep their letters.
export LC_ALL=C.UTF-8
/usr/lib/wine/wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
env -u DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 "$wine" wineboot --init >/dev/null 2>&1
env -u DISPLAY timeout 120 "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"; done
# The free fonts the Debian tests find (the design's serif, a sans and a fixed-pitch one),
# where Windows keeps its fonts: the tests' offscreen screen reads them from there.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf /usr/share/fonts/truetype/liberation2/LiberationSerif-*.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"
/usr/lib/wine/wineserver -w
drive_c=$WINEPREFIX/drive_c
# A drive of each kind the lesson tells apart, as Wine's drive settings make them: D: a CD,
# R: a network share, S: a USB stick, T: a RAM disk (each a folder of the prefix's own).
for drive in d:cdrom r:network s:floppy t:ramdisk; do
  letter=${drive%%:*} kind=${drive#*:}
  mkdir -p "$WINEPREFIX/drives/$kind"
  ln -sfn "$WINEPREFIX/drives/$kind" "$WINEPREFIX/dosdevices/$letter:"
  env -u DISPLAY timeout 120 "$wine" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$kind" /f >/dev/null 2>&1
done
/usr/lib/wine/wineserver -w
# Wine makes the user's Documents a link to the Unix home: a folder of the prefix's own
# keeps the lesson folders the test makes out of this machine's home.
for documents in "$drive_c"/users/*/Documents; do
  [ -L "$documents" ] && rm "$documents" && mkdir "$documents"
done

# A virtual display of its own for each program, with a window manager, and a Bulgarian
# keyboard with the US layout as its second group, as in a Bulgarian classroom. xdotool
# types a character it finds on no key by binding a spare key to it for a moment, and Wine
# does not follow the binding: every Cyrillic letter arrived as the first one typed ("С").
# With the Bulgarian layout first, xdotool presses real keys for both alphabets (switching
# to the second group for the Latin letters); with the US layout first it still binds
# spare keys for the Cyrillic ones.
open_display() {
  for n in $(seq 70 99); do [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=:$n
  openbox >/dev/null 2>&1 & wm=$!
  for _ in $(seq 1 50); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
  # Only with a client staying (the window manager): Xvfb resets the keyboard when its
  # last client leaves.
  setxkbmap -layout bg,us
}
close_display() {
  kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null
  unset DISPLAY
}

# Whether the configuration `$2` is what the newest Debian build of the setup tool, where
# there is one, writes from the profile `$1`: the same bytes.
host_tool=$(ls -t "$repo"/build/*/tools/nastrojka/nastrojka 2>/dev/null | head -1)
check_as_debian() {
  [ -n "$host_tool" ] || return 0
  local debian
  debian=$(mktemp)
  ASAN_OPTIONS=detect_leaks=0 "$host_tool" write "$1" "$debian" >/dev/null 2>&1
  check "$3" cmp -s "$2" "$debian"
  rm -f "$debian"
}

# ---- The portable folder -------------------------------------------------------------------
stick=$(mktemp -d)
trap 'rm -rf "$stick"' EXIT
(cd "$stick" && bsdtar -xf "$out/Velmo-$version-portable.zip")
folder=$stick/Velmo-$version
check "the setup tool reads the folder's configuration" \
  bash -c "cd '$folder' && timeout 120 '$wine' nastrojka.exe show TAMBO.UFG 2>/dev/null | tr -d '\r' | grep -q '^identity = TAMBO'"
check_as_debian tools/nastrojka/classroom.ini "$folder/TAMBO.UFG" \
  "the Windows configuration is the Debian one, byte for byte"

# The lesson on a virtual display with a window manager. A wineserver started without a
# display (the runs above) would keep the next programs' windows off it: none may be left.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
open_display
(cd "$folder" && timeout 120 "$wine" velmo.exe || true) >/dev/null 2>&1 & lesson=$!
sleep 20
import -window root "$out/lesson-under-wine.png"
check "the lesson is still running after 20 s" kill -0 "$lesson"
/usr/lib/wine/wineserver -k 2>/dev/null || true
wait "$lesson" 2>/dev/null
close_display
echo "screenshot: $out/lesson-under-wine.png"

# ---- The installer -----------------------------------------------------------------------
check "the installer runs silently" env -u DISPLAY timeout 300 "$wine" "$out/Velmo-$version-setup.exe" /S
/usr/lib/wine/wineserver -w
installed="$drive_c/Program Files/Velmo"
check "the programs are installed" test -f "$installed/bin/velmo.exe" -a -f "$installed/bin/nastrojka.exe"
check "the default configuration is installed" test -f "$installed/share/velmo/TAMBO.UFG"
check "the configuration for every account is in ProgramData" cmp -s "$drive_c/ProgramData/Velmo/TAMBO.UFG" "$installed/share/velmo/TAMBO.UFG"
check "the Start menu has the lesson" test -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Велмо/Велмо — електронен урок.lnk"
# Started as the menu entry starts it.
(cd "$drive_c" && env -u DISPLAY timeout 30 "$wine" "C:\\Program Files\\Velmo\\bin\\velmo.exe" --user-folder -platform offscreen >/dev/null 2>&1)
/usr/lib/wine/wineserver -k 2>/dev/null || true
documents=$(find "$drive_c/users"/*/Documents/ -maxdepth 1 -type d -name Velmo 2>/dev/null | head -1)
check "the installed lesson makes the user's Documents\\Velmo" test -n "$documents"
check "the uninstaller runs silently" env -u DISPLAY timeout 300 "$wine" "$installed/uninstall.exe" /S
/usr/lib/wine/wineserver -w
sleep 2
check "the programs are gone" test ! -e "$installed/bin/velmo.exe"
check "the configuration for every account stays" test -f "$drive_c/ProgramData/Velmo/TAMBO.UFG"
check "the learner's lesson folder stays" test -n "$documents" -a -d "$documents"

# ---- An answer typed in the workbench ------------------------------------------------------
# A learner's keyboard path through the portable lesson under Wine, and the same keys in the
# Debian program: Alt and three steps right on the lesson's menu bar to "Задачи/Речник",
# Enter; End in the task list to the last listed task (05) and Yes (Tab, Space) to the
# question about leaving task 01; two Tabs (past the picture) to the answer entry; two
# lines typed, Cyrillic letters, digits and signs; Alt and four steps right to "Запис",
# Enter, one step down to "Запис само решение", Enter. No message answers the save. The
# answer file, TAMBO_05.TXT in the lesson folder, holds the two lines in Windows-1251 with
# CR LF between them, the same bytes from either program (screenshots of the workbench with
# the saved answer: build/windows/workbench-under-wine.png, workbench-on-debian.png).
answer_lines=('Сортиране чрез вмъкване' 'За 10 числа: 45 сравнения (n(n-1)/2).')
answer_file=TAMBO_05.TXT
expected_answer=$(mktemp)
# A task not answered yet holds a single space, the mark of an untouched answer, and its
# entry shows it with the cursor in front: what is typed goes before it, and the file
# ends in that space.
printf '%s\r\n%s ' "${answer_lines[@]}" | iconv -f UTF-8 -t WINDOWS-1251 >"$expected_answer"
# The portable folder with the demo configuration, which lets every task be answered and
# saved, written by the folder's own setup tool.
typed_stick=$(mktemp -d)
trap 'rm -rf "$stick" "$typed_stick" "$expected_answer"' EXIT
cp -r "$folder" "$typed_stick/windows"
(cd "$typed_stick/windows" && env -u DISPLAY timeout 120 "$wine" nastrojka.exe write \
  "Z:${repo//\//\\}\\tools\\nastrojka\\demo.ini" TAMBO.UFG >/dev/null 2>&1)
check "the Windows setup tool writes the demo configuration" \
  bash -c "cd '$typed_stick/windows' && timeout 120 '$wine' nastrojka.exe show TAMBO.UFG 2>/dev/null | tr -d '\r' | grep -q '^11 = 1 '"
check_as_debian tools/nastrojka/demo.ini "$typed_stick/windows/TAMBO.UFG" \
  "the Windows demo configuration is the Debian one, byte for byte"
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w

# The id of a shown window whose title matches the pattern, waiting up to $2 seconds.
# (xdotool's own search by name sees no Cyrillic titles: it reads them in the C locale.)
shown_window() {
  local deadline=$((SECONDS + $2)) id
  while [ "$SECONDS" -le "$deadline" ]; do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      # shellcheck disable=SC2053  # the pattern is wanted as a pattern
      if [[ $(xdotool getwindowname "$id" 2>/dev/null) == $1 ]]; then echo "$id"; return 0; fi
    done
    sleep 0.2
  done
  return 1
}
# Waits up to $2 seconds for window $1 to have the keyboard.
active_is() {
  local deadline=$((SECONDS + $2))
  while [ "$SECONDS" -le "$deadline" ]; do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# The keyboard path above, on the lesson started on $DISPLAY in folder $1; the workbench
# with the saved answer is photographed into $2.
type_answer() {
  local lesson workbench question
  lesson=$(shown_window '*Версия*' 60) || { echo "  no lesson window"; return 1; }
  xdotool windowactivate --sync "$lesson" >/dev/null 2>&1
  active_is "$lesson" 10 || { echo "  the lesson window does not take the keyboard"; return 1; }
  sleep 1  # the first paint, after which the menu bar takes Alt
  xdotool key --delay 150 alt Right Right Right Return
  workbench=$(shown_window 'Комбиниран урок*' 20) || { echo "  no workbench"; return 1; }
  active_is "$workbench" 10 || { echo "  the workbench does not take the keyboard"; return 1; }
  xdotool key End
  question=$(shown_window 'Електронен урок' 10) || { echo "  no question about leaving the task"; return 1; }
  active_is "$question" 10 || { echo "  the question does not take the keyboard"; return 1; }
  xdotool key --delay 150 Tab space
  active_is "$workbench" 10 || { echo "  the workbench does not take the keyboard back"; return 1; }
  xdotool key --delay 150 Tab Tab
  xdotool type --delay 40 "${answer_lines[0]}"
  xdotool key Return
  xdotool type --delay 40 "${answer_lines[1]}"
  xdotool key --delay 150 alt Right Right Right Right Return Down Return
  for _ in $(seq 1 50); do [ -s "$1/$answer_file" ] && break; sleep 0.2; done
  sleep 0.5  # the menu closed and the workbench painted again
  import -window root "$2"
  [ -s "$1/$answer_file" ] || { echo "  no $answer_file in the lesson folder"; return 1; }
}
# Sizes and the first bytes of two answer files that should be one.
show_answers() {
  local f
  for f in "$@"; do
    echo "  $f: $(stat -c %s "$f" 2>/dev/null || echo no) bytes"
    od -A x -t x1z "$f" 2>/dev/null | head -8 | sed 's/^/    /'
  done
}

open_display
(cd "$typed_stick/windows" && timeout 120 "$wine" velmo.exe || true) >/dev/null 2>&1 & lesson=$!
check "the answer is typed and saved in the Windows lesson under Wine" \
  type_answer "$typed_stick/windows" "$out/workbench-under-wine.png"
# A logout at the bell: keys typed after the save, then the session's end as Windows tells
# it (wineboot sends the end-of-session messages to every program): the journal holds them.
xdotool type --delay 40 " 42"
sleep 0.3
env WINEDEBUG=-all timeout 60 "$wine" wineboot --end-session >/dev/null 2>&1
for _ in $(seq 1 50); do kill -0 "$lesson" 2>/dev/null || break; sleep 0.2; done
check "a logout keeps the keys typed after the save in the journal" \
  grep -q -F "/2). 42" "$typed_stick/windows/TAMBO.jrn"
/usr/lib/wine/wineserver -k 2>/dev/null || true
wait "$lesson" 2>/dev/null
# The setup window on the same folder's configuration.
(cd "$typed_stick/windows" && timeout 120 "$wine" nastrojka.exe edit TAMBO.UFG || true) >/dev/null 2>&1 & setup=$!
if setup_window=$(shown_window '*Настройка на урока' 60); then
  sleep 1
  import -window root "$out/setup-window-under-wine.png"
  echo "screenshot: $out/setup-window-under-wine.png"
fi
check "the setup window opens the folder's configuration" test -n "${setup_window:-}"
/usr/lib/wine/wineserver -k 2>/dev/null || true
wait "$setup" 2>/dev/null
close_display
echo "screenshot: $out/workbench-under-wine.png"
windows_answer=$typed_stick/windows/$answer_file
check "the Windows answer file holds the typed lines (Windows-1251, CR LF)" \
  cmp -s "$windows_answer" "$expected_answer" || show_answers "$windows_answer" "$expected_answer"

# The Debian program, where one is built, with the same configuration and the same keys.
debian_lesson=$(ls -t "$repo"/build/*/src/velmo 2>/dev/null | head -1)
if [ -n "$debian_lesson" ]; then
  mkdir "$typed_stick/debian"
  cp "$typed_stick/windows/TAMBO.UFG" "$typed_stick/debian/"
  open_display
  # Ended below by the script, not by a signal of the session's end, which the lesson
  # answers by closing as at a logout.
  (cd "$typed_stick/debian" && exec env -u LC_ALL LANG=bg_BG.UTF-8 ASAN_OPTIONS=detect_leaks=0 \
    "$debian_lesson" >/dev/null 2>&1) & lesson=$!
  check "the answer is typed and saved in the Debian lesson ($debian_lesson)" \
    type_answer "$typed_stick/debian" "$out/workbench-on-debian.png"
  kill -KILL "$lesson" 2>/dev/null; wait "$lesson" 2>/dev/null
  close_display
  debian_answer=$typed_stick/debian/$answer_file
  check "the Windows answer file is the Debian one, byte for byte" \
    cmp -s "$windows_answer" "$debian_answer" || show_answers "$windows_answer" "$debian_answer"
else
  echo "SKIP: no Debian build of the lesson (build/*/src/velmo): the Windows answer file is not compared with Debian's"
fi

# ---- The tests under Wine ------------------------------------------------------------------
# Wine finds the DLLs through WINEPATH and the Qt plugins through QT_PLUGIN_PATH, which
# reaches the tests as WINEQT_PLUGIN_PATH (Wine keeps variables starting with QT_ from
# Windows programs and passes WINEQT_… on without the prefix); offscreen, as on Debian.
qt_prefix=$cache/qt-6.4.2-mingw
tests_build=$out/tests
cmake -S . -B "$tests_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=ON \
  -DCMAKE_TOOLCHAIN_FILE="$repo/tools/windows/mingw-w64-x86_64.cmake" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_PREFIX_PATH="$qt_prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
cmake --build "$tests_build" >/dev/null
mingw_gcc=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | head -1)
/usr/lib/wine/wineserver -k 2>/dev/null || true
# One Wine server for the whole run, with Wine's own services (services.exe, rpcss.exe,
# plugplay.exe, …) started first by wineboot with nothing of CTest's: the services a test
# starts inherit its output pipe and hold it open, and CTest then waits for that test's end
# until the server ends (a test that had written its last line timed out). A server that
# ended 3 s after its last program also raced the next test's start (a test failed in no
# time and wrote nothing).
/usr/lib/wine/wineserver -p
env -u DISPLAY timeout 120 "$wine" wineboot </dev/null >/dev/null 2>&1
ctest_status=0
(cd "$tests_build" &&
  WINEPATH="Z:${qt_prefix//\//\\}\\bin;Z:${mingw_gcc//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib" \
  WINEQT_PLUGIN_PATH="Z:${qt_prefix//\//\\}\\plugins" WINEQT_FORCE_STDERR_LOGGING=1 \
  WINEQT_QPA_FONTDIR='C:\windows\Fonts' \
  ctest -j2 --timeout 300 --output-on-failure) || ctest_status=1
/usr/lib/wine/wineserver -k 2>/dev/null || true

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$ctest_status" -eq 0 ]
