#!/usr/bin/env python3
"""Script-catalogue generator.

Reads one catalogue table of the visual scripts editor (actions.catalogue, events.catalogue or
properties.catalogue: a line per section opening, a line per builder state change, a line per entry) and
writes a C++ source with the table as constant data and the replay that hands every entry to the catalogue's
builder, section by section. See README.md beside this file.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'propgen'))
import kindlist  # noqa: E402


class CatalogueError(Exception):
    pass


# Own-argument types and the C++ enumerator each one is stored as.
ARGUMENT_TYPES = {'QString': 'String', 'int': 'Int', 'double': 'Double', 'bool': 'Bool', 'color': 'Color'}
NUMERIC_TYPES = ('int', 'double')
# The scripts table holds six argument columns; the last three are the condition arguments.
MAX_OWN_ARGUMENTS = 3
# Columns of an entry row, by catalogue kind.
ROW_COLUMNS = {'actions': ['name', 'title', 'tooltip', 'arguments', 'flags'],
               'events': ['name', 'title', 'tooltip'],
               'properties': ['name', 'title', 'type', 'range', 'offered', 'description']}
FLAGS = ('animated', 'text area')
# Object types a section may apply to (CEnums::ObjectType: the four kinds, any object, any page item)
# and the sub-objects (CEnums::SubObject, none to the Parse client).
SECTION_TYPES = (0, 1, 2, 3, 5, 6)
SECTION_SUB_OBJECTS = range(0, 7)
INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
IDENTIFIER = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
# A property's value type: a plain name or an enumeration with its declaring class.
TYPE_NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)?$')
# A range bound: an integer, or a number with a decimal point (stored as a double).
BOUND = re.compile(r'^-?[0-9]+(\.[0-9]+)?$')
ESCAPES = {'"': '"', '\\': '\\', 'n': '\n'}
# A kind's sections: a block (CEnums::ObjectType 3) of the kind's value, its widget (CEnums::SubObject 4).
KIND_SECTION_TYPE, KIND_SECTION_SUB_OBJECT = 3, 4
# The table's lines that gather kinds' sections, and the line that opens a part of a kind's file.
KIND_LINE = re.compile(r'^kind\s+(\S+)$')
PART_LINE = re.compile(r'^(actions|events|properties)\s+([^|]+)$')


def split_outside_quotes(text, separator, where):
    """Splits at every separator outside double quotes; backslash escapes inside quotes are kept."""
    parts, cur, quoted, i = [], '', False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == '\\' and i + 1 < len(text):
            cur += text[i:i + 2]
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        if c == separator and not quoted:
            parts.append(cur.strip())
            cur = ''
        else:
            cur += c
        i += 1
    if quoted:
        raise CatalogueError('%s: a quoted text is not closed' % where)
    parts.append(cur.strip())
    return parts


def unquote(text, what, where):
    """The text of one double-quoted field, with \\", \\\\ and \\n decoded."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError('%s: %s must be a text in double quotes' % (where, what))
    body, out, i = text[1:-1], '', 0
    while i < len(body):
        c = body[i]
        if c == '\\':
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise CatalogueError('%s: %s holds an unknown escape' % (where, what))
            out += ESCAPES[body[i + 1]]
            i += 2
            continue
        if c == '"':
            raise CatalogueError('%s: %s holds an unescaped double quote' % (where, what))
        out += c
        i += 1
    return out


def parse_int(text, what, where, low=INT_MIN, high=INT_MAX):
    if not re.match(r'^-?[0-9]+$', text):
        raise CatalogueError('%s: %s "%s" is not an integer' % (where, what, text))
    value = int(text)
    if not low <= value <= high:
        raise CatalogueError('%s: %s %d is out of range' % (where, what, value))
    return value


