#!/usr/bin/env bash
# The package as a distribution's maintainer reviews it: lintian without
# errors or warnings, programs stripped with their debug information in the
# -dbgsym package, the run-time dependencies, and a sensible size.
set -euo pipefail
dir=$1
fail() { echo "package test: $*" >&2; exit 1; }
shopt -s nullglob
debs=("$dir"/odavo-lite_*.deb)
ddebs=("$dir"/odavo-lite-dbgsym_*.ddeb)
[ ${#debs[@]} -eq 1 ] || fail "expected one odavo-lite .deb in $dir"
[ ${#ddebs[@]} -eq 1 ] || fail "expected one odavo-lite-dbgsym .ddeb in $dir"
deb=${debs[0]} ddeb=${ddebs[0]}

echo "== dpkg-deb -I $(basename "$deb")"
dpkg-deb -I "$deb"
echo "== size: $(stat -c %s "$deb") bytes (.deb), $(stat -c %s "$ddeb") bytes (-dbgsym)"
[ "$(stat -c %s "$deb")" -lt $((10 * 1024 * 1024)) ] || fail "the .deb is 10 MB or more: debug information inside?"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6sql6-sqlite qt6-qpa-plugins libqt6help6 libqt6widgets6 libqt6printsupport6 libqt6network6 libc6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qE '^[^<]+ <[^@ ]+@[^@ ]+\.[a-z]+>$' <<<"$maintainer" || fail "Maintainer is not 'Name <address>': $maintainer"
grep -q '@localhost' <<<"$maintainer" && fail "Maintainer on localhost: $maintainer"
description=$(dpkg-deb -f "$deb" Description)
grep -q 'Odavo Lite keeps' <<<"$description" || fail "no English long description"
grep -q 'Odavo Lite houdt' <<<"$description" || fail "no Dutch long description"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/deb"
dpkg-deb -x "$ddeb" "$tmp/ddeb"
[ -s "$tmp/deb/usr/share/doc/odavo-lite/copyright" ] || fail "no copyright file"
head -1 "$tmp/deb/usr/share/doc/odavo-lite/copyright" |
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
modules=("$tmp"/deb/usr/lib/odavo/modules/*.so)
[ ${#modules[@]} -eq 2 ] || fail "expected the printing and network modules, found: ${modules[*]}"
for program in "$tmp"/deb/usr/bin/* "${modules[@]}"; do
  name=$(basename "$program")
  # Section lists are read whole first: with pipefail, grep -q ending the
  # pipe early would fail the check at random.
  sections=$(readelf -S "$program" 2>/dev/null || true)
  grep -q '\.debug_info' <<<"$sections" && fail "$name still has its debug information"
  id=$(readelf -n "$program" 2>/dev/null | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
  [ -n "$id" ] || fail "$name has no build id"
  debug="$tmp/ddeb/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -s "$debug" ] || fail "the -dbgsym package has no debug file for $name ($debug)"
  sections=$(readelf -S "$debug" 2>/dev/null || true)
  grep -q '\.debug_info' <<<"$sections" || fail "the debug file of $name has no debug information"
done

echo "== lintian"
# Errors and warnings fail; the informational tags are shown for the record.
# The -dbgsym package is checked above: cpack writes its md5sums with the
# build machine's paths, which lintian would report against cpack, not us.
lintian --info --display-info --fail-on error,warning "$deb"
