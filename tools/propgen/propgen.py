#!/usr/bin/env python3
"""Property-table generator.

Reads a class's property table (<class>.props) and its header template (<class>.h.in) and writes
the whole header (markers replaced by declarations) and a source file with the definitions:
getters, setters, signals, store helpers, the indexed property interface, enum registration,
the return to design values, defaults and a descriptor table. "propgen.py bindings" writes the editor's
widget-settings panel's tables from the widget kinds' tables, "propgen.py kinds" what follows the widget
kinds' list. See README.md beside this file.
"""

import argparse
import os
import re
import sys

import kindlist


class TableError(Exception):
    pass


# Meta-type ids reported by propertyType() for the basic types; enums and flags report int.
INDEX_TYPES = {'bool': 1, 'int': 2, 'uint': 3, 'double': 6, 'QString': 10}
BASIC_TYPES = set(INDEX_TYPES)
# Bases that start a chain of tables: the first generated class below them declares the return to design
# values; every later one overrides it and calls its base's. CAbstractGeneratedClass: a class that derives the
# interface directly, beside a QObject base of its own.
ROOT_BASES = {'CGeneratedClass', 'CInheritingGeneratedClass', 'CAbstractGeneratedClass'}
# House line width of generated code.
WIDTH = 110
# Text-inherited tables keep their forwarded-signal flags in bits (CInheritingGeneratedClass::maxRows).
MAX_INHERITED_ROWS = 128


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
                k, sep, v = f.partition('=')
                self.flags[k] = v if sep else True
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

    def param(self, typ=None):
        t = typ or self.type
        return 'const %s &' % t if t in ('QString', 'double') else '%s ' % t

    def from_text(self, expr):
        """The row's typed value from the text expression expr."""
        return expr if self.type == 'QString' else 'CPropertyValue::fromText<%s>(%s)' % (self.type, expr)

    def to_text(self, expr):
        return expr if self.type == 'QString' else 'CPropertyValue::toText(%s)' % expr

    @property
    def copied(self):
        return 'copy' in self.flags

    @property
    def root_value(self):
        return self.flags.get('root')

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
    HEADER_KEYS = {'class', 'base', 'first', 'mode', 'notify', 'enums', 'include', 'lookup',
                   'files', 'implements', 'defaults', 'delegate', 'suspend'}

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
        # A bool member held true while the class's own rows return to design values (handlers check it).
        self.suspend = self.headers.get('suspend')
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
            if row.copied and self.mode != 'typed':
                raise TableError('%s: copy is for typed tables (text-inherited ones copy every row)' % row.where)
            if row.root_value is True:
                raise TableError('%s: root= needs a value (root= alone is the empty text)' % row.where)
        if self.mode == 'text-inherited' and len(self.rows) > MAX_INHERITED_ROWS:
            raise TableError('%s: a text-inherited table holds at most %d rows' % (self.path, MAX_INHERITED_ROWS))
        if self.delegate and self.mode != 'typed':
            raise TableError('%s: a delegate table must be typed' % self.path)

    @property
    def count(self):
        return self.first + len(self.rows)

    def in_range(self, lo, hi):
        return [r for r in self.rows if lo <= r.idx <= hi]

    @property
    def is_root(self):
        return self.base in ROOT_BASES

    @property
    def copied_rows(self):
        return [r for r in self.rows if r.copied]


# ------------------------------------------------------------------------------------------------
# Header blocks


def wrap(items, indent, sep=', ', width=WIDTH, last='', first=None):
    """Joins items into lines of at most width columns, each starting with indent (the first line with
    first, when given); last ends the list."""
    lines, cur = [], ''
    for i, item in enumerate(items):
        piece = item + (sep.rstrip() if i + 1 < len(items) else last)
        start = first if first is not None and not lines else indent
        candidate = (cur + ' ' + piece) if cur else start + piece
        if cur and len(candidate) > width:
            lines.append(cur)
            candidate = indent + piece
        cur = candidate
    if cur:
        lines.append(cur)
    return lines


def matching_paren(text, start):
    """Index of the parenthesis closing the one at start, skipping strings; None when there is none."""
    depth, quote, i = 0, None, start
    while i < len(text):
        c = text[i]
        if quote:
            if c == '\\':
                i += 1
            elif c == quote:
                quote = None
        elif c in '"\'':
            quote = c
        elif c in '([{<' and (c != '<' or text[i - 1:i].isalnum()):
            depth += 1
        elif c in ')]}' or (c == '>' and depth > 0 and text[i - 1:i] != '-'):
            depth -= 1
            if depth == 0:
                return i if c == ')' else None
        i += 1
    return None


