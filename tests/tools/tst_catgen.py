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
PROPERTIES = ('catalogue properties\nsection 1 | 3 | 0 | 4 | all\ngroup "Property/Text"\n'
              'icon ":/resources/designer/blockstree12/article.svg"\n')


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
            ('catalogue props\n', 1, 'must begin with'),
            (PROPERTIES + 'text | "text" | QString | 0 to | yes | -\n', 5, 'both bounds given'),
            (PROPERTIES + 'text | "text" | QString | 5 | yes | -\n', 5, 'both bounds given'),
            (PROPERTIES + 'text | "text" | int | 0 to x | yes | -\n', 5, 'is not a number'),
            (PROPERTIES + 'text | "text" | int | 3 to 1 | yes | -\n', 5, 'minimum above its maximum'),
            (PROPERTIES + 'text | "text" | QString | - | true | -\n', 5, 'offered must be yes or no'),
            (PROPERTIES + 'text | "text" | QString | - | yes\n', 5, 'expected 6 columns'),
            (PROPERTIES + 'text | "text" | QString | - | yes | ""\n', 5, 'an empty description is written -'),
            (PROPERTIES + 'text | "text" | Q String | - | yes | -\n', 5, 'is not a type name'),
            (PROPERTIES + 'textarea maybe\n', 5, 'textarea must be on or off'),
            (PROPERTIES + 'icon "resources/x.svg"\n', 5, 'a resource path'),
            ('catalogue properties\nsection 1 | 3 | 0 | 4 | all\ngroup "Property"\n'
             'text | "text" | QString | - | yes | -\n', 4, 'before the first group and icon'),
            ('catalogue properties\nsection 1 | 3 | 0 | 4 | on\n', 2, 'is not an integer'),
            ('catalogue properties\nsection 1 | 3 | 0 | 4 | 1, 4\n', 2, 'requested type 4'),
            (ACTIONS + 'group "Property"\n', 3, 'belongs in a properties table'),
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

    def test_skipped_section_must_not_leave_state(self):
        text = (PROPERTIES + 'text | "text" | QString | - | yes | -\n'
                'section 2 | 5 | -1 | 1 | 1, 3\ngroup "Property"\nid | "Id" | quint32 | - | yes | -\n'
                'section 3 | 0 | -1 | 1 | all\ngroup "Property/Project"\ntextarea off\n'
                'width | "width" | int | - | no | -\n')
        with self.assertRaises(catgen.CatalogueError) as cm:
            catalogue_from(text)
        self.assertIn('section 2 is not built for every request, so section 3 must set', str(cm.exception))
        icon = 'icon ":/resources/designer/inspector12/cellphone.svg"\n'
        fixed = text.replace('textarea off\n', icon + 'textarea off\n')
        cat = catalogue_from(fixed)
        self.assertEqual([(e.name, e.group, e.text_area) for e in cat.entries],
                         [('text', 'Property/Text', False), ('id', 'Property', False),
                          ('width', 'Property/Project', False)])
        self.assertEqual(cat.sections[1].requests, [1, 3])

    def test_property_ranges_keep_their_literal_type(self):
        cat = catalogue_from(PROPERTIES + 'a | "A" | double | 0.1 to 1 | yes | -\n'
                             'b | "B" | int | -5 to 5 | no | "B"\n')
        self.assertEqual([(e.minimum, e.maximum, e.offered, e.description) for e in cat.entries],
                         [('0.1', '1', True, None), ('-5', '5', False, 'B')])
        rows = catgen.render(cat, 'x.catalogue')
        self.assertIn('CPropertyRow::Offered | CPropertyRow::Ranged | CPropertyRow::DoubleMinimum, 0.1, 1}', rows)
        self.assertIn('CPropertyRow::Ranged, -5, 5}', rows)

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


# Three kinds; the second has only a properties part, the third comes after the others ("kind Third").
KIND_LIST = 'First first - -\nSecond second - -\nThird third - -\n'
KIND_FILES = {
    'First': '# first\nactions on\nactionFirst | "First" | "" | none | -\n'
             'properties all\ngroup "Property/First"\nicon ":/first.svg"\nfirst | "first" | int | - | yes | -\n',
    'Second': 'properties 1, 3\ngroup "Property/Second"\nicon ":/second.svg"\ntextarea off\n'
              'second | "second" | int | - | yes | -\n',
    'Third': 'actions off\nactionThird | "Third" | "" | none | -\n',
}