class Argument:
    def __init__(self, text, where):
        m = re.match(r'^(\S+)\s+("(?:[^"\\]|\\.)*")(?:\s+(\S*\.\.\S*))?$', text)
        if not m:
            raise CatalogueError('%s: argument "%s" must read TYPE "name" [MIN..MAX]' % (where, text))
        self.type = m.group(1)
        if self.type not in ARGUMENT_TYPES:
            raise CatalogueError('%s: unknown argument type "%s" (known: %s)'
                                 % (where, self.type, ', '.join(ARGUMENT_TYPES)))
        self.name = unquote(m.group(2), 'an argument name', where)
        if not self.name:
            raise CatalogueError('%s: an argument name is empty' % where)
        self.has_range = m.group(3) is not None
        self.minimum = self.maximum = None
        if self.has_range:
            low, high = m.group(3).split('..', 1)
            if low:
                self.minimum = parse_int(low, 'minimum', where)
            if high:
                self.maximum = parse_int(high, 'maximum', where)
            if (low or high) and self.type not in NUMERIC_TYPES:
                raise CatalogueError('%s: argument "%s" of type %s cannot have a bound'
                                     % (where, self.name, self.type))
            if self.minimum is not None and self.maximum is not None and self.minimum > self.maximum:
                raise CatalogueError('%s: argument "%s" has its minimum above its maximum' % (where, self.name))


class Entry:
    def __init__(self, kind, cols, where):
        columns = ROW_COLUMNS[kind]
        if len(cols) != len(columns):
            raise CatalogueError('%s: expected %d columns (%s), found %d'
                                 % (where, len(columns), ' | '.join(columns), len(cols)))
        d = dict(zip(columns, cols))
        self.where = where
        self.name = d['name']
        if not IDENTIFIER.match(self.name):
            raise CatalogueError('%s: "%s" is not a name' % (where, self.name))
        self.title = unquote(d['title'], 'the title', where)
        if not self.title:
            raise CatalogueError('%s: the title is empty' % where)
        self.tooltip = unquote(d['tooltip'], 'the tooltip', where)
        self.arguments = []
        self.animated = self.text_area = False
        if kind == 'actions':
            self.parse_arguments(d['arguments'])
            self.parse_flags(d['flags'])

    def parse_arguments(self, text):
        if text != 'none':
            self.arguments = [Argument(part, self.where)
                              for part in split_outside_quotes(text, ';', self.where)]
        if len(self.arguments) > MAX_OWN_ARGUMENTS:
            raise CatalogueError('%s: %d own arguments, at most %d fit beside the three condition arguments'
                                 % (self.where, len(self.arguments), MAX_OWN_ARGUMENTS))
        ranged = [a.has_range for a in self.arguments]
        if any(ranged) and not all(ranged):
            raise CatalogueError('%s: ranges on some own arguments only (write .. for an argument without one)'
                                 % self.where)

    def parse_flags(self, text):
        if text == '-':
            return
        flags = [f.strip() for f in text.split(',')]
        for flag in flags:
            if flag not in FLAGS:
                raise CatalogueError('%s: unknown flag "%s" (known: %s, or -)' % (self.where, flag, ', '.join(FLAGS)))
        self.animated = 'animated' in flags
        self.text_area = 'text area' in flags

    @property
    def has_ranges(self):
        return any(a.has_range for a in self.arguments)


class PropertyEntry:
    """One property row; group, icon and text-area flag are the builder state in force at the row."""

    def __init__(self, cols, state, where):
        columns = ROW_COLUMNS['properties']
        if len(cols) != len(columns):
            raise CatalogueError('%s: expected %d columns (%s), found %d'
                                 % (where, len(columns), ' | '.join(columns), len(cols)))
        d = dict(zip(columns, cols))
        self.where = where
        self.name = d['name']
        if not IDENTIFIER.match(self.name):
            raise CatalogueError('%s: "%s" is not a name' % (where, self.name))
        self.title = unquote(d['title'], 'the title', where)
        if not self.title:
            raise CatalogueError('%s: the title is empty' % where)
        self.type = d['type']
        if not TYPE_NAME.match(self.type):
            raise CatalogueError('%s: "%s" is not a type name' % (where, self.type))
        self.parse_range(d['range'])
        if d['offered'] not in ('yes', 'no'):
            raise CatalogueError('%s: offered must be yes or no, found "%s"' % (where, d['offered']))
        self.offered = d['offered'] == 'yes'
        self.description = None
        if d['description'] != '-':
            self.description = unquote(d['description'], 'the description', where)
            if not self.description:
                raise CatalogueError('%s: an empty description is written -' % where)
        if state['group'] is None or state['icon'] is None:
            raise CatalogueError('%s: an entry before the first group and icon lines' % where)
        self.group, self.icon, self.text_area = state['group'], state['icon'], state['text_area']

    def parse_range(self, text):
        self.minimum = self.maximum = None
        if text == '-':
            return
        m = re.match(r'^(\S+)\s+to\s+(\S+)$', text)
        if not m:
            raise CatalogueError('%s: a range reads MIN to MAX, both bounds given, or - for none; found "%s"'
                                 % (self.where, text))
        for bound in m.groups():
            if not BOUND.match(bound):
                raise CatalogueError('%s: range bound "%s" is not a number' % (self.where, bound))
        self.minimum, self.maximum = m.groups()
        if float(self.minimum) > float(self.maximum):
            raise CatalogueError('%s: the range has its minimum above its maximum' % self.where)
        for bound in (self.minimum, self.maximum):
            if '.' not in bound:
                parse_int(bound, 'range bound', self.where)