def split_args(text):
    """Splits an argument list at its top-level commas (outside brackets and strings)."""
    args, depth, quote, cur = [], 0, None, ''
    for i, c in enumerate(text):
        if quote:
            if c == quote and text[i - 1] != '\\':
                quote = None
        elif c in '"\'':
            quote = c
        elif c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif c == ',' and depth == 0:
            args.append(cur.strip())
            cur = ''
            continue
        cur += c
    args.append(cur.strip())
    return args


def fit(line):
    """A generated line over the house width, with its first call's arguments wrapped under each other."""
    if len(line) <= WIDTH:
        return [line]
    start = line.find('(')
    while start >= 0:
        close = matching_paren(line, start)
        args = split_args(line[start + 1:close]) if close else []
        if len(args) > 1:
            head, tail, lines = line[:start + 1], line[close:], []
            cur = head
            for i, arg in enumerate(args):
                piece = arg + (',' if i + 1 < len(args) else tail)
                if cur != head and not cur.endswith(' ') and len(cur) + 1 + len(piece) > WIDTH:
                    lines.append(cur)
                    cur = ' ' * len(head) + piece
                else:
                    cur += ('' if cur == head else ' ') + piece
            lines.append(cur)
            if all(len(x) <= WIDTH for x in lines):
                return lines
        start = line.find('(', start + 1)
    # One long argument: it moves to a line of its own.
    start = line.find('(')
    indent = ' ' * (len(line) - len(line.lstrip()) + 4)
    if 0 <= start < WIDTH and len(indent + line[start + 1:].lstrip()) <= WIDTH:
        return [line[:start + 1], indent + line[start + 1:].lstrip()]
    return [line]


def fit_text(text):
    return '\n'.join(x for line in text.split('\n') for x in fit(line))


def block_properties(t, rows):
    out = []
    for r in rows:
        write = ' WRITE %s' % r.setter if r.writable else ''
        parts = ['Q_PROPERTY(%s %s READ %s' % (r.type, r.name, r.getter)]
        if r.writable:
            parts.append('WRITE %s' % r.setter)
        parts.append('NOTIFY %s)' % r.signal)
        out += wrap(parts, ' ' * 15, sep=' ', first=' ' * 4)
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
        '    const CPropertyDescriptor *propertyDescriptor(int index) const override;',
        '    QString getProperty(int index) override;',
        '    bool setProperty(int index, const QString &value) override;',
        '    bool xmlFilterProperty(int index) const override;',
        '    // Rows of this class only (not of its base classes), in index order.',
        '    static const QVector<CPropertyDescriptor> &propertyDescriptors();',
        '    // The index of each row of this class, by name.',
        '    enum PropertyRow : int {',
    ]
    names = ['Row%s = %d' % (cap(r.name), r.idx) if i == 0 else 'Row' + cap(r.name) for i, r in enumerate(t.rows)]
    out += wrap(names, ' ' * 8) + ['    };']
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


def selector_handler_declaration(t):
    """The return to design values, run at every switch of the property selector."""
    if t.delegate:
        return ['    // The return to design values: revertOwnPropertiesToDesign() unless in script mode.',
                '    void whenPropertySelectorTypeChanged() override;']
    signature = 'whenPropertySelectorTypeChanged(CObjectPropertySelector::PropertyValueType type)'
    if t.is_root:
        return ['    // Unless scripts take over: revertOwnPropertiesToDesign(). Classes below add their rows\'.',
                '    virtual void %s;' % signature]
    return ['    // Unless scripts take over: revertOwnPropertiesToDesign(), then the base class\'s rows.',
            '    void %s override;' % signature]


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
    out += selector_handler_declaration(t)
    if t.copied_rows:
        out.append('    // The rows a copy carries, from other through the setters, in index order.')
        out.append('    void copyOwnRows(const %s *other);' % t.cls)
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
        out.append('    // Forwarding of the parent\'s change signals as this object\'s own (CInheritingGeneratedClass).')
        out.append('    void connectParentSignals(const %s *parent) { connectParentSignalsOf(parent); }' % t.cls)
        out.append('    const %s *signalParent() const { return static_cast<const %s *>(signalParentObject()); }'
                   % (t.cls, t.cls))
        out.append('    const SignalTable &signalTable() const override;')
        out.append('    // What the inherited rows that anyone hears resolve to (other entries empty), taken before')
        out.append('    // the parent is replaced; emitInheritedChanges(before) then announces only the rows whose')
        out.append('    // value really changed.')
        out.append('    using InheritedValues = std::array<QString, %d>;' % len(t.rows))
        out.append('    InheritedValues inheritedValues() const;')
        out.append('    void emitInheritedChanges(const InheritedValues &before);')
        out.append('    void emitSystemColorChanges();')
    return out


