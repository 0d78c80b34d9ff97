#!/usr/bin/env python3
"""Checks that the sources of each unity target can share a translation unit in any order.

The build compiles the sources of the engine's layers and the editor's libraries in batches, one unit a batch
(cmake/KestrovaUnity.cmake), and lists them in the build folder's unity-sources.txt ("target<TAB>source"). In
a batch, what one source defines for its own file is seen by the sources after it. The compiler refuses two
definitions of one type or variable, but two file-local functions of one name with different parameters
only overload each other, and a macro changes the text of every source after it: which source calls which
function would then depend on the batches. So, across the sources of one target (in whatever batches they
land), this check reports
  - a name defined for the file only (in an anonymous namespace, static, or a constant or alias at namespace
    scope) by two sources;
  - a macro still defined at the end of a source (#undef it there);
  - a using-directive at namespace scope (it changes the look-up of the sources after it).
A source that truly cannot share a unit is kept out with kestrova_unity_exclude() and is not listed.

  check-unity.py [unity-sources.txt]      (default: build/unity-sources.txt; exit 1 on any report)
"""

import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

TOKEN_RE = re.compile(r'[A-Za-z_]\w*|::|\S')
# Macros that define a file's object: the argument that is its name.
DEFINING_MACROS = {'Q_LOGGING_CATEGORY': 0, 'Q_GLOBAL_STATIC': 1, 'Q_GLOBAL_STATIC_WITH_ARGS': 1}
TYPE_KEYWORDS = ('class', 'struct', 'union', 'enum')
SKIPPED_WORDS = {'final', 'alignas', 'Q_DECL_UNUSED', 'Q_DECL_CONSTEXPR'}


STRIP_RE = re.compile(r'''
    (?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?<![\w])(?:u8|[uUL])?R"(?P<delimiter>[^(\s]*)\(.*?\)(?P=delimiter)")
  | (?P<literal>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
''', re.M | re.S | re.X)


def strip_code(text):
    """Returns the text without comments and literals (each literal becomes ""), and its preprocessor lines
    apart."""
    directives = []

    def replace(match):
        if match.group('directive'):
            directives.append(match.group('directive').strip())
            return '\n' * match.group('directive').count('\n')
        if match.group('comment'):
            return ' '
        return '""'

    return STRIP_RE.sub(replace, text), directives


def leaking_macros(directives):
    defined = {}
    for directive in directives:
        m = re.match(r'#\s*(define|undef)\s+(\w+)', directive)
        if m:
            if m.group(1) == 'define':
                defined[m.group(2)] = True
            else:
                defined.pop(m.group(2), None)
    return sorted(defined)


def head_name(head):
    """The name a declaration head (the tokens before its ';' or body) defines, and whether it is a
    function."""
    tokens = [t for t in head if t not in SKIPPED_WORDS]
    while tokens and tokens[0] == 'template':
        depth = 0
        for k, t in enumerate(tokens):
            depth += t == '<'
            depth -= t == '>'
            if depth == 0 and k > 0:
                tokens = tokens[k + 1:]
                break
        else:
            return None, False
    if not tokens or 'operator' in tokens:
        return None, False
    if tokens[0] in DEFINING_MACROS and len(tokens) > 2 and tokens[1] == '(':
        args = [t for t in tokens[2:] if re.match(r'\w', t)]
        index = DEFINING_MACROS[tokens[0]]
        return (args[index] if len(args) > index else None), False
    if tokens[0] == 'using':
        if len(tokens) > 2 and tokens[2] == '=':
            return tokens[1], False
        return None, False
    if tokens[0] == 'typedef':
        names = [t for t in tokens if re.match(r'[A-Za-z_]', t)]
        return (names[-1] if names else None), False
    for k, t in enumerate(tokens):
        if t in TYPE_KEYWORDS and '(' not in tokens[:k]:
            rest = [x for x in tokens[k + 1:] if x not in ('class', 'struct') and x not in SKIPPED_WORDS]
            if rest and re.match(r'[A-Za-z_]', rest[0]):
                qualified = len(rest) > 1 and rest[1] == '::'
                return (None if qualified else rest[0]), False
            return None, False
    depth = 0
    for k, t in enumerate(tokens):
        if t == '<':
            depth += 1
        elif t == '>':
            depth -= 1
        elif depth == 0 and t == '(':
            if k > 0 and re.match(r'[A-Za-z_]', tokens[k - 1]) and not (k > 1 and tokens[k - 2] == '::'):
                if tokens[k - 1] == 'operator' or (k > 1 and tokens[k - 2] == 'operator'):
                    return None, False
                return tokens[k - 1], True
            return None, False
        elif depth == 0 and t in ('=', '[', '{'):
            break
    # A variable: the last name before its initialiser (a member defined out of its class is no file's own).
    end = k if tokens[k] in ('=', '[', '{') else len(tokens)
    for j in range(end - 1, -1, -1):
        if re.match(r'[A-Za-z_]', tokens[j]):
            qualified = j > 0 and tokens[j - 1] == '::'
            return (None if qualified else tokens[j]), False
        if tokens[j] not in ('*', '&', ')', 'const'):
            break
    return None, False


