#!/usr/bin/env python3
"""Property-table generator.

Reads a class's property table (<class>.props) and its header template (<class>.h.in) and writes
the whole header (markers replaced by declarations) and a source file with the definitions:
getters, setters, signals, store helpers, the indexed property interface, enum registration,
the return to design values, defaults and a descriptor table. See README.md beside this file.
"""

import argparse
import os
import re
import sys


class TableError(Exception):
    pass


# Meta-type ids reported by propertyType() for the basic types; enums and flags report int.
INDEX_TYPES = {'bool': 1, 'int': 2, 'uint': 3, 'double': 6, 'QString': 10}
BASIC_TYPES = set(INDEX_TYPES)
BASE_DEFAULT_INCLUDES = {'CGeneratedClass': 'cgeneratedclass.h'}


def cap(name):
    return name[:1].upper() + name[1:]


def split_row(line):
    """Splits a row at unescaped '|' and unescapes '\\|'."""
    parts, cur, i = [], '', 0
    while i < len(line):
        c = line[i]
        if c == '\\' and i + 1 < len(line) and line[i + 1] == '|':
            cur += '|'
            i += 2
            continue
        if c == '|':
            parts.append(cur.strip())
            cur = ''
        else:
            cur += c
        i += 1
    parts.append(cur.strip())
    return parts


class Row:
    COLUMNS = ['idx', 'name', 'type', 'hold', 'default', 'enum', 'write', 'getter', 'setter', 'qt', 'flags']

    def __init__(self, cols, where):
        if len(cols) != len(self.COLUMNS):
            raise TableError('%s: expected %d columns, found %d' % (where, len(self.COLUMNS), len(cols)))
        d = dict(zip(self.COLUMNS, cols))
        try:
            self.idx = int(d['idx'])
        except ValueError:
            raise TableError('%s: index "%s" is not a number' % (where, d['idx']))
        self.name = d['name']
        self.type = d['type']
        self.hold = d['hold']
        if self.hold not in ('dual', 'single', 'plain'):
            raise TableError('%s: hold must be dual, single or plain' % where)
        self.default = None if d['default'] == '-' else d['default']
        self.enum_scope = self.enum_name = None
        self.enum_kind = None
        if d['enum'] != '-':
            m = re.match(r'^(.+)::(\w+)/(enum|flags|reg)$', d['enum'])
            if not m:
                raise TableError('%s: enum column must read Scope::Enum/enum|flags|reg' % where)
            self.enum_scope, self.enum_name, self.enum_kind = m.groups()
        self.write = d['write']
        if not (self.write in ('yes', 'no') or self.write.startswith('unless:')):
            raise TableError('%s: write must be yes, no or unless:<expr>' % where)
        self.getter = d['getter']
        setter = d['setter'].split(':')
        self.setter = setter[0]
        self.setter_mode = setter[1] if len(setter) > 1 else 'gen'
        if self.setter_mode not in ('gen', 'hand', 'pure', 'impl'):
            raise TableError('%s: setter mode must be gen, hand, pure or impl' % where)
        if not self.name or not self.getter or not self.setter or '-' in (self.name, self.getter, self.setter):
            raise TableError('%s: name, getter and setter must be given' % where)
        if d['qt'] not in ('rw', 'ro'):
            raise TableError('%s: qt must be rw or ro' % where)
        self.writable = d['qt'] == 'rw'
        self.flags = {}
        if d['flags'] != '-':
            for f in d['flags'].split(','):
                f = f.strip()
                k, _, v = f.partition('=')
                self.flags[k] = v if v else True
        self.where = where
        self.changed = None
        if 'changed' in self.flags:
            m = re.match(r'^(\w+)\((value)?\)$', str(self.flags['changed']))
            if not m:
                raise TableError('%s: changed= must read handler() or handler(value)' % where)
            self.changed = m.group(0)

    # Type helpers -------------------------------------------------------------------------------
    @property
    def is_flags_type(self):
        if self.type in BASIC_TYPES:
            return False
        return self.type.startswith('Qt::Alignment') or self.enum_kind == 'flags'

    @property
    def index_type(self):
        if self.type in INDEX_TYPES:
            return INDEX_TYPES[self.type]
        return 2  # enumerations and flags travel as int

    @property
    def by_ref(self):
        return self.type in ('QString', 'double')

    def param(self, typ=None):
        t = typ or self.type
        return 'const %s &' % t if t in ('QString', 'double') else '%s ' % t

    def from_text(self, expr):
        t = self.type
        if t == 'bool':
            return 'CPropertyValue::toBool(%s)' % expr
        if t == 'int':
            return 'CPropertyValue::toInt(%s)' % expr
        if t == 'uint':
            return 'CPropertyValue::toUInt(%s)' % expr
        if t == 'double':
            return 'CPropertyValue::toDouble(%s)' % expr
        if t == 'QString':
            return expr
        if self.is_flags_type:
            return '%s(QFlag(CPropertyValue::toInt(%s)))' % (t, expr)
        return '%s(CPropertyValue::toInt(%s))' % (t, expr)

    @property
    def field(self):
        # A row that shadows a base row of the same name keeps its value in a distinctly named field,
        # so a debugger never shows two members of one name.
        return 'm_' + self.name + ('Own' if 'shadows' in self.flags else '')

    @property
    def script_field(self):
        return self.field + 'Script'

    @property
    def signal(self):
        return self.name + 'Changed'

    @property
    def arg(self):
        return 'new' + cap(self.name)


