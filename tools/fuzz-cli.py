#!/usr/bin/env python3
"""Mutation fuzzer for odavo-cli: damaged import files, record files, INI files and backups.

Usage (from the source folder, with a sanitizer build of odavo-cli):

    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DODAVO_SANITIZE=ON -DODAVO_BUILD_BENCH=OFF
    cmake --build build-asan -j2 --target odavo-cli
    tools/fuzz-cli.py --cli build-asan/src/cli/odavo-cli --work /tmp/odavo-fuzz --minutes 10 \
        [--mode all|import|vehicle|restore] [--seed N] [--timeout S]

g++ leaves float-to-integer overflow out of -fsanitize=undefined; a second
build with -DCMAKE_CXX_FLAGS=-fsanitize=float-cast-overflow catches that too
(NaN and huge floats in record files).

It writes a small demo vehicle (and an LPG one), exports it with export-csv and
adds hand-written Fuelio, LubeLogger and column-map CSV files as seeds. A case
mutates one seed and imports it (--dry-run, then for real), or damages some
files of a copy of a vehicle folder (and sometimes the settings) and runs one
of check, dump, figures, report, graph, tax-year and export-csv, or damages a
backup and restores it. A case fails when the program dies of a signal, a
sanitizer reports, it runs past the timeout, or a command that only reads (an
import that refused, a restore that failed) changed a file. Failing cases are
kept under WORK/failures/N with the command in `cmd.txt` and the output.
"""

import argparse
import hashlib
import os
import random
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

ENV_SANITIZERS = {
    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
}

FUELIO = (
    '"## Vehicle"\n"Name","Description","DistUnit"\n"Golf","LPG","0"\n'
    '"## Log"\n'
    '"Data","Odo (km)","Fuel (litres)","Full","Price (optional)","l/100km (optional)",'
    '"latitude (optional)","longitude (optional)","City (optional)","Notes (optional)","Missed",'
    '"TankNumber","FuelType","VolumePrice"\n'
    '"2005-01-05 10:30","12000","40.5","1","24.30","0","0","0","Utrecht","eerste","0","1","200","0.6"\n'
    '"2005-01-20","12500","30.25","1","18.15","0","0","0","Zeist","","1","1","200","0.6"\n'
    '"2005-01-21","12510","10.00","1","12.50","0","0","0","","benzine","0","2","100","1.25"\n'
    '"## CostCategories"\n"CostTypeID","Name","priority","color"\n'
    '"1","Service","0","#ffffff"\n"2","Insurance","0","#ffffff"\n"3","Other","0","#ffffff"\n'
    '"## Costs"\n"CostTitle","Date","Odo","CostTypeID","Notes","Cost","flag","isIncome"\n'
    '"Grote beurt","2005-01-10","12200","1","met olie","250.75","0","0"\n'
    '"","2005-01-15","0","2","","300.00","0","0"\n'
    '"Verkoop imperiaal","2005-01-25","0","3","","20.50","0","1"\n'
)

LUBE_FUEL = (
    "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n"
    '05-01-2005,12000,"40,50","\u20ac 50,01",True,False,\n'
    '20-01-2005,12500,"35,00","\u20ac 1.045,90",False,True,weer\n'
)
LUBE_SERVICE = (
    "Date,Odometer,Description,Notes,Cost\n"
    '1/5/2005,12000,Oil change,5W30,"$1,234.50"\n'
    "1/20/2005,12400,Wipers,,$19.99\n"
)
LUBE_TAX = 'Date,Description,Notes,Cost\n2005-02-01,Wegenbelasting,,"120,00"\n'
MAPPED = (
    "Datum;Km;Liter;Totaal;Vol;Plaats\n"
    "05-01-2005;12000;40,5;50,01;ja;Utrecht\n"
    "23-02-2005;12500;35;45,9;nee;Zeist\n"
)
SETTINGS_SEED = (
    b"[Settings]\r\nVerifyKm=2\r\nReportTotalTrailer=yes\r\nInterpretFuelCostsAs=1\r\n"
    b"[Settings\\Columns]\r\ncolReportFuelFuelUseType=per100\r\n"
)
MAPPED_COLUMNS = "datum=Datum,km=Km,liters=Liter,bedrag=Totaal,vol=Vol,plaats=Plaats"

