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
    echo "FAIL: $what"; failed=$((failed + 1))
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
# Wine makes the user's Documents a link to the Unix home: a folder of the prefix's own
# keeps the lesson folders the test makes out of this machine's home.
for documents in "$drive_c"/users/*/Documents; do
  [ -L "$documents" ] && rm "$documents" && mkdir "$documents"
done

# ---- The portable folder -------------------------------------------------------------------
stick=$(mktemp -d)
trap 'rm -rf "$stick"' EXIT
(cd "$stick" && bsdtar -xf "$out/Velmo-$version-portable.zip")
folder=$stick/Velmo-$version
check "the setup tool reads the folder's configuration" \
  bash -c "cd '$folder' && timeout 120 '$wine' nastrojka.exe show TAMBO.UFG 2>/dev/null | tr -d '\r' | grep -q '^identity = TAMBO'"
# The Debian setup tool, where one is built, writes the same profile to the same bytes.
host_tool=$(ls "$repo"/build/*/tools/nastrojka/nastrojka 2>/dev/null | head -1)
if [ -n "$host_tool" ]; then
  debian=$(mktemp)
  ASAN_OPTIONS=detect_leaks=0 "$host_tool" write tools/nastrojka/classroom.ini "$debian" >/dev/null 2>&1
  check "the Windows configuration is the Debian one, byte for byte" cmp -s "$folder/TAMBO.UFG" "$debian"
  rm -f "$debian"
fi

# The lesson on a virtual display with a window manager. A wineserver started without a
# display (the runs above) would keep the next programs' windows off it: none may be left.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
for n in $(seq 70 99); do [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && break; done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=:$n
openbox >/dev/null 2>&1 & wm=$!
(cd "$folder" && timeout 120 "$wine" velmo.exe >/dev/null 2>&1) & lesson=$!
sleep 20
import -window root "$out/lesson-under-wine.png"
check "the lesson is still running after 20 s" kill -0 "$lesson"
/usr/lib/wine/wineserver -k 2>/dev/null || true
wait "$lesson" 2>/dev/null
kill "$wm" "$xvfb" 2>/dev/null; wait 2>/dev/null
unset DISPLAY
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
ctest_status=0
(cd "$tests_build" &&
  WINEPATH="Z:${qt_prefix//\//\\}\\bin;Z:${mingw_gcc//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib" \
  WINEQT_PLUGIN_PATH="Z:${qt_prefix//\//\\}\\plugins" WINEQT_FORCE_STDERR_LOGGING=1 \
  WINEQT_QPA_FONTDIR='C:\windows\Fonts' \
  ctest -j2 --timeout 300 --output-on-failure) || ctest_status=1
/usr/lib/wine/wineserver -k 2>/dev/null || true

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$ctest_status" -eq 0 ]