class Table:
    HEADER_KEYS = {'class', 'base', 'first', 'mode', 'notify', 'enums', 'reset', 'include', 'lookup',
                   'files', 'implements', 'defaults', 'delegate'}

    def __init__(self, path):
        self.path = path
        self.headers = {'include': []}
        self.rows = []
        with open(path, encoding='utf-8') as f:
            for n, raw in enumerate(f, 1):
                line = raw.rstrip('\n')
                where = '%s:%d' % (os.path.basename(path), n)
                if not line.strip() or line.lstrip().startswith('#'):
                    continue
                if '|' in line:
                    self.rows.append(Row(split_row(line), where))
                    continue
                key, _, value = line.strip().partition(' ')
                if key not in self.HEADER_KEYS:
                    raise TableError('%s: unknown header key "%s"' % (where, key))
                if key == 'include':
                    self.headers['include'].append(value.strip())
                else:
                    self.headers[key] = value.strip()
        for key in ('class', 'base', 'first', 'mode'):
            if key not in self.headers:
                raise TableError('%s: header "%s" is missing' % (path, key))
        self.cls = self.headers['class']
        self.base = self.headers['base']
        self.first = int(self.headers['first'])
        self.mode = self.headers['mode']
        if self.mode not in ('typed', 'text-inherited'):
            raise TableError('%s: mode must be typed or text-inherited' % path)
        self.notify = self.headers.get('notify', '-')
        self.enums_fn = self.headers.get('enums', 'registerPropertyEnums')
        self.reset = self.headers.get('reset', 'none')
        self.lookup = self.headers.get('lookup', '-')
        self.files = self.headers.get('files', 'none')
        self.defaults_fn = self.headers.get('defaults', 'initPropertyDefaults')
        self.delegate = self.headers.get('delegate', 'no')
        if self.delegate not in ('yes', 'no'):
            raise TableError('%s: delegate must be yes or no' % path)
        self.delegate = self.delegate == 'yes'
        # Text-inherited tables get the direct-defaults helper only when they name it.
        self.direct_defaults = self.mode == 'typed' or 'defaults' in self.headers
        self.implemented = []
        if 'implements' in self.headers:
            parts = self.headers['implements'].split()
            base_table = Table(os.path.join(os.path.dirname(path), parts[0]))
            lo, hi = (int(x) for x in parts[1].split('-'))
            self.implemented = [r for r in base_table.rows if lo <= r.idx <= hi]
            for r in self.implemented:
                if r.setter_mode != 'pure':
                    raise TableError('%s: implements row %d, whose setter is not pure there' % (path, r.idx))
                # Declared here as overrides of the base class's pure setters.
                r.setter_mode = 'impl'
        self.validate()

    def validate(self):
        seen = set()
        for i, row in enumerate(self.rows):
            if row.idx != self.first + i:
                raise TableError('%s: index %d where %d was expected (indexes are contiguous from %d)'
                                 % (row.where, row.idx, self.first + i, self.first))
            if row.name in seen:
                raise TableError('%s: property name "%s" appears twice' % (row.where, row.name))
            seen.add(row.name)
            if row.enum_kind in ('enum', 'flags') and row.type in BASIC_TYPES - {'int'}:
                raise TableError('%s: enumeration row must have an enumeration or int type' % row.where)
            if row.type.startswith('Qt::Alignment') and row.enum_kind == 'enum' and row.type != 'Qt::Alignment':
                raise TableError('%s: alignment type must be Qt::Alignment' % row.where)
            if self.mode == 'text-inherited' and row.setter_mode != 'gen':
                raise TableError('%s: text-inherited tables generate every setter' % row.where)
            if 'shadows' in row.flags:
                shadowed = str(row.flags['shadows'])
                if not shadowed.isdigit() or int(shadowed) >= self.first:
                    raise TableError('%s: shadows= must name a base row (an index below %d)'
                                     % (row.where, self.first))
            if self.delegate and row.setter_mode in ('pure', 'impl'):
                raise TableError('%s: a delegate table declares every setter itself' % row.where)
        if self.delegate and self.mode != 'typed':
            raise TableError('%s: a delegate table must be typed' % self.path)

    @property
    def count(self):
        return self.first + len(self.rows)

    def in_range(self, lo, hi):
        return [r for r in self.rows if lo <= r.idx <= hi]


# ------------------------------------------------------------------------------------------------
# Header blocks


def typed_kind(row):
    """Kind of a text-inherited row: text, real, int, bool, enum, align."""
    t = row.type
    if t == 'QString':
        return 'text'
    if t == 'double':
        return 'real'
    if t == 'int':
        return 'int'
    if t == 'bool':
        return 'bool'
    if t == 'Qt::Alignment':
        return 'align'
    return 'enum'


def block_properties(t, rows):
    out = []
    for r in rows:
        write = ' WRITE %s' % r.setter if r.writable else ''
        out.append('    Q_PROPERTY(%s %s READ %s%s NOTIFY %s)' % (r.type, r.name, r.getter, write, r.signal))
    return out


