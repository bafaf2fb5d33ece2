#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The package installed, upgraded and purged the way a school installs it on a room of
# computers from a loop: `apt-get install -y ./velmo_….deb` with nobody to answer. apt
# hands the .deb to dpkg, which is what runs here, each time in a throwaway root of its
# own (`dpkg --root`, the maintainer scripts outside it with $DPKG_ROOT) and with stdin
# closed, so that any question would end the run with the package unconfigured.
#   unattended_install.sh DEB NASTROJKA WORK_DIR
# NASTROJKA writes the other default that the upgrade's package carries.
set -eu

deb=$1
nastrojka=$2
work=$3
profiles=$(dirname "$0")/../../tools/nastrojka
machine=etc/velmo/TAMBO.UFG
default=usr/share/velmo/TAMBO.UFG
record=var/lib/velmo/TAMBO.UFG

fail() {
  echo "$case: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"

# The next version: the same package with another default configuration.
mkdir "$work/next"
dpkg-deb -R "$deb" "$work/next/tree"
version=$(dpkg-deb --field "$deb" Version)
sed -i "s/^Version: .*/Version: $version+1/" "$work/next/tree/DEBIAN/control"
ASAN_OPTIONS=detect_leaks=0 "$nastrojka" write "$profiles/demo.ini" "$work/next/tree/$default" >/dev/null
(cd "$work/next/tree" && find usr -type f -exec md5sum {} + | sort -k 2 > DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$work/next/tree" "$work/next/velmo.deb" >/dev/null
next=$work/next/velmo.deb
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./$default" > "$work/first.UFG"
dpkg-deb --fsys-tarfile "$next" | tar -xOf - "./$default" > "$work/next.UFG"
if cmp -s "$work/first.UFG" "$work/next.UFG"; then
  case=next fail "the next version's default is the same as this one's"
fi

# A new throwaway root, as dpkg needs it to keep its records.
new_root() {
  root=$work/$1
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
    "$root/var/log" "$root/etc"
  : > "$root/var/lib/dpkg/status"
  : > "$root/var/lib/dpkg/available"
}

# dpkg ACTION… in the root, nobody at the keyboard; its output in $out.
dpkg_in_root() {
  if ! out=$(dpkg --root="$root" --force-script-chrootless --force-depends "$@" </dev/null 2>&1); then
    fail "dpkg $* failed:
$out"
  fi
  case $out in
    *"Configuration file"*|*"end of file on stdin"*) fail "dpkg $* asked:
$out" ;;
  esac
}

status() {
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' velmo 2>/dev/null || echo "not installed"
}

expect_installed() {
  [ "$(status)" = "install ok installed" ] || fail "the package is \"$(status)\" after $1"
}

# The machine's file is byte for byte FILE, root's and readable by all.
expect_machine_file() {
  [ -f "$root/$machine" ] || fail "/$machine is missing after $2"
  cmp -s "$root/$machine" "$1" || fail "/$machine is not $1 after $2"
  [ "$(stat -c '%a %u %g' "$root/$machine")" = "644 0 0" ] ||
    fail "/$machine is $(stat -c '%a %u %g' "$root/$machine") after $2"
}

expect_said() {
  case $out in
    *"$1"*) ;;
    *) fail "dpkg did not say \"$1\" after $2:
$out" ;;
  esac
}

expect_silent_about_it() {
  case $out in
    *"nastrojka show"*|*"остава"*) fail "dpkg spoke of the file after $1:
$out" ;;
  esac
}

printf 'the administrator\047s own configuration\n' > "$work/own.UFG"

case="a first install"
new_root fresh
dpkg_in_root -i "$deb"
expect_installed "the install"
expect_machine_file "$work/first.UFG" "the install"
expect_silent_about_it "the install"
cmp -s "$root/$record" "$work/first.UFG" || fail "the package noted no copy of what it put in /$machine"
case="an untouched file on an upgrade"
dpkg_in_root -i "$next"
expect_installed "the upgrade"
expect_machine_file "$work/next.UFG" "the upgrade"
expect_silent_about_it "the upgrade"
case="an untouched file on a purge"
dpkg_in_root --purge velmo
[ ! -e "$root/$machine" ] || fail "/$machine is still there"
[ ! -e "$root/etc/velmo" ] && [ ! -e "$root/var/lib/velmo" ] || fail "the purge left the package's folders"

case="the administrator's file placed before the install"
new_root placed
mkdir -p "$root/etc/velmo"
install -m 644 "$work/own.UFG" "$root/$machine"
dpkg_in_root -i "$deb"
expect_installed "the install"
expect_machine_file "$work/own.UFG" "the install"
expect_said "nastrojka show /$machine" "the install"
case="the administrator's placed file on an upgrade"
dpkg_in_root -i "$next"
expect_installed "the upgrade"
expect_machine_file "$work/own.UFG" "the upgrade"
expect_said "nastrojka show /usr/share/velmo/TAMBO.UFG" "the upgrade"
case="the administrator's placed file on a purge"
dpkg_in_root --purge velmo
expect_machine_file "$work/own.UFG" "the purge"
[ ! -e "$root/var/lib/velmo" ] || fail "the purge left /var/lib/velmo"

case="the administrator's change after the install"
new_root changed
dpkg_in_root -i "$deb"
install -m 644 "$work/own.UFG" "$root/$machine"
dpkg_in_root -i "$next"
expect_installed "the upgrade"
expect_machine_file "$work/own.UFG" "the upgrade"
expect_said "diff <(nastrojka show /$machine) <(nastrojka show /$default)" "the upgrade"
case="the administrator's changed file on a reinstall"
dpkg_in_root -i "$next"
expect_machine_file "$work/own.UFG" "the reinstall"

case="the file the administrator removed"
new_root removed
dpkg_in_root -i "$deb"
rm "$root/$machine"
dpkg_in_root -i "$next"
expect_installed "the upgrade"
[ ! -e "$root/$machine" ] || fail "/$machine came back on the upgrade"
case="the file the administrator removed, after remove and install"
dpkg_in_root --remove velmo
dpkg_in_root -i "$next"
[ ! -e "$root/$machine" ] || fail "/$machine came back"

rm -rf "$work"
