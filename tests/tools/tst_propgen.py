#!/usr/bin/env python3
"""Tests of the property-table generator: table validation and golden output.

Set KESTROVA_REGENERATE=1 to rewrite the golden files after an intended change of the output.
"""

import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'propgen'))
import propgen  # noqa: E402

FIXTURES = os.path.join(SOURCE, 'tests', 'base', 'fixtures')
DELEGATE_FIXTURES = os.path.join(SOURCE, 'tests', 'document', 'kinds', 'fixtures')
GOLDEN = os.path.join(SOURCE, 'tests', 'tools', 'data')

HEAD = 'class CX\nbase CGeneratedClass\nfirst 0\nmode typed\n'
ROW0 = '0 | a | int | dual | 0 | - | yes | a | setA | rw | -\n'
INHERITED_HEAD = 'class CX\nbase CInheritingGeneratedClass\nfirst 0\nmode text-inherited\nlookup parentX\n'


def table_from(text):
    with tempfile.NamedTemporaryFile('w', suffix='.props', delete=False) as f:
        f.write(text)
    try:
        return propgen.Table(f.name)
    finally:
        os.unlink(f.name)


class Validation(unittest.TestCase):
    def assertRefused(self, text, fragment):
        with self.assertRaises(propgen.TableError) as cm:
            table_from(text)
        self.assertIn(fragment, str(cm.exception))

    def test_refusals(self):
        cases = [
            (HEAD + ROW0 + '2 | b | int | dual | 0 | - | yes | b | setB | rw | -\n', 'contiguous'),
            (HEAD + ROW0 + '1 | a | int | dual | 0 | - | yes | a2 | setA2 | rw | -\n', 'twice'),
            (HEAD + '0 | a | int | dual | 0 | - | yes | - | setA | rw | -\n', 'must be given'),
            (HEAD + '0 | a | int | sometimes | 0 | - | yes | a | setA | rw | -\n', 'hold'),
            (HEAD + '0 | a | double | dual | 0 | CEnums::FillMode/enum | yes | a | setA | rw | -\n', 'enumeration'),
            (HEAD + '0 | a | int | dual | 0 | - | yes | a | setA | rw\n', 'columns'),
            (HEAD + 'colour red\n', 'unknown header'),
            ('class CX\nfirst 0\nmode typed\n' + ROW0, '"base" is missing'),
            (HEAD + '0 | a | int | dual | 0 | - | maybe | a | setA | rw | -\n', 'write'),
            (HEAD + 'delegate perhaps\n' + ROW0, 'delegate must be'),
            (HEAD + 'delegate yes\n0 | a | int | dual | 0 | - | yes | a | setA:pure | rw | -\n', 'declares every'),
            (INHERITED_HEAD + '0 | a | int | dual | - | - | yes | a | setA | rw | copy\n', 'copy is for typed'),
            (HEAD + '0 | a | int | dual | 0 | - | yes | a | setA | rw | root\n', 'root= needs a value'),
            (INHERITED_HEAD + ''.join('%d | a%d | int | dual | - | - | yes | a%d | setA%d | rw | -\n' % (i, i, i, i)
                                      for i in range(129)), 'at most 128 rows'),
        ]
        for text, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertRefused(text, fragment)

    def test_escaped_bar_and_first_index(self):
        t = table_from('class CX\nbase CBase\nfirst 3\nmode typed\n'
                       '3 | sep | QString | dual | "a\\|b" | - | yes | sep | setSep | rw | -\n')
        self.assertEqual(t.rows[0].default, '"a|b"')
        self.assertEqual(t.count, 4)

    def test_shadowing_row(self):
        head = 'class CX\nbase CBase\nfirst 3\nmode typed\n'
        row = '3 | clip | bool | dual | true | - | yes | isClip | setClip | rw | shadows=%s\n'
        source = propgen.render_source(table_from(head + row % '1'), 'cx.h')
        self.assertIn('CPropertyValue::applyDual(m_clipOwn, m_clipOwnScript, newClip)', source)
        for bad in ('3', 'x'):
            with self.subTest(shadows=bad):
                self.assertRefused(head + row % bad, 'shadows=')

    def test_reset_only_rows_skip_direct_defaults(self):
        head = 'class CX\nbase CGeneratedClass\nfirst 0\nmode typed\n'
        rows = ('0 | a | QString | dual | "x" | - | yes | a | setA | rw | reset-only\n'
                '1 | b | int | single | 2 | - | yes | b | setB | rw | -\n')
        source = propgen.render_source(table_from(head + rows), 'cx.h')
        direct = source.split('void CX::initPropertyDefaults()')[1].split('}')[0]
        self.assertNotIn('m_a', direct)
        self.assertIn('m_b = int(2);', direct)
        self.assertIn('    setA(QStringLiteral("x"));\n    setB(int(2));', source)

    def test_text_inherited_direct_defaults_only_when_named(self):
        head = ('class CX\nbase CGeneratedClass\nfirst 0\nmode text-inherited\nlookup parentX\n')
        row = '0 | a | int | dual | inheritedValue | - | yes | a | setA | rw | -\n'
        named = propgen.render_source(table_from(head + 'defaults initXDefaults\n' + row), 'cx.h')
        self.assertIn('void CX::initXDefaults()\n{\n    static const QString inherited = QStringLiteral("Inherited");\n'
                      '    Q_ASSERT(inherited == inheritedValue);\n    m_a = m_aScript = inherited;\n}', named)
        self.assertNotIn('initPropertyDefaults', propgen.render_source(table_from(head + row), 'cx.h'))

    def test_enumeration_fields_must_have_int_underlying_type(self):
        # Documents give enumeration fields any number; only an int underlying type makes it a valid value.
        rows = ('0 | fill | CEnums::FillMode | dual | 0 | CEnums::FillMode/enum | yes | fill | setFill | rw | -\n'
                '1 | easing | int | dual | 0 | QEasingCurve::Type/enum | yes | easing | setEasing | rw | -\n'
                '2 | snap | Qt::Alignment | dual | 0 | Qt::Alignment/flags | yes | snap | setSnap | rw | -\n')
        source = propgen.render_source(table_from(HEAD + rows), 'cx.h')
        self.assertIn('static_assert(std::is_same<std::underlying_type<CEnums::FillMode>::type, int>::value,',
                      source)
        self.assertEqual(source.count('static_assert'), 1)
        self.assertNotIn('static_assert', propgen.render_source(table_from(HEAD + ROW0), 'cx.h'))

    def test_changed_handler_runs_before_the_signal(self):
        # The handler takes the place of a receiver connected at construction: first, not while blocked,
        # at every announcement of the row (setter and return to design values).
        rows = ('0 | a | int | dual | 0 | - | yes | a | setA | rw | changed=onA(value)\n'
                '1 | b | bool | single | false | - | yes | isB | setB | rw | changed=onB()\n')
        t = table_from(HEAD + rows)
        source = propgen.render_source(t, 'cx.h')
        self.assertIn('void CX::notifyAChanged(int value)\n{\n    if (!signalsBlocked())\n        onA(value);\n'
                      '    emit aChanged(value);\n}', source)
        self.assertIn('    if (!storeA(newA))\n        return;\n    notifyAChanged(a());\n', source)
        self.assertIn('        notifyAChanged(a());', source.split('revertOwnPropertiesToDesign()')[1])
        self.assertIn('        onB();\n    emit bChanged(value);', source)
        self.assertIn('    void notifyAChanged(int value);', propgen.render_header(t, '@HELPERS@\n', 'cx.h.in'))
        # A text-inherited row's notify function is declared with the fields, in the private section,
        # beside the row's parent slot (the parent's signal reaches it by index), which announces the row
        # only while it is inherited.
        inherited = table_from('class CX\nbase CGeneratedClass\nfirst 0\nmode text-inherited\nlookup parentX\n'
                               '0 | a | int | dual | inheritedValue | - | yes | a | setA | rw | changed=onA()\n')
        fields = propgen.render_header(inherited, '@FIELDS@\n', 'cx.h.in')
        self.assertIn('    void notifyAChanged(int value);', fields)
        self.assertIn('    Q_SLOT void parentAChanged(int value);', fields)
        self.assertNotIn('notifyAChanged', propgen.render_header(inherited, '@HELPERS@\n', 'cx.h.in'))
        self.assertIn('void CX::parentAChanged(int value)\n{\n    if (aValue() == inheritedValue)\n'
                      '        notifyAChanged(value);\n}', propgen.render_source(inherited, 'cx.h'))
        self.assertRefused(HEAD + '0 | a | int | dual | 0 | - | yes | a | setA | rw | changed=onA(x)\n', 'changed=')

    def test_implements_overrides_pure_setters(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, 'cbasex.props'), 'w') as f:
                f.write('class CBaseX\nbase CGeneratedClass\nfirst 0\nmode typed\n'
                        '0 | x | double | dual | 0 | - | yes | x | setX:pure | rw | -\n'
                        '1 | y | double | dual | 0 | - | yes | y | setY | rw | -\n')
            derived = os.path.join(folder, 'cx.props')
            with open(derived, 'w') as f:
                f.write('class CX\nbase CBaseX\nfirst 2\nmode typed\nnotify emitChanged\n'
                        'implements cbasex.props 0-0\n'
                        '2 | a | int | dual | 0 | - | yes | a | setA | rw | -\n')
            t = propgen.Table(derived)
            self.assertEqual(propgen.render_header(t, '@SETTERS impl@\n', 'cx.h.in').splitlines()[1],
                             '    void setX(const double &newX) override;')
            self.assertIn('void CX::setX(const double &newX)\n{\n    if (!storeX(newX))\n        return;\n'
                          '    emit xChanged(x());\n    emitChanged();\n}', propgen.render_source(t, 'cx.h'))
            with open(derived, 'w') as f:
                f.write('class CX\nbase CBaseX\nfirst 2\nmode typed\nimplements cbasex.props 0-1\n')
            with self.assertRaises(propgen.TableError) as cm:
                propgen.Table(derived)
            self.assertIn('not pure', str(cm.exception))