def block_signals(t, rows):
    return ['    void %s(%s%s);' % (r.signal, r.param(), r.arg) for r in rows]


def block_setters(t, rows):
    out = []
    for r in rows:
        if t.mode == 'text-inherited':
            out.append('    void set%sStr(const QString &%sStr);' % (cap(r.name), r.arg))
            out.append('    void %s(%s%s);' % (r.setter, r.param(), r.arg))
        elif r.setter_mode == 'pure':
            out.append('    virtual void %s(%s%s) = 0;' % (r.setter, r.param(), r.arg))
        elif r.setter_mode == 'impl':
            out.append('    void %s(%s%s) override;' % (r.setter, r.param(), r.arg))
        else:
            out.append('    void %s(%s%s);' % (r.setter, r.param(), r.arg))
    return out


def block_getters(t):
    out = []
    for r in t.rows:
        out.append('    %s %s() const;' % (r.type, r.getter))
        if t.mode == 'text-inherited':
            out.append('    QString %sValue() const;' % r.name)
            out.append('    QString %sStr() const;' % r.name)
        if 'design' in r.flags:
            out.append('    %s %s() const { return %s; }' % (r.type, r.flags['design'], r.field))
    return out


def block_interface(t):
    out = [
        '    int propertiesCount() const override;',
        '    QString propertyName(int index) override;',
        '    static QString staticPropertyName(int index);',
        '    int propertyType(int index) const override;',
        '    GeneratedEnumType propertyEnumType(int index) override;',
        '    QString getProperty(int index) override;',
        '    bool setProperty(int index, const QString &value) override;',
        '    bool xmlFilterProperty(int index) const override;',
        '    // Rows of this class only (not of its base classes), in index order.',
        '    static const QVector<CPropertyDescriptor> &propertyDescriptors();',
    ]
    if t.files == 'generated':
        out.append('    QStringList files() override;')
    if t.delegate:
        out.append('    // Same kind only: design and single values straight into the fields, without signals.')
        out.append('    void copy(const CAbstractDelegate *other) override;')
        out.append('    // Same kind only: every row\'s change signal of other to this delegate\'s setter.')
        out.append('    void bind(const CAbstractDelegate *other) override;')
    if t.mode == 'text-inherited':
        out.append('    // True when at least one design value is not "Inherited".')
        out.append('    bool isCustom() const;')
    return out


def block_helpers(t):
    out = []
    for r in t.rows:
        if t.mode == 'typed':
            out.append('    bool store%s(%s%s);' % (cap(r.name), r.param(), r.arg))
        if r.changed and t.mode == 'typed':
            out.append('    // %s, then %s.' % (r.changed, r.signal))
            out.append('    void notify%sChanged(%svalue);' % (cap(r.name), r.param()))
    out.append('    void %s();' % t.enums_fn)
    out.append('    // Own dual rows: script value := design value where they differ, with the change signal.')
    out.append('    void revertOwnPropertiesToDesign();')
    if t.delegate:
        out.append('    // The return to design values: revertOwnPropertiesToDesign() unless in script mode.')
        out.append('    void whenPropertySelectorTypeChanged() override;')
    if t.mode == 'typed':
        out.append('    // Defaults straight into the fields, without signals.')
        out.append('    void %s();' % t.defaults_fn)
        out.append('    // Defaults through the setters, in index order.')
        out.append('    void applyDefaultsThroughSetters();')
    else:
        if t.direct_defaults:
            out.append('    // Defaults straight into both values, whatever the selector says, without signals.')
            out.append('    void %s();' % t.defaults_fn)
        out.append('    void resetValuesToInherited();')
        out.append('    void copyValuesFrom(const %s *source, bool keepInherited);' % t.cls)
        out.append('    // Forwarding of the parent\'s change signals as this object\'s own. A signal is forwarded once')
        out.append('    // it has a receiver: those that have one when the parent is set, the others when their first')
        out.append('    // receiver connects (connectNotify), so objects nobody listens to hold no connections.')
        out.append('    // connectParentSignals disconnects an earlier parent first.')
        out.append('    void connectParentSignals(const %s *parent);' % t.cls)
        out.append('    void disconnectParentSignals();')
        out.append('    const %s *signalParent() const { return m_signalParent.data(); }' % t.cls)
        out.append('    // Connects the parent\'s change signal of a row to this object\'s, once.')
        out.append('    void forwardParentSignal(int row);')
        out.append('    void connectNotify(const QMetaMethod &signal) override;')
        out.append('    void emitInheritedChanges();')
        out.append('    void emitSystemColorChanges();')
    return out