def block_fields(t):
    out = []
    # Text-inherited tables: the parent's change signal of a row reaches the row's parent slot by index;
    # private slots, which scripts do not see.
    if t.mode == 'text-inherited':
        for r in t.rows:
            if r.changed:
                out.append('    // %s, then %s.' % (r.changed, r.signal))
                out.append('    void notify%sChanged(%svalue);' % (cap(r.name), r.param()))
        out.append('    // The parent announced a row: announced again while this object inherits the row.')
        for r in t.rows:
            out.append('    Q_SLOT void parent%sChanged(%svalue);' % (cap(r.name), r.param()))
    for r in t.rows:
        typ = 'QString' if t.mode == 'text-inherited' else r.type
        init = '' if typ == 'QString' else '{}'
        out.append('    %s %s%s;' % (typ, r.field, init))
        if r.hold == 'dual' or t.mode == 'text-inherited':
            out.append('    %s %s%s;' % (typ, r.script_field, init))
    return out


MARKER = re.compile(r'^(\s*)@(PROPERTIES|SIGNALS|SETTERS|GETTERS|INTERFACE|HELPERS|FIELDS)(?:\s+(\w+|\d+-\d+))?@\s*$')


KINDS_MARKER = re.compile(r'^(\s*)@KINDS@\s*$')


def render_header(t, template_text, template_name, kinds=None):
    """The header of table t from its template; kinds (the widget kinds' list) fills a @KINDS@ line with
    the kinds' keys."""
    out_lines = ['// Generated from %s and %s.props; edit those, not this file.'
                 % (template_name, t.cls.lower())]
    for line in template_text.splitlines():
        k = KINDS_MARKER.match(line)
        if k:
            if kinds is None:
                raise TableError('%s: @KINDS@ needs the widget kinds\' list (--kinds)' % template_name)
            out_lines += kindlist.enum_keys(kinds, k.group(1))
            continue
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


def emit_change(r, value):
    """Statement announcing a row's new value: its signal, after the row's own handler if it has one."""
    if r.changed:
        return 'notify%sChanged(%s);' % (cap(r.name), value)
    return 'emit %s(%s);' % (r.signal, value)


def announce(r):
    """Statement announcing the row's current value."""
    return emit_change(r, '%s()' % r.getter)


def gen_notify(r, C):
    # The handler runs first, where a receiver connected at construction would run, and not while
    # the object's signals are blocked.
    return ('void %s::notify%sChanged(%svalue)\n{\n    if (!signalsBlocked())\n        %s;\n'
            '    emit %s(value);\n}\n\n' % (C, cap(r.name), r.param(), r.changed, r.signal))


def gen_typed_row(t, r, C):
    s = ['auto %s::%s() const -> %s\n{\n' % (C, r.getter, r.type)]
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
        s.append(setter_body(t, r))
    if r.changed:
        s.append(gen_notify(r, C))
    return ''.join(s)


def setter_body(t, r):
    notify = notify_call(t) if r.hold != 'plain' else ''
    return ('void %s::%s(%s%s)\n{\n    if (!store%s(%s))\n        return;\n    %s\n%s}\n\n'
            % (t.cls, r.setter, r.param(), r.arg, cap(r.name), r.arg, announce(r), notify))


def gen_text_row(t, r, C):
    N = cap(r.name)
    s = ['QString %s::%sValue() const\n{\n    return CPropertyValue::select(%s, %s);\n}\n\n'
         % (C, r.name, r.field, r.script_field)]
    s.append('QString %s::%sStr() const\n{\n    const QString raw = %sValue();\n' % (C, r.name, r.name))
    s.append('    if (raw == inheritedValue) {\n        if (const %s *p = %s())\n'
             '            return p->%sStr();\n    }\n    return raw;\n}\n\n' % (C, t.lookup, r.name))
    s.append('auto %s::%s() const -> %s\n{\n    return %s;\n}\n\n'
             % (C, r.getter, r.type, r.from_text('%sStr()' % r.name)))
    s.append('void %s::set%sStr(const QString &%sStr)\n{\n' % (C, N, r.arg))
    s.append('    if (!CPropertyValue::applyDual(%s, %s, %sStr))\n        return;\n'
             % (r.field, r.script_field, r.arg))
    s.append('    %s\n%s}\n\n' % (announce(r), notify_call(t)))
    s.append('void %s::%s(%s%s)\n{\n    set%sStr(%s);\n}\n\n' % (C, r.setter, r.param(), r.arg, N, r.to_text(r.arg)))
    if r.changed:
        s.append(gen_notify(r, C))
    # The parent's announced value is the one this row resolves to while it holds "Inherited".
    s.append('void %s::parent%sChanged(%svalue)\n{\n    if (%sValue() == inheritedValue)\n        %s\n}\n\n'
             % (C, N, r.param(), r.name, emit_change(r, 'value')))
    return ''.join(s)