class Section:
    def __init__(self, kind, cols, expected_number, where):
        last = 'all|TYPES' if kind == 'properties' else 'on|off'
        if len(cols) != 5:
            raise CatalogueError('%s: a section line reads "section NUMBER | TYPE | SUB-TYPE | SUB-OBJECT | '
                                 '%s", found %d columns' % (where, last, len(cols)))
        m = re.match(r'^section\s+(\S+)$', cols[0])
        if not m:
            raise CatalogueError('%s: a section line starts with "section NUMBER"' % where)
        # "*": the next number, for the sections after the kinds' sections, which the kinds' count moves.
        self.number = expected_number if m.group(1) == '*' else parse_int(m.group(1), 'section number', where)
        if self.number != expected_number:
            raise CatalogueError('%s: section %d out of order, section %d expected'
                                 % (where, self.number, expected_number))
        self.type = parse_int(cols[1], 'type', where)
        if self.type not in SECTION_TYPES:
            raise CatalogueError('%s: type %d is none of %s' % (where, self.type, SECTION_TYPES))
        self.sub_type = parse_int(cols[2], 'sub-type', where, low=-1)
        self.sub_object = parse_int(cols[3], 'sub-object', where)
        if self.sub_object not in SECTION_SUB_OBJECTS:
            raise CatalogueError('%s: sub-object %d is out of range' % (where, self.sub_object))
        self.animated = False
        self.requests = None  # the requested types the section is built for; None: every request
        if kind == 'properties':
            self.parse_requests(cols[4], where)
        elif cols[4] not in ('on', 'off'):
            raise CatalogueError('%s: animated at start must be on or off' % where)
        else:
            self.animated = cols[4] == 'on'
        self.entries = []
        # Property tables: state changes and entries in table order, ('group', text), ('icon', path),
        # ('textarea', flag) or ('entry', entry); set_state: the state kinds set before the first entry.
        self.items = []
        self.set_state = set()

    def parse_requests(self, text, where):
        if text == 'all':
            return
        self.requests = [parse_int(part.strip(), 'requested type', where) for part in text.split(',')]
        for requested in self.requests:
            if requested not in SECTION_TYPES and requested != 7:
                raise CatalogueError('%s: requested type %d does not exist' % (where, requested))