def block_fields(t):
    out = []
    # Text-inherited tables: the parent's signal reaches a handled row's notify function by index, so
    # it is a slot; a private one, which scripts do not see.
    for r in t.rows:
        if r.changed and t.mode == 'text-inherited':
            out.append('    // %s, then %s.' % (r.changed, r.signal))
            out.append('    Q_SLOT void notify%sChanged(%svalue);' % (cap(r.name), r.param()))
    if t.mode == 'text-inherited':
        out.append('    QPointer<const %s> m_signalParent;' % t.cls)
        out.append('    // Per row: the parent\'s change signal is connected to this object\'s.')
        out.append('    bool m_forwardedSignals[%d] = {};' % len(t.rows))
        out.append('    // Some change signal of a row has had a receiver (connectNotify); until then the inherited')
        out.append('    // announcement has no signal to emit.')
        out.append('    bool m_changeSignalsListened = false;')
    for r in t.rows:
        typ = 'QString' if t.mode == 'text-inherited' else r.type
        init = '' if typ == 'QString' else '{}'
        out.append('    %s %s%s;' % (typ, r.field, init))
        if r.hold == 'dual' or t.mode == 'text-inherited':
            out.append('    %s %s%s;' % (typ, r.script_field, init))
    return out


MARKER = re.compile(r'^(\s*)@(PROPERTIES|SIGNALS|SETTERS|GETTERS|INTERFACE|HELPERS|FIELDS)(?:\s+(\w+|\d+-\d+))?@\s*$')


def render_header(t, template_text, template_name):
    out_lines = ['// Generated from %s and %s.props; edit those, not this file.'
                 % (template_name, t.cls.lower())]
    for line in template_text.splitlines():
        m = MARKER.match(line)
        if not m:
            out_lines.append(line)
            continue
        what, rng = m.group(2), m.group(3)
        if rng == 'impl':
            rows = t.implemented
        elif rng:
            lo, hi = (int(x) for x in rng.split('-'))
            rows = t.in_range(lo, hi)
        else:
            rows = t.rows
        if what == 'PROPERTIES':
            out_lines += block_properties(t, rows)
        elif what == 'SIGNALS':
            out_lines += block_signals(t, rows)
        elif what == 'SETTERS':
            out_lines += block_setters(t, rows)
        elif what == 'GETTERS':
            out_lines += block_getters(t)
        elif what == 'INTERFACE':
            out_lines += block_interface(t)
        elif what == 'HELPERS':
            out_lines += block_helpers(t)
        elif what == 'FIELDS':
            out_lines += block_fields(t)
    return '\n'.join(out_lines) + '\n'


# ------------------------------------------------------------------------------------------------
# Source


