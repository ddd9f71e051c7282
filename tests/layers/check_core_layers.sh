#!/usr/bin/env bash
# Fails when a file of a core area includes a header of an area above it.
#   check_core_layers.sh CORE_SOURCE_DIR AREA...   (areas from the bottom up)
set -u
core=$1; shift
declare -A rank
i=0
for area in "$@"; do rank[$area]=$i; i=$((i + 1)); done
status=0
for area in "$@"; do
  [ -d "$core/$area" ] || continue
  while IFS=: read -r file line target; do
    if [ -z "${rank[$target]+x}" ]; then
      echo "$file:$line: includes $target/, which is not in the list of core areas"
      status=1
    elif [ "${rank[$target]}" -gt "${rank[$area]}" ]; then
      echo "$file:$line: $area includes $target/, an area above it"
      status=1
    fi
  done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$core/$area" |
           sed -E 's/^([^:]+):([0-9]+):.*"([a-z_]+)\/$/\1:\2:\3/')
done
for dir in "$core"/*/; do
  name=$(basename "$dir")
  [ -n "${rank[$name]+x}" ] || { echo "$dir: an area that is not in the list of core areas"; status=1; }
done
exit $status
