#!/usr/bin/env bash
# `make run` (tools/run-program.sh) on a new profile makes the demo and turns
# on the report of the current month at start-up for that profile only; a
# profile that exists keeps its settings. The program itself is replaced by a
# stand-in that notes its arguments and the settings it would start with.
set -euo pipefail
source_dir=$1
cli=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "run-program test: $*" >&2; exit 1; }

build=$tmp/build
mkdir -p "$build/src/app" "$build/src/cli"
ln -s "$cli" "$build/src/cli/odavo-cli"
cat >"$build/src/app/odavo" <<'STANDIN'
#!/usr/bin/env bash
: >"$RUN_TEST_OUT/arguments"
[ $# -eq 0 ] || printf '%s\n' "$@" >"$RUN_TEST_OUT/arguments"
cp "$ODAVO_CONFIG_HOME/settings.ini" "$RUN_TEST_OUT/settings.ini" 2>/dev/null || : >"$RUN_TEST_OUT/settings.ini"
STANDIN
chmod +x "$build/src/app/odavo"

run() { # profile folder, output folder
  mkdir -p "$2"
  ODAVO_CONFIG_HOME=$1 ODAVO_HOME=$tmp/home RUN_TEST_OUT=$2 \
    bash "$source_dir/tools/run-program.sh" "$build" >/dev/null
}

# A new profile: the demo opens, with the report of the current month.
run "$tmp/new" "$tmp/out1"
[ -d "$build/demo-data/Demoauto" ] || fail "no demo vehicle made"
[ "$(cat "$tmp/out1/arguments")" = "-loadcar=$(cd "$build/demo-data" && pwd)#Demoauto" ] ||
  fail "the demo is not opened: $(cat "$tmp/out1/arguments")"
[ "$(head -n 3 "$tmp/out1/settings.ini")" = "$(printf '[Settings]\r\nAutoReport=yes\r\nAutoReportType=currmonth\r')" ] ||
  fail "the new profile does not start on this month's report: $(od -c "$tmp/out1/settings.ini")"
grep -q '^CarName=Demoauto' "$tmp/out1/settings.ini" || fail "the demo's slot was lost: $(cat "$tmp/out1/settings.ini")"

# A profile that exists without a data folder yet: the demo opens, and the
# user's own choice stays.
mkdir -p "$tmp/own"
printf '[Settings]\r\nAutoReport=no\r\n' >"$tmp/own/settings.ini"
run "$tmp/own" "$tmp/out2"
[ "$(cat "$tmp/out2/settings.ini")" = "$(printf '[Settings]\r\nAutoReport=no\r')" ] ||
  fail "an existing profile was changed: $(od -c "$tmp/out2/settings.ini")"

# A profile with a data folder: the program starts as it is.
mkdir -p "$tmp/used"
printf '[Settings]\r\nCarFolder=/ergens\r\n' >"$tmp/used/settings.ini"
run "$tmp/used" "$tmp/out3"
[ ! -s "$tmp/out3/arguments" ] || fail "a used profile got arguments: $(cat "$tmp/out3/arguments")"
[ "$(cat "$tmp/out3/settings.ini")" = "$(printf '[Settings]\r\nCarFolder=/ergens\r')" ] ||
  fail "a used profile was changed"
echo "run-program: the demo profile opens on this month's report"