ODD_VALUES = [
    b"", b" ", b"0", b"-0", b"-1", b"-99999999", b"1e309", b"-1e309", b"NaN", b"nan", b"-nan", b"inf",
    b"-Infinity", b"99999999999999999999999999", b"4294967296", b"2147483648", b"32768", b"-32769",
    b"3.4e38", b"1,2,3", b"1.2.3", b"1.234,56", b"1,234.56", b"0x10", b"+", b"-", b".", b",", b"\xe2\x82\xac",
    b"31-02-2005", b"00-00-0000", b"29-02-2005", b"31/12/1979", b"01-01-2080", b"2005-13-45", b"2005-02-30",
    b"99-99-9999", b"1-1-5", b"2005-1-1", b"05-01-2005 25:99", b"01-01-1900", b"31-12-9999", b"-05-01-2005",
    b'"', b'""', b'"x', b'a"b', b";", b",", b"\t", b"\x00", b"\x00\x00\x00\x00", b"\xff\xfe", b"\x80\x81",
    b"\xc3", b"\xed\xa0\x80", b"\xe9t\xe9", b"J", b"N", b"Z", b"P", b"W", b"+12,50", b"++1", b"1" * 300,
    b"x" * 5000, b"\r", b"\n", b"\r\n", b"=", b"##", b"## Log", b"## Costs",
]
ODD_FLOATS = [float("nan"), float("inf"), float("-inf"), 3.4e38, -3.4e38, 1e-45, -1.0, 0.0, -0.0, 1e30, 16777217.0]
ODD_SHORTS = [0, -1, 1, 0x7FFF, -0x8000, 13, 32, 31, 29, 2080, 1979, 12, 366, 10000]


def sha(path: Path) -> dict:
    out = {}
    for p in sorted(path.rglob("*")):
        if p.is_file():
            out[str(p.relative_to(path))] = hashlib.sha256(p.read_bytes()).hexdigest()
        elif p.is_dir():
            out[str(p.relative_to(path)) + "/"] = "dir"
    return out


# --- mutations ------------------------------------------------------------------------------


def split_lines(data: bytes):
    lines = data.split(b"\n")
    return lines


def sep_of(line: bytes) -> bytes:
    for s in (b";", b",", b"\t"):
        if s in line:
            return s
    return b","


def mutate_text(data: bytes, rnd: random.Random) -> bytes:
    ops = rnd.randint(1, 4)
    for _ in range(ops):
        data = rnd.choice(TEXT_OPS)(data, rnd)
    return data


def m_field(data: bytes, rnd: random.Random) -> bytes:
    lines = split_lines(data)
    if not lines:
        return data
    i = rnd.randrange(len(lines))
    sep = sep_of(lines[i])
    fields = lines[i].split(sep)
    j = rnd.randrange(len(fields))
    value = rnd.choice(ODD_VALUES)
    if rnd.random() < 0.5 and fields[j].startswith(b'"'):
        value = b'"' + value + b'"'
    fields[j] = value
    lines[i] = sep.join(fields)
    return b"\n".join(lines)


def m_fields_count(data: bytes, rnd: random.Random) -> bytes:
    lines = split_lines(data)
    i = rnd.randrange(len(lines))
    sep = sep_of(lines[i])
    fields = lines[i].split(sep)
    j = rnd.randrange(len(fields))
    r = rnd.random()
    if r < 0.4:
        del fields[j]
    elif r < 0.8:
        fields.insert(j, fields[j])
    else:
        fields.extend([b"1"] * rnd.randint(1, 50))
    lines[i] = sep.join(fields)
    return b"\n".join(lines)


