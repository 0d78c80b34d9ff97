#!/usr/bin/env python3
"""Tests of the icon-name list generator: the names a font's ligatures spell, the refusals, and the list the
build compiles in for the shipped icon font."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'symbolsgen'))
import symbolsgen  # noqa: E402

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.otlLib import builder as otl  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import newTable  # noqa: E402
from fontTools.ttLib.tables import otTables  # noqa: E402

# The icon font as the build laid it out from its package.
SHIPPED_FONT = os.environ.get('KESTROVA_ICON_FONT', '')
CHARACTERS = 'abx1_A'


def glyph_of(character):
    return 'c%04x' % ord(character)


def build_gsub(ligatures, feature):
    """A GSUB table with one ligature lookup under feature: each name in ligatures spelled by its letters."""
    mapping = {tuple(glyph_of(c) for c in name): 'icon%d' % i for i, name in enumerate(ligatures)}
    lookup = otl.buildLookup([otl.buildLigatureSubstSubtable(mapping)])
    table = otTables.GSUB()
    table.Version = 0x00010000
    table.LookupList = otTables.LookupList()
    table.LookupList.Lookup = [lookup]
    table.LookupList.LookupCount = 1
    feature_record = otTables.FeatureRecord()
    feature_record.FeatureTag = feature
    feature_record.Feature = otTables.Feature()
    feature_record.Feature.LookupListIndex = [0]
    feature_record.Feature.LookupCount = 1
    table.FeatureList = otTables.FeatureList()
    table.FeatureList.FeatureRecord = [feature_record]
    table.FeatureList.FeatureCount = 1
    lang = otTables.LangSys()
    lang.ReqFeatureIndex = 0xFFFF
    lang.FeatureIndex = [0]
    lang.FeatureCount = 1
    script = otTables.ScriptRecord()
    script.ScriptTag = 'DFLT'
    script.Script = otTables.Script()
    script.Script.DefaultLangSys = lang
    script.Script.LangSysRecord = []
    script.Script.LangSysCount = 0
    table.ScriptList = otTables.ScriptList()
    table.ScriptList.ScriptRecord = [script]
    table.ScriptList.ScriptCount = 1
    gsub = newTable('GSUB')
    gsub.table = table
    return gsub


def make_font(path, ligatures, feature='liga'):
    """A TrueType font with a glyph per character of CHARACTERS and an empty icon glyph per ligature."""
    order = ['.notdef'] + [glyph_of(c) for c in CHARACTERS] + ['icon%d' % i for i in range(len(ligatures))]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({ord(c): glyph_of(c) for c in CHARACTERS})
    empty = TTGlyphPen(None).glyph()
    builder.setupGlyf({name: empty for name in order})
    builder.setupHorizontalMetrics({name: (500, 0) for name in order})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({'familyName': 'Test Icons', 'styleName': 'Regular'})
    builder.setupOS2()
    builder.setupPost()
    if ligatures:
        builder.font['GSUB'] = build_gsub(ligatures, feature)
    builder.save(path)


class Generator(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def font(self, ligatures, feature='liga'):
        path = os.path.join(self.folder.name, 'icons.ttf')
        make_font(path, ligatures, feature)
        return path

    def test_names_sorted_by_code_point(self):
        for feature in ('liga', 'rlig'):
            with self.subTest(feature=feature):
                names = symbolsgen.ligature_names(self.font(['b_x', 'ab', 'a1'], feature))
                self.assertEqual(symbolsgen.render(names), 'a1,ab,b_x')

    def test_refusals_name_the_entry(self):
        cases = [(['ab', 'Ab'], '"Ab"'), (['x', 'ab'], '"x"'), (['a' * 47], '"%s"' % ('a' * 47)),
                 ([], 'has no ligatures')]
        for ligatures, fragment in cases:
            with self.subTest(fragment=fragment):
                with self.assertRaises(symbolsgen.SymbolsError) as cm:
                    symbolsgen.ligature_names(self.font(ligatures))
                self.assertIn(fragment, str(cm.exception))

    def test_ligatures_outside_the_default_features_do_not_count(self):
        with self.assertRaises(symbolsgen.SymbolsError) as cm:
            symbolsgen.ligature_names(self.font(['ab'], 'dlig'))
        self.assertIn('has no ligatures', str(cm.exception))

    def test_command_line(self):
        out = os.path.join(self.folder.name, 'sub', 'symbols.txt')
        self.assertEqual(symbolsgen.main(['--font', self.font(['ab', 'a1']), '--output', out]), 0)
        with open(out, 'rb') as f:
            self.assertEqual(f.read(), b'a1,ab')
        err = io.StringIO()
        bad = os.path.join(self.folder.name, 'bad.txt')
        with contextlib.redirect_stderr(err):
            self.assertEqual(symbolsgen.main(['--font', self.font(['Ab']), '--output', bad]), 1)
            self.assertEqual(symbolsgen.main(['--font', out, '--output', bad]), 1)
        self.assertIn('"Ab"', err.getvalue())
        self.assertIn('not a readable font', err.getvalue())
        self.assertFalse(os.path.exists(bad))


class ShippedFont(unittest.TestCase):
    def test_built_resource_is_the_generators_output(self):
        built = os.environ.get('KESTROVA_SYMBOLS_FILE')
        if not built:
            self.skipTest('KESTROVA_SYMBOLS_FILE names the built list (set by CTest)')
        expected = symbolsgen.render(symbolsgen.ligature_names(SHIPPED_FONT))
        with open(built, 'rb') as f:
            self.assertEqual(f.read(), expected.encode('ascii'))
        names = expected.split(',')
        self.assertEqual((names[0], names[-1]), ('airplane', 'zzz'))
        self.assertIn('alarm', names)
        self.assertEqual(len(set(names)), len(names))


if __name__ == '__main__':
    unittest.main(verbosity=1)