def switch(t, body_fn, default):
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
    decl = ''
    if re.search(r'\bd\b', expr):
        decl += '            const auto &d = %s;\n' % r.field
    if re.search(r'\bv\b', expr):
        decl += '            const auto v = %s();\n' % r.getter
    return '        {\n%s            return %s;\n        }' % (decl, expr)


def meta_object(scope):
    # The Qt namespace's meta-object is reached through QObject in Qt 5.
    return 'QObject::staticQtMetaObject' if scope == 'Qt' else '%s::staticMetaObject' % scope


def descriptor(r):
    """One row's CPropertyDescriptor initializer, as lines within the house width."""
    holding = {'dual': 'Dual', 'single': 'Single', 'plain': 'Plain'}[r.hold]
    filt = {'yes': 'AlwaysWritten', 'no': 'NeverWritten'}.get(r.write, 'WrittenUnless')
    etype = {'enum': 'EnumType', 'flags': 'FlagsType'}.get(r.enum_kind, 'NoEnumType')
    cat = r.flags.get('cat', 'color' if 'colour' in r.flags else r.type)
    root = 'nullptr' if r.root_value is None else cpp_string(r.root_value)
    items = ['%d' % r.idx, cpp_string(r.name), '%d' % r.index_type, cpp_string(r.type),
             'CPropertyDescriptor::' + holding, 'CPropertyDescriptor::' + filt,
             'CAbstractGeneratedClass::' + etype, cpp_string(r.enum_scope or ''), cpp_string(r.enum_name or ''),
             'true' if r.writable else 'false', cpp_string(r.default or ''), cpp_string(cat),
             'true' if r.changed else 'false', 'true' if r.copied else 'false', root]
    # Same shape for every row: what the row is, how its type reads, the row's facts.
    lines = []
    for group, last in ((items[:6], ','), (items[6:12], ','), (items[12:], '},')):
        lines += wrap(group, ' ' * 9, last=last)
    return [' ' * 8 + '{' + lines[0][9:]] + lines[1:]


def rows_function(t):
    """The name of the function that holds the class's rows: one of its own, so that the generated sources
    of several classes can share a unity batch."""
    return 'rowsOf%s' % t.cls


def gen_rows(t):
    """The class's descriptor table and names, built once (CGeneratedRows)."""
    s = ['namespace {\n// This class\'s rows, in index order, and their names.\n'
         'const CGeneratedRows &%s()\n{\n'
         '    static const CGeneratedRows rows(%d, {\n' % (rows_function(t), t.first)]
    for r in t.rows:
        s.append('\n'.join(descriptor(r)) + '\n')
    s.append('    }, {\n')
    s.append('\n'.join(wrap(['QStringLiteral(%s)' % cpp_string(r.name) for r in t.rows], ' ' * 8)) + '\n')
    s.append('    });\n    return rows;\n}\n}\n\n')
    return ''.join(s)


def gen_interface(t):
    C, B = t.cls, t.base
    rows = rows_function(t)
    s = [gen_rows(t)]
    s.append('const QVector<CPropertyDescriptor> &%s::propertyDescriptors()\n{\n'
             '    return %s().descriptors();\n}\n\n' % (C, rows))
    s.append('int %s::propertiesCount() const\n{\n    return %s().end();\n}\n\n' % (C, rows))
    s.append('QString %s::staticPropertyName(int index)\n{\n    return %s().name(index);\n}\n\n' % (C, rows))
    # The answers that only restate the rows; lower indexes belong to the base classes.
    for ret, fn, const, answer in (('QString', 'propertyName', '', 'name'),
                                   ('const CPropertyDescriptor *', 'propertyDescriptor', ' const', 'descriptor')):
        s.append('%s%s%s::%s(int index)%s\n{\n%s    return %s().%s(index);\n}\n\n'
                 % (ret, '' if ret.endswith('*') else ' ', C, fn, const, lower_guard(t, '%s::%s(index)' % (B, fn)),
                    rows, answer))
    s.append('QString %s::getProperty(int index)\n{\n' % C)
    s.append(lower_guard(t, '%s::getProperty(index)' % B))
    if t.mode == 'text-inherited':
        s.append(switch(t, lambda r: '        return %sValue();' % r.name, 'QString()'))
    else:
        s.append(switch(t, lambda r: '        return %s;' % r.to_text('%s()' % r.getter), 'QString()'))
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
    return ''.join(s)