def m_lines(data: bytes, rnd: random.Random) -> bytes:
    lines = split_lines(data)
    i = rnd.randrange(len(lines))
    r = rnd.random()
    if r < 0.3 and len(lines) > 1:
        del lines[i]
    elif r < 0.6:
        lines.insert(i, lines[i])
    elif r < 0.75:
        lines.insert(i, lines[i] * rnd.randint(2, 200))
    elif r < 0.85:
        j = rnd.randrange(len(lines))
        lines[i], lines[j] = lines[j], lines[i]
    else:
        lines = lines + [lines[i]] * rnd.randint(20, 200)
    return b"\n".join(lines)


def m_bytes(data: bytes, rnd: random.Random) -> bytes:
    b = bytearray(data)
    if not b:
        return bytes(rnd.choice(ODD_VALUES))
    for _ in range(rnd.randint(1, 8)):
        if not b:
            break
        k = rnd.randrange(len(b))
        r = rnd.random()
        if r < 0.4:
            b[k] ^= 1 << rnd.randrange(8)
        elif r < 0.6:
            b[k] = rnd.choice([0, 0xFF, 0x80, 0x22, 0x3B, 0x2C, 0x0D, 0x0A, 0x9F, 0xC3])
        elif r < 0.8:
            b[k:k] = rnd.choice(ODD_VALUES)
        else:
            del b[k : k + rnd.randint(1, 16)]
    return bytes(b)


def m_truncate(data: bytes, rnd: random.Random) -> bytes:
    if rnd.random() < 0.1:
        return b""
    return data[: rnd.randint(0, max(0, len(data)))]


def m_separators(data: bytes, rnd: random.Random) -> bytes:
    r = rnd.random()
    if r < 0.2:
        return data.replace(b"\n", b"\r")
    if r < 0.35:
        return data.replace(b"\n", b"\r\n")
    if r < 0.5:
        return data.replace(b'"', b"")
    if r < 0.6:
        return data.replace(b";", b",")
    if r < 0.7:
        return data.replace(b",", b";")
    if r < 0.8:
        return data.replace(b".", b",")
    if r < 0.9:
        return data.replace(b"-", b"/")
    return b"\xef\xbb\xbf" + data


TEXT_OPS = [m_field, m_field, m_field, m_fields_count, m_lines, m_bytes, m_bytes, m_truncate, m_separators]


def mutate_record(data: bytes, rnd: random.Random) -> bytes:
    b = bytearray(data)
    for _ in range(rnd.randint(1, 4)):
        r = rnd.random()
        if not b:
            b = bytearray(os.urandom(rnd.randint(0, 300)))
            continue
        if r < 0.25:
            k = rnd.randrange(len(b))
            b[k] ^= 1 << rnd.randrange(8)
        elif r < 0.45 and len(b) >= 4:
            k = rnd.randrange(0, len(b) - 3) & ~1
            b[k : k + 4] = struct.pack("<f", rnd.choice(ODD_FLOATS))
        elif r < 0.65 and len(b) >= 2:
            k = rnd.randrange(0, len(b) - 1) & ~1
            b[k : k + 2] = struct.pack("<h", rnd.choice(ODD_SHORTS))
        elif r < 0.72:
            b = b[: rnd.randint(0, len(b))]
        elif r < 0.78:
            b += os.urandom(rnd.randint(1, 64))
        elif r < 0.84:
            k = rnd.randrange(len(b))
            n = rnd.randint(1, 64)
            b[k : k + n] = bytes([rnd.choice([0, 0xFF, 0x20, 0x80])]) * n
        elif r < 0.92:
            k = rnd.randrange(len(b))
            b[k:k] = b[k : k + rnd.randint(1, 200)]
        else:
            b = bytearray()
    return bytes(b)


# --- running --------------------------------------------------------------------------------


