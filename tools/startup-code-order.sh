#!/usr/bin/env bash
# Writes src/app/startup_code_order.txt again: the functions of the program
# that run from its start to a report window on a year of the heavy demo
# vehicle, as valgrind sees them, one symbol a line. The link lays them out
# together (cmake/StartupCode.cmake). Run it from the source folder with a
# build in build/ (or the folder given) after larger changes to the start or
# the report window; a function it misses only lies elsewhere in the program
# file. Needs valgrind and python3.
set -euo pipefail
build=${1:-build}
probe=$build/bench/shell/odavo_report_probe
out=src/app/startup_code_order.txt
# The benchmarks' profile, so the start takes the paths memory_bench measures.
root=$("$build/bench/shell/heavy_profile_maker")
trap 'rm -rf "$root"' EXIT
export ODAVO_CONFIG_HOME=$root/config ODAVO_HOME=$root/home ODAVO_CACHE_HOME=$root/cache QT_QPA_PLATFORM=offscreen
# The first start converts and records what later ones find done.
timeout 120 "$probe" 2005 > /dev/null 2>&1
timeout 600 valgrind --tool=callgrind --demangle=no --callgrind-out-file="$root/calls" "$probe" 2005 \
  > /dev/null 2>&1
python3 - "$root/calls" "$(basename "$probe")" "$out" <<'PY'
import re, sys
calls, program, out = sys.argv[1:]
objects, functions, current, ran = {}, {}, None, []
for line in open(calls, encoding="utf-8", errors="replace"):
    m = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
    if m:
        if m.group(3):
            objects[m.group(2)] = m.group(3)
        if m.group(1) == "ob":
            current = objects.get(m.group(2), "")
        continue
    m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
    if m:
        if m.group(3):
            functions[m.group(2)] = m.group(3)
        name = re.sub(r"'\d+$", "", functions[m.group(2)])
        if m.group(1) == "fn" and current.endswith("/" + program) and not name.startswith("0x"):
            ran.append(name)
# Sorted, so a new list differs from the last only where the functions do.
names = sorted({name for name in ran if not name.startswith("(below main)")})
with open(out, "w") as f:
    f.writelines(name + "\n" for name in names)
print(f"{out}: {len(names)} functions")
PY
