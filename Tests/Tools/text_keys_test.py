#!/usr/bin/env python3
"""The text key check (scripts/lib/text_keys.py) over small trees of its own: a literal keys.txt
lacks is caught wherever it stands, a known one is not, and two names with one digest are."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts/lib/text_keys.py"
spec = importlib.util.spec_from_file_location("text_keys", SCRIPT)
text_keys = importlib.util.module_from_spec(spec)
spec.loader.exec_module(text_keys)


def tree(root, files):
    for relative, text in files.items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


class TextKeysCheckTest(unittest.TestCase):
    KEYS = "quitApp\n\nappName\n"

    def check(self, files, keys=KEYS):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            tree(root, {"Resources/Localization/keys.txt": keys, **files})
            return text_keys.problems(root)

    def test_a_literal_the_list_lacks_is_caught_wherever_it_stands(self):
        cases = [
            ("Sources/Engine/Thing.cpp", 'QString a() { return t("quitAp"_key); }\n'),
            ("Tests/Engine/ThingTest.cpp", '\nEXPECT_EQ(key, "AppName"_key);\n'),
            ("Tools/Shots/Shot.h", 'constexpr auto k = "nope"_key; // "quitApp"_key\n'),
            ("Sources/Part/Row.h", '// names "gone"_key in a comment\n'),
        ]
        for path, text in cases:
            with self.subTest(path=path):
                found = self.check({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertRegex(found[0], rf'^{path}:\d+: "\w+"_key names no line of ')

    def test_a_known_literal_and_what_is_no_literal_pass(self):
        found = self.check({
            "Sources/Engine/Thing.cpp": 't("quitApp"_key, "appName"_key);\n'
                                        'LocalizedKey::named("built" "Name");\n'
                                        'QString s = "quitApp_key";\n',
            "Sources/Engine/Notes.md": '"unknown"_key in a document\n',
            "Tests/Fixtures/Keys/Case.cpp": 't("fixtureOnly"_key);\n',
        })
        self.assertEqual(found, [])

    def test_two_names_with_one_digest_are_named(self):
        # FNV-1a's known 64-bit pair is long; the rule is shown on a stand-in digest instead.
        original = text_keys.digest
        text_keys.digest = lambda name: 7 if name in ("quitApp", "appName") else original(name)
        try:
            found = self.check({})
        finally:
            text_keys.digest = original
        self.assertEqual(found, ["Resources/Localization/keys.txt: 'appName' has the digest of 'quitApp': rename it"])

    def test_the_digest_is_fnv1a_64(self):
        # The reference values of FNV-1a 64 (the same function as LocalizedKey::idOf).
        for name, value in [("", 0xCBF29CE484222325), ("a", 0xAF63DC4C8601EC8C), ("foobar", 0x85944171F73967E8)]:
            with self.subTest(name=name):
                self.assertEqual(text_keys.digest(name), value)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