class Golden(unittest.TestCase):
    def test_fixture_output(self):
        for folder, name in ((FIXTURES, 'ctestrecord'), (FIXTURES, 'cteststyle'),
                             (DELEGATE_FIXTURES, 'ctestdelegate')):
            with self.subTest(name=name):
                table = propgen.Table(os.path.join(folder, name + '.props'))
                with open(os.path.join(folder, name + '.h.in'), encoding='utf-8') as f:
                    header = propgen.render_header(table, f.read(), name + '.h.in')
                source = propgen.render_source(table, name + '.h')
                for text, suffix in ((header, '.h.expected'), (source, '_props.cpp.expected')):
                    path = os.path.join(GOLDEN, name + suffix)
                    if os.environ.get('KESTROVA_REGENERATE') == '1':
                        with open(path, 'w', encoding='utf-8') as f:
                            f.write(text)
                    with open(path, encoding='utf-8') as f:
                        self.assertEqual(text, f.read(), 'generated code differs from ' + path)

    def test_added_row_reaches_class_walk_and_copy(self):
        # One row with a default and a copy flag, added to the fixture table and nowhere else, changes
        # the class (field, accessors, signal, defaults), its descriptor (what the generic walk reads)
        # and the copy; every golden line stays, apart from the lists the row joins.
        with open(os.path.join(FIXTURES, 'ctestrecord.props'), encoding='utf-8') as f:
            text = f.read()
        with open(os.path.join(FIXTURES, 'ctestrecord.h.in'), encoding='utf-8') as f:
            template = f.read()
        row = '14 | extra | int | dual | 5 | - | yes | extra | setExtra | rw | copy\n'
        table = table_from(text.rstrip('\n') + '\n' + row)
        header = propgen.render_header(table, template, 'ctestrecord.h.in')
        source = propgen.render_source(table, 'ctestrecord.h')
        for fragment in ('    Q_PROPERTY(int extra READ extra WRITE setExtra NOTIFY extraChanged)',
                         '    void extraChanged(int newExtra);', '    void setExtra(int newExtra);',
                         '    int m_extraScript{};', ' RowExtra'):
            self.assertIn(fragment, header)
        for fragment in ('        {14, "extra", 2, "int", CPropertyDescriptor::Dual,', 'QStringLiteral("extra")',
                         '    m_extra = int(5);\n    m_extraScript = m_extra;', '    setExtra(int(5));',
                         '    setRatio(other->ratio());\n    setExtra(other->extra());\n}',
                         '    case 14:\n        setExtra(CPropertyValue::fromText<int>(value));'):
            self.assertIn(fragment, source)
        with open(os.path.join(GOLDEN, 'ctestrecord_props.cpp.expected'), encoding='utf-8') as f:
            golden = f.read().splitlines()
        lines = set(source.splitlines())
        missing = [line for line in golden if line not in lines]
        self.assertEqual(missing, ['        QStringLiteral("label")'])