def gen_revert(t):
    C = t.cls
    s = ['void %s::revertOwnPropertiesToDesign()\n{\n' % C]
    for r in t.rows:
        if r.hold != 'dual' and t.mode != 'text-inherited':
            continue
        s.append('    if (CPropertyValue::revert(%s, %s))\n        %s\n' % (r.field, r.script_field, announce(r)))
    s.append('}\n\n')
    return ''.join(s)


def gen_selector_handler(t):
    """The return to design values at a switch of the property selector."""
    C = t.cls
    if t.delegate:
        return ('void %s::whenPropertySelectorTypeChanged()\n{\n'
                '    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)\n'
                '        return;\n    revertOwnPropertiesToDesign();\n}\n\n' % C)
    s = ['void %s::whenPropertySelectorTypeChanged(CObjectPropertySelector::PropertyValueType type)\n{\n' % C,
         '    if (type == CObjectPropertySelector::ScriptValue)\n        return;\n']
    if t.suspend:
        s.append('    {\n        QScopedValueRollback<bool> suspend(%s, true);\n'
                 '        revertOwnPropertiesToDesign();\n    }\n' % t.suspend)
    else:
        s.append('    revertOwnPropertiesToDesign();\n')
    if not t.is_root:
        s.append('    %s::whenPropertySelectorTypeChanged(type);\n' % t.base)
    s.append('}\n\n')
    return ''.join(s)


def gen_copy_rows(t):
    if not t.copied_rows:
        return ''
    s = ['void %s::copyOwnRows(const %s *other)\n{\n' % (t.cls, t.cls)]
    for r in t.copied_rows:
        s.append('    %s(other->%s());\n' % (r.setter, r.getter))
    s.append('}\n\n')
    return ''.join(s)


def gen_delegate(t):
    """copy and bind of a delegate table."""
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
        s.append('    set%sStr(%s);\n' % (cap(r.name), r.to_text('source->%s()' % r.getter)))
    s.append('}\n\n')
    s.append('auto %s::signalTable() const -> const SignalTable &\n{\n'
             '    static const SignalTable table(staticMetaObject, propertyDescriptors());\n'
             '    return table;\n}\n\n' % C)
    # A row announces while it holds "Inherited" in the current mode's value (what resolution reads).
    # Resolving costs more than the emission: only rows somebody hears (or whose handler takes the
    # value) are resolved, before and after, and announced when the two differ.
    def heard(i, r):
        if r.changed and not r.changed.endswith('()'):
            return '%sValue() == inheritedValue' % r.name
        # The receiver check first: while nobody listens to the object it is one flag, where the
        # value's text would be compared for every row.
        return 'hasChangeReceiver(%d) && %sValue() == inheritedValue' % (i, r.name)
    s.append('auto %s::inheritedValues() const -> InheritedValues\n{\n    InheritedValues values;\n' % C)
    for i, r in enumerate(t.rows):
        s.append('    if (%s)\n        values[%d] = %sStr();\n' % (heard(i, r), i, r.name))
    s.append('    return values;\n}\n\n')
    s.append('void %s::emitInheritedChanges(const InheritedValues &before)\n{\n' % C)
    def condition(i, r):
        # One line while it fits, else broken before the comparison with the value taken before.
        first, second = '(%s)' % heard(i, r), '%sStr() != before[%d]' % (r.name, i)
        if len('    if (%s && %s)' % (first, second)) <= WIDTH:
            return '%s && %s' % (first, second)
        return '%s\n        && %s' % (first, second)
    for i, r in enumerate(t.rows):
        changed = condition(i, r)
        if r.changed and r.changed.endswith('()'):
            # A handler without the value runs alone when nobody hears the signal: the value is not
            # resolved for nothing.
            s.append('    if (%s)\n        %s\n'
                     '    else if (!signalsBlocked() && !hasChangeReceiver(%d) && %sValue() == inheritedValue)\n'
                     '        %s;\n' % (changed, announce(r), i, r.name, r.changed))
        else:
            s.append('    if (%s)\n        %s\n' % (changed, announce(r)))
    s.append('}\n\n')
    s.append('void %s::emitSystemColorChanges()\n{\n' % C)
    for r in t.rows:
        if 'colour' in r.flags:
            s.append('    if (!%sValue().startsWith(QLatin1Char(\'#\')))\n        %s\n' % (r.name, announce(r)))
    s.append('}\n\n')
    s.append('bool %s::isCustom() const\n{\n' % C)
    s.append('    const QString *const design[] = {\n%s\n    };\n'
             % '\n'.join(wrap(['&' + r.field for r in t.rows], ' ' * 8)))
    s.append('    for (const QString *v : design) {\n        if (*v != inheritedValue)\n'
             '            return true;\n    }\n    return false;\n}\n\n')
    return ''.join(s)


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
                 '              "%s must be declared with the underlying type int "\n'
                 '              "(enum X : int), or the row must hold it as int");\n' % (typ, typ))
    s.append('\n')
    return s


