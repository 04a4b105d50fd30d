#!/usr/bin/env python3
"""Fails when a text key written in the code names no line of Resources/Localization/keys.txt,
or when two lines of keys.txt share a digest.

Code names a key with the literal `"quitApp"_key`, which the compiler turns into a 64-bit FNV-1a
digest of the name without looking at keys.txt (so a new key recompiles only the lookup built
from the list). This check stands where the compiler's did: every `"name"_key` in the C++ under
Sources/, Tests/ and Tools/ (comments included, test fixtures under Tests/Fixtures not) must name
a line of keys.txt. The lookup's own build also fails on two names with one digest; here the
pair is named.

Usage: scripts/lib/text_keys.py [--root DIR]   (DIR defaults to the checkout)."""
import pathlib
import re
import sys

KEY_LITERAL = re.compile(r'(?<!operator)"((?:[^"\\\n]|\\.)*)"_key\b')
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".inc"}
SCANNED = ("Sources", "Tests", "Tools")
SKIPPED = ("Tests/Fixtures",)
KEYS_FILE = "Resources/Localization/keys.txt"


def digest(name):
    """The digest the `_key` literal makes (LocalizedKey::idOf): FNV-1a, 64 bits."""
    value = 0xCBF29CE484222325
    for byte in name.encode("utf-8"):
        value ^= byte
        value = (value * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def key_names(root):
    path = root / KEYS_FILE
    return [line.strip() for line in path.read_text(encoding="utf-8").splitlines() if line.strip()]


def source_files(root):
    for top in SCANNED:
        for path in sorted((root / top).rglob("*")):
            relative = path.relative_to(root).as_posix()
            if path.suffix in SOURCE_SUFFIXES and path.is_file() and not relative.startswith(SKIPPED):
                yield path


def unknown_literals(root, names):
    """(file, line, name) for every key literal that names no key."""
    known = set(names)
    found = []
    for path in source_files(root):
        text = path.read_text(encoding="utf-8", errors="replace")
        for line_number, line in enumerate(text.split("\n"), 1):
            for match in KEY_LITERAL.finditer(line):
                if match.group(1) not in known:
                    found.append((path.relative_to(root).as_posix(), line_number, match.group(1)))
    return found


def shared_digests(names):
    """(earlier name, later name) for every two keys with one digest (or the default key's, 0)."""
    seen = {0: ""}
    pairs = []
    for name in names:
        value = digest(name)
        if value in seen:
            pairs.append((seen[value], name))
        else:
            seen[value] = name
    return pairs


def problems(root):
    names = key_names(root)
    lines = []
    for path, line, name in unknown_literals(root, names):
        lines.append(f'{path}:{line}: "{name}"_key names no line of {KEYS_FILE}')
    for earlier, later in shared_digests(names):
        lines.append(f"{KEYS_FILE}: '{later}' has the digest of '{earlier or 'no key'}': rename it")
    return lines


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent.parent
    if len(argv) == 2 and argv[0] == "--root":
        root = pathlib.Path(argv[1]).resolve()
    elif argv:
        sys.exit(__doc__.splitlines()[-1])
    found = problems(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
