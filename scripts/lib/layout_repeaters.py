#!/usr/bin/env python3
"""Finds every Repeater placed directly inside a Qt Quick Layout (RowLayout, ColumnLayout,
GridLayout) in the QML under Sources/ and Tests/.

Qt 6.4's layouts keep an item removed from them in their arrangement until they are polished
themselves. A Repeater whose model changes after the first frame frees its old delegates, and an
enclosing layout polished first reads the freed items while it asks the inner layout for its size:
the program crashes. A Repeater with a constant model (a number or an array of literals) makes its
delegates once and is safe; any other model goes in a Row/Column/Flow positioner, or into the
allowlist (layout-repeaters-allowlist.txt beside this file) with the reason it needs the layout.

Usage: scripts/lib/layout_repeaters.py [--list]   (--list prints every site; without it, the
sites that are neither constant nor allowlisted are printed and the run fails when there is one)."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
LAYOUTS = {"RowLayout", "ColumnLayout", "GridLayout"}
ALLOWLIST = pathlib.Path(__file__).resolve().parent / "layout-repeaters-allowlist.txt"


def masked(text):
    """The text with comments and string contents blanked (same length, same newlines), so
    braces and words inside them do not count."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'`":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                if out[k] != "\n":
                    out[k] = "_"
            i = j + 1
        else:
            i += 1
    return "".join(out)


TYPE_BEFORE_BRACE = re.compile(r"(?:^|[\s:;{}])((?:[A-Za-z_]\w*\.)*[A-Z]\w*)\s*$")


def objects(code):
    """Every object declaration: (type, open brace, close brace, parent index or None)."""
    found, stack = [], []  # stack holds object indexes, or None for a script block
    for i, c in enumerate(code):
        if c == "{":
            m = TYPE_BEFORE_BRACE.search(code[max(0, i - 200):i])
            before = code[max(0, i - 200):i].rstrip()
            is_object = m is not None and not before.endswith(")")
            if is_object:
                parent = next((s for s in reversed(stack) if s is not None), None)
                direct = bool(stack) and stack[-1] is not None
                found.append([m.group(1), i, None, parent if direct else None])
                stack.append(len(found) - 1)
            else:
                stack.append(None)
        elif c == "}" and stack:
            top = stack.pop()
            if top is not None:
                found[top][2] = i
    return found


def body_at_depth_one(code, start, end):
    """The object's own lines: its body with every nested brace block blanked."""
    out, depth = [], 0
    for c in code[start + 1:end]:
        if c == "{":
            depth += 1
        if depth == 0 or c == "\n":
            out.append(c)
        if c == "}":
            depth -= 1
    return "".join(out)


def constant(value):
    """A number, or an array of literals (strings, numbers, records of them): made once."""
    if re.fullmatch(r"\d+", value):
        return True
    if not (value.startswith("[") and value.endswith("]")):
        return False
    return not re.search(r"[A-Za-z]", re.sub(r"[A-Za-z_]\w*\s*:", "", value))


def model_of(text, code, start, end):
    own = body_at_depth_one(code, start, end)
    m = re.search(r"(?m)^\s*model\s*:", own)
    if not m:
        return "", False
    # The value runs to the end of its line in the source (brackets may run on).
    offset = start + 1 + m.end()
    depth, j = 0, offset
    while j < end:
        ch = code[j]
        if ch in "[({":
            depth += 1
        elif ch in "])}":
            depth -= 1
        elif ch in "\n;" and depth <= 0:
            break
        j += 1
    return " ".join(text[offset:j].split()), constant(" ".join(code[offset:j].split()))


def uses_layout_attached(code, obj):
    own = body_at_depth_one(code, obj[1], obj[2])
    return bool(re.search(r"(?m)^\s*Layout\.\w+", own))


COMPONENT_FILES = {}


def component_uses_layout_attached(kind):
    """Whether a delegate made of a component of this project sets Layout.* on its root."""
    if not COMPONENT_FILES:
        for path in (ROOT / "Sources").rglob("*.qml"):
            COMPONENT_FILES.setdefault(path.stem, path)
    path = COMPONENT_FILES.get(kind.split(".")[-1])
    if path is None:
        return False
    code = masked(path.read_text())
    roots = [o for o in objects(code) if o[3] is None and o[2] is not None]
    return bool(roots) and uses_layout_attached(code, roots[0])


def sites():
    result = []
    for path in sorted(list((ROOT / "Sources").rglob("*.qml")) + list((ROOT / "Tests").rglob("*.qml"))):
        text = path.read_text()
        code = masked(text)
        found = objects(code)
        for index, obj in enumerate(found):
            kind, start, end, parent = obj
            if kind != "Repeater" or parent is None or found[parent][0] not in LAYOUTS or end is None:
                continue
            model, constant = model_of(text, code, start, end)
            delegates = [o for o in found if o[3] == index]
            layout_attached = any(uses_layout_attached(code, d) or component_uses_layout_attached(d[0])
                                  for d in delegates)
            line = text.count("\n", 0, start) + 1
            result.append({"file": path.relative_to(ROOT).as_posix(), "line": line,
                           "layout": found[parent][0], "model": model, "constant": constant,
                           "layout_attached": layout_attached,
                           "delegate": delegates[0][0] if delegates else "?"})
    return result


def allowlist():
    """{(file, model)}: a site is named by its file and its model expression, so it stays
    allowed while lines above it move."""
    allowed = {}
    for line in ALLOWLIST.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        file, model, reason = (part.strip() for part in line.split("|", 2))
        allowed[(file, model)] = reason
    return allowed


def main():
    every = sites()
    if "--list" in sys.argv[1:]:
        for s in every:
            print(f"{s['file']}:{s['line']}: {s['layout']} model={s['model']!r} "
                  f"{'constant' if s['constant'] else 'changes'} "
                  f"delegate={s['delegate']}{' Layout.*' if s['layout_attached'] else ''}")
        return
    allowed = allowlist()
    faults = [s for s in every if not s["constant"] and (s["file"], s["model"]) not in allowed]
    stale = set(allowed) - {(s["file"], s["model"]) for s in every}
    for s in faults:
        print(f"  {s['file']}:{s['line']}: a Repeater (model {s['model']}) directly in a "
              f"{s['layout']}: put it in a Row/Column/Flow, or allowlist it with the reason")
    for file, model in sorted(stale):
        print(f"  {ALLOWLIST.name}: no such site any more: {file} | {model}")
    if faults or stale:
        sys.exit("layout repeaters: a changing model's Repeater sits directly in a layout")
    print(f"layout repeaters: {len(every)} in layouts, none unlisted with a changing model")


if __name__ == "__main__":
    main()
