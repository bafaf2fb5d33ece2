#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the lesson for 64-bit Windows on Debian 12, from Debian's own packages only:
#  1. installs the host Qt and build tools (tools/setup.sh) and Debian's mingw-w64
#     cross-compilers, NSIS, Wine and zip;
#  2. fetches the source of Debian's Qt 6.4.2 (qt6-base) through a deb-src entry;
#  3. cross-builds that Qt for Windows into $VELMO_CACHE/qt-6.4.2-mingw (Core, Gui,
#     Widgets, Test, and PrintSupport, Concurrent and Xml, which come with them; the
#     Windows, offscreen and minimal platform plugins, the Vista style, and the JPEG, GIF
#     and ICO image plugins);
#  4. cross-builds the lesson and the setup tool and makes, in build/windows/, the folder
#     that runs from a USB stick, Velmo-<version>-portable.zip, and the installer
#     Velmo-<version>-setup.exe (Debian's NSIS);
#  5. with --probe, also cross-builds a small Qt Widgets program (tools/windows/probe),
#     runs it under Wine, offscreen and on a virtual display, and saves a screenshot of its
#     window ($VELMO_CACHE/probe-under-wine.png).
# The first run's Qt build (configure, compile, install) took about two minutes of wall
# clock on this 15-core machine (112 to 138 s in three runs; about an hour on two cores),
# the whole first run from a bare machine with the host Qt 2 min 42 s; later runs find the
# stamp file in the Qt prefix and skip the build, and take about half a minute.
# The Qt source, build tree, build log, Qt prefix and Wine prefix live under
# /var/cache/velmo (VELMO_CACHE), outside the work tree.
#
# usage: bash tools/windows.sh [--probe]
set -euo pipefail

cd "$(dirname "$0")/.."
repo=$PWD

run_probe=0
case "${1:-}" in
  --probe) run_probe=1 ;;
  "") ;;
  *) echo "usage: bash tools/windows.sh [--probe]" >&2; exit 2 ;;
esac

cache=${VELMO_CACHE:-/var/cache/velmo}
qt_version=6.4.2
qt_prefix=$cache/qt-$qt_version-mingw
qt_stamp=$qt_prefix/velmo-qt-built
toolchain=$repo/tools/windows/mingw-w64-x86_64.cmake
jobs=$(nproc)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

# ---- 1. Tools ---------------------------------------------------------------------------
bash tools/setup.sh

# g++-mingw-w64-x86-64-posix: the compilers (POSIX threads, for std::thread and std::mutex);
# mingw-w64-tools: the Windows resource and import-library tools beside them;
# dpkg-dev: dpkg-source, which `apt-get source` unpacks Qt with;
# nsis: the Windows installer; wine64: runs the Windows programs here (Debian puts its
# loader in /usr/lib/wine; the `wine` package's /usr/bin/wine is only a wrapper, not
# needed); zip: the portable archive; xvfb, openbox and imagemagick (from tools/setup.sh):
# the virtual display, a window manager that draws the window's title, and the screenshot.
# fonts-wine: Wine's own Tahoma, the face that Windows' "MS Shell Dlg" (Qt's default font
# on Windows) stands for; without it Wine picks a host serif font.
# libxrender1 … libxcomposite1: X libraries that Wine's display driver loads at run time
# (antialiased text, screen modes, input, cursors); Wine only recommends them, and
# --no-install-recommends leaves them to whatever else pulled them in.
# xdotool: tools/windows-test.sh types an answer into the lesson with it, as a learner would.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev nsis wine64 zip fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1 libxcomposite1 xdotool)
missing=()
for p in "${windows_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# ---- 2. Qt's source from Debian -------------------------------------------------------------
# The deb-src twin of the Debian entries this machine already uses: same archives, suites,
# components and key, for `apt-get source`.
src_list=/etc/apt/sources.list.d/velmo-src.sources
qt_src=$cache/src/qt6-base-$qt_version+dfsg
if [ ! -f "$qt_stamp" ] && [ ! -f "$qt_src/CMakeLists.txt" ]; then
  if [ ! -f "$src_list" ]; then
    echo "Adding $src_list"
    grep -v '^#' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
      "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  "${sudo_cmd[@]}" mkdir -p "$cache/src"
  (cd "$cache/src" && "${sudo_cmd[@]}" apt-get source qt6-base)
  [ -f "$qt_src/CMakeLists.txt" ] || { echo "no Qt source in $qt_src" >&2; exit 1; }
