#!/usr/bin/env python3
"""Counts the test files that sit beside the part they test, and fails below a share.

A test file (Tests/**/FooTest.cpp) tests the source (a header, unit or screen) with the longest
name Foo begins with (FooScreenTest also tests Foo.qml or FooView.qml), where its folder or one
part alone holds that name; otherwise the header it includes whose name begins most like its own
(its fixtures' includes count after its own), sharing at least its first six letters. A test
named like no source is left out of the share and listed. It sits beside its part when its folder under
Tests/ is that header's folder under Sources/ (a platform's linux/, macos/ or fake/ folder and a
part's qml/ folder count as their part's). Benchmarks, fixtures and test support are not tests.

    scripts/lib/tests_beside.py [--list] [--at-least PERCENT]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SKIPPED = ('Tests/Support', 'Tests/Fixtures', 'Tests/Benchmarks')
IMPLEMENTATION_FOLDERS = ('linux', 'macos', 'fake', 'qml')
# Where the tested code lives; Tools/ (the screenshot and layout programs) mirrors as Tests/Tools.
# The tools' sources are what the tools' tests test; elsewhere they are sample data.
SOURCE_ROOTS = ('Sources', 'Tools')
# How many leading letters a test's name and its source's name share at least.
MATCHING_BEGINNING = 6


def _sources():
    """Headers by file name, and every source (header, unit, screen) by its name without suffix."""
    headers, by_stem = collections.defaultdict(list), collections.defaultdict(list)
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(top):
            for name in files:
                stem, suffix = os.path.splitext(name)
                if suffix == '.h':
                    headers[name].append(os.path.join(folder, name))
                if suffix in ('.h', '.cpp', '.qml'):
                    by_stem[stem].append(os.path.join(folder, name))
    return headers, by_stem


def _included(path):
    try:
        with open(path, encoding='utf-8', errors='replace') as text:
            return [m.group(1) for m in map(INCLUDE.match, text) if m]
    except OSError:
        return []


def _source_headers(test, headers):
    """(header, included by the test itself) for the headers the test and its fixtures include."""
    tools = test.startswith('Tests/Tools/')
    found, seen, pending = [], set(), [test]
    while pending:
        current = pending.pop()
        if current in seen:
            continue
        seen.add(current)
        for include in _included(current):
            matches = [p for p in headers.get(os.path.basename(include), [])
                       if p.endswith(include) and (tools or not p.startswith('Tools/'))]
            found.extend((match, current == test) for match in matches)
            local = os.path.normpath(os.path.join(os.path.dirname(current), include))
            if not matches and local.startswith('Tests/') and os.path.isfile(local):
                pending.append(local)
    return found


def _part_folder(header):
    folder = os.path.dirname(header)
    while os.path.basename(folder) in IMPLEMENTATION_FOLDERS:
        folder = os.path.dirname(folder)
    top, _, rest = folder.partition('/')
    return 'Tests/' + rest if top == 'Sources' else os.path.join('Tests', folder)


def _named_parts(stem, by_stem, tools):
    """The parts holding the sources whose names share the longest beginning with the test's
    name (at least MATCHING_BEGINNING letters; a screen test's name without "Screen" too)."""
    names = [stem]
    if stem.endswith('Screen'):
        names.append(stem[:-len('Screen')])
    best, parts = MATCHING_BEGINNING - 1, set()
    for source, paths in by_stem.items():
        paths = [p for p in paths if tools or not p.startswith('Tools/')]
        if not paths:
            continue
        for name in names:
            shared = len(os.path.commonprefix([source, name]))
            if shared == len(name) or shared == len(source) or shared >= MATCHING_BEGINNING:
                if shared > best:
                    best, parts = shared, set()
                if shared == best:
                    parts.update(_part_folder(p) for p in paths)
    return parts


def classify(root='.'):
    """(test, folder it belongs in or None, sits there) for every test file."""
    os.chdir(root)
    headers, by_stem = _sources()
    rows = []
    for folder, _, files in os.walk('Tests'):
        if folder.startswith(SKIPPED):
            continue
        for name in sorted(files):
            if not re.search(r'Tests?\.cpp$', name):
                continue
            test = os.path.join(folder, name)
            stem = re.sub(r'Tests?\.cpp$', '', name)
            named = _named_parts(stem, by_stem, test.startswith('Tests/Tools/'))
            if folder in named or len(named) == 1:
                want = folder if folder in named else next(iter(named))
                rows.append((test, want, folder == want))
                continue
            candidates = _source_headers(test, headers)
            if not candidates:
                rows.append((test, None, False))
                continue

            def likeness(candidate):
                header, direct = candidate
                base = os.path.basename(header)[:-2]
                return (base == stem, len(os.path.commonprefix([base, stem])), direct)

            best = max(candidates, key=likeness)
            if likeness(best)[1] < MATCHING_BEGINNING:
                # Nothing it includes is named like it: which part it tests is not plain.
                rows.append((test, None, False))
                continue
            want = _part_folder(best[0])
            rows.append((test, want, folder == want))
    return sorted(rows)


def main(argv):
    least = None
    if '--at-least' in argv:
        least = float(argv[argv.index('--at-least') + 1])
    rows = classify(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
    judged = [row for row in rows if row[1]]
    beside = sum(1 for _, _, ok in judged if ok)
    if '--list' in argv:
        for test, want, ok in rows:
            if not ok:
                print(f'{test}\t{want or "(no source named like it)"}')
    share = 100.0 * beside / max(1, len(judged))
    print(f'{beside} of {len(judged)} test files sit beside their part ({share:.0f} %); '
          f'{len(rows) - len(judged)} name no source like themselves')
    if least is not None and share < least:
        print(f'tests_beside: below {least:.0f} %; move the tests listed by --list', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
