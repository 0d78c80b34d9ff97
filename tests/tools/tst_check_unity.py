#!/usr/bin/env python3
"""Tests of the unity batch check (tools/check-unity.py): what two sources of one target may not both define
for their own file, and what they may."""

import importlib.util
import os
import tempfile
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
spec = importlib.util.spec_from_file_location('check_unity', os.path.join(SOURCE, 'tools', 'check-unity.py'))
check_unity = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_unity)


def faults_of(sources, targets=None):
    """The faults the check reports for the sources ({file name: text}), all of target "t" unless targets
    names another for a file."""
    with tempfile.TemporaryDirectory() as folder:
        lines = []
        for name, text in sources.items():
            path = os.path.join(folder, name)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
            lines.append('%s\t%s\n' % ((targets or {}).get(name, 't'), path))
        listing = os.path.join(folder, 'unity-sources.txt')
        with open(listing, 'w', encoding='utf-8') as f:
            f.writelines(lines)
        return check_unity.check(listing)


class Check(unittest.TestCase):
    def test_file_own_names(self):
        # (what a.cpp holds, what b.cpp holds, the name reported or None)
        cases = [
            ('namespace {\nint pick(int v)\n{\n    return v;\n}\n}\n',
             'namespace {\nint pick(double v)\n{\n    return int(v);\n}\n}\n', 'pick'),
            ('static bool ready(const QString &s) { return s.isEmpty(); }\n',
             'static bool ready() { return true; }\n', 'ready'),
            ('const QString key = QStringLiteral("a");\n', 'constexpr int key = 2;\n', 'key'),
            ('namespace {\nstruct Row\n{\n    int a;\n};\n}\n', 'struct Row\n{\n    int b;\n};\n', 'Row'),
            ('namespace {\nenum List { First, Count };\n}\n', 'namespace {\nenum Tab { Front, Count };\n}\n',
             'Count'),
            ('namespace {\nusing Item = Table<int>;\n}\n', 'namespace {\nusing Item = Table<double>;\n}\n',
             'Item'),
            # After a macro call without its semicolon the namespace is still read.
            ('Q_LOGGING_CATEGORY(lcA, "a")\n\nnamespace {\nint helper() { return 1; }\n}\n',
             'Q_LOGGING_CATEGORY(lcB, "b")\nnamespace {\nint helper() { return 2; }\n}\n', 'helper'),
            ('namespace {\nQ_LOGGING_CATEGORY(lcShared, "a")\n}\n',
             'namespace {\nQ_LOGGING_CATEGORY(lcShared, "b")\n}\n', 'lcShared'),
            # What may be defined by both: one alias of the same meaning, enum class values, members defined
            # out of their class, names of different named namespaces, names inside functions and strings.
            ('namespace {\nusing Ext = ItemModelExtensions;\n}\n',
             'namespace {\nusing Ext = ItemModelExtensions;\n}\n', None),
            ('namespace {\nenum class A { Count };\n}\n', 'namespace {\nenum class B { Count };\n}\n', None),
            ('const QByteArray CA::magic = "a";\nint CA::count() const { return 1; }\n',
             'const QByteArray CB::magic = "b";\nint CB::count() const { return 2; }\n', None),
            ('namespace {\nnamespace actionsTable {\nconst int rows[] = {1};\n}\n}\n',
             'namespace {\nnamespace eventsTable {\nconst int rows[] = {2};\n}\n}\n', None),
            ('void CA::run()\n{\n    static int calls = 0;\n    const int limit = 3;\n}\n',
             'void CB::run()\n{\n    static int calls = 0;\n    const int limit = 4;\n}\n', None),
            ('const char *a = "static int twice() {";\n', '// static int twice();\nint other();\n', None),
        ]
        for first, second, name in cases:
            with self.subTest(first=first, second=second):
                faults = faults_of({'a.cpp': first, 'b.cpp': second})
                if name is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(': %s is defined for their own file by ' % name, faults[0])

    def test_other_targets_share_no_unit(self):
        text = 'namespace {\nint helper() { return 1; }\n}\n'
        self.assertEqual(faults_of({'a.cpp': text, 'b.cpp': text}, {'b.cpp': 'other'}), [])

    def test_what_reaches_the_next_sources(self):
        cases = [
            ('#define CHECKED(x) (x)\nint f() { return CHECKED(1); }\n', 'macro CHECKED is still defined'),
            ('#define CHECKED(x) (x)\nint f() { return CHECKED(1); }\n#undef CHECKED\n', None),
            ('using namespace Qt;\n', '"using namespace Qt" changes the look-up'),
            ('namespace {\nusing namespace std;\n}\n', '"using namespace std" changes the look-up'),
            ('void f()\n{\n    using namespace std;\n}\n', None),
        ]
        for text, fragment in cases:
            with self.subTest(text=text):
                faults = faults_of({'a.cpp': text})
                if fragment is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fragment, faults[0])


if __name__ == '__main__':
    unittest.main()