def cpp_string(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def notify_call(t):
    return '    %s();\n' % t.notify if t.notify != '-' else ''


def emit_value(t, r):
    """Expression carried by a change signal: the getter's new value."""
    return '%s()' % r.getter


def emit_change(r, value):
    """Statement announcing a row's new value: its signal, after the row's own handler if it has one."""
    if r.changed:
        return 'notify%sChanged(%s);' % (cap(r.name), value)
    return 'emit %s(%s);' % (r.signal, value)


def gen_notify(r, C):
    # The handler runs first, where a receiver connected at construction would run, and not while
    # the object's signals are blocked.
    return ('void %s::notify%sChanged(%svalue)\n{\n    if (!signalsBlocked())\n        %s;\n'
            '    emit %s(value);\n}\n\n' % (C, cap(r.name), r.param(), r.changed, r.signal))


def gen_typed_row(t, r, C):
    s = []
    ret = r.type
    s.append('auto %s::%s() const -> %s\n{\n' % (C, r.getter, ret))
    if r.hold == 'dual':
        s.append('    return CPropertyValue::select(%s, %s);\n}\n\n' % (r.field, r.script_field))
    else:
        s.append('    return %s;\n}\n\n' % r.field)
    s.append('bool %s::store%s(%s%s)\n{\n' % (C, cap(r.name), r.param(), r.arg))
    if 'pre' in r.flags:
        s.append('    if (!%s(%s))\n        return false;\n' % (r.flags['pre'], r.arg))
    if r.hold == 'dual':
        s.append('    return CPropertyValue::applyDual(%s, %s, %s);\n}\n\n' % (r.field, r.script_field, r.arg))
    else:
        s.append('    return CPropertyValue::applySingle(%s, %s);\n}\n\n' % (r.field, r.arg))
    if r.setter_mode == 'gen':
        s.append(setter_body(t, r, C, 'store%s' % cap(r.name)))
    if r.changed:
        s.append(gen_notify(r, C))
    return ''.join(s)


def setter_body(t, r, C, store):
    notify = notify_call(t) if r.hold != 'plain' else ''
    return ('void %s::%s(%s%s)\n{\n    if (!%s(%s))\n        return;\n    %s\n%s}\n\n'
            % (C, r.setter, r.param(), r.arg, store, r.arg, emit_change(r, emit_value(t, r)), notify))


def text_to_typed(r, expr):
    k = typed_kind(r)
    if k == 'text':
        return expr
    if k == 'real':
        return 'CPropertyValue::toDouble(%s)' % expr
    if k == 'int':
        return 'CPropertyValue::toInt(%s)' % expr
    if k == 'bool':
        return 'CPropertyValue::toBool(%s)' % expr
    if k == 'align':
        return '%s(QFlag(CPropertyValue::toInt(%s)))' % (r.type, expr)
    return '%s(CPropertyValue::toInt(%s))' % (r.type, expr)


def typed_to_text(r, expr):
    return expr if typed_kind(r) == 'text' else 'CPropertyValue::toText(%s)' % expr


def gen_text_row(t, r, C):
    s = []
    N = cap(r.name)
    s.append('QString %s::%sValue() const\n{\n    return CPropertyValue::select(%s, %s);\n}\n\n'
             % (C, r.name, r.field, r.script_field))
    s.append('QString %s::%sStr() const\n{\n    const QString raw = %sValue();\n' % (C, r.name, r.name))
    s.append('    if (raw == inheritedValue) {\n        if (const %s *p = %s())\n'
             '            return p->%sStr();\n    }\n    return raw;\n}\n\n' % (C, t.lookup, r.name))
    s.append('auto %s::%s() const -> %s\n{\n    return %s;\n}\n\n'
             % (C, r.getter, r.type, text_to_typed(r, '%sStr()' % r.name)))
    s.append('void %s::set%sStr(const QString &%sStr)\n{\n' % (C, N, r.arg))
    s.append('    if (!CPropertyValue::applyDual(%s, %s, %sStr))\n        return;\n' % (r.field, r.script_field, r.arg))
    s.append('    %s\n%s}\n\n' % (emit_change(r, '%s()' % r.getter), notify_call(t)))
    s.append('void %s::%s(%s%s)\n{\n    set%sStr(%s);\n}\n\n' % (C, r.setter, r.param(), r.arg, N, typed_to_text(r, r.arg)))
    if r.changed:
        s.append(gen_notify(r, C))
    return ''.join(s)


def switch(t, body_fn, default, const=False):
    lines = ['    switch (index) {']
    for r in t.rows:
        lines.append('    case %d:' % r.idx)
        lines.append(body_fn(r))
    lines.append('    default:')
    lines.append('        return %s;' % default)
    lines.append('    }')
    return '\n'.join(lines) + '\n'


def lower_guard(t, call):
    if t.first == 0:
        return ''
    return '    if (index < %d)\n        return %s;\n' % (t.first, call)


def filter_expr(t, r):
    if r.write == 'yes':
        return '        return false;'
    if r.write == 'no':
        return '        return true;'
    expr = r.write[len('unless:'):]
    if t.mode == 'text-inherited':
        return '        {\n            const QString v = %sValue();\n            return %s;\n        }' % (r.name, expr)
    uses_d = re.search(r'\bd\b', expr) is not None
    uses_v = re.search(r'\bv\b', expr) is not None
    decl = ''
    if uses_d:
        decl += '            const auto &d = %s;\n' % r.field
    if uses_v:
        decl += '            const auto v = %s();\n' % r.getter
    return '        {\n%s            return %s;\n        }' % (decl, expr)


def meta_object(scope):
    # The Qt namespace's meta-object is reached through QObject in Qt 5.
    return 'QObject::staticQtMetaObject' if scope == 'Qt' else '%s::staticMetaObject' % scope


def gen_interface(t):
    C, B = t.cls, t.base
    s = []
    s.append('int %s::propertiesCount() const\n{\n    return %d;\n}\n\n' % (C, t.count))
    s.append('QString %s::staticPropertyName(int index)\n{\n' % C)
    # Literal strings: a name costs no allocation (the document reader asks for every name of every object).
    s.append('    static const QString names[] = {%s};\n'
             % ', '.join('QStringLiteral(%s)' % cpp_string(r.name) for r in t.rows))
    s.append('    if (index < %d || index >= %d)\n        return QString();\n' % (t.first, t.count))
    s.append('    return names[index - %d];\n}\n\n' % t.first)
    s.append('QString %s::propertyName(int index)\n{\n' % C)
    s.append(lower_guard(t, '%s::propertyName(index)' % B))
    s.append('    return staticPropertyName(index);\n}\n\n')
    s.append('int %s::propertyType(int index) const\n{\n' % C)
    s.append(lower_guard(t, '%s::propertyType(index)' % B))
    s.append(switch(t, lambda r: '        return %d;' % r.index_type, '-1'))
    s.append('}\n\n')
    s.append('CAbstractGeneratedClass::GeneratedEnumType %s::propertyEnumType(int index)\n{\n' % C)
    s.append(lower_guard(t, '%s::propertyEnumType(index)' % B))
    s.append(switch(t, lambda r: '        return %s;' % {'enum': 'EnumType', 'flags': 'FlagsType'}.get(
        r.enum_kind, 'NoEnumType'), 'NoEnumType'))
    s.append('}\n\n')
    s.append('QString %s::getProperty(int index)\n{\n' % C)
    s.append(lower_guard(t, '%s::getProperty(index)' % B))
    if t.mode == 'text-inherited':
        s.append(switch(t, lambda r: '        return %sValue();' % r.name, 'QString()'))
    else:
        s.append(switch(t, lambda r: '        return CPropertyValue::toText(%s());' % r.getter, 'QString()'))
    s.append('}\n\n')
    s.append('bool %s::setProperty(int index, const QString &value)\n{\n' % C)
    s.append(lower_guard(t, '%s::setProperty(index, value)' % B))
    if t.mode == 'text-inherited':
        s.append(switch(t, lambda r: '        set%sStr(value);\n        return true;' % cap(r.name), 'false'))
    else:
        s.append(switch(t, lambda r: '        %s(%s);\n        return true;' % (r.setter, r.from_text('value')),
                        'false'))
    s.append('}\n\n')
    s.append('bool %s::xmlFilterProperty(int index) const\n{\n' % C)
    s.append(lower_guard(t, '%s::xmlFilterProperty(index)' % B))
    s.append(switch(t, lambda r: filter_expr(t, r), 'false'))
    s.append('}\n\n')
    # Enum registration
    s.append('void %s::%s()\n{\n' % (C, t.enums_fn))
    enum_rows = [r for r in t.rows if r.enum_kind]
    if enum_rows:
        # Built once; every object of the class shares it.
        s.append('    static const EnumInformationTable rows = {\n')
        for r in enum_rows:
            s.append('        {%d, sharedEnumInformation(&%s, QByteArrayLiteral(%s))},\n'
                     % (r.idx, meta_object(r.enum_scope), cpp_string(r.enum_name)))
        s.append('    };\n    addEnumInformation(rows);\n')
    s.append('}\n\n')
    # Files
    if t.files == 'generated':
        s.append('QStringList %s::files()\n{\n    QStringList result;\n' % C)
        for r in t.rows:
            if 'file' in r.flags or 'media' in r.flags:
                if t.mode == 'text-inherited':
                    s.append('    if (const QString f = %sValue(); !f.isEmpty() && f != inheritedValue)\n'
                             '        result.append(f);\n' % r.name)
                else:
                    s.append('    if (const QString f = %s(); !f.isEmpty())\n        result.append(f);\n' % r.getter)
        s.append('    return result;\n}\n\n')
    # Descriptors
    s.append('const QVector<CPropertyDescriptor> &%s::propertyDescriptors()\n{\n' % C)
    s.append('    static const QVector<CPropertyDescriptor> rows = {\n')
    for r in t.rows:
        holding = {'dual': 'Dual', 'single': 'Single', 'plain': 'Plain'}[r.hold]
        filt = {'yes': 'AlwaysWritten', 'no': 'NeverWritten'}.get(r.write, 'WrittenUnless')
        etype = {'enum': 'EnumType', 'flags': 'FlagsType'}.get(r.enum_kind, 'NoEnumType')
        cat = r.flags.get('cat', 'color' if 'colour' in r.flags else r.type)
        s.append('        {%d, %s, %d, %s, CPropertyDescriptor::%s, CPropertyDescriptor::%s,\n'
                 '         CAbstractGeneratedClass::%s, %s, %s, %s, %s, %s},\n'
                 % (r.idx, cpp_string(r.name), r.index_type, cpp_string(r.type), holding, filt, etype,
                    cpp_string(r.enum_scope or ''), cpp_string(r.enum_name or ''),
                    'true' if r.writable else 'false', cpp_string(r.default or ''), cpp_string(cat)))
    s.append('    };\n    return rows;\n}\n\n')
    return ''.join(s)


def gen_revert(t):
    C = t.cls
    s = ['void %s::revertOwnPropertiesToDesign()\n{\n' % C]
    for r in t.rows:
        if r.hold != 'dual' and t.mode != 'text-inherited':
            continue
        s.append('    if (CPropertyValue::revert(%s, %s))\n        %s\n'
                 % (r.field, r.script_field, emit_change(r, '%s()' % r.getter)))
    s.append('}\n\n')
    return ''.join(s)


def gen_delegate(t):
    """copy, bind and the return to design values of a delegate table."""
    C = t.cls
    check = ('    const auto *source = other && other->delegateKind() == delegateKind()\n'
             '        ? qobject_cast<const %s *>(other) : nullptr;\n'
             '    if (!source)\n        return;\n' % C)
    s = ['void %s::copy(const CAbstractDelegate *other)\n{\n' % C, check]
    for r in t.rows:
        s.append('    %s = source->%s;\n' % (r.field, r.field))
    s.append('}\n\n')
    s.append('void %s::bind(const CAbstractDelegate *other)\n{\n' % C)
    s.append(check)
    for r in t.rows:
        s.append('    connect(source, &%s::%s, this, &%s::%s);\n' % (C, r.signal, C, r.setter))
    s.append('}\n\n')
    s.append('void %s::whenPropertySelectorTypeChanged()\n{\n' % C)
    s.append('    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)\n'
             '        return;\n    revertOwnPropertiesToDesign();\n}\n\n')
    return ''.join(s)


def default_expr(r, typ=None):
    """The row's default as an expression of its type (string literals become QStringLiteral)."""
    typ = typ or r.type
    d = r.default
    if d.startswith('"'):
        d = 'QStringLiteral(%s)' % d
    if typ == 'QString':
        return d if d.startswith('QString') else 'QString(%s)' % d
    if r.is_flags_type:
        return '%s(QFlag(int(%s)))' % (typ, d)
    return '%s(%s)' % (typ, d)


def gen_typed_defaults(t):
    C = t.cls
    s = ['void %s::%s()\n{\n' % (C, t.defaults_fn)]
    for r in t.rows:
        # reset-only rows get their default through the setters only.
        if r.default is None or 'reset-only' in r.flags:
            continue
        s.append('    %s = %s;\n' % (r.field, default_expr(r)))
        if r.hold == 'dual':
            s.append('    %s = %s;\n' % (r.script_field, r.field))
    s.append('}\n\n')
    s.append('void %s::applyDefaultsThroughSetters()\n{\n' % C)
    for r in t.rows:
        if r.default is not None:
            s.append('    %s(%s);\n' % (r.setter, default_expr(r)))
    s.append('}\n\n')
    return ''.join(s)


# The text a text-inherited row holds while it follows its parent (the classes' inheritedValue).
INHERITED_MARKER = 'Inherited'


def gen_text_loops(t):
    C = t.cls
    s = []
    if t.direct_defaults:
        s.append('void %s::%s()\n{\n' % (C, t.defaults_fn))
        # One shared text for the inherited marker: every object starts with it in most rows. As a
        # literal its copies need no reference counting (two per row and object).
        s.append('    static const QString inherited = QStringLiteral("%s");\n'
                 '    Q_ASSERT(inherited == inheritedValue);\n' % INHERITED_MARKER)
        for r in t.rows:
            value = default_expr(r, 'QString') if r.default else 'inherited'
            if value == 'QString(inheritedValue)':
                value = 'inherited'
            s.append('    %s = %s = %s;\n' % (r.field, r.script_field, value))
        s.append('}\n\n')
    s.append('void %s::resetValuesToInherited()\n{\n' % C)
    for r in t.rows:
        s.append('    set%sStr(%s);\n' % (cap(r.name), default_expr(r, 'QString') if r.default else 'inheritedValue'))
    s.append('}\n\n')
    s.append('void %s::copyValuesFrom(const %s *source, bool keepInherited)\n{\n' % (C, C))
    s.append('    if (keepInherited) {\n')
    for r in t.rows:
        s.append('        set%sStr(source->%sValue());\n' % (cap(r.name), r.name))
    s.append('        return;\n    }\n')
    for r in t.rows:
        s.append('    set%sStr(%s);\n' % (cap(r.name), typed_to_text(r, 'source->%s()' % r.getter)))
    s.append('}\n\n')
    # The change signals by meta-method, looked up once: connecting by index skips the search of a
    # signal among all of the class's signals that a connection by member pointer makes.
    s.append('namespace {\n// The change signals of the rows, in row order.\n')
    s.append('const QVector<QMetaMethod> &changeSignals()\n{\n')
    s.append('    static const QVector<QMetaMethod> methods = {\n%s};\n'
             % ''.join('        QMetaMethod::fromSignal(&%s::%s),\n' % (C, r.signal) for r in t.rows))
    s.append('    return methods;\n}\n}\n\n')
    # A row with a handler follows its parent whether or not anyone listens.
    lookups = ''.join('        result[%d] = %s::staticMetaObject.indexOfSlot("notify%sChanged(%s)");\n'
                      '        Q_ASSERT(result[%d] >= 0);\n' % (i, C, cap(r.name), r.type, i)
                      for i, r in enumerate(t.rows) if r.changed)
    s.append('namespace {\n// Per row, what the parent\'s change signal is connected to: the row\'s notify slot where it has a\n'
             '// handler, else the row\'s own change signal.\n'
             'const QVector<int> &forwardTargets()\n{\n'
             '    static const QVector<int> targets = [] {\n        QVector<int> result;\n'
             '        for (const QMetaMethod &signal : changeSignals())\n'
             '            result.append(signal.methodIndex());\n%s'
             '        return result;\n    }();\n    return targets;\n}\n}\n\n' % lookups)
    # Plain connections, each made once (a unique connection would scan every connection the parent
    # has, one per child, for each signal).
    s.append('void %s::connectParentSignals(const %s *parent)\n{\n' % (C, C))
    s.append('    disconnectParentSignals();\n'
             '    m_signalParent = parent;\n'
             '    // Rows with a handler follow the parent always, the others only for their receivers.\n'
             '    static const bool handled[] = {%s};\n'
             '    const QVector<QMetaMethod> &signals_ = changeSignals();\n'
             '    for (int row = 0; parent && row < signals_.size(); ++row) {\n'
             '        if (handled[row] || (m_changeSignalsListened && isSignalConnected(signals_.at(row))))\n'
             '            forwardParentSignal(row);\n'
             '    }\n}\n\n' % bool_rows([r.changed for r in t.rows]))
    s.append('void %s::disconnectParentSignals()\n{\n' % C)
    s.append('    const QVector<QMetaMethod> &signals_ = changeSignals();\n'
             '    for (int row = 0; row < signals_.size(); ++row) {\n'
             '        // The connections to a destroyed parent are gone with it.\n'
             '        if (m_forwardedSignals[row] && m_signalParent)\n'
             '            QMetaObject::disconnect(m_signalParent.data(), signals_.at(row).methodIndex(), this,\n'
             '                                    forwardTargets().at(row));\n'
             '        m_forwardedSignals[row] = false;\n    }\n'
             '    m_signalParent = nullptr;\n}\n\n')
    s.append('void %s::forwardParentSignal(int row)\n{\n' % C)
    s.append('    if (!m_signalParent || m_forwardedSignals[row])\n        return;\n'
             '    m_forwardedSignals[row] = true;\n'
             '    QMetaObject::connect(m_signalParent.data(), changeSignals().at(row).methodIndex(), this,\n'
             '                         forwardTargets().at(row));\n}\n\n')
    s.append('void %s::connectNotify(const QMetaMethod &signal)\n{\n' % C)
    s.append('    const int row = changeSignals().indexOf(signal);\n'
             '    if (row < 0)\n        return;\n'
             '    m_changeSignalsListened = true;\n'
             '    forwardParentSignal(row);\n}\n\n')
    s.append('void %s::emitInheritedChanges()\n{\n' % C)
    # Resolving an inherited value costs more than the emission; a signal nobody listens to (the
    # styles of objects a document load creates) is skipped.
    s.append('    const QVector<QMetaMethod> &signals_ = changeSignals();\n')
    for i, r in enumerate(t.rows):
        if r.changed and r.changed.endswith('()'):
            # A handler without the value runs alone when nobody hears the signal: the value is not
            # resolved for nothing.
            s.append('    if (%s == inheritedValue) {\n'
                     '        if (m_changeSignalsListened && isSignalConnected(signals_.at(%d)))\n'
                     '            %s\n'
                     '        else if (!signalsBlocked())\n'
                     '            %s;\n    }\n' % (r.field, i, emit_change(r, '%s()' % r.getter), r.changed))
        elif r.changed:
            s.append('    if (%s == inheritedValue)\n        %s\n' % (r.field, emit_change(r, '%s()' % r.getter)))
        else:
            s.append('    if (m_changeSignalsListened && %s == inheritedValue && isSignalConnected(signals_.at(%d)))\n'
                     '        emit %s(%s());\n' % (r.field, i, r.signal, r.getter))
    s.append('}\n\n')
    s.append('void %s::emitSystemColorChanges()\n{\n' % C)
    for r in t.rows:
        if 'colour' in r.flags:
            s.append('    if (!%sValue().startsWith(QLatin1Char(\'#\')))\n        %s\n'
                     % (r.name, emit_change(r, '%s()' % r.getter)))
    s.append('}\n\n')
    s.append('bool %s::isCustom() const\n{\n' % C)
    s.append('    const QString *const design[] = {%s};\n' % ', '.join('&' + r.field for r in t.rows))
    s.append('    for (const QString *v : design) {\n        if (*v != inheritedValue)\n'
             '            return true;\n    }\n    return false;\n}\n\n')
    return ''.join(s)


def bool_rows(values):
    """A C++ initializer list of bools, twelve to a line."""
    words = ['true' if v else 'false' for v in values]
    lines = [', '.join(words[i:i + 12]) for i in range(0, len(words), 12)]
    return ('\n        ' + ',\n        '.join(lines) + '\n    ') if len(lines) > 1 else ', '.join(words)


def enum_type_checks(t):
    """Compile-time checks that every enumeration held in a field has the underlying type int.

    Documents and scripts may give an enumeration field any number; only with a fixed underlying type of
    int is every such number a valid value (an enumeration of another class is held in an int row).
    """
    types = []
    for r in t.rows:
        if r.type not in BASIC_TYPES and not r.is_flags_type and r.type not in types:
            types.append(r.type)
    if not types:
        return []
    s = ['#include <type_traits>\n\n']
    for typ in types:
        # A name without scope is one of the class's own (or inherited) enumerations.
        typ = typ if '::' in typ else '%s::%s' % (t.cls, typ)
        s.append('static_assert(std::is_same<std::underlying_type<%s>::type, int>::value,\n'
                 '              "%s must be declared with the underlying type int (enum X : int), "\n'
                 '              "or the row must hold it as int");\n' % (typ, typ))
    s.append('\n')
    return s


def render_source(t, header_name):
    C = t.cls
    s = ['// Generated from %s.props; edit that, not this file.\n' % C.lower(),
         '#include "%s"\n\n' % header_name, '#include "cpropertyvalue.h"\n\n']
    if t.mode == 'text-inherited':
        s.append('#include <QMetaMethod>\n\n')
    s.extend(enum_type_checks(t))
    for r in t.rows:
        s.append(gen_text_row(t, r, C) if t.mode == 'text-inherited' else gen_typed_row(t, r, C))
    for r in t.implemented:
        s.append(setter_body(t, r, C, 'store%s' % cap(r.name)).replace(
            'void %s::' % C, 'void %s::' % C))
    s.append(gen_interface(t))
    s.append(gen_revert(t))
    if t.delegate:
        s.append(gen_delegate(t))
    if t.mode == 'typed':
        s.append(gen_typed_defaults(t))
    else:
        s.append(gen_text_loops(t))
    return ''.join(s)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--props', required=True)
    ap.add_argument('--template', required=True)
    ap.add_argument('--header', required=True)
    ap.add_argument('--source', required=True)
    a = ap.parse_args(argv)
    try:
        table = Table(a.props)
        with open(a.template, encoding='utf-8') as f:
            template = f.read()
        header = render_header(table, template, os.path.basename(a.template))
        source = render_source(table, os.path.basename(a.header))
    except (TableError, OSError) as e:
        print('propgen: %s' % e, file=sys.stderr)
        return 1
    write_if_changed(a.header, header)
    write_if_changed(a.source, source)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
