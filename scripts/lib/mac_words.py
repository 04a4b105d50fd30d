#!/usr/bin/env python3
"""Fails when a macOS tool's name or an Apple sensor key is compiled into the shipped programs.

The shipped programs are every program the install rules lay out (cmake/ZelvixInstall.cmake: the
application and the helper daemon's bundled copy, which the package installs byte for byte) and
the libraries of the build tree each loads; other programs may be named after the build dir. The
macOS readers live in macos/ folders that only tests link. A program's constant data
(its .rodata sections, where string literals go, 8-bit and UTF-16 as QStringLiteral stores
them) is searched; symbol names and debug information are not, so a function named after a
tool does not count. Each hit is traced to the object files of its library, so the listing
names the source. A source may keep a word only when it stands in the allowlist
(scripts/lib/mac-words-allowlist.txt, "<source path> <word>" per line).

Usage: mac_words.py <build dir> [program ...]
"""

import os
import re
import struct
import subprocess
import sys

WORDS = ["csrutil", "fdesetup", "spctl", "launchctl", "pmset", "system_profiler", "socketfilterfw", "pACC "]
ALLOWLIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mac-words-allowlist.txt")


def rodata(path):
    """The bytes of every .rodata section of an ELF file (empty when it is none)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        return b""
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    sections = []
    for i in range(shnum):
        name, kind, _, _, offset, size = struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
        sections.append((name, kind, offset, size))
    names_offset = sections[shstrndx][2]
    chunks = []
    for name, kind, offset, size in sections:
        end = data.index(b"\0", names_offset + name)
        section_name = data[names_offset + name:end].decode("ascii", "replace")
        if section_name.startswith(".rodata") and kind != 8:  # 8: SHT_NOBITS
            chunks.append(data[offset:offset + size])
    return b"\0".join(chunks)


def words_in(blob):
    return [w for w in WORDS if w.encode() in blob or w.encode("utf-16-le") in blob]


def installed_programs(source_root):
    """The file names of the programs the install rules lay out: install(TARGETS <target> …) and
    install(PROGRAMS "${<variable>}" …), the variable's value read from where it is set."""
    rules = os.path.join(source_root, "cmake", "ZelvixInstall.cmake")
    text = open(rules, encoding="utf-8").read()
    names = re.findall(r"install\(TARGETS\s+([\w.-]+)", text)
    settings = {}
    for root, _, files in os.walk(os.path.join(source_root, "Sources")):
        for file in files:
            if file == "CMakeLists.txt":
                for variable, value in re.findall(r'set\((\w+)\s+"([^"]+)"', open(os.path.join(root, file),
                                                                                encoding="utf-8").read()):
                    settings[variable] = value
    for variable in re.findall(r'install\(PROGRAMS\s+"\$\{(\w+)\}"', text):
        if variable not in settings:
            sys.exit(f"mac_words: the installed program {variable} is set nowhere under Sources")
        names.append(os.path.basename(settings[variable]))
    if not names:
        sys.exit(f"mac_words: {rules} installs no program")
    return sorted(set(names))


def find_program(build, name):
    for root, _, files in os.walk(build):
        if name in files and os.access(os.path.join(root, name), os.X_OK) and "CMakeFiles" not in root:
            return os.path.join(root, name)
    sys.exit(f"mac_words: {name} is not built in {build}")


def loaded_libraries(build, program):
    """The build tree's libraries a program loads (ldd resolves them through the run path)."""
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    build = os.path.realpath(build)
    found = []
    for line in out.splitlines():
        parts = line.split("=>")
        if len(parts) == 2:
            path = os.path.realpath(parts[1].split("(")[0].strip())
            if path.startswith(build + os.sep):
                found.append(path)
    return found


def link_objects(build, target, seen=None):
    """The object files a binary (or static library) is linked from, static libraries opened."""
    seen = set() if seen is None else seen
    out = subprocess.run(["ninja", "-C", build, "-t", "query", target], capture_output=True, text=True,
                         check=True).stdout
    objects = []
    inputs = False
    for line in out.splitlines():
        entry = line.strip()
        if entry.startswith("input:"):
            inputs = True
            continue
        if entry.startswith("outputs:"):
            break
        if not inputs or entry.startswith("||"):
            continue
        # Static libraries are the link's implicit inputs ("| lib.a"); they are linked whole.
        entry = entry[1:].strip() if entry.startswith("|") else entry
        if entry.endswith(".o"):
            objects.append(os.path.join(build, entry))
        elif entry.endswith(".a") and entry not in seen:
            seen.add(entry)
            objects += link_objects(build, entry, seen)
    return objects


def source_of(build, source_root, obj):
    """The checkout path of an object's source: the target's folder plus the object's path."""
    rel = os.path.relpath(obj, build)
    folder, _, inside = rel.partition(os.sep + "CMakeFiles" + os.sep)
    inside = inside.split(os.sep, 1)[1] if os.sep in inside else inside
    source = os.path.join(folder, inside[:-2] if inside.endswith(".o") else inside)
    return source if os.path.exists(os.path.join(source_root, source)) else rel


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    source_root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    programs = sys.argv[2:] or installed_programs(source_root)
    allowed = set()
    if os.path.exists(ALLOWLIST):
        for line in open(ALLOWLIST, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                path, _, word = line.partition(" ")
                allowed.add((path, word.strip() if word.strip() != "pACC" else "pACC "))
    binaries = []
    for name in programs:
        program = os.path.realpath(find_program(build, name))
        binaries.append(program)
        binaries += loaded_libraries(build, program)
    objects = {b: link_objects(build, os.path.relpath(b, os.path.realpath(build))) for b in set(binaries)}
    failures = []
    used = set()
    for binary in sorted(set(binaries)):
        hits = words_in(rodata(binary))
        if not hits:
            continue
        traced = set()
        for obj in objects[binary]:
            for word in words_in(rodata(obj)):
                if word in hits:
                    source = source_of(build, source_root, obj)
                    traced.add(word)
                    if (source, word) in allowed:
                        used.add((source, word))
                    else:
                        failures.append(f"{source}: {word.strip()!r} (in {os.path.relpath(binary, build)})")
        for word in hits:
            if word not in traced:
                failures.append(f"{os.path.relpath(binary, build)}: {word.strip()!r} (no object it is linked from holds it)")
    # Lines of sources outside what was searched are not judged.
    searched = {source_of(build, source_root, obj) for binary in set(binaries)
                for obj in objects[binary]}
    stale = sorted(entry for entry in allowed - used
                   if entry[0] in searched or not os.path.exists(os.path.join(source_root, entry[0])))
    for source, word in stale:
        failures.append(f"{os.path.relpath(ALLOWLIST, source_root)}: '{source} {word.strip()}' no longer holds the word;"
                        " remove the line")
    if failures:
        print("A macOS tool or sensor key is compiled into the shipped programs:", file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
