#!/usr/bin/env bash
# Installs the package with dpkg into a throwaway root (its own package
# database, so the machine's own installation is never touched), starts the
# installed programs from there as a user would, and removes it again:
# nothing of the program may stay behind except the user's own data.
set -euo pipefail
dir=$1
version=$2
probe=$3
uninstall=$4
fail() { echo "round trip: $*" >&2; exit 1; }
shopt -s nullglob
debs=("$dir"/odavo-lite_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one odavo-lite .deb in $dir"
deb=${debs[0]}

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
# dpkg looks for these tools on PATH even when it has no script to run.
export PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
dpkg_root=(dpkg --root="$root" --force-not-root --force-depends --force-bad-path --log=/dev/null)

# Which files the package brings; the dependencies are the machine's own.
"${dpkg_root[@]}" --install "$deb" || fail "dpkg could not install the package"
"${dpkg_root[@]}" --status odavo-lite | grep '^Status: install ok installed' >/dev/null || fail "not installed"
installed=$("${dpkg_root[@]}" --listfiles odavo-lite)
for file in /usr/bin/odavo /usr/bin/odavo-cli /usr/share/applications/odavo-lite.desktop \
            /usr/share/odavo/help/odavo.qch /usr/share/doc/odavo-lite/copyright \
            /usr/share/man/man1/odavo.1.gz /usr/share/man/man1/odavo-cli.1.gz; do
  grep -qx "$file" <<<"$installed" || fail "the package does not install $file"
  [ -e "$root$file" ] || fail "$file is missing after the installation"
done
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$installed") || fail "no metainfo"

# A user of the installed program, with a fresh profile and one vehicle.
user=$tmp/user
mkdir -p "$user/data" "$user/xdg-config/autostart"
export HOME=$user XDG_CONFIG_HOME=$user/xdg-config XDG_DATA_HOME=$user/xdg-data XDG_CACHE_HOME=$user/xdg-cache
unset ODAVO_CONFIG_HOME ODAVO_HOME ODAVO_CACHE_HOME ODAVO_SHARE
export QT_QPA_PLATFORM=offscreen

[ "$("$root/usr/bin/odavo-cli" --version)" = "$version" ] || fail "odavo-cli --version does not print $version"
[ "$("$root/usr/bin/odavo" --version)" = "$version" ] || fail "odavo --version does not print $version"
"$root/usr/bin/odavo-cli" demo "$user/data" --years 1 >/dev/null || fail "odavo-cli demo failed"

# A login entry left by a build tree that is gone: the installed program,
# found on PATH by its name, writes its own at start-up.
autostart=$XDG_CONFIG_HOME/autostart/Odavo.desktop
printf '[Desktop Entry]\nType=Application\nName=Odavo Lite\nExec="/nergens/build/src/app/odavo" -checkonly\nIcon=odavo\n' \
  > "$autostart"
PATH=$root/usr/bin:$PATH timeout 60 "$root/usr/bin/odavo" -checkonly || fail "odavo -checkonly did not end with 0"
grep -qx 'Exec=odavo -checkonly' "$autostart" || { cat "$autostart"; fail "the login entry does not run the installed odavo"; }
icon=$(sed -n 's/^Icon=//p' "$autostart")
[ -e "$root/usr/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "the login entry's icon $icon is not installed"
[ "$icon" = "$(sed -n 's/^Icon=//p' "$root/usr/share/applications/odavo-lite.desktop")" ] ||
  fail "the login entry and the menu entry show different icons"

# The help collection opens without a window (Qt's SQLite driver is there),
# and the installed help program makes its index in the user's cache folder.
pages=$("$probe" "$root/usr/share/odavo/help/odavo.qch") || fail "the installed help collection cannot be opened"
[ "$pages" -gt 40 ] || fail "the help collection has only $pages pages"
"$root/usr/bin/odavo-help" --check "$root/usr/share/odavo/help/odavo.qch" || fail "odavo-help --check failed"
[ -f "$XDG_CACHE_HOME/odavo/help/odavo.qhc" ] || fail "the help index is not in \$XDG_CACHE_HOME/odavo/help"

desktop-file-validate "$root/usr/share/applications/odavo-lite.desktop" || fail "the installed desktop entry"
appstreamcli validate --no-net "$root$metainfo" >/dev/null || fail "the installed metainfo"

# What the user had before removing the program.
data_before=$(cd "$user/data" && find . -type f -exec md5sum {} + | sort)

# "odavo -uninstall" with both options ticked: afterwards nothing of the
# program is left in the home folder but the user's vehicles.
"$uninstall" || fail "odavo -uninstall could not remove the settings"
left=$(cd "$user" && find . -mindepth 1 \( -path ./data -prune \) -o \( -type f -o -type l -o -iname '*odavo*' \) -print)
[ -z "$left" ] || fail "left in the home folder after odavo -uninstall: $left"

# Removing the package leaves nothing of it in the root but dpkg's database.
"${dpkg_root[@]}" --purge odavo-lite || fail "dpkg could not remove the package"
left=$(cd "$root" && find . -mindepth 1 \( -path ./var -prune \) -o -print)
[ -z "$left" ] || fail "left behind after removal: $left"
left=$(cd "$root" && find ./var -mindepth 1 -not -path ./var/lib -not -path './var/lib/dpkg*' -print)
[ -z "$left" ] || fail "left behind after removal: $left"
! "${dpkg_root[@]}" --listfiles odavo-lite >/dev/null 2>&1 || fail "dpkg still lists files of odavo-lite"

# The user's vehicles are untouched.
[ "$(cd "$user/data" && find . -type f -exec md5sum {} + | sort)" = "$data_before" ] ||
  fail "the user's data changed"
echo "installed, started and removed: $deb"
