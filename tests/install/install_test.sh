#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts both programs from
# there, as a user's installation would.
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }

[ "$("$prefix/bin/odavo-cli" --version)" = "$version" ] || fail "odavo-cli --version does not print $version"
[ "$("$prefix/bin/odavo" --version)" = "$version" ] || fail "odavo --version does not print $version"

mkdir -p "$tmp/config" "$tmp/home"
[ -x "$prefix/bin/odavo-help" ] || fail "no odavo-help beside odavo"
for module in libodavo-print.so libodavo-network.so; do
  [ -n "$(find "$prefix/lib" -path "*/odavo/modules/$module" 2>/dev/null)" ] || fail "no $module in the library folder"
done
ODAVO_HOME=$tmp/home ODAVO_CACHE_HOME=$tmp/cache "$prefix/bin/odavo-help" --check "$prefix/share/odavo/help/odavo.qch" \
  || fail "the installed help collection cannot be opened"
ODAVO_CONFIG_HOME=$tmp/config ODAVO_HOME=$tmp/home QT_QPA_PLATFORM=offscreen \
  timeout 60 "$prefix/bin/odavo" -checkonly || fail "odavo -checkonly did not end with 0"

desktop=$prefix/share/applications/odavo-lite.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}px icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
[ -d "$prefix/share/odavo" ] || fail "no share/odavo folder"
echo "installed and started from $prefix"