def render_source(t, header_name):
    C = t.cls
    s = ['// Generated from %s.props; edit that, not this file.\n' % C.lower(),
         '#include "%s"\n\n' % header_name,
         '#include "properties/cgeneratedrows.h"\n#include "properties/cpropertyvalue.h"\n\n']
    if t.suspend:
        s.append('#include <QScopedValueRollback>\n\n')
    s.extend(enum_type_checks(t))
    for r in t.rows:
        s.append(gen_text_row(t, r, C) if t.mode == 'text-inherited' else gen_typed_row(t, r, C))
    for r in t.implemented:
        s.append(setter_body(t, r))
    s.append(gen_interface(t))
    s.append(gen_revert(t))
    s.append(gen_selector_handler(t))
    s.append(gen_copy_rows(t))
    if t.delegate:
        s.append(gen_delegate(t))
    if t.mode == 'typed':
        s.append(gen_typed_defaults(t))
    else:
        s.append(gen_text_loops(t))
    return fit_text(''.join(s))


# ------------------------------------------------------------------------------------------------
# The editor's widget-settings panel: the rows of the widget kinds' tables that it binds or resets


# Row flags the panel reads; the class generator ignores them.
PANEL_FLAGS = ('ui', 'ui-keep', 'ui-source')
# ui-source= values: how the row's control follows the block's data source (the panel class's enum).
SOURCE_LOCKS = {'readonly': 'ReadOnlyWithSource', 'disabled': 'DisabledWithSource'}
CONTROL_NAME = re.compile(r'^[A-Za-z_]\w*$')


def read_kind_order(path):
    """The widget kinds' keys in the order of the kinds' list (core/document/kinds/kinds.list)."""
    try:
        return [k.key for k in kindlist.read(path)]
    except kindlist.KindsError as e:
        raise TableError(str(e))


def kind_of(t, kinds):
    """The widget kind of a delegate table, by the class's name: CXxxDelegate is the kind Xxx."""
    m = re.match(r'^C(\w+)Delegate$', t.cls)
    if not t.delegate or not m or m.group(1) not in kinds:
        raise TableError('%s: %s is no delegate of a widget kind (CXxxDelegate, delegate yes, Xxx a key of '
                         'the kinds\' list)' % (t.path, t.cls))
    return m.group(1)


class PanelRow:
    """One row of a kind's table as the panel sees it: its control (ui=), whether a reset of the widget
    settings keeps it (ui-keep) and how its control follows a data source (ui-source=)."""

    def __init__(self, kind, row):
        self.kind, self.row = kind, row
        for key in row.flags:
            if key.startswith('ui') and key not in PANEL_FLAGS:
                raise TableError('%s: unknown panel flag "%s" (%s)' % (row.where, key, ', '.join(PANEL_FLAGS)))
        self.control = row.flags.get('ui')
        if self.control is not None and (self.control is True or not CONTROL_NAME.match(self.control)):
            raise TableError('%s: ui= must name a control (an object name of the form)' % row.where)
        self.keep = row.flags.get('ui-keep')
        if self.keep not in (None, True):
            raise TableError('%s: ui-keep takes no value' % row.where)
        self.source = row.flags.get('ui-source')
        if self.source is not None:
            if self.source not in SOURCE_LOCKS:
                raise TableError('%s: ui-source= must be %s' % (row.where, ' or '.join(sorted(SOURCE_LOCKS))))
            if self.control is None:
                raise TableError('%s: ui-source= needs the row\'s control (ui=)' % row.where)