def table_lines(path):
    """The lines of a table file that are neither blank nor comments, each with its file and line."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    return [(raw.strip(), '%s:%d' % (path, number)) for number, raw in enumerate(lines, 1)
            if raw.strip() and not raw.strip().startswith('#')]


class KindSections:
    """One kind's file of sections (<kind>/c<kind>delegate.catalogue): for each catalogue at most one part,
    opened by "actions on|off", "events on|off" or "properties all|TYPES" and holding that catalogue's
    entries and state lines. The part line stands for the section line of the kind, whose number the table
    gives and whose type, sub-type and sub-object follow from the kind."""

    def __init__(self, path):
        self.parts = {}  # catalogue kind: (the section's last column, where the part opens, its lines)
        current = None
        for line, where in table_lines(path):
            part = PART_LINE.match(line)
            if part:
                if part.group(1) in self.parts:
                    raise CatalogueError('%s: a second %s part' % (where, part.group(1)))
                current = []
                self.parts[part.group(1)] = (part.group(2).strip(), where, current)
            elif current is None:
                raise CatalogueError('%s: a line before the first part line (actions, events or properties)'
                                     % where)
            elif re.match(r'^(section|catalogue|kinds?)\b', line):
                raise CatalogueError('%s: a kind\'s file holds no section, catalogue or kind line: its part '
                                     'line opens the kind\'s section' % where)
            else:
                current.append((line, where))


class Catalogue:
    """A catalogue table; kinds, where given, is the kinds' list in its order with each kind's file of
    sections, [(kindlist.Kind, path)], which the table's "kinds" and "kind KEY" lines gather."""

    def __init__(self, path, kinds=None):
        self.path = path
        self.kind = None
        self.sections = []
        self.state = {'group': None, 'icon': None, 'text_area': False}
        self.kinds = kinds
        self.kinds_gathered = False
        # The table as read, the kinds' sections in their places: its lines without comments.
        self.gathered = []
        lines = table_lines(path)
        # The kinds a "kind KEY" line places; the "kinds" line gathers every other kind.
        self.placed = set()
        for line, where in lines:
            placed = KIND_LINE.match(line)
            if placed:
                if placed.group(1) in self.placed:
                    raise CatalogueError('%s: the kind %s is placed twice' % (where, placed.group(1)))
                self.placed.add(placed.group(1))
        for line, where in lines:
            self.read_line(line, where)
        if self.kind is None:
            raise CatalogueError('%s: the "catalogue actions|events" line is missing' % path)
        if not self.sections:
            raise CatalogueError('%s: the table has no section' % path)
        for section in self.sections:
            if not section.entries:
                raise CatalogueError('%s: section %d has no entry' % (path, section.number))
        # A section not built for every request must not leave state that a later entry depends on: the
        # next section sets group, icon and text area before its first entry.
        for section, after in zip(self.sections, self.sections[1:]):
            if section.requests is not None and after.set_state != {'group', 'icon', 'textarea'}:
                raise CatalogueError('%s: section %d is not built for every request, so section %d must set '
                                     'group, icon and textarea before its first entry'
                                     % (path, section.number, after.number))

    def read_line(self, line, where):
        if self.kind is None:
            m = re.match(r'^catalogue\s+(\S+)$', line)
            if not m or m.group(1) not in ROW_COLUMNS:
                raise CatalogueError('%s: the table must begin with "catalogue actions", "catalogue events" or '
                                     '"catalogue properties"' % where)
            self.kind = m.group(1)
            self.gathered.append(line)
            return
        if line == 'kinds' or KIND_LINE.match(line):
            self.read_kinds(line, where)
            return
        self.gathered.append(line)
        cols = split_outside_quotes(line, '|', where)
        if re.match(r'^section\b', cols[0]):
            section = Section(self.kind, cols, len(self.sections) + 1, where)
            self.sections.append(section)
            self.gathered[-1] = ' | '.join(['section %d' % section.number] + cols[1:])
            return
        if not self.sections:
            raise CatalogueError('%s: an entry before the first section line' % where)
        section = self.sections[-1]
        state = re.match(r'^(group|icon|textarea)\s+(.*)$', line)
        if state and len(cols) == 1:
            self.read_state(section, state.group(1), state.group(2), where)
            return
        if self.kind == 'properties':
            entry = PropertyEntry(cols, self.state, where)
            section.items.append(('entry', entry))
        else:
            entry = Entry(self.kind, cols, where)
        section.entries.append(entry)

    def read_kinds(self, line, where):
        """The sections of the kinds a "kinds" or "kind KEY" line stands for, in the list's order."""
        if self.kinds is None:
            raise CatalogueError('%s: a %s line needs the kinds\' list (--kinds)' % (where, line.split()[0]))
        placed = KIND_LINE.match(line)
        if placed:
            chosen = [(k, p) for k, p in self.kinds if k.key == placed.group(1)]
            if not chosen:
                raise CatalogueError('%s: the kinds\' list has no kind %s' % (where, placed.group(1)))
        else:
            if self.kinds_gathered:
                raise CatalogueError('%s: a second kinds line' % where)
            self.kinds_gathered = True
            chosen = [(k, p) for k, p in self.kinds if k.key not in self.placed]
        for kind, path in chosen:
            self.read_kind(kind, path, where)

    def read_kind(self, kind, path, where):
        if not os.path.isfile(path):
            raise CatalogueError('%s: the kind %s has no file of sections %s' % (where, kind.key, path))
        part = KindSections(path).parts.get(self.kind)
        if part is None:
            return
        last, part_where, lines = part
        value = [k.key for k, _ in self.kinds].index(kind.key)
        cols = ['section %d' % (len(self.sections) + 1), str(KIND_SECTION_TYPE), str(value),
                str(KIND_SECTION_SUB_OBJECT), last]
        self.sections.append(Section(self.kind, cols, len(self.sections) + 1, part_where))
        self.gathered.append(' | '.join(cols))
        for line, line_where in lines:
            self.read_line(line, line_where)

    def read_state(self, section, what, value, where):
        if self.kind != 'properties':
            raise CatalogueError('%s: a %s line belongs in a properties table' % (where, what))
        if what == 'textarea':
            if value not in ('on', 'off'):
                raise CatalogueError('%s: textarea must be on or off' % where)
            self.state['text_area'] = value == 'on'
            section.items.append(('textarea', self.state['text_area']))
        else:
            text = unquote(value, 'the %s' % what, where)
            if not text or (what == 'icon' and not text.startswith(':/')):
                raise CatalogueError('%s: the %s must be %s' % (where, what, 'a resource path (:/...)'
                                                                if what == 'icon' else 'a text'))
            self.state[what] = text
            section.items.append((what, text))
        if not section.entries:
            section.set_state.add(what)

    def gathered_text(self):
        """The table in its own format as read: one section line a section, the kinds' sections in their
        places, no comment."""
        return '\n'.join(self.gathered) + '\n'

    @property
    def entries(self):
        return [e for s in self.sections for e in s.entries]


