#!/usr/bin/env python3
"""The application's parts as a graph of their includes, and its cycles.

A part is a library made by `zelvix_app_part(<target> <name>)` under Sources/Quorvane; its files
are those its `target_sources(<target> ...)` lists name (in any CMakeLists.txt or .cmake file
there). Part A leads to part B when a file of A includes a file of B. Each set of parts that all
reach one another (a strongly connected component) is a cycle; the run fails when a cycle holds
more than one part, so a part includes only parts below it and each part builds on its own.
A part names the parts it includes with `zelvix_app_part_uses(<target> <part targets>...)`, which
links them in a static build: the run fails too when an include's part is not among them, or when
those links tie a cycle.
A file of the application no part lists (main.cpp, the wiring of the executable) is no part and
may include any.
Usage: scripts/lib/part_includes.py [--graph]   (--graph prints each part's includes, in order)"""
import collections
import pathlib
import re
import sys

from include_cycles import components  # Tarjan's strongly connected components

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
APP = ROOT / "Sources" / "Quorvane"
SOURCES = ROOT / "Sources"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
PART = re.compile(r"zelvix_app_part\(\s*(\w+)\s+(\w+)")
TARGET_SOURCES = re.compile(r"target_sources\(\s*(\w+)\s+(?:PRIVATE|PUBLIC|INTERFACE)([^)]*)\)", re.S)
USES = re.compile(r"zelvix_app_part_uses\(\s*(\w+)([^)]*)\)", re.S)
VARIABLE = re.compile(r"\$\{[^}]*\}/?")
SUFFIXES = {".h", ".hpp", ".cpp", ".inc"}


def cmake_files():
    return sorted(p for p in APP.rglob("*") if p.is_file()
                  and (p.name == "CMakeLists.txt" or p.suffix == ".cmake"))


def resolve(token, cmake):
    """A listed file: relative to its CMake file's folder or one of the folders above it (an
    included .cmake file's relative names are the including folder's)."""
    name = VARIABLE.sub("", token.strip('"'))
    if not name or pathlib.PurePath(name).suffix not in SUFFIXES:
        return None
    folder = cmake.parent
    while True:
        candidate = folder / name
        if candidate.is_file():
            return candidate.resolve()
        if folder == APP:
            return None
        folder = folder.parent


def uses():
    """The parts each part names as used (by name)."""
    names, declared = {}, collections.defaultdict(set)
    texts = [re.sub(r"#[^\n]*", "", cmake.read_text()) for cmake in cmake_files()]
    for text in texts:
        for target, name in PART.findall(text):
            names[target] = name
    for text in texts:
        for target, body in USES.findall(text):
            for used in body.split():
                declared[names.get(target, target)].add(names.get(used, used))
    return declared


def parts():
    """Each part's name and its files."""
    texts = {cmake: re.sub(r"#[^\n]*", "", cmake.read_text()) for cmake in cmake_files()}
    names = {}
    for text in texts.values():
        for target, name in PART.findall(text):
            names[target] = name
    files = collections.defaultdict(set)
    for cmake, text in texts.items():
        for target, body in TARGET_SOURCES.findall(text):
            if target not in names:
                continue
            for token in body.split():
                path = resolve(token, cmake)
                if path is not None:
                    files[names[target]].add(path)
    for name in names.values():
        files.setdefault(name, set())
    return files


def graph(files):
    part_of = {}
    for name, paths in files.items():
        for path in paths:
            part_of[path] = name
    by_name = collections.defaultdict(list)
    for path in part_of:
        by_name[path.name].append(path)
    edges = {name: set() for name in files}
    why = {}
    for path, here in sorted(part_of.items()):
        for included in INCLUDE.findall(path.read_text(errors="replace")):
            beside = (path.parent / included).resolve()
            if beside in part_of:
                target = beside
            else:
                candidates = [c for c in by_name.get(pathlib.PurePath(included).name, [])
                              if c.as_posix().endswith("/" + included)]
                if not candidates:
                    continue
                target = sorted(candidates)[0]
            there = part_of[target]
            if there != here:
                edges[here].add(there)
                why.setdefault((here, there), (path, target))
    return edges, why


def main():
    files = parts()
    edges, why = graph(files)
    groups = components(edges)
    cycles = [c for c in groups if len(c) > 1]
    if "--graph" in sys.argv:
        # Tarjan's components come out below the parts they are reached from: print bottom first.
        for group in groups:
            for name in group:
                print(f"{name}: {' '.join(sorted(edges[name])) or '-'}")
    largest = max((len(c) for c in groups), default=0)
    print(f"app parts: {len(files)}, include cycles: {len(cycles)}, "
          f"the largest group of parts that include one another {largest}")
    declared = uses()
    links = {name: set(declared.get(name, ())) for name in files}
    link_cycles = [c for c in components(links) if len(c) > 1]
    print(f"app part links: {sum(len(v) for v in links.values())}, "
          f"link cycles: {len(link_cycles)}")
    lines = []
    for here in sorted(edges):
        for there in sorted(edges[here] - links[here]):
            source, target = why[(here, there)]
            lines.append(f"{here} includes {there} without naming it in zelvix_app_part_uses: "
                         f"{source.relative_to(ROOT)} includes {target.relative_to(ROOT)}")
    for cycle in link_cycles:
        lines.append("a cycle of part links (zelvix_app_part_uses): " + " ".join(cycle))
    if cycles:
        for cycle in cycles:
            lines.append("a cycle of parts: " + " ".join(cycle))
            members = set(cycle)
            for here in cycle:
                for there in sorted(edges[here] & members):
                    source, target = why[(here, there)]
                    lines.append(f"  {here} -> {there}: {source.relative_to(ROOT)} includes "
                                 f"{target.relative_to(ROOT)}")
    if lines:
        sys.exit("part-includes:\n  " + "\n  ".join(lines))


if __name__ == "__main__":
    main()
