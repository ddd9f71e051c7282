#!/bin/sh
# The long run of the store's crash test: a writer killed at random moments
# during every kind of write, 400 times each (or as many as given), on month
# files of 1,000 records. Prints one line per kind; exit status 0 when every
# file was always in its state before or after the write.
#   bench/store/crash_test.sh [BUILD_DIR] [KILLS]
set -eu
build=${1:-build}
kills=${2:-400}
program=$(find "$build" -type f -name store_crash_test -perm -u+x | head -n 1)
if [ -z "$program" ]; then
    echo "store_crash_test not built: cmake --build $build --target store_crash_test" >&2
    exit 2
fi
exec "$program" --kills "$kills" --records 1000
