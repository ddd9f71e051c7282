#!/usr/bin/env bash
# Starts the program built in $1. When the settings folder has no data folder
# yet, a demo data folder under the build folder is made and opened, so a
# newcomer sees a working program at once.
set -euo pipefail
build=${1:-build}
exec "$build/src/app/odavo"