# ---- output

def cpp_string(text):
    out = text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n')
    return '"%s"' % out


def translated(text):
    return 'QT_TRANSLATE_NOOP("CIntrospection", %s)' % cpp_string(text)


def gen_argument(a):
    bounds = []
    if a.minimum is not None:
        bounds.append('CCatalogueArgument::Minimum')
    if a.maximum is not None:
        bounds.append('CCatalogueArgument::Maximum')
    head = '{CCatalogueArgument::%s, %s,' % (ARGUMENT_TYPES[a.type], translated(a.name))
    tail = '%s, %d, %d}' % (' | '.join(bounds) or '0', a.minimum if a.minimum is not None else 0,
                            a.maximum if a.maximum is not None else 0)
    # Within the house line length where the name allows it.
    return head + (' ' if len(head) + len(tail) < 100 else '\n       ') + tail


def gen_entry(e):
    flags = ['CCatalogueEntry::Ranges'] if e.has_ranges else []
    if e.animated:
        flags.append('CCatalogueEntry::Animated')
    if e.text_area:
        flags.append('CCatalogueEntry::TextArea')
    lines = ['    {[]() noexcept { return QStringLiteral(%s); },' % cpp_string(e.name),
             '     %s,' % translated(e.title),
             '     %s,' % cpp_string(e.tooltip),
             '     %s, %d,' % (' | '.join(flags) or '0', len(e.arguments))]
    if e.arguments:
        lines.append('     {' + ',\n      '.join(gen_argument(a) for a in e.arguments) + '}},')
    else:
        lines[-1] += ' {}},'
    return '\n'.join(lines)


def gen_replay(cat):
    """The builder calls in catalogue order: each section switch with its flags at their start values,
    a flag call only where an entry's flags differ from the entry before it, one entry added per row."""
    out = []
    index = 0
    add = 'addAction' if cat.kind == 'actions' else 'addEvent'
    for s in cat.sections:
        out.append('    // Section %d' % s.number)
        out.append('    builder.setType(%d, %d);' % (s.type, s.sub_type))
        out.append('    builder.setSubObject(%d);' % s.sub_object)
        out.append('    builder.setAnimated(%s);' % ('true' if s.animated else 'false'))
        out.append('    builder.setTextArea(false);')
        animated, text_area = s.animated, False
        for e in s.entries:
            if e.animated != animated:
                animated = e.animated
                out.append('    builder.setAnimated(%s);' % ('true' if animated else 'false'))
            if e.text_area != text_area:
                text_area = e.text_area
                out.append('    builder.setTextArea(%s);' % ('true' if text_area else 'false'))
            out.append('    CCatalogueTable::%s(builder, entries[%d]);' % (add, index))
            index += 1
    return '\n'.join(out)