class PanelBindings(unittest.TestCase):
    """The widget-settings panel's tables from the kinds' tables (propgen.py bindings)."""

    KINDS = ('# key type view options\n'
             'Alpha alpha AlphaDelegate.qml shown\nBeta beta - -\nGamma gamma GammaDelegate.qml shown,factory\n')
    DELEGATE = 'class C%sDelegate\nbase CAbstractDelegate\nfirst 0\nmode typed\ndelegate yes\n'

    def render(self, tables):
        """The source for the tables {kind: rows}, given in that order."""
        with tempfile.TemporaryDirectory() as folder:
            kinds = os.path.join(folder, 'kinds.list')
            with open(kinds, 'w') as f:
                f.write(self.KINDS)
            parsed = []
            for kind, rows in tables:
                path = os.path.join(folder, 'c%sdelegate.props' % kind.lower())
                with open(path, 'w') as f:
                    f.write((self.DELEGATE % kind if kind != 'Plain' else HEAD) + rows)
                parsed.append(propgen.Table(path))
            return propgen.render_bindings(parsed, propgen.read_kind_order(kinds), 'CPanel')

    def assertRefused(self, tables, fragment):
        with self.assertRaises(propgen.TableError) as cm:
            self.render(tables)
        self.assertIn(fragment, str(cm.exception))

    def test_tables_in_kind_order(self):
        # Given Gamma before Alpha; rows without a panel flag are left out, a lock only where a row has one,
        # a line over the house width wraps before the lock.
        long_name = 'a' * 60
        source = self.render([
            ('Gamma', '0 | z | bool | dual | false | - | yes | z | setZ | rw | ui=gammaZ,ui-keep\n'),
            ('Alpha', '0 | a | int | dual | 0 | - | yes | a | setA | rw | ui-keep\n'
                      '1 | b | int | dual | 0 | - | yes | b | setB | rw | -\n'
                      '2 | c | QString | dual | - | - | yes | c | setC | rw | cat=color,ui=alphaC,ui-source=readonly\n'
                      '3 | d | bool | dual | false | - | yes | d | setD | rw | ui=%s,ui-source=disabled\n'
                      % long_name),
        ])
        bindings = source.split('bindings[] = {\n')[1].split('};')[0]
        self.assertEqual(bindings,
                         '    // Alpha\n'
                         '    {CBlock::Alpha, 2, "c", "alphaC", CPanel::ReadOnlyWithSource},\n'
                         '    {CBlock::Alpha, 3, "d", "%s",\n'
                         '     CPanel::DisabledWithSource},\n'
                         '    // Gamma\n'
                         '    {CBlock::Gamma, 0, "z", "gammaZ"},\n' % long_name)
        kept = source.split('keptRows[] = {\n')[1].split('};')[0]
        self.assertEqual(kept, '    {CBlock::Alpha, 0},\n    {CBlock::Gamma, 0},\n')
        self.assertIn('#include "cpanel.h"', source)
        self.assertIn('const QVector<CPanel::DelegateControlBinding> &CPanel::delegateControlBindings()', source)
        self.assertIn('const QVector<CPanel::DelegateRow> &CPanel::keptDelegateRows()', source)
        self.assertTrue(all(len(line) <= propgen.WIDTH for line in source.splitlines()))

    def test_refusals(self):
        row = '0 | a | int | dual | 0 | - | yes | a | setA | rw | %s\n'
        cases = [
            ([('Alpha', row % 'ui-kept')], 'unknown panel flag'),
            ([('Alpha', row % 'ui')], 'ui= must name a control'),
            ([('Alpha', row % 'ui=two words')], 'ui= must name a control'),
            ([('Alpha', row % 'ui=a,ui-source=hidden')], 'ui-source= must be'),
            ([('Alpha', row % 'ui-source=readonly')], 'needs the row\'s control'),
            ([('Alpha', row % 'ui-keep=yes')], 'ui-keep takes no value'),
            ([('Alpha', row % 'ui=a'), ('Beta', row % 'ui=a')], 'control a is the control of'),
            ([('Delta', row % 'ui=a')], 'no delegate of a widget kind'),
            ([('Plain', row % 'ui=a')], 'no delegate of a widget kind'),
        ]
        for tables, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertRefused(tables, fragment)


