#!/usr/bin/env python3
"""Finds Polish words written into the presenters' code: a string literal with a Polish letter
(ą ć ę ł ń ó ś ź ż) or a Polish status word without one ("nieznany", "Brak", ...) in
Sources/QuorvanePresenters or a presenter of the application (Sources/Quorvane/**/*Presenter*).

A presenter words what it shows from the text tables and compares typed states, never a stored
sentence: a Polish literal there is either a text that belongs in the tables or a stored word
it matches. Comments do not count. A site that must stay for now is listed in
presenter-words-allowlist.txt beside this file (file | literal | why), a list that only shrinks:
the run fails on a site not listed, and on a listed site that is gone.

Usage: scripts/lib/presenter_words.py [--list]   (--list prints every site found)."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ALLOWLIST = pathlib.Path(__file__).resolve().parent / "presenter-words-allowlist.txt"
POLISH_LETTERS = re.compile("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")
POLISH_WORDS = re.compile(r"\b(nieznany|nieznana|nieznane|Brak|Aktywny|Aktywne|Nieaktywny|Dysk sprawny)\b")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_of(text):
    """The text with // and /* */ comments blanked, line by line (string contents kept)."""
    out = []
    i, n = 0, len(text)
    in_string = False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == '"' or c == "\n":
                in_string = False
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            if c == '"':
                in_string = True
            out.append(c)
            i += 1
    return "".join(out)


def presenter_files():
    files = list((ROOT / "Sources/QuorvanePresenters").rglob("*.cpp"))
    files += list((ROOT / "Sources/QuorvanePresenters").rglob("*.h"))
    for path in (ROOT / "Sources/Quorvane").rglob("*"):
        if path.suffix in (".cpp", ".h") and "Presenter" in path.name:
            files.append(path)
    return sorted(set(files))


def sites():
    found = []
    for path in presenter_files():
        code = code_of(path.read_text(encoding="utf-8"))
        for line_number, line in enumerate(code.split("\n"), 1):
            for match in LITERAL.finditer(line):
                literal = match.group(1)
                if POLISH_LETTERS.search(literal) or POLISH_WORDS.search(literal):
                    found.append((str(path.relative_to(ROOT)), literal, line_number))
    return found


def allowlisted():
    allowed = set()
    for line in ALLOWLIST.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        parts = [part.strip() for part in line.split("|")]
        if len(parts) != 3 or not parts[2]:
            sys.exit(f"{ALLOWLIST.name}: a line needs a file, a literal and a reason: {line}")
        allowed.add((parts[0], parts[1]))
    return allowed


def main():
    found = sites()
    if "--list" in sys.argv[1:]:
        for path, literal, line in found:
            print(f"{path}:{line}: \"{literal}\"")
        return 0
    allowed = allowlisted()
    failed = False
    for path, literal, line in found:
        if (path, literal) not in allowed:
            print(f"{path}:{line}: the Polish literal \"{literal}\" belongs in the text tables, "
                  "or the value it matches in a typed state")
            failed = True
    present = {(path, literal) for path, literal, _ in found}
    for path, literal in sorted(allowed - present):
        print(f"{ALLOWLIST.name}: \"{literal}\" is no longer in {path}: remove its line")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