def table_namespace(kind):
    """The namespace of a table's generated names ("actionsTable" for the actions)."""
    return '%sTable' % kind


def render(cat, source_name):
    if cat.kind == 'properties':
        return render_properties(cat, source_name)
    kind = cat.kind
    entries = cat.entries
    out = ['// Generated by tools/catgen/catgen.py from %s: change the table, not this file.' % source_name,
           '#include "ccataloguetable.h"',
           '#include "introspectionmethodinfobuilder.h"',
           '',
           'namespace {',
           # The table's names are its own, so that the generated sources can share a unity batch.
           'namespace %s {' % table_namespace(kind),
           '// The rows in table order. Each name is a literal of its own: static text that every copy shares.',
           'const CCatalogueEntry entries[] = {']
    out += [gen_entry(e) for e in entries]
    out += ['};', '',
            '// Number, type, sub-type, sub-object, animated at start, first row, row count.',
            'const CCatalogueSection sections[] = {']
    first = 0
    for s in cat.sections:
        out.append('    {%d, %d, %d, %d, %s, %d, %d},' % (s.number, s.type, s.sub_type, s.sub_object,
                                                      'true' if s.animated else 'false', first, len(s.entries)))
        first += len(s.entries)
    out += ['};', '',
            'void replayTable(IntrospectionMethodInfoBuilder &builder)',
            '{',
            gen_replay(cat),
            '}',
            '}',
            '}', '',
            'const CCatalogueTable &CCatalogueTable::%s()' % kind,
            '{',
            '    using namespace %s;' % table_namespace(kind),
            '    static constexpr CCatalogueTable table(sections, %d, entries, %d, &replayTable);'
            % (len(cat.sections), len(entries)),
            '    return table;',
            '}', '']
    return '\n'.join(out)


# ---- output of a properties table

def distinct(values):
    """The values in order of first appearance, each once, and the index of each."""
    order = []
    for v in values:
        if v not in order:
            order.append(v)
    return order, {v: i for i, v in enumerate(order)}


def literal_function(text):
    return '[]() noexcept { return QStringLiteral(%s); }' % cpp_string(text)


def gen_property_row(e, types, groups, icons):
    flags = []
    if e.offered:
        flags.append('CPropertyRow::Offered')
    if e.text_area:
        flags.append('CPropertyRow::TextArea')
    if e.minimum is not None:
        flags.append('CPropertyRow::Ranged')
        if '.' in e.minimum:
            flags.append('CPropertyRow::DoubleMinimum')
        if '.' in e.maximum:
            flags.append('CPropertyRow::DoubleMaximum')
    description = translated(e.description) if e.description is not None else 'nullptr'
    return '\n'.join(['    {%s,' % literal_function(e.name),
                      '     %s,' % translated(e.title),
                      '     %s,' % description,
                      '     types[%d], groups[%d], icons[%d],' % (types[e.type], groups[e.group], icons[e.icon]),
                      '     %s, %s, %s},' % (' | '.join(flags) or '0', e.minimum or '0', e.maximum or '0')])


def gen_property_replay(cat, groups, icons):
    """The builder calls in table order: each section switch, each state line where the table has it, one
    property added per row; a section built only for some requested types is wrapped in a test of the
    requested type."""
    out = []
    index = 0
    if any(s.requests is not None for s in cat.sections):
        out.append('    const int requested = builder.requestedSpec().type();')
    for s in cat.sections:
        indent = '    '
        if s.requests is None:
            out.append('    // Section %d' % s.number)
        else:
            out.append('    // Section %d, built only for requests of type %s'
                       % (s.number, ', '.join(str(r) for r in s.requests)))
            out.append('    if (%s) {' % ' || '.join('requested == %d' % r for r in s.requests))
            indent = '        '
        out.append('%sbuilder.setType(%d, %d);' % (indent, s.type, s.sub_type))
        out.append('%sbuilder.setSubObject(%d);' % (indent, s.sub_object))
        for what, value in s.items:
            if what == 'group':
                out.append('%sbuilder.setGroup(CIntrospection::tr(groups[%d]));' % (indent, groups[value]))
            elif what == 'icon':
                out.append('%sbuilder.setGroupIcon(icons[%d]());' % (indent, icons[value]))
            elif what == 'textarea':
                out.append('%sbuilder.setTextArea(%s);' % (indent, 'true' if value else 'false'))
            else:
                out.append('%sCPropertyCatalogue::addProperty(builder, rows[%d]);' % (indent, index))
                index += 1
        if s.requests is not None:
            out.append('    }')
    return '\n'.join(out)