def split_macro_calls(head):
    """The statements of a declaration head: a macro call at its start with no ';' after it
    (Q_LOGGING_CATEGORY(...), Q_DECLARE_METATYPE(...)) is a statement of its own."""
    statements = []
    while len(head) > 2 and re.match(r'[A-Z][A-Z0-9_]+$', head[0]) and head[1] == '(':
        depth = 0
        for k, t in enumerate(head[1:], 1):
            depth += t == '('
            depth -= t == ')'
            if depth == 0:
                break
        statements.append(head[:k + 1])
        head = head[k + 1:]
    if head:
        statements.append(head)
    return statements


BRACE_RE = re.compile(r'[{}]')


def block_end(code, pos):
    """The position after the '}' that closes the block opened just before pos."""
    depth = 1
    for m in BRACE_RE.finditer(code, pos):
        depth += 1 if m.group(0) == '{' else -1
        if depth == 0:
            return m.end()
    return len(code)


def enumerators(code, pos):
    """The names of the enumerators of the enum body that opened just before pos."""
    names = []
    depth = 0
    expect = True
    for m in TOKEN_RE.finditer(code, pos, block_end(code, pos)):
        t = m.group(0)
        if t in ('{', '('):
            depth += 1
        elif t in ('}', ')'):
            depth -= 1
        elif depth == 0 and t == ',':
            expect = True
        elif depth == 0 and expect and re.match(r'[A-Za-z_]', t):
            names.append(t)
            expect = False
    return names


def file_locals(code):
    """The names a source defines for itself only ({name: its alias text, or None}), and its
    using-directives at namespace scope. Two sources may give one alias the same meaning. Bodies of
    functions, classes and initialisers are skipped unread."""
    names = {}
    directives = []
    scopes = []            # 'anon', 'extern' or a named namespace's name

    def qualified(name):
        return '::'.join([s for s in scopes if s not in ('anon', 'extern')] + [name])

    def declare(head, body=None):
        for statement in split_macro_calls(head):
            if statement[0] == 'using' and len(statement) > 1 and statement[1] == 'namespace':
                directives.append(' '.join(statement[2:]))
                continue
            local = 'anon' in scopes or 'static' in statement[:3]
            name, function = head_name(statement)
            constant = not function and ('const' in statement or 'constexpr' in statement) \
                and 'extern' not in statement
            alias = statement[0] in ('using', 'typedef')
            # A type defined in a source is that source's own, whatever its namespace.
            kind = next((t for t in statement if t in TYPE_KEYWORDS), None)
            defined_type = body is not None and kind is not None and '(' not in statement
            if name and (local or constant or alias or defined_type):
                names[qualified(name)] = ' '.join(statement) if alias else None
            if defined_type and kind == 'enum' and 'class' not in statement and 'struct' not in statement:
                for enumerator in enumerators(code, body):
                    names[qualified(enumerator)] = None

    head = []
    pos = 0
    while True:
        m = TOKEN_RE.search(code, pos)
        if not m:
            break
        t = m.group(0)
        pos = m.end()
        if t == 'namespace' and (not head or head[-1] != 'using'):
            words = []
            n = None
            for n in TOKEN_RE.finditer(code, pos):
                if n.group(0) in ('{', ';', '='):
                    break
                words.append(n.group(0))
            if n and n.group(0) == '{':
                declare(head)
                head = []
                scopes.append('::'.join(words) if words else 'anon')
                pos = n.end()
                continue
        if t == 'extern' and re.match(r'\s*""\s*\{', code[pos:pos + 16]):
            scopes.append('extern')
            pos = code.index('{', pos) + 1
            continue
        if t == '}':
            declare(head)
            if scopes:
                scopes.pop()
            head = []
        elif t == ';':
            declare(head)
            head = []
        elif t == '{':
            declare(head, pos)
            head = []
            pos = block_end(code, pos)
        else:
            head.append(t)
    return names, directives


def check(listing):
    targets = collections.OrderedDict()
    with open(listing, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line:
                target, source = line.split('\t')
                targets.setdefault(target, []).append(source)
    faults = []
    for target, sources in targets.items():
        owners = collections.defaultdict(list)
        for source in sources:
            path = source if os.path.isabs(source) else os.path.join(ROOT, source)
            if not os.path.exists(path):
                faults.append(f'{source}: missing (build the tree first)')
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                code, preprocessor = strip_code(f.read())
            names, directives = file_locals(code)
            for name, alias in names.items():
                owners[name].append((source, alias))
            for macro in leaking_macros(preprocessor):
                faults.append(f'{source}: macro {macro} is still defined at the end (#undef it there)')
            for directive in directives:
                faults.append(f'{source}: "using namespace {directive}" changes the look-up of the sources '
                              f'after it in its batch')
        for name, definitions in sorted(owners.items()):
            files = [source for source, _ in definitions]
            same_alias = len({alias for _, alias in definitions}) == 1 and definitions[0][1] is not None
            if len(files) > 1 and not same_alias:
                faults.append(f'{target}: {name} is defined for their own file by ' + ', '.join(files) +
                              ' (give each a name of its own, or make them one shared helper)')
    return faults


def main():
    listing = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'unity-sources.txt')
    faults = check(listing)
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-unity: {len(faults)} fault(s): these sources cannot share a unit as they are')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