fi

# ---- 3. Qt for Windows ----------------------------------------------------------------------
# Debian's source leaves out src/3rdparty/wintab (its licence forbids changes), which the
# Windows platform plugin's tablet support includes: tablets are turned off. It also
# leaves out iaccessible2 and sqlite, which Qt 6.4's Windows build no longer needs or which
# the lesson does not use. The third-party libraries are the ones bundled with Qt, linked
# in statically, so that no other DLLs need shipping. No ICU: Qt's own codecs only.
# The host Qt (Debian's 6.4.2, same version) provides moc, rcc, uic and the other tools.
qt_configure=(
  -prefix "$qt_prefix"
  -xplatform win32-g++
  -qt-host-path /usr
  -release -opensource -confirm-license
  -nomake examples -nomake tests
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
  -no-icu -no-zstd -no-opengl -no-dbus -no-pkg-config
  -no-feature-sql -no-feature-network -no-feature-tabletevent
  --
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
if [ -f "$qt_stamp" ]; then
  echo "Qt for Windows: already built in $qt_prefix"
else
  build=$cache/qt-build
  log=$cache/qt-build.log
  "${sudo_cmd[@]}" mkdir -p "$build"
  echo "Building Qt $qt_version for Windows in $build (log: $log)"
  start=$(date +%s)
  {
    echo "configure ${qt_configure[*]}"
    (cd "$build" && "$qt_src/configure" "${qt_configure[@]}")
    (cd "$build" && nice -n 10 cmake --build . --parallel "$jobs")
    (cd "$build" && cmake --install .)
  } >"$log" 2>&1 || { echo "Qt build failed; the end of $log:" >&2; tail -40 "$log" >&2; exit 1; }
  end=$(date +%s)
  for f in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
           plugins/styles/qwindowsvistastyle.dll plugins/imageformats/qjpeg.dll; do
    [ -f "$qt_prefix/$f" ] || { echo "the Qt build has no $f" >&2; exit 1; }
  done
  printf 'Qt %s for Windows built in %d s on %s cores, %s\n' \
    "$qt_version" "$((end - start))" "$jobs" "$(date -u +%FT%TZ)" >"$qt_stamp"
  echo "Qt for Windows built in $(((end - start) / 60)) min"
fi
# Qt's Bulgarian texts where the Windows Qt looks for them, for the tests run against it.
if ! cmp -s /usr/share/qt6/translations/qtbase_bg.qm "$qt_prefix/translations/qtbase_bg.qm"; then
  "${sudo_cmd[@]}" mkdir -p "$qt_prefix/translations"
  "${sudo_cmd[@]}" cp /usr/share/qt6/translations/qtbase_bg.qm "$qt_prefix/translations/"
fi

# ---- 4. The lesson for Windows ---------------------------------------------------------------
# The lesson and the setup tool, cross-built; a folder that runs from a USB stick as it is
# (the programs, their DLLs and plugins, Qt's Bulgarian texts, the classroom configuration
# TAMBO.UFG and ПРОЧЕТИ.txt), zipped; and an installer made from the same folder.
version=$(sed -n 's/^project(Velmo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=$repo/build/windows
lesson_build=$out/build
portable=$out/Velmo-$version
mingw_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
export WINEPREFIX=$cache/wine WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
export WINELOADER=$wine

cmake -S . -B "$lesson_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_PREFIX_PATH="$qt_prefix" >/dev/null
cmake --build "$lesson_build"

# Debian has no windeployqt for this Qt: what the programs need is copied by hand, and
# checked below.
deploy() {
  local dir=$1; shift
  mkdir -p "$dir"/{platforms,styles,imageformats}
  cp "$@" "$qt_prefix"/bin/Qt6{Core,Gui,Widgets}.dll "$dir/"
  cp "$qt_prefix"/plugins/platforms/{qwindows,qoffscreen}.dll "$dir/platforms/"
  cp "$qt_prefix"/plugins/styles/qwindowsvistastyle.dll "$dir/styles/"
  cp "$qt_prefix"/plugins/imageformats/{qjpeg,qgif,qico}.dll "$dir/imageformats/"
  local dll found
  for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    found=$(find "${mingw_dirs[@]}" -maxdepth 1 -name "$dll" | head -1)
    [ -n "$found" ] || { echo "no $dll in ${mingw_dirs[*]}" >&2; exit 1; }
    cp "$found" "$dir/"
  done
}

# A Wine prefix, made without a display so that Wine asks nothing (the Mono and Gecko
# installers are declined). A crash prints its backtrace instead of opening Wine's crash
# dialog, which on a display would wait for a click for ever. Wine's Tahoma goes into the
# prefix's Fonts folder: Debian's Wine 8 finds the host's fonts through fontconfig, but
# not its own fonts in /usr/share/wine/fonts.
make_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    env -u DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 "$wine" wineboot --init
    env -u DISPLAY timeout 120 "$wine" reg add 'HKCU\Software\Wine\WineDbg' \
      /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    /usr/lib/wine/wineserver -w
  fi
  local font
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    [ -f "$WINEPREFIX/drive_c/windows/Fonts/$font" ] ||
      cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
}

# Every DLL that a file of `dir` imports must be beside it or one of Windows' own.
check_dlls() {
  local dir=$1 f name
  local system32=$WINEPREFIX/drive_c/windows/system32
  local missing_dlls=()
  for f in "$dir"/*.exe "$dir"/*.dll "$dir"/*/*.dll; do
    for name in $(x86_64-w64-mingw32-objdump -p "$f" | awk '/DLL Name:/ {print $3}'); do
      # api-ms-win-…: API sets, names that Windows' loader (and Wine's) maps to its own DLLs.
      case ${name,,} in api-ms-win-*|ext-ms-win-*) continue ;; esac
      [ -n "$(find "$dir" "$system32" -maxdepth 1 -iname "$name" -print -quit)" ] ||
        missing_dlls+=("${f#"$dir"/} needs $name")
    done
  done
  if [ ${#missing_dlls[@]} -gt 0 ]; then
    printf 'missing: %s\n' "${missing_dlls[@]}" >&2
    exit 1
  fi
}

rm -rf "$portable" "$out"/Velmo-*-portable.zip "$out"/Velmo-*-setup.exe
deploy "$portable" "$lesson_build/src/velmo.exe" "$lesson_build/tools/nastrojka/nastrojka.exe"
# Qt's own buttons and menus in Bulgarian: Debian's catalogue (qt6-translations-l10n), found
# through qt.conf beside the programs.
mkdir -p "$portable/translations"
cp /usr/share/qt6/translations/qtbase_bg.qm "$portable/translations/"
printf '[Paths]\r\nPrefix=.\r\nTranslations=translations\r\n' >"$portable/qt.conf"
make_wine_prefix
check_dlls "$portable"
# The classroom configuration, written by the Windows setup tool itself (under Wine), so
# that it is the very file the Windows lesson reads.
cp tools/nastrojka/classroom.ini "$portable/classroom.ini"
(cd "$portable" && env -u DISPLAY timeout 120 "$wine" nastrojka.exe write classroom.ini TAMBO.UFG >/dev/null)
rm "$portable/classroom.ini"
[ "$(stat -c %s "$portable/TAMBO.UFG")" = 600 ] || { echo "TAMBO.UFG was not written" >&2; exit 1; }
# A short Bulgarian note for the teacher, in UTF-8 with a byte-order mark and CR LF, as
# Notepad reads it.
{
  printf '\xEF\xBB\xBF'
  sed 's/$/\r/' tools/windows/ПРОЧЕТИ.txt
} >"$portable/ПРОЧЕТИ.txt"
(cd "$out" && rm -f "Velmo-$version-portable.zip" && zip -qr9 "Velmo-$version-portable.zip" "Velmo-$version")
makensis -V2 -DVERSION="$version" -DSOURCE="$portable" -DOUTFILE="$out/Velmo-$version-setup.exe" \
  tools/windows/installer.nsi
echo "The portable folder: $out/Velmo-$version-portable.zip ($(du -h "$out/Velmo-$version-portable.zip" | cut -f1))"
echo "The installer: $out/Velmo-$version-setup.exe ($(du -h "$out/Velmo-$version-setup.exe" | cut -f1))"

[ "$run_probe" = 1 ] || exit 0

# ---- 5. A small program on that Qt, under Wine ------------------------------------------
# Debian has no windeployqt for this Qt: the DLLs are copied by hand, then every DLL that
# a copied file imports must be either beside it or one of Windows' own (in Wine's
# system32, or an API set).
probe_build=$cache/probe-build
probe_dir=$cache/probe
# Wine hands the Windows program the Unix environment less the variables that start with
# QT_ (and VK_, XDG_), which belong to the host's own Qt; WINEQT_X=… reaches it as QT_X=….
# So QT_QPA_PLATFORM=offscreen does not: without a Windows platform plugin Qt then opens
# its "no Qt platform plugin" message box, which on a display waits for a click for ever.
# The platform is given as -platform on the command line instead.
# Qt for Windows sends its warnings to the debugger, not to stderr, when the program has
# no console window of its own, as under Wine started from a shell: force stderr.
export WINEQT_FORCE_STDERR_LOGGING=1

cmake -S tools/windows/probe -B "$probe_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr -DCMAKE_PREFIX_PATH="$qt_prefix" \
  >/dev/null
cmake --build "$probe_build"

rm -rf "$probe_dir"
deploy "$probe_dir" "$probe_build/probe.exe"

make_wine_prefix
check_dlls "$probe_dir"

# Runs the probe from its folder; it must say that it started and that it ended.
# If Qt cannot load a platform plugin it opens a message box that, on a display, waits
# for a click: the timeout ends such a run.
run_probe_once() {
  local what=$1; shift
  local out
  echo "== $what"
  out=$(cd "$probe_dir" && timeout 120 "$@" 2>&1 | tr -d '\r') || true
  printf '%s\n' "$out"
  grep -q '^probe: started$' <<<"$out" && grep -q '^probe: done$' <<<"$out" ||
    { echo "the probe did not start and end ($what)" >&2; return 1; }
}

# A private virtual display with a window manager, like tools/run.sh's screenshots:
# starts Xvfb and openbox on a free display number and sets DISPLAY.
xvfb_pid= wm_pid=
start_display() {
  local n
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=:$n
  openbox >/dev/null 2>&1 &
  wm_pid=$!
}
stop_display() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  xvfb_pid= wm_pid=
  unset DISPLAY
}
trap stop_display EXIT

# A Bulgarian Windows, as in the classroom: Wine takes its ANSI code page (Windows-1251)
# from the locale's name, even one that this machine's C library has not got. A running
# wineserver keeps the code page it started with, so none may be left from before.
bulgarian=(env LC_ALL=bg_BG.UTF-8)
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w

status=0
# The offscreen plugin on Windows reads font files from one folder (Qt's lib/fonts unless
# QT_QPA_FONTDIR says otherwise), not Windows' fonts.
offscreen_fonts=(WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu')
run_probe_once "offscreen, no display" env -u DISPLAY "${bulgarian[@]}" "${offscreen_fonts[@]}" \
  "$wine" probe.exe -platform offscreen || status=1
/usr/lib/wine/wineserver -w

start_display
run_probe_once "offscreen, on a virtual display" "${bulgarian[@]}" "${offscreen_fonts[@]}" \
  "$wine" probe.exe -platform offscreen || status=1
shot=$cache/probe-under-wine.png
(sleep 6 && import -window root "$shot") &
shot_pid=$!
run_probe_once "Windows platform, on a virtual display" "${bulgarian[@]}" "$wine" probe.exe \
  --quit-after 9000 || status=1
wait "$shot_pid" && echo "screenshot: $shot"
stop_display
exit "$status"