def render_properties(cat, source_name):
    entries = cat.entries
    type_list, types = distinct(e.type for e in entries)
    group_list, groups = distinct(e.group for e in entries)
    icon_list, icons = distinct(e.icon for e in entries)
    out = ['// Generated by tools/catgen/catgen.py from %s: change the table, not this file.' % source_name,
           '#include "cintrospection.h"',
           '#include "cpropertycatalogue.h"',
           '#include "introspectionpropertyinfobuilder.h"',
           '',
           'namespace {',
           'namespace %s {' % table_namespace(cat.kind),
           '// Value types, group paths (source texts, translated in context "CIntrospection") and group icons,',
           '// each once; every row points at its own.',
           'constexpr QString (*types[])() = {']
    out += ['    %s,' % literal_function(t) for t in type_list]
    out += ['};', 'constexpr const char *groups[] = {']
    out += ['    %s,' % translated(g) for g in group_list]
    out += ['};', 'constexpr QString (*icons[])() = {']
    out += ['    %s,' % literal_function(i) for i in icon_list]
    out += ['};', '',
            '// The rows in table order. Each name is a literal of its own: static text that every copy shares.',
            'const CPropertyRow rows[] = {']
    out += [gen_property_row(e, types, groups, icons) for e in entries]
    out += ['};', '',
            '// Number, type, sub-type, sub-object, requested types built for (bits; 0: all), first row, row count.',
            'const CPropertySection sections[] = {']
    first = 0
    for s in cat.sections:
        requests = ' | '.join('1 << %d' % r for r in s.requests) if s.requests is not None else '0'
        out.append('    {%d, %d, %d, %d, %s, %d, %d},' % (s.number, s.type, s.sub_type, s.sub_object, requests,
                                                        first, len(s.entries)))
        first += len(s.entries)
    out += ['};', '',
            'void replayTable(IntrospectionPropertyInfoBuilder &builder)',
            '{',
            gen_property_replay(cat, groups, icons),
            '}',
            '}',
            '}', '',
            'const CPropertyCatalogue &CPropertyCatalogue::properties()',
            '{',
            '    using namespace %s;' % table_namespace(cat.kind),
            '    static constexpr CPropertyCatalogue table(sections, %d, rows, %d, &replayTable);'
            % (len(cat.sections), len(entries)),
            '    return table;',
            '}', '']
    return '\n'.join(out)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def kind_files(list_path, folder):
    """The kinds of the list at list_path with the path of each one's file of sections under folder; None
    without a list."""
    if list_path is None:
        return None
    if folder is None:
        raise CatalogueError('--kinds needs --kinds-dir, the kinds\' folders')
    return [(k, os.path.join(folder, k.catalogue)) for k in kindlist.read(list_path)]


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--table', required=True, help='the catalogue table (.catalogue)')
    ap.add_argument('--output', required=True, help='the C++ source to write')
    ap.add_argument('--kinds', help='the widget kinds\' list (kinds.list), for a table with a kinds line')
    ap.add_argument('--kinds-dir', help='the kinds\' folders (core/document/kinds), with --kinds')
    ap.add_argument('--gathered', help='the table to write as read, the kinds\' sections in their places')
    a = ap.parse_args(argv)
    try:
        cat = Catalogue(a.table, kind_files(a.kinds, a.kinds_dir))
        text = render(cat, os.path.basename(a.table))
    except (CatalogueError, kindlist.KindsError, OSError, UnicodeDecodeError) as e:
        print('catgen: %s' % e, file=sys.stderr)
        return 1
    write_if_changed(a.output, text)
    if a.gathered:
        write_if_changed(a.gathered, cat.gathered_text())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
