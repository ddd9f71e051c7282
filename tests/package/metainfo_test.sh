#!/usr/bin/env bash
# appstreamcli validates the build's metainfo, and the metainfo of a build
# that has a web address (with its homepage and screenshots).
set -euo pipefail
built=$1 script=$2 template=$3 id=$4 version=$5 date=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

validate() {
  local out
  # --no-net: the screenshots are published by the maker, not fetched here.
  if ! out=$(appstreamcli validate --no-net --pedantic --explain "$1" 2>&1); then
    echo "$out"
    echo "metainfo test: $1 does not validate" >&2
    return 1
  fi
  echo "$out"
  # Pedantic remarks are allowed; nothing that a software centre would flag.
  if grep -qE '^[EWI]: ' <<<"$out"; then
    echo "metainfo test: $1 has remarks" >&2
    return 1
  fi
}

validate "$built"
grep -q "<id>$id</id>" "$built"
grep -q "<release version=\"$version\"" "$built"

with_web=$tmp/$id.metainfo.xml
cmake -DTEMPLATE="$template" -DOUTPUT="$with_web" -DID="$id" -DVERSION="$version" -DDATE="$date" \
  -DWEB_ADDRESS="https://www.voorbeeld.test/" -P "$script"
validate "$with_web"
grep -q '<url type="homepage">https://www.voorbeeld.test</url>' "$with_web"
[ "$(grep -c '<image>https://www.voorbeeld.test/screenshots/' "$with_web")" -eq 2 ] ||
  { echo "metainfo test: two screenshots expected" >&2; exit 1; }
