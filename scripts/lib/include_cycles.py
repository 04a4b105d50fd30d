#!/usr/bin/env python3
"""The folders of Sources/ as a graph of their includes, and its cycles.

A folder is a library's top-level folder (Sources/Quorvane/Cleanup, Sources/QuorvaneKit/Engine;
a library's own top level is one folder too). Folder A leads to folder B when a file in A includes
a file in B. Each set of folders that all reach one another (a strongly connected component) is a
cycle. The cycles that exist are recorded in scripts/include-cycles-allowed.txt (a block of folder
names each); the run fails when a cycle holds a folder its recorded block does not (an include joined a folder to a
cycle, or made a new one), and when a recorded folder is no longer in its cycle (the list only
shrinks: cut the folder's line).
Usage: scripts/lib/include_cycles.py [--allowed FILE]"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SOURCES = ROOT / "Sources"
ALLOWED = ROOT / "scripts" / "include-cycles-allowed.txt"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SUFFIXES = {".h", ".hpp", ".cpp", ".inc"}


def folder_of(path):
    parts = path.relative_to(SOURCES).parts
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def graph():
    files = [p for p in SOURCES.rglob("*") if p.suffix in SUFFIXES and p.is_file()]
    by_name = collections.defaultdict(list)
    for f in files:
        by_name[f.name].append(f)
    edges = collections.defaultdict(set)
    for f in files:
        here = folder_of(f)
        edges.setdefault(here, set())
        for name in INCLUDE.findall(f.read_text(errors="replace")):
            beside = f.parent / name
            if beside.is_file():
                target = beside
            else:
                candidates = [c for c in by_name.get(pathlib.PurePath(name).name, [])
                              if c.as_posix().endswith("/" + name)]
                if not candidates:
                    continue
                # A name two libraries both hold: the includer's own library first.
                library = f.relative_to(SOURCES).parts[0]
                own = [c for c in candidates if c.relative_to(SOURCES).parts[0] == library]
                target = (own or candidates)[0]
            there = folder_of(target)
            if there != here:
                edges[here].add(there)
    return edges


def components(edges):
    """Tarjan's strongly connected components, iteratively."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def recorded(path):
    """The recorded cycles: blocks of folder names, one a line, parted by blank lines."""
    cycles, block = [], set()
    for line in path.read_text().splitlines() + [""]:
        if line.startswith("#"):
            continue
        name = line.strip()
        if name:
            block.add(name)
        elif block:
            cycles.append(block)
            block = set()
    return cycles


def main():
    allowed_path = ALLOWED
    if "--allowed" in sys.argv:
        allowed_path = pathlib.Path(sys.argv[sys.argv.index("--allowed") + 1])
    allowed = recorded(allowed_path)
    cycles = [set(c) for c in components(graph()) if len(c) > 1]
    faults = []
    held = collections.defaultdict(set)
    for cycle in sorted(cycles, key=len, reverse=True):
        # A cycle is allowed within the recorded block that holds most of its folders.
        best = max(range(len(allowed)), key=lambda i: len(allowed[i] & cycle), default=None)
        if best is None or not allowed[best] & cycle:
            best = None
        block = allowed[best] if best is not None else set()
        if best is not None:
            held[best] |= cycle
        joined = sorted(cycle - block)
        if joined:
            faults.append(f"new in a folder include cycle: {' '.join(joined)} "
                          f"(the cycle: {' '.join(sorted(cycle))})")
    for i, block in enumerate(allowed):
        left = sorted(block - held[i])
        if left:
            faults.append(f"no longer in a recorded cycle: {' '.join(left)} "
                          f"(cut their lines from {allowed_path.name}; a cycle that split is two blocks)")
    largest = max((len(c) for c in cycles), default=0)
    print(f"folder include cycles: {len(cycles)}, the largest {largest} folders")
    if faults:
        sys.exit("include-cycles:\n  " + "\n  ".join(faults))


if __name__ == "__main__":
    main()
