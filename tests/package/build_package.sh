#!/usr/bin/env bash
# Builds the Debian packages of the finished build into their own folder with
# cpack (nothing is compiled again), for the package tests that follow.
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
args=()
# A build without a maintainer cannot be packaged for release; the tests
# still check the package, under a name that says what it is.
if ! grep -qE '^CPACK_DEBIAN_PACKAGE_MAINTAINER "[^"]' "$build/CPackConfig.cmake"; then
  args+=(-D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Odavo Lite test build <test-build@odavo-lite.invalid>")
fi
(cd "$build" && cpack -G DEB -B "$out" "${args[@]}") > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/*.deb "$out"/*.ddeb