def panel_rows(tables, kinds):
    """Every panel row of the tables, in the panel's order: by kind (the enumeration's order), then by index.
    A kind has one table; a control belongs to one row."""
    by_kind = {}
    for t in tables:
        kind = kind_of(t, kinds)
        if kind in by_kind:
            raise TableError('%s: a second table of the kind %s (%s)' % (t.path, kind, by_kind[kind].path))
        by_kind[kind] = t
    rows, controls = [], {}
    for kind in kinds:
        if kind not in by_kind:
            continue
        for row in by_kind[kind].rows:
            panel = PanelRow(kind, row)
            if panel.control in controls:
                raise TableError('%s: control %s is the control of %s already'
                                 % (row.where, panel.control, controls[panel.control]))
            if panel.control:
                controls[panel.control] = row.where
            if panel.control or panel.keep:
                rows.append(panel)
    return rows


def render_bindings(tables, kinds, cls):
    """The panel's tables as a source of the panel class cls: the rows with a control (kind, index, name,
    control, data-source lock) and the rows a reset keeps (kind, index), each in the panel's order."""
    rows = panel_rows(tables, kinds)
    s = ['// Generated by propgen.py from the widget kinds\' property tables (their ui=, ui-keep and ui-source=\n'
         '// rows); edit those, not this file.\n',
         '#include "%s.h"\n\n#include "tree/cblock.h"\n\n#include <iterator>\n\n' % cls.lower(),
         'namespace {\n// The rows with a control on their kind\'s page, by kind and index.\n'
         'const %s::DelegateControlBinding bindings[] = {\n' % cls]
    kind = None
    for r in rows:
        if not r.control:
            continue
        if r.kind != kind:
            kind = r.kind
            s.append('    // %s\n' % kind)
        items = ['CBlock::' + r.kind, str(r.row.idx), cpp_string(r.row.name), cpp_string(r.control)]
        # Rows without a lock leave the member at its default (NoSourceLock).
        if r.source:
            items.append('%s::%s' % (cls, SOURCE_LOCKS[r.source]))
        s.append('\n'.join(wrap(items, ' ' * 5, last='},', first='    {')) + '\n')
    s.append('};\n\n// The rows that a reset of a block\'s widget settings leaves as they are.\n'
             'const %s::DelegateRow keptRows[] = {\n' % cls)
    for r in rows:
        if r.keep:
            s.append('    {CBlock::%s, %d},\n' % (r.kind, r.row.idx))
    s.append('};\n}\n\n')
    for typ, fn, array in (('DelegateControlBinding', 'delegateControlBindings', 'bindings'),
                           ('DelegateRow', 'keptDelegateRows', 'keptRows')):
        s.append('const QVector<%s::%s> &%s::%s()\n{\n'
                 '    static const QVector<%s> table(std::begin(%s), std::end(%s));\n    return table;\n}\n\n'
                 % (cls, typ, cls, fn, typ, array, array))
    return fit_text(''.join(s).rstrip('\n') + '\n')


# The QML names of the C++ scopes the tables' defaults name, with the module a view imports for them.
QML_SCOPES = {'Qt': ('Qt', None), 'CEnums': ('Enums', 'Enums 1.0'), 'CChartModel': ('ChartModel', 'ChartModel 1.0')}
QML_TYPES = {'QString': 'string', 'bool': 'bool', 'double': 'real', 'int': 'int'}
QML_EMPTY = {'string': '""', 'bool': 'false', 'real': '0', 'int': '0'}
NUMBER = re.compile(r'^-?[0-9]+(\.[0-9]+)?$')


def qml_default(r):
    """The row's default as a QML expression and the module it needs, or None for a default QML cannot
    write (a C++ name of the kind's own); a row without a default holds its type's empty value."""
    typ = QML_TYPES.get(r.type, 'int')
    if r.default is None:
        return typ, QML_EMPTY[typ], None
    d = r.default
    if d in ('true', 'false') or NUMBER.match(d) or (d.startswith('"') and typ == 'string'):
        return typ, d, None
    m = re.match(r'^(\w+)::(\w+)$', d)
    if m and m.group(1) in QML_SCOPES:
        scope, module = QML_SCOPES[m.group(1)]
        return typ, '%s.%s' % (scope, m.group(2)), module
    return None


def render_qml_defaults(kind, t):
    """The QML object of a kind's defaults (delegates/defaults/<Key>Defaults.qml): one read-only property
    a row of its table, for the view to show while it has no delegate."""
    modules, lines = set(), []
    for r in t.rows:
        found = qml_default(r)
        if found is None:
            continue
        typ, expr, module = found
        if module:
            modules.add(module)
        lines.append('    readonly property %s %s: %s\n' % (typ, r.name, expr))
    imports = ''.join('import %s\n' % m for m in sorted(modules))
    return ('// %s\n// The defaults of %s (%s), which the view shows while it has no delegate.\n'
            'import QtQuick 2.12\n%s\nQtObject {\n%s}\n'
            % (kindlist.GENERATED.replace('kinds.list;', 'kinds.list and %s;' % os.path.basename(t.path)),
               kind.cls, os.path.basename(t.path), imports, ''.join(lines)))


