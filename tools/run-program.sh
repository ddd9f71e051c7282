#!/usr/bin/env bash
# Starts the program built in $1. When the settings folder has no data folder
# yet, a demo data folder under the build folder is made and opened, so a
# newcomer sees a working program at once. A first start without `make run`
# goes the program's own first-start way (it asks where the data will live).
set -euo pipefail
build=${1:-build}
program="$build/src/app/odavo"
cli="$build/src/cli/odavo-cli"

# The settings folder, found as the program finds it.
if [ -n "${ODAVO_CONFIG_HOME:-}" ]; then
  settings=$ODAVO_CONFIG_HOME
elif [ -n "${XDG_CONFIG_HOME:-}" ]; then
  settings=$XDG_CONFIG_HOME/odavo
else
  settings=$HOME/.config/odavo
fi

# A CarFolder value with something in it (key names ignore letter case).
if grep -qiE '^[[:space:]]*CarFolder[[:space:]]*=[[:space:]]*[^[:space:]]' "$settings/settings.ini" 2>/dev/null; then
  exec "$program"
fi

# The first vehicle of a data folder: a folder holding its own name + ".ini".
first_vehicle() {
  local dir
  for dir in "$1"/*/; do
    dir=${dir%/}
    [ -f "$dir/$(basename "$dir").ini" ] && { basename "$dir"; return 0; }
  done
  return 1
}

# Known before the demo is made: making it claims the vehicle's slot in the
# profile's settings.
new_profile=no
[ -e "$settings/settings.ini" ] || new_profile=yes

mkdir -p "$build/demo-data"
demo=$(cd "$build/demo-data" && pwd)
if ! vehicle=$(first_vehicle "$demo"); then
  if ! "$cli" --help 2>/dev/null | grep -E '^[[:space:]]+demo ' >/dev/null || ! "$cli" demo "$demo" --until "$(date +%d-%m-%Y)" >/dev/null ||
     ! vehicle=$(first_vehicle "$demo"); then
    echo "run-program: er kon geen demovoertuig worden gemaakt; het programma start zonder." >&2
    exec "$program"
  fi
fi
# A new profile opens on the report of the current month (the automatic
# report at start-up), so a newcomer sees the demo's records at once instead
# of an empty window. Only a profile made here gets it; an existing one keeps
# its own choice.
if [ "$new_profile" = yes ]; then
  mkdir -p "$settings"
  { printf '[Settings]\r\nAutoReport=yes\r\nAutoReportType=currmonth\r\n'
    cat "$settings/settings.ini" 2>/dev/null || true; } >"$settings/settings.ini.new"
  mv "$settings/settings.ini.new" "$settings/settings.ini"
fi
echo "Demogegevens: $demo ($vehicle)"
exec "$program" "-loadcar=$demo#$vehicle"
