#!/usr/bin/env python3
"""Fails when two files of one target give a file-local name the same spelling.

A unity build compiles a target's files a batch at a time, so the names in
their anonymous namespaces (and `static` functions) meet. Two constants or
types of one name stop the build, but only when the batching puts the two
files together, which changes as files are added; two functions of one name
with different parameters silently become overloads, and a call may then
reach the other file's function. So every file-local name of a target must
be its own, whatever the batches are today.

    check_local_names.py LIST   (lines "target<TAB>source file")
"""
import collections
import re
import sys

FUNCTION = re.compile(r'^(?:static\s+|inline\s+|constexpr\s+|\[\[\w+\]\]\s+)*[\w:<>,*&\s]+?[\s*&](\w+)\s*\(')
VARIABLE = re.compile(r'^(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+[\w:<>,*&\s]+?\s(\w+)\s*(?:\[\w*\])?\s*[={;]')
TYPE = re.compile(r'^(?:struct|class|enum class|enum|union)\s+(\w+)')
# An alias may be repeated word for word; only a different meaning clashes.
ALIAS = re.compile(r'^using\s+(\w+)\s*=\s*(.*?)\s*;')


def local_names(path):
    """(name, what an alias stands for or None, line number) of the declarations
    at file level that only this file sees."""
    found = []
    in_anonymous = False
    with open(path, encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            if line.startswith('namespace {'):
                in_anonymous = True
                continue
            if in_anonymous and re.match(r'^}\s*//\s*namespace\s*$', line):
                in_anonymous = False
                continue
            if not (in_anonymous or line.startswith('static ')):
                continue
            if line[:1] in (' ', '\t', '#', '/', '}', '{', '\n') or line.startswith(('namespace ', 'template', 'TEST')):
                continue
            alias = ALIAS.match(line)
            if alias:
                found.append((alias.group(1), alias.group(2), number))
                continue
            if line.startswith('using '):
                continue
            for pattern in (TYPE, VARIABLE, FUNCTION):
                match = pattern.match(line)
                if match and match.group(1) not in ('operator', 'main'):
                    found.append((match.group(1), None, number))
                    break
    return found


def main():
    files_of = collections.defaultdict(set)
    with open(sys.argv[1], encoding='utf-8') as listing:
        for line in listing:
            target, _, path = line.rstrip('\n').partition('\t')
            if path.endswith('.cpp'):
                files_of[target].add(path)
    clashes = 0
    for target in sorted(files_of):
        where = collections.defaultdict(list)
        meanings = collections.defaultdict(set)
        for path in sorted(files_of[target]):
            for name, meaning, number in local_names(path):
                where[name].append(f'{path}:{number}')
                meanings[name].add(meaning)
        for name, places in sorted(where.items()):
            same_alias = None not in meanings[name] and len(meanings[name]) == 1
            if len({p.rsplit(':', 1)[0] for p in places}) > 1 and not same_alias:
                clashes += 1
                print(f'{target}: file-local name "{name}" in more than one file:')
                for place in places:
                    print(f'  {place}')
    if clashes:
        print(f'{clashes} shared file-local names; give each its own name, or leave the file '
              'out of the batches with SKIP_UNITY_BUILD_INCLUSION.')
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main())
