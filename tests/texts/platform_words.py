#!/usr/bin/env python3
"""Fails when a text the user can see speaks of the other platform.

Scans the string literals of the program's sources (comments are passed
over) and the text of the help pages for words that only make sense on the
platform the design came from: Windows itself, program files ending in
".exe", drive letters ("C:\\"), the "Opstarten" folder, the Explorer, the
registry and drives called "station". Each hit is printed with its place.
"""
import pathlib
import re
import sys

WORDS = [
    (re.compile(r"\bWindows\b(?!-1252)"), "Windows"),
    (re.compile(r"\.exe\b", re.IGNORECASE), ".exe"),
    (re.compile(r"(?<![A-Za-z0-9])[A-Za-z]:(\\\\|\\|/)(?!/)"), "stationsletter"),
    (re.compile(r"\bOpstarten\b"), "Opstarten"),
    (re.compile(r"\bVerkenner\b"), "Verkenner"),
    (re.compile(r"systeemregister", re.IGNORECASE), "systeemregister"),
    (re.compile(r"\bstation\b", re.IGNORECASE), "station"),
    (re.compile(r"AUTOEXEC", re.IGNORECASE), "AUTOEXEC"),
]

# Stored names that must stay as they are (a settings section).
STORED_NAMES = {'"Windows"'}


def literals(source):
    """The string literals of C++ source text, with their line numbers."""
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            j = i + 1
            while j < n and source[j] != '"':
                j += 2 if source[j] == "\\" else 1
            yield line, source[i:j + 1]
            line += source.count("\n", i, j)
            i = j + 1
        else:
            i += 1


def main(root):
    hits = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for line, text in literals(path.read_text(encoding="utf-8")):
            if text in STORED_NAMES:
                continue
            for pattern, word in WORDS:
                if pattern.search(text):
                    hits.append(f"{path.relative_to(root)}:{line}: {word}: {text}")
    resources = root / "resources"
    for path in sorted(list(resources.rglob("*.html")) + list(resources.rglob("*.desktop"))):
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            visible = re.sub(r"<[^>]*>", "", text)
            for pattern, word in WORDS:
                if pattern.search(visible):
                    hits.append(f"{path.relative_to(root)}:{number}: {word}: {visible.strip()}")
    for hit in hits:
        print(hit)
    return 1 if hits else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
