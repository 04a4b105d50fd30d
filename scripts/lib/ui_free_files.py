#!/usr/bin/env python3
"""Lists the C++ files of the application library (Sources/Quorvane) that compile against Qt Core
alone: neither the file nor any header of the project it includes, however deep, includes a Qt Gui,
Quick or QML header or declares a QML type. Those are the files that could live in an engine or
presenters library below the screens without a change. A screen model's .cpp is not one of them, as
its own header declares a QML type; nor is a presenter that builds a row QML reads as a value.

    python3 scripts/lib/ui_free_files.py [--list]
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SOURCES = os.path.normpath(os.path.join(ROOT, 'Sources'))
APP = os.path.join(SOURCES, 'Quorvane') + os.sep

UI_INCLUDE = re.compile(
    r'#\s*include\s*[<"](Qt(Gui|Quick|Qml|Widgets|QuickControls2|Svg)/|'
    r'Q(Color|Image|Pixmap|Font|FontMetrics\w*|Icon|GuiApplication|Painter|Window|Screen|Qml\w*|Quick\w*|'
    r'JSValue|JSEngine|Clipboard|DesktopServices|Cursor|KeyEvent|Palette|Brush|Pen|Polygon\w*|'
    r'Transform|Region|TextDocument|Movie|ImageReader|ImageWriter|Vector[234]D|Matrix4x4|Quaternion|'
    r'StandardItemModel|SyntaxHighlighter|\w*Validator|Action|Shortcut|Drag|OpenGL\w*|Rgb\w*|'
    r'StyleHints|SessionManager|PageSize|PdfWriter|Offscreen\w*)>)')
QML_TYPE = re.compile(r'\bQML_(ELEMENT|NAMED_ELEMENT|SINGLETON|VALUE_TYPE|UNCREATABLE|ANONYMOUS|FOREIGN|'
                      r'EXTENDED|ATTACHED|INTERFACE|IMPLEMENTS_INTERFACES)\b')
PROJECT_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')


def read_sources():
    texts = {}
    for folder, _, names in os.walk(SOURCES):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.join(folder, name)
                with open(path, errors='replace') as file:
                    texts[path] = file.read()
    return texts


def main():
    texts = read_sources()
    by_tail = {}
    for path in texts:
        by_tail.setdefault(os.path.basename(path), []).append(path)

    def resolve(including, name):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if beside in texts:
            return beside
        # Every library has one include root: an include names the path below it.
        matches = [p for p in by_tail.get(os.path.basename(name), []) if p.endswith(os.sep + name)]
        return matches[0] if len(matches) == 1 else None

    needs_ui = {}

    def ui(path, seen=frozenset()):
        if path in needs_ui:
            return needs_ui[path]
        if path in seen:
            return False
        text = texts[path]
        found = bool(UI_INCLUDE.search(text) or QML_TYPE.search(text))
        if not found:
            for include in PROJECT_INCLUDE.finditer(text):
                target = resolve(path, include.group(1))
                if target and ui(target, seen | {path}):
                    found = True
                    break
        needs_ui[path] = found
        return found

    app = sorted(p for p in texts if p.startswith(APP))
    free = [p for p in app if not ui(p)]
    if '--list' in sys.argv:
        for path in free:
            print(os.path.relpath(path, SOURCES))
    print(f'{len(free)} of the application library\'s {len(app)} C++ files need no Qt Gui, Quick or QML')


if __name__ == '__main__':
    main()