class KindsList(unittest.TestCase):
    """The widget kinds' list (kindlist.py) and what the build writes from it."""

    LIST = ('# key type view options\n'
            'Alpha alpha AlphaDelegate.qml shown\n\n'
            'Beta beta - -\n'
            'Gamma gamma GammaDelegate.qml shown,factory\n')

    def read(self, text):
        with tempfile.NamedTemporaryFile('w', suffix='.list', delete=False) as f:
            f.write(text)
        try:
            return propgen.kindlist.read(f.name)
        finally:
            os.unlink(f.name)

    def test_refusals(self):
        cases = [
            ('Alpha alpha -\n', 'four columns'),
            ('alpha alpha - -\n', 'no key of a kind'),
            ('DelegateTypeCount count - -\n', 'no key of a kind'),
            ('Alpha Alpha - -\n', 'no type string'),
            ('Alpha alpha Alpha.js -\n', 'no view file'),
            ('Alpha alpha - hidden\n', 'unknown option "hidden"'),
            ('Alpha alpha - -\nALPHA other - -\n', 'second kind with the key'),
            ('Alpha alpha - -\nBeta alpha - -\n', 'second kind with the type string'),
            ('Alpha alpha A.qml -\nBeta beta A.qml -\n', 'second kind with the view file'),
            ('# only a comment\n', 'no kind'),
        ]
        for text, fragment in cases:
            with self.subTest(fragment=fragment):
                with self.assertRaises(propgen.kindlist.KindsError) as cm:
                    self.read(text)
                self.assertIn(fragment, str(cm.exception))

    def test_outputs_follow_the_list(self):
        kinds = self.read(self.LIST)
        kl = propgen.kindlist
        self.assertEqual([k.key for k in kinds], ['Alpha', 'Beta', 'Gamma'])
        self.assertEqual(kl.enum_keys(kinds, '    '), ['    Alpha = 0, Beta, Gamma,'])
        self.assertTrue(kl.render_cmake(kinds).endswith(
            'kestrova_add_kind(alpha)\nkestrova_add_kind(beta)\nkestrova_add_kind(gamma)\n'))
        table = kl.render_table(kinds)
        self.assertIn('#include "kinds/beta/cbetadelegate.h"\n#include "kinds/beta/cbetadelegatescriptadaptor.h"',
                      table)
        self.assertIn('kindRow<CBetaDelegate, CBetaDelegateScriptAdaptor>(\n'
                      '        CBlock::Beta, "beta", nullptr, CDelegatesInfo::NotShown),', table)
        self.assertIn('CBlock::Gamma, "gamma", "GammaDelegate.qml", CDelegatesInfo::ShownOnPage, '
                      '&CGammaDelegate::create),', table)
        header = kl.render_processor_header(kinds, 'class X {\n    @KIND_PROPERTIES@\n    @KIND_GETTERS@\n};',
                                            'x.h.in')
        self.assertIn('    Q_PROPERTY(CAlphaDelegate *alphaDelegate READ alphaDelegate NOTIFY delegateReplaced)\n'
                      '    Q_PROPERTY(CBetaDelegate *betaDelegate', header)
        self.assertIn('    CGammaDelegate *gammaDelegate() const;\n};', header)
        self.assertIn('return qobject_cast<CBetaDelegate *>(m_delegate);', kl.render_processor_source(kinds))
        qml = kl.render_qml(kinds)
        self.assertIn('var typeNames = [\n    "alpha", "beta", "gamma"\n];', qml)
        self.assertIn('var shown = [\n    true, false, true\n];', qml)

    def test_views_must_exist(self):
        kinds = self.read(self.LIST)
        with tempfile.TemporaryDirectory() as folder:
            open(os.path.join(folder, 'AlphaDelegate.qml'), 'w').close()
            with self.assertRaises(propgen.kindlist.KindsError) as cm:
                propgen.kindlist.check_views(kinds, folder)
            self.assertIn('the view GammaDelegate.qml of the kind Gamma', str(cm.exception))
            open(os.path.join(folder, 'GammaDelegate.qml'), 'w').close()
            propgen.kindlist.check_views(kinds, folder)

    # A kind with a view and one without; Alpha's rows: a string, a Qt and a CEnums enumerator, a row without
    # a default of each type, a number, and a default QML cannot write (a C++ name of the kind's own).
    DEFAULTS_LIST = 'Alpha alpha AlphaDelegate.qml shown\nBeta beta - -\n'
    ALPHA_ROWS = ('0 | title | QString | dual | "Hi" | - | yes | title | setTitle | rw | -\n'
                  '1 | orientation | int | dual | Qt::Horizontal | Qt::Orientation/enum | yes | orientation | '
                  'setOrientation | rw | -\n'
                  '2 | fillMode | CEnums::FillMode | dual | CEnums::Stretch | CEnums::FillMode/enum | yes | fillMode | '
                  'setFillMode | rw | -\n'
                  '3 | code | QString | dual | defaultCode | - | yes | code | setCode | rw | -\n'
                  '4 | caption | QString | dual | - | - | yes | caption | setCaption | rw | -\n'
                  '5 | shown | bool | dual | - | - | yes | isShown | setShown | rw | -\n'
                  '6 | ratio | double | dual | - | - | yes | ratio | setRatio | rw | -\n'
                  '7 | count | int | dual | - | - | yes | count | setCount | rw | -\n'
                  '8 | scale | double | dual | -1.5 | - | yes | scale | setScale | rw | -\n')

    def test_defaults_of_the_kinds_with_a_view(self):
        with tempfile.TemporaryDirectory() as folder:
            def path(*parts):
                return os.path.join(folder, *parts)
            with open(path('kinds.list'), 'w') as f:
                f.write(self.DEFAULTS_LIST)
            os.makedirs(path('kinds', 'alpha'))
            with open(path('kinds', 'alpha', 'calphadelegate.props'), 'w') as f:
                f.write(PanelBindings.DELEGATE % 'Alpha' + self.ALPHA_ROWS)
            with open(path('processor.h.in'), 'w') as f:
                f.write('class X {\n};\n')
            out = path('out')
            self.assertEqual(propgen.main([
                'kinds', '--list', path('kinds.list'), '--cmake', path(out, 'kinds.cmake'),
                '--table', path(out, 'table.cpp'), '--processor-template', path('processor.h.in'),
                '--processor-header', path(out, 'p.h'), '--processor-source', path(out, 'p.cpp'),
                '--qml', path(out, 'kinds.js'), '--tables', path('kinds'), '--defaults', path(out, 'defaults'),
                '--defaults-cmake', path(out, 'defaults.cmake')]), 0)
            # Beta has no view, so no defaults object, and no table is read for it.
            self.assertEqual(sorted(os.listdir(path(out, 'defaults'))), ['AlphaDefaults.qml'])
            with open(path(out, 'defaults', 'AlphaDefaults.qml')) as f:
                qml = f.read()
            with open(path(out, 'defaults.cmake')) as f:
                scenes = f.read()
        self.assertEqual(qml.split('\n', 2)[1],
                         '// The defaults of CAlphaDelegate (calphadelegate.props), which the view shows while it '
                         'has no delegate.')
        self.assertEqual(qml.split('\n', 2)[2],
                         'import QtQuick 2.12\nimport Enums 1.0\n\nQtObject {\n'
                         '    readonly property string title: "Hi"\n'
                         '    readonly property int orientation: Qt.Horizontal\n'
                         '    readonly property int fillMode: Enums.Stretch\n'
                         '    readonly property string caption: ""\n'
                         '    readonly property bool shown: false\n'
                         '    readonly property real ratio: 0\n'
                         '    readonly property int count: 0\n'
                         '    readonly property real scale: -1.5\n'
                         '}\n')
        self.assertTrue(scenes.endswith('set(KESTROVA_KIND_DEFAULTS_SCENES\n'
                                        '    delegates/defaults/AlphaDefaults.qml\n)\n'))

    def test_bindings_read_the_list(self):
        with tempfile.NamedTemporaryFile('w', suffix='.list', delete=False) as f:
            f.write('Alpha alpha - oops\n')
        try:
            with self.assertRaises(propgen.TableError) as cm:
                propgen.read_kind_order(f.name)
            self.assertIn('unknown option "oops"', str(cm.exception))
        finally:
            os.unlink(f.name)

if __name__ == '__main__':
    unittest.main(verbosity=1)