class KindSections(unittest.TestCase):
    """The "kinds" and "kind KEY" lines gather the kinds' files of sections in the list's order."""

    def gather(self, table, files=None, kind_list=KIND_LIST):
        with tempfile.TemporaryDirectory() as folder:
            list_path = os.path.join(folder, 'kinds.list')
            with open(list_path, 'w') as f:
                f.write(kind_list)
            for key, text in (KIND_FILES if files is None else files).items():
                os.makedirs(os.path.join(folder, key.lower()))
                with open(os.path.join(folder, key.lower(), 'c%sdelegate.catalogue' % key.lower()), 'w') as f:
                    f.write(text)
            table_path = os.path.join(folder, 'table.catalogue')
            with open(table_path, 'w') as f:
                f.write(table)
            return catgen.Catalogue(table_path, catgen.kind_files(list_path, folder))

    def test_sections_in_the_lists_order(self):
        cat = self.gather(ACTIONS + 'actionA | "A" | "" | none | -\nkinds\nkind Third\n'
                          'section * | 0 | -1 | 6 | off\nactionB | "B" | "" | none | -\n')
        self.assertEqual([(s.number, s.type, s.sub_type, s.sub_object, s.animated) for s in cat.sections],
                         [(1, 0, -1, 1, False), (2, 3, 0, 4, True), (3, 3, 2, 4, False), (4, 0, -1, 6, False)])
        self.assertEqual([e.name for e in cat.entries], ['actionA', 'actionFirst', 'actionThird', 'actionB'])
        self.assertEqual(cat.gathered_text(),
                         'catalogue actions\nsection 1 | 0 | -1 | 1 | off\nactionA | "A" | "" | none | -\n'
                         'section 2 | 3 | 0 | 4 | on\nactionFirst | "First" | "" | none | -\n'
                         'section 3 | 3 | 2 | 4 | off\nactionThird | "Third" | "" | none | -\n'
                         'section 4 | 0 | -1 | 6 | off\nactionB | "B" | "" | none | -\n')

    def test_properties_parts_keep_their_requests_and_state(self):
        cat = self.gather('catalogue properties\nkinds\n')
        self.assertEqual([(s.number, s.sub_type, s.requests) for s in cat.sections],
                         [(1, 0, None), (2, 1, [1, 3])])
        self.assertEqual([(e.name, e.group) for e in cat.entries],
                         [('first', 'Property/First'), ('second', 'Property/Second')])

    def test_refusals(self):
        entry = 'actionA | "A" | "" | none | -\n'
        cases = [
            (ACTIONS + entry + 'kinds\nkinds\n', None, 'table.catalogue:5: ', 'a second kinds line'),
            (ACTIONS + entry + 'kind Fourth\n', None, 'table.catalogue:4: ', 'has no kind Fourth'),
            (ACTIONS + entry + 'kind Third\nkind Third\n', None, 'table.catalogue:5: ', 'placed twice'),
            (ACTIONS + entry + 'kinds\n', {'First': KIND_FILES['First']}, 'table.catalogue:4: ',
             'the kind Second has no file of sections'),
            (ACTIONS + entry + 'kinds\n', dict(KIND_FILES, Second='actionB | "B" | "" | none | -\n'),
             'cseconddelegate.catalogue:1: ', 'before the first part line'),
            (ACTIONS + entry + 'kinds\n', dict(KIND_FILES, Second='actions off\nsection 9 | 3 | 1 | 4 | off\n'),
             'cseconddelegate.catalogue:2: ', 'holds no section'),
            (ACTIONS + entry + 'kinds\n', dict(KIND_FILES, Second='events off\nevents off\n'),
             'cseconddelegate.catalogue:2: ', 'a second events part'),
            (ACTIONS + entry + 'kinds\n', dict(KIND_FILES, Second='actions maybe\n'),
             'cseconddelegate.catalogue:1: ', 'animated at start must be on or off'),
            (ACTIONS + entry + 'kinds\n', dict(KIND_FILES, Second='actions off\nactionB | "B" | ""\n'),
             'cseconddelegate.catalogue:2: ', 'expected 5 columns'),
        ]
        for table, files, where, fragment in cases:
            with self.subTest(fragment=fragment):
                with self.assertRaises(catgen.CatalogueError) as cm:
                    self.gather(table, files)
                self.assertIn(where, str(cm.exception))
                self.assertIn(fragment, str(cm.exception))

    def test_a_kinds_line_needs_the_list(self):
        with self.assertRaises(catgen.CatalogueError) as cm:
            catalogue_from(ACTIONS + 'actionA | "A" | "" | none | -\nkinds\n')
        self.assertIn(':4: a kinds line needs the kinds\' list', str(cm.exception))


class Golden(unittest.TestCase):
    def test_fixture_output(self):
        for name in ('fixture', 'fixture_properties'):
            with self.subTest(table=name):
                cat = catgen.Catalogue(os.path.join(DATA, name + '.catalogue'))
                text = catgen.render(cat, name + '.catalogue')
                path = os.path.join(DATA, name + '_catalogue.cpp.expected')
                if os.environ.get('KESTROVA_REGENERATE') == '1':
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write(text)
                with open(path, encoding='utf-8') as f:
                    self.assertEqual(text, f.read(), 'generated code differs from ' + path)


if __name__ == '__main__':
    unittest.main(verbosity=1)