def bindings_main(argv):
    ap = argparse.ArgumentParser(prog='propgen.py bindings',
                                 description='The widget-settings panel\'s tables from the kinds\' tables.')
    ap.add_argument('--kinds', required=True, help='the widget kinds\' list (kinds.list)')
    ap.add_argument('--class', dest='cls', required=True, help='the panel class the source belongs to')
    ap.add_argument('--output', required=True)
    ap.add_argument('tables', nargs='+', help='the kinds\' .props files')
    a = ap.parse_args(argv)
    try:
        text = render_bindings([Table(path) for path in a.tables], read_kind_order(a.kinds), a.cls)
    except (TableError, OSError) as e:
        print('propgen: %s' % e, file=sys.stderr)
        return 1
    write_if_changed(a.output, text)
    return 0


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def kinds_main(argv):
    ap = argparse.ArgumentParser(prog='propgen.py kinds',
                                 description='What follows the widget kinds\' list.')
    ap.add_argument('--list', required=True, help='the widget kinds\' list (kinds.list)')
    ap.add_argument('--cmake', required=True, help='the kestrova_add_kind lines')
    ap.add_argument('--table', required=True, help='the kinds table of CDelegatesInfo')
    ap.add_argument('--processor-template', required=True, help='the data processor\'s header template')
    ap.add_argument('--processor-header', required=True)
    ap.add_argument('--processor-source', required=True, help='the typed delegate getters')
    ap.add_argument('--qml', required=True, help='the QML scenes\' list of the kinds')
    ap.add_argument('--views', help='the folder of the QML views, which must hold every view the list names')
    ap.add_argument('--tables', help='the kinds\' folders (core/document/kinds), with --defaults')
    ap.add_argument('--defaults', help='the folder of the QML defaults of the kinds with a view')
    ap.add_argument('--defaults-cmake', help='the list of those defaults\' scenes, with --defaults')
    a = ap.parse_args(argv)
    try:
        kinds = kindlist.read(a.list)
        if a.views:
            kindlist.check_views(kinds, a.views)
        with open(a.processor_template, encoding='utf-8') as f:
            template = f.read()
        outputs = [
            (a.cmake, kindlist.render_cmake(kinds)),
            (a.table, kindlist.render_table(kinds)),
            (a.processor_header, kindlist.render_processor_header(
                kinds, template, os.path.basename(a.processor_template))),
            (a.processor_source, kindlist.render_processor_source(kinds)),
            (a.qml, kindlist.render_qml(kinds)),
        ]
        if a.defaults:
            viewed = [k for k in kinds if k.view]
            for k in viewed:
                table = Table(os.path.join(a.tables, k.folder, 'c%sdelegate.props' % k.folder))
                outputs.append((os.path.join(a.defaults, '%sDefaults.qml' % k.key), render_qml_defaults(k, table)))
            outputs.append((a.defaults_cmake, '# %s\nset(KESTROVA_KIND_DEFAULTS_SCENES\n%s)\n' % (
                kindlist.GENERATED, ''.join('    delegates/defaults/%sDefaults.qml\n' % k.key for k in viewed))))
    except (kindlist.KindsError, TableError, OSError) as e:
        print('propgen: %s' % e, file=sys.stderr)
        return 1
    for path, text in outputs:
        write_if_changed(path, text)
    return 0


def main(argv):
    if argv[:1] == ['bindings']:
        return bindings_main(argv[1:])
    if argv[:1] == ['kinds']:
        return kinds_main(argv[1:])
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--props', required=True)
    ap.add_argument('--template', required=True)
    ap.add_argument('--header', required=True)
    ap.add_argument('--source', required=True)
    ap.add_argument('--kinds', help='the widget kinds\' list, for a template with @KINDS@')
    a = ap.parse_args(argv)
    try:
        table = Table(a.props)
        with open(a.template, encoding='utf-8') as f:
            template = f.read()
        kinds = kindlist.read(a.kinds) if a.kinds else None
        header = render_header(table, template, os.path.basename(a.template), kinds)
        source = render_source(table, os.path.basename(a.header))
    except (TableError, kindlist.KindsError, OSError) as e:
        print('propgen: %s' % e, file=sys.stderr)
        return 1
    write_if_changed(a.header, header)
    write_if_changed(a.source, source)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
