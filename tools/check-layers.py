#!/usr/bin/env python3
"""Checks that the engine library and the editor include only downwards.

Every `#include "..."` of core/ and src/editor/ is resolved to the file it names and both ends are placed
in their layer. An include is allowed when it stays in its own layer or reaches a layer of a lower rank;
an include that reaches a higher layer, or a sibling layer of the same rank, is reported and the check
fails. A file of core/ or src/editor/ that sits in no layer fails the check too, and so does an include
between two folders of one layer that are kept apart (SEPARATED).

  check-layers.py                      checks the tree as it stands (exit 1 on any fault)
  check-layers.py --map FILE           checks the layering the moves of FILE would give, moving nothing
  check-layers.py --stats [--map FILE] prints the include statistics of today's folders (or of the layers
                                       the mapping gives): directions between folders, upward includes in
                                       the best order, the largest include cycle of the classes
  check-layers.py --cycles FOLDER      prints the same statistics of FOLDER's sub-folders (core/document)
                                       and names the classes of its largest include cycle

A quoted include that names no file of the project (a form's generated ui_<name>.h stands for <name>.ui)
fails the check.

A mapping file holds one move a line, "old/path new/path" (paths from the source root); "#" starts a
comment. Files it does not name keep their path.
"""

import argparse
import collections
import itertools
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
TREES = ('core', 'src/editor')
SOURCE_SUFFIXES = ('.h', '.cpp', '.h.in')
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# The layers, ground first: (rank, name, folders). An include may reach its own layer or one of a lower
# rank; layers of one rank are siblings and may not include each other.
LAYERS = [
    (0, 'core/base', ['core/base']),
    (1, 'core/document', ['core/document']),
    (2, 'core/io', ['core/io']),
    (3, 'core/script', ['core/script']),
    (4, 'core/data', ['core/data']),
    (5, 'core/qml', ['core/qml']),
    (6, 'core/sample', ['core/sample']),
    # The editor: the host interfaces and hooks, the two libraries of their own, the panels, the window.
    (10, 'editor/host', ['src/editor/host']),
    (11, 'editor/intake', ['src/editor/content/intake']),
    (11, 'editor/catalogue', ['src/editor/catalogue']),
    (12, 'editor/panels', ['src/editor/forms', 'src/editor/editing', 'src/editor/content',
                           'src/editor/inspector', 'src/editor/publishing', 'src/editor/scripts']),
    (13, 'editor/window', ['src/editor/window']),
]

# Folders of one layer kept apart: the first may not include the second. The content panel's models and
# utilities serve the inspector, never the other way round.
SEPARATED = [
    ('src/editor/content', 'src/editor/inspector'),
]

# The folders besides the includer's own where the build looks for a form (AUTOUIC_SEARCH_PATHS).
FORM_SEARCH_PATHS = ['src/editor/forms']


def is_source(name):
    return name.endswith(SOURCE_SUFFIXES)


def header_name(path):
    """The name a file is included by: a template <name>.h.in generates <name>.h."""
    return path[:-3] if path.endswith('.h.in') else path