class Fuzzer:
    def __init__(self, args):
        self.cli = str(Path(args.cli).resolve())
        self.work = Path(args.work).resolve()
        self.timeout = args.timeout
        self.rnd = random.Random(args.seed)
        self.cases = 0
        self.failures = 0
        self.signatures = {}

    def env(self, profile: Path) -> dict:
        env = dict(os.environ)
        env.update(ENV_SANITIZERS)
        env["ODAVO_CONFIG_HOME"] = str(profile / "config")
        env["ODAVO_HOME"] = str(profile / "home")
        env["HOME"] = str(profile)
        env["XDG_CONFIG_HOME"] = str(profile / "xdg")
        env["XDG_DATA_HOME"] = str(profile / "xdg-data")
        return env

    def run(self, argv, profile: Path):
        try:
            p = subprocess.run([self.cli] + [str(a) for a in argv], env=self.env(profile), capture_output=True,
                               timeout=self.timeout)
            return p.returncode, p.stdout, p.stderr, False
        except subprocess.TimeoutExpired as e:
            return None, e.stdout or b"", e.stderr or b"", True

    def setup(self):
        if self.work.exists():
            shutil.rmtree(self.work)
        (self.work / "seeds").mkdir(parents=True)
        self.profile = self.work / "profile"
        self.profile.mkdir()
        self.vehicles = []
        for name, extra in (("data", []), ("data-lpg", ["--fuel", "LPG"])):
            rc, out, err, _ = self.run(["demo", self.work / name, "--years", "2", "--last-year", "2005", "--seed",
                                        "7"] + extra, self.profile)
            if rc != 0:
                sys.exit("demo failed: " + err.decode(errors="replace"))
            self.vehicles.append(Path(out.decode().strip()))
        seeds = self.work / "seeds"
        rc, out, err, _ = self.run(["export-csv", self.vehicles[0], seeds / "odavo"], self.profile)
        if rc != 0:
            sys.exit("export-csv failed: " + err.decode(errors="replace"))
        self.import_seeds = []
        for f in sorted((seeds / "odavo").glob("*.csv")):
            data = f.read_bytes()
            # Keep seeds small so each case runs quickly under the sanitizers.
            data = b"\n".join(data.split(b"\n")[:40]) + b"\n"
            self.import_seeds.append(("odavo", f.name, data, []))
        self.import_seeds += [
            ("fuelio", "fuelio.csv", FUELIO.encode(), []),
            ("lubelogger", "lube-fuel.csv", LUBE_FUEL.encode(), []),
            ("lubelogger", "lube-service.csv", LUBE_SERVICE.encode(), []),
            ("lubelogger", "lube-tax.csv", LUBE_TAX.encode(), []),
            ("csv", "mapped.csv", MAPPED.encode(), ["--columns", MAPPED_COLUMNS]),
        ]
        print(f"seeds: {len(self.import_seeds)} import files, vehicles {[str(v) for v in self.vehicles]}")

    def fail(self, kind, argv, rc, out, err, case_dir: Path):
        text = err.decode(errors="replace")
        sig = kind
        for line in text.splitlines():
            if "runtime error" in line or "SUMMARY:" in line:
                sig = kind + ": " + line.strip()[:200]
                break
        first = sig not in self.signatures
        self.signatures.setdefault(sig, 0)
        self.signatures[sig] += 1
        self.failures += 1
        if not first and self.signatures[sig] > 3:
            return
        n = self.failures
        dest = self.work / "failures" / str(n)
        dest.mkdir(parents=True, exist_ok=True)
        shutil.copytree(case_dir, dest / "case", dirs_exist_ok=True)
        (dest / "cmd.txt").write_text(" ".join(str(a) for a in argv) + "\n" + f"case={case_dir}\n")
        (dest / "stderr.txt").write_bytes(err)
        (dest / "stdout.txt").write_bytes(out[:100000])
        print(f"FAIL #{n} {sig} rc={rc} :: {' '.join(str(a) for a in argv)[:300]}", flush=True)

    def check(self, argv, rc, out, err, timed_out, case_dir, changed=False):
        text = err.decode(errors="replace")
        if timed_out:
            self.fail("hang", argv, rc, out, err, case_dir)
        elif rc is not None and rc < 0:
            self.fail(f"signal {-rc}", argv, rc, out, err, case_dir)
        elif "Sanitizer" in text or "runtime error:" in text or "terminate called" in text:
            self.fail("sanitizer", argv, rc, out, err, case_dir)
        elif changed:
            self.fail("changed file", argv, rc, out, err, case_dir)

    def import_case(self, case_dir: Path):
        fmt, name, data, extra = self.rnd.choice(self.import_seeds)
        if self.rnd.random() < 0.15:
            fmt = "auto"
        mutated = mutate_text(data, self.rnd)
        case_dir.mkdir(parents=True)
        src = case_dir / name
        src.write_bytes(mutated)
        data_dir = case_dir / "data"
        vehicle = self.rnd.choice(self.vehicles)
        shutil.copytree(vehicle.parent, data_dir)
        folder = data_dir / vehicle.name
        before = sha(data_dir)
        if extra and self.rnd.random() < 0.3:
            # A damaged column map: pairs dropped, doubled or renamed.
            pairs = extra[1].split(",")
            k = self.rnd.randrange(len(pairs))
            odd = self.rnd.choice(["", "=", "datum=", "=Datum", "km=Km=Km", "vol=Plaats", "onbekend=Km", ",,",
                                   "bedrag=" + "x" * 300, "datum=\u00e9", "liters=Datum"])
            r = self.rnd.random()
            pairs[k:k + 1] = [] if r < 0.3 else [pairs[k], pairs[k]] if r < 0.5 else [odd]
            extra = ["--columns", ",".join(pairs)]
        argv = ["import", fmt, src, folder, "--dry-run"] + extra
        if self.rnd.random() < 0.2:
            argv += ["--dates", self.rnd.choice(["dmy", "mdy", "ymd"])]
        rc, out, err, to = self.run(argv, self.profile)
        self.cases += 1
        self.check(argv, rc, out, err, to, case_dir, changed=sha(data_dir) != before)
        argv = [a for a in argv if a != "--dry-run"]
        skip = self.rnd.random() < 0.3
        if skip:
            argv.append("--skip-bad")
        rc, out, err, to = self.run(argv, self.profile)
        self.cases += 1
        # All or nothing: a refused import leaves every file as it was.
        refused = rc is not None and rc != 0
        self.check(argv, rc, out, err, to, case_dir, changed=refused and sha(data_dir) != before)

    def vehicle_case(self, case_dir: Path):
        vehicle = self.rnd.choice(self.vehicles)
        data_dir = case_dir / "data"
        shutil.copytree(vehicle.parent, data_dir)
        folder = data_dir / vehicle.name
        files = [p for p in data_dir.rglob("*") if p.is_file()]
        inis = [p for p in files if p.suffix.lower() == ".ini"]
        # A profile of its own, whose settings may be damaged as well.
        profile = case_dir / "profile"
        shutil.copytree(self.profile, profile)
        (profile / "config").mkdir(parents=True, exist_ok=True)
        settings = profile / "config" / self.rnd.choice(["settings.ini", "registry.ini"])
        if self.rnd.random() < 0.15:
            good = (settings.read_bytes() if settings.exists() else b"") + SETTINGS_SEED
            settings.write_bytes(mutate_text(good, self.rnd))
        for _ in range(self.rnd.randint(1, 3)):
            f = self.rnd.choice(inis if self.rnd.random() < 0.3 else files)
            data = f.read_bytes()
            if f.suffix.lower() == ".ini":
                f.write_bytes(mutate_text(data, self.rnd))
            else:
                f.write_bytes(mutate_record(data, self.rnd))
        before = sha(data_dir)
        year = self.rnd.choice(["2004", "2005", "2006", "1980", "2079"])
        begin = self.rnd.choice(["01-01-2004", "01-01-2005", "01-03-2005", "01-01-1980"])
        end = self.rnd.choice(["31-12-2005", "31-03-2005", "31-12-2079", "28-02-2005"])
        if begin[-4:] > end[-4:]:
            begin, end = end, begin
        cmd = self.rnd.choice(["check", "check-data", "dump", "figures", "report", "graph", "tax-year", "export-csv"])
        if cmd == "check":
            argv = ["check", folder]
        elif cmd == "check-data":
            argv = ["check", data_dir]
        elif cmd == "dump":
            argv = ["dump", self.rnd.choice(files)]
        elif cmd == "figures":
            argv = ["figures", folder, begin, end]
        elif cmd == "report":
            kind = self.rnd.choice(["fuel", "maint", "misc", "period", "trips", "totals"])
            argv = ["report", kind, folder, begin, end] + (["--details"] if self.rnd.random() < 0.4 else [])
        elif cmd == "graph":
            domain = self.rnd.choice(["year", "history", "calendar-year=" + year])
            argv = ["graph", folder, domain, "--today", self.rnd.choice(["15-06-2005", "31-12-2005", "01-01-2030"])]
            if self.rnd.random() < 0.3:
                argv.append("--week")
        elif cmd == "tax-year":
            argv = ["tax-year", folder, year]
        else:
            argv = ["export-csv", folder, case_dir / "out"] + ([begin, end] if self.rnd.random() < 0.5 else [])
        rc, out, err, to = self.run(argv, profile)
        self.cases += 1
        self.check(argv, rc, out, err, to, case_dir, changed=sha(data_dir) != before)

    def restore_case(self, case_dir: Path):
        vehicle = self.rnd.choice(self.vehicles)
        data_dir = case_dir / "data"
        shutil.copytree(vehicle.parent, data_dir)
        backup = case_dir / "backup"
        rc, out, err, to = self.run(["backup", data_dir, backup], self.profile)
        if rc != 0:
            self.check(["backup", data_dir, backup], rc, out, err, to, case_dir)
            return
        files = [p for p in backup.rglob("*") if p.is_file()]
        for _ in range(self.rnd.randint(1, 3)):
            f = self.rnd.choice(files if self.rnd.random() < 0.4 else [p for p in files if p.name == "backup.ini"])
            data = f.read_bytes()
            f.write_bytes(mutate_text(data, self.rnd) if f.suffix.lower() == ".ini" else mutate_record(data, self.rnd))
        # A damaged location could point anywhere; only places inside the case are tried.
        index = next(backup.glob("*/backup.ini"), None)
        if index is None:
            return
        for line in index.read_bytes().split(b"\n"):
            if line.lower().startswith(b"carfolder=") and not line[10:].startswith(str(case_dir).encode()):
                return
        argv = ["restore", backup] + (["--all"] if self.rnd.random() < 0.7 else ["--ident", index.parent.name])
        before = sha(data_dir)
        rc, out, err, to = self.run(argv, self.profile)
        self.cases += 1
        # A restore that did not happen leaves the vehicle as it was.
        self.check(argv, rc, out, err, to, case_dir, changed=rc != 0 and sha(data_dir) != before)

    def loop(self, minutes: float, mode: str):
        deadline = time.time() + minutes * 60
        n = 0
        while time.time() < deadline:
            case_dir = self.work / "cases" / str(n % 4)
            if case_dir.exists():
                shutil.rmtree(case_dir)
            case_dir.mkdir(parents=True)
            m = mode if mode != "all" else ["import", "vehicle", "import", "vehicle", "restore"][n % 5]
            if m == "import":
                self.import_case(case_dir / "c")
            elif m == "restore":
                self.restore_case(case_dir / "c")
            else:
                self.vehicle_case(case_dir / "c")
            n += 1
            if n % 50 == 0:
                print(f"{self.cases} runs, {self.failures} failures, {len(self.signatures)} kinds", flush=True)
        print(f"done: {self.cases} runs, {self.failures} failures")
        for sig, count in sorted(self.signatures.items()):
            print(f"  {count:5d}  {sig}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--cli", required=True, help="odavo-cli of a sanitizer build")
    ap.add_argument("--work", required=True, help="scratch folder (emptied first)")
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mode", choices=["all", "import", "vehicle", "restore"], default="all")
    args = ap.parse_args()
    f = Fuzzer(args)
    f.setup()
    f.loop(args.minutes, args.mode)
    return 1 if f.failures else 0


if __name__ == "__main__":
    sys.exit(main())
