#!/usr/bin/env python3
"""Tests of the script-catalogue generator: table validation and golden output.

Set KESTROVA_REGENERATE=1 to rewrite the golden file after an intended change of the output.
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'catgen'))
import catgen  # noqa: E402

DATA = os.path.join(SOURCE, 'tests', 'tools', 'data', 'catgen')

ACTIONS = 'catalogue actions\nsection 1 | 0 | -1 | 1 | off\n'
EVENTS = 'catalogue events\nsection 1 | 5 | -1 | 1 | off\n'


def catalogue_from(text):
    with tempfile.NamedTemporaryFile('w', suffix='.catalogue', delete=False) as f:
        f.write(text)
    try:
        return catgen.Catalogue(f.name)
    finally:
        os.unlink(f.name)


class Validation(unittest.TestCase):
    def assertRefused(self, text, line, fragment):
        with self.assertRaises(catgen.CatalogueError) as cm:
            catalogue_from(text)
        message = str(cm.exception)
        self.assertIn(':%d: ' % line, message)
        self.assertIn(fragment, message)

    def test_refusals(self):
        # Each case names the line that must be reported.
        cases = [
            (ACTIONS + 'actionA | "A" | "" | int "a"; int "b"; int "c"; int "d" | -\n', 3, 'at most 3'),
            (ACTIONS + 'actionA | "A" | "" | QString "text" 0..5 | -\n', 3, 'cannot have a bound'),
            (ACTIONS + 'actionA | "A" | "" | none\n', 3, 'expected 5 columns'),
            (EVENTS + 'eventA | "A" | "" | none | -\n', 3, 'expected 3 columns'),
            (ACTIONS + 'actionA | "A" | "" | float "f" | -\n', 3, 'unknown argument type "float"'),
            (ACTIONS + 'actionA | "A" | "" | int "a" 0..1; int "b" | -\n', 3, 'some own arguments only'),
            (ACTIONS + 'actionA | "A" | "" | none | -\nsection 3 | 1 | -1 | 1 | off\n', 4, 'out of order'),
            ('catalogue actions\nactionA | "A" | "" | none | -\n', 2, 'before the first section'),
            (ACTIONS + 'actionA | "A" | "" | int "a" 0.5..1 | -\n', 3, 'not an integer'),
            (ACTIONS + 'actionA | "A" | "" | int "a" 5..1 | -\n', 3, 'minimum above its maximum'),
            (ACTIONS + 'actionA | "A" | "" | none | fast\n', 3, 'unknown flag'),
            (ACTIONS + 'actionA | A | "" | none | -\n', 3, 'double quotes'),
            (ACTIONS + 'actionA | "A | "" | none | -\n', 3, 'not closed'),
            (ACTIONS + 'action A | "A" | "" | none | -\n', 3, 'is not a name'),
            ('catalogue actions\nsection 1 | 4 | -1 | 1 | off\n', 2, 'type 4'),
            ('catalogue properties\n', 1, 'must begin with'),
        ]
        for text, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertRefused(text, line, fragment)

    def test_empty_tables_and_sections(self):
        for text, fragment in (('# nothing\n', 'is missing'), ('catalogue events\n', 'no section'),
                               (EVENTS + 'section 2 | 0 | -1 | 1 | off\neventA | "A" | ""\n', 'section 1 has no')):
            with self.subTest(fragment=fragment):
                with self.assertRaises(catgen.CatalogueError) as cm:
                    catalogue_from(text)
                self.assertIn(fragment, str(cm.exception))

    def test_texts_and_ranges(self):
        cat = catalogue_from(ACTIONS + 'actionA | "say \\"hi\\"" | "a | b \\\\ c" | int "n" ..7; QString "s" .. | -\n')
        entry = cat.entries[0]
        self.assertEqual((entry.title, entry.tooltip), ('say "hi"', 'a | b \\ c'))
        self.assertEqual([(a.minimum, a.maximum) for a in entry.arguments], [(None, 7), (None, None)])
        self.assertTrue(entry.has_ranges)

    def test_flags_switch_only_where_they_change(self):
        cat = catalogue_from('catalogue actions\nsection 1 | 6 | -1 | 1 | on\n'
                             'actionA | "A" | "" | none | animated\n'
                             'actionB | "B" | "" | none | animated\n'
                             'actionC | "C" | "" | none | text area\n'
                             'actionD | "D" | "" | none | -\n')
        replay = catgen.gen_replay(cat).split('\n')
        self.assertEqual(replay[3:], ['    builder.setAnimated(true);', '    builder.setTextArea(false);',
                                      '    CCatalogueTable::addAction(builder, entries[0]);',
                                      '    CCatalogueTable::addAction(builder, entries[1]);',
                                      '    builder.setAnimated(false);', '    builder.setTextArea(true);',
                                      '    CCatalogueTable::addAction(builder, entries[2]);',
                                      '    builder.setTextArea(false);',
                                      '    CCatalogueTable::addAction(builder, entries[3]);'])

    def test_command_line_reports_file_and_line(self):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, 'bad.catalogue')
            with open(table, 'w') as f:
                f.write(ACTIONS + 'actionA | "A" | ""\n')
            out = os.path.join(folder, 'out.cpp')
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                self.assertEqual(catgen.main(['--table', table, '--output', out]), 1)
            self.assertIn('bad.catalogue:3: expected 5 columns', err.getvalue())
            self.assertFalse(os.path.exists(out))


class Golden(unittest.TestCase):
    def test_fixture_output(self):
        cat = catgen.Catalogue(os.path.join(DATA, 'fixture.catalogue'))
        text = catgen.render(cat, 'fixture.catalogue')
        path = os.path.join(DATA, 'fixture_catalogue.cpp.expected')
        if os.environ.get('KESTROVA_REGENERATE') == '1':
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        with open(path, encoding='utf-8') as f:
            self.assertEqual(text, f.read(), 'generated code differs from ' + path)


if __name__ == '__main__':
    unittest.main(verbosity=1)