def list_files(suffixes=SOURCE_SUFFIXES):
    files = []
    for tree in TREES:
        for folder, dirs, names in os.walk(os.path.join(ROOT, tree)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(suffixes):
                    files.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return files


def read_includes(path):
    result = []
    with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as handle:
        for number, line in enumerate(handle, 1):
            match = INCLUDE_RE.match(line)
            if match:
                result.append((number, match.group(1)))
    return result


class Tree:
    """The files of core/ and src/editor/ as they stand, their includes resolved as the build does: next to
    the including file first, then under every layer folder (a core layer's include path is its own folder,
    so its files include "tree/cblock.h") and every folder that holds files (the editor's include paths are
    its area folders). A form's header ui_<name>.h, which the build generates, stands for <name>.ui next to
    the includer or in a folder of FORM_SEARCH_PATHS. Every quoted include names a file of the project:
    one that names none is reported."""

    def __init__(self):
        self.files = list_files()
        self.by_header = {}
        layer_folders = {folder for _, _, folders in LAYERS for folder in folders}
        self.roots = sorted({os.path.dirname(f) for f in self.files} | layer_folders | set(TREES) | {'core'})
        for f in self.files:
            self.by_header.setdefault(header_name(f), f)
        self.forms = {}
        for f in list_files(('.ui',)):
            folder, name = os.path.split(f)
            self.forms[os.path.join(folder, 'ui_' + name[:-3] + '.h')] = f
        self.unresolved = []   # (from file, line, include text)
        self.ambiguous = []
        self.edges = []   # (from file, line, include text, to file)
        for f in self.files:
            for number, text in read_includes(f):
                target = self.resolve(f, text)
                if target:
                    self.edges.append((f, number, text, target))
                else:
                    self.unresolved.append((f, number, text))

    def resolve_form(self, includer, text):
        for folder in [os.path.dirname(includer)] + FORM_SEARCH_PATHS:
            form = self.forms.get(os.path.normpath(os.path.join(folder, text)))
            if form:
                return form
        return None

    def resolve(self, includer, text):
        if os.path.basename(text).startswith('ui_'):
            return self.resolve_form(includer, text)
        near = os.path.normpath(os.path.join(os.path.dirname(includer), text))
        if near in self.by_header:
            return self.by_header[near]
        found = []
        for root in self.roots:
            candidate = os.path.normpath(os.path.join(root, text))
            if candidate in self.by_header and self.by_header[candidate] not in found:
                found.append(self.by_header[candidate])
        if not found:
            return None
        if len(found) > 1:
            self.ambiguous.append((includer, text, found))
        return found[0]


def read_mapping(path):
    mapping = {}
    with open(path, encoding='utf-8') as handle:
        for number, line in enumerate(handle, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                sys.exit('%s:%d: expected "old new"' % (path, number))
            old, new = parts
            if old in mapping:
                sys.exit('%s:%d: %s is moved twice' % (path, number, old))
            mapping[old] = new
    return mapping


def check_mapping(tree, mapping):
    """Faults of the mapping itself: a source that does not exist, two files landing on one path, two
    headers of one layer root ending on the same name."""
    faults = []
    for old in mapping:
        if not os.path.isfile(os.path.join(ROOT, old)):
            faults.append('mapping moves %s, which does not exist' % old)
    every = []
    for tree_name in TREES:
        for folder, _, names in os.walk(os.path.join(ROOT, tree_name)):
            every += [os.path.relpath(os.path.join(folder, name), ROOT) for name in names]
    landing = collections.defaultdict(list)
    for f in every:
        landing[mapping.get(f, f)].append(f)
    for new, olds in sorted(landing.items()):
        if len(olds) > 1:
            faults.append('%s would receive %s' % (new, ', '.join(olds)))
    return faults


def layer_of(path):
    best = None
    for rank, name, folders in LAYERS:
        for folder in folders:
            if path == folder or path.startswith(folder + '/'):
                if best is None or len(folder) > best[2]:
                    best = (rank, name, len(folder))
    return None if best is None else best[:2]


def allowed(source_layer, target_layer):
    return source_layer[1] == target_layer[1] or target_layer[0] < source_layer[0]


def in_folder(path, folder):
    return path == folder or path.startswith(folder + '/')


def separated(source, target):
    return any(in_folder(source, a) and in_folder(target, b) for a, b in SEPARATED)


def layering_faults(tree, mapping):
    placed = lambda f: mapping.get(f, f)
    faults, homeless = [], []
    for f in tree.files:
        if layer_of(placed(f)) is None:
            homeless.append(placed(f))
    for f, number, text, target in tree.edges:
        source_layer, target_layer = layer_of(placed(f)), layer_of(placed(target))
        if source_layer is None or target_layer is None:
            continue
        if not allowed(source_layer, target_layer) or separated(placed(f), placed(target)):
            faults.append((placed(f), number, text, placed(target), source_layer, target_layer, f, target))
    return homeless, faults


def print_faults(homeless, faults, verbose_old):
    for path in homeless:
        print('%s: in no layer' % path)
    for new_from, number, text, new_to, src, dst, old_from, old_to in faults:
        if src[1] == dst[1]:
            kind = 'separated'
        else:
            kind = 'sideways' if src[0] == dst[0] else 'upward'
        line = '%s:%d: %s include of %s (%s -> %s)' % (new_from, number, kind, new_to, src[1], dst[1])
        if verbose_old and (new_from != old_from or new_to != old_to):
            line += '  [today %s -> %s]' % (old_from, old_to)
        print(line)
    by_pair = collections.Counter((f[4][1], f[5][1]) for f in faults)
    if faults:
        print('\n%d includes against the layering:' % len(faults))
        for (a, b), count in sorted(by_pair.items(), key=lambda item: -item[1]):
            print('  %4d  %s -> %s' % (count, a, b))
    if homeless:
        print('%d files in no layer' % len(homeless))


# --- statistics ------------------------------------------------------------------------------------------

def class_of(path):
    """The class a file belongs to: cfoo.h, cfoo.h.in, cfoo.props, cfoo.cpp, cfoo_part.cpp, cfoo_p.h."""
    folder, name = os.path.split(header_name(path))
    stem = name.rsplit('.', 1)[0]
    return folder, stem


def class_units(files):
    """Maps each file to its class key; parts (cfoo_part.cpp) join cfoo when cfoo has a header."""
    headers = {class_of(f) for f in files if header_name(f).endswith('.h')}
    result = {}
    for f in files:
        folder, stem = class_of(f)
        key = (folder, stem)
        if key not in headers and '_' in stem:
            base = (folder, stem.split('_', 1)[0])
            if base in headers:
                key = base
        elif stem.endswith('_p') and (folder, stem[:-2]) in headers:
            key = (folder, stem[:-2])
        result[f] = key
    return result


def strongly_connected(nodes, edges):
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = itertools.count()
    sys.setrecursionlimit(10000)

    def visit(node):
        index[node] = low[node] = next(counter)
        stack.append(node)
        on_stack.add(node)
        for succ in edges.get(node, ()):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            components.append(component)

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return components


def print_stats(tree, mapping, title, prefix, unit_of, order=None):
    placed = lambda f: mapping.get(f, f)
    files = [f for f in tree.files if placed(f).startswith(prefix + '/')]
    units = sorted({unit_of(placed(f)) for f in files} - {None})
    cross = collections.Counter()
    for f, number, text, target in tree.edges:
        a, b = unit_of(placed(f)), unit_of(placed(target))
        inside = placed(f).startswith(prefix + '/') and placed(target).startswith(prefix + '/')
        if a and b and a != b and inside:
            cross[(a, b)] += 1
    total = sum(cross.values())
    n = len(units)
    pairs = sum(1 for a, b in itertools.combinations(units, 2) if cross[(a, b)] and cross[(b, a)])
    print('== %s: %d folders (%s)' % (title, n, ', '.join(units)))
    print('cross-folder includes: %d' % total)
    print('directions used: %d of %d; folder pairs including each other both ways: %d of %d'
          % (len(cross), n * (n - 1), pairs, n * (n - 1) // 2))
    for (a, b), count in sorted(cross.items()):
        print('  %4d  %s -> %s' % (count, a, b))

    def upward(sequence):
        rank = {u: i for i, u in enumerate(sequence)}
        return sum(c for (a, b), c in cross.items() if rank[b] > rank[a])

    if order:
        given = [u for u in order if u in units] + [u for u in units if u not in order]
        print('upward includes in the layer order %s: %d of %d' % (' < '.join(given), upward(given), total))
    if n <= 9:
        best = min(itertools.permutations(units), key=upward)
        print('best order (ground first): %s; upward includes in it: %d of %d'
              % (' < '.join(best), upward(best), total))

    keys = class_units(files)
    members = collections.defaultdict(set)
    for f, key in keys.items():
        members[key].add(f)
    full = {k for k, fs in members.items()
            if any(header_name(f).endswith('.h') for f in fs) and any(f.endswith('.cpp') for f in fs)}
    # A view of the headers alone counts its headers.
    label = 'classes with a header and a source' if full else 'headers'
    full = full or set(members)
    graph = collections.defaultdict(set)
    for f, number, text, target in tree.edges:
        if f in keys and target in keys and keys[f] != keys[target]:
            graph[keys[f]].add(keys[target])
    components = strongly_connected(set(keys.values()), graph)
    largest = max(components, key=len)
    spans = sorted({unit_of(placed(next(iter(members[k])))) for k in largest} - {None})
    if len(largest) < 2:
        print('%s: %d; no include cycle' % (label, len(full)))
        print()
        return largest
    print('%s: %d; the largest include cycle holds %d of them '
          '(%d file groups in all) across %d folders: %s'
          % (label, len(full), len([k for k in largest if k in full]), len(largest), len(spans),
             ', '.join(spans)))
    print()
    return largest


def core_folder_today(path):
    parts = path.split('/')
    return parts[1] if len(parts) > 2 and parts[0] == 'core' else None


def editor_folder(path):
    parts = path.split('/')
    if len(parts) < 4 or parts[:2] != ['src', 'editor']:
        return None
    if parts[2] == 'content' and parts[3] == 'intake':
        return 'content/intake'
    return parts[2]


def layer_unit(prefix):
    def unit(path):
        layer = layer_of(path)
        return layer[1].split('/', 1)[1] if layer and layer[1].startswith(prefix) else None
    return unit


def sub_folder_of(prefix):
    """The folder right under prefix a file sits in ("" for a file of prefix itself)."""
    def unit(path):
        if not path.startswith(prefix + '/'):
            return None
        rest = path[len(prefix) + 1:].split('/')
        return rest[0] if len(rest) > 1 else '.'
    return unit


class HeaderView:
    """The headers of a tree and the includes between them: what including one header pulls in."""

    def __init__(self, tree):
        is_header = lambda f: header_name(f).endswith('.h')
        self.files = [f for f in tree.files if is_header(f)]
        self.edges = [e for e in tree.edges if is_header(e[0]) and is_header(e[3])]


def print_cycles(tree, folder):
    """The include statistics of the sub-folders of folder, once for the classes (a header and its sources)
    and once for the headers alone, and the classes of its largest include cycle."""
    folder = os.path.normpath(folder)
    if not any(f.startswith(folder + '/') for f in tree.files):
        sys.exit('%s holds no source of core/ or src/editor/' % folder)
    largest = print_stats(tree, {}, folder + ', classes', folder, sub_folder_of(folder))
    print_stats(HeaderView(tree), {}, folder + ', headers only', folder, sub_folder_of(folder))
    if len(largest) > 1:
        print('the largest include cycle of the classes of %s:' % folder)
        for key in sorted(largest):
            print('  %s' % os.path.relpath(os.path.join(*key), folder))


def print_unresolved(tree):
    for includer, number, text in tree.unresolved:
        print('%s:%d: "%s" names no file of the project' % (includer, number, text))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--root', help='the source root to check (the one this script sits in by default)')
    parser.add_argument('--map', help='a mapping file of moves to evaluate without moving anything')
    parser.add_argument('--stats', action='store_true', help='print include statistics')
    parser.add_argument('--cycles', metavar='FOLDER',
                        help='print the include statistics of the sub-folders of FOLDER (core/document) '
                             'and the classes of its largest include cycle')
    args = parser.parse_args()
    if args.root:
        global ROOT
        ROOT = os.path.abspath(args.root)
    tree = Tree()
    if args.cycles:
        print_cycles(tree, args.cycles)
        return 0
    mapping = read_mapping(args.map) if args.map else {}
    if args.map:
        faults = check_mapping(tree, mapping)
        if faults:
            print('\n'.join(faults))
            return 1
    if args.stats:
        if args.map:
            core_order = [name.split('/', 1)[1] for _, name, _ in LAYERS if name.startswith('core/')]
            print_stats(tree, mapping, 'core layers (mapped)', 'core', layer_unit('core/'), core_order)
            editor_order = [name.split('/', 1)[1] for _, name, _ in LAYERS if name.startswith('editor/')]
            print_stats(tree, mapping, 'editor layers (mapped)', 'src/editor', layer_unit('editor/'),
                        editor_order)
        else:
            print_stats(tree, mapping, 'core, today\'s folders', 'core', core_folder_today)
            print_stats(tree, mapping, 'editor, today\'s folders', 'src/editor', editor_folder)
            into_window = sum(1 for f, _, _, t in tree.edges
                              if editor_folder(t) == 'window' and editor_folder(f) not in (None, 'window'))
            print('editor includes from the other folders into window/: %d' % into_window)
        print('project includes: %d resolved, %d naming no file' % (len(tree.edges), len(tree.unresolved)))
        print_unresolved(tree)
        if tree.ambiguous:
            print('ambiguous include names (first match taken): %d' % len(tree.ambiguous))
        return 0
    homeless, faults = layering_faults(tree, mapping)
    for includer, text, found in tree.ambiguous:
        print('%s: "%s" names %s' % (includer, text, ' and '.join(found)))
    print_faults(homeless, faults, bool(args.map))
    print_unresolved(tree)
    if homeless or faults or tree.ambiguous or tree.unresolved:
        return 1
    print('layers hold: %d includes checked' % len(tree.edges))
    return 0


if __name__ == '__main__':
    sys.exit(main())
