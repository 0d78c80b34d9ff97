#!/bin/bash
# The mechanical step of the re-cut by dependency: moves the files named by tools/layers/core-map.txt
# (git mv), rewrites the include lines of the whole tree so that a core header is named with its
# sub-folder below its layer ("tree/cblock.h", "kinds/table/ctabledelegate.h"; the flat layers keep the
# bare name), writes the CMake lists of the new folders and points the property generator's output and
# include folders at the same sub-folders.
#
# It changes no code beyond include lines, and it may be run again: a file already at its new place is
# left alone, an include that already names a folder is left alone, a CMake list already rewritten is
# not rewritten twice. It refuses to start on a dirty tree or on the main branch, and it stops before
# touching anything when the tree holds a file in an old folder that the map does not place (a file
# added on a later main: add it to the map first).
#
#   tools/layers/move.sh [--dry-run]
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

dry=0
[[ "${1:-}" == "--dry-run" ]] && dry=1
if [[ "$(git rev-parse --abbrev-ref HEAD)" == "main" && "${KESTROVA_MOVE_ON_MAIN:-}" != "1" ]]; then
    echo "move.sh: refusing to run on main; run it on a branch (KESTROVA_MOVE_ON_MAIN=1 overrides)" >&2
    exit 2
fi
if [[ $dry -eq 0 && -n "$(git status --porcelain --untracked-files=no)" ]]; then
    echo "move.sh: the tree has uncommitted changes; commit them first" >&2
    exit 2
fi

DRY_RUN=$dry exec python3 - "$@" <<'PYTHON'
import os
import re
import subprocess
import sys

DRY = os.environ.get('DRY_RUN') == '1'
MAP = 'tools/layers/core-map.txt'
OLD_CORE = ['core/model', 'core/format', 'core/runtime', 'core/delegates', 'core/scripting']
# Where the statements of an old list that are not source lists (libraries found and linked) go.
CARRY = {'core/model': 'core/base', 'core/format': 'core/io', 'core/runtime': 'core/qml',
         'core/delegates': 'core/document/kinds', 'core/scripting': 'core/script', 'core/data': 'core/data'}
LAYERS = ['base', 'document', 'io', 'script', 'data', 'qml', 'sample']
LAYER_TEXT = {
    'base': ('The ground layer: the property interface the generated classes share, and engine-wide\n'
             '# utilities (paths and names, logging and the network texts that may be logged, fonts cache,\n'
             '# pending operations, safe paths, the URL opener).'),
    'document': 'The document: the tree, styles, widget kinds, rules, script adaptors and block data.',
    'io': 'The project document file, packages, cache and resources, downloads.',
    'script': 'The binders that run the rules, and the script engine.',
    'data': 'The SQL and Parse services: connections, models, the database converter and its readers.',
    'qml': 'The engine controller, the QML-facing types, network clients, analytics, store and recorder.',
    'sample': 'The sample project builder and the ready components.',
}
SUBFOLDER_TEXT = {
    'properties': 'the indexed property interface, enumerations, the value selector',
    'utilities': 'engine-wide helpers',
    'tree': 'the document tree: base object, containers, pages, page items, blocks, groups, project root',
    'styles': 'styles, fonts and the project-wide style settings',
    'rules': 'the rule records: entries, objects, arguments, methods, object descriptions, actions',
    'adaptors': 'the script adaptors of page items, blocks, groups, pages, the project and Parse',
    'blockdata': 'the block data processor, the databases model, the Parse client and the block models',
}
SOURCE_EXT = ('.h', '.cpp', '.h.in', '.hpp', '.c', '.mm')
REWRITE_TREES = ['core', 'src', 'player', 'tools', 'tests', 'bench', 'fuzz']
INCLUDE_RE = re.compile(r'(#\s*include\s*")([^"/]+)(")')


def fail(text):
    sys.exit('move.sh: ' + text)


def run(*cmd):
    if DRY:
        print('would run:', ' '.join(cmd))
        return
    subprocess.run(cmd, check=True)


def write(path, text):
    old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
    if old == text:
        return False
    if DRY:
        print('would write', path)
        return True
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as handle:
        handle.write(text)
    return True


def walk(top):
    for folder, dirs, names in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith('.') and not d.startswith('build'))
        for name in sorted(names):
            yield os.path.join(folder, name)


def read_map():
    rows = []
    for number, line in enumerate(open(MAP, encoding='utf-8'), 1):
        line = line.split('#', 1)[0].strip()
        if line:
            parts = line.split()
            if len(parts) != 2:
                fail('%s:%d: expected "old new"' % (MAP, number))
            rows.append(tuple(parts))
    return rows


# --- 1. the map against the tree ------------------------------------------------------------------------

rows = read_map()
pending, done = [], []
for old, new in rows:
    have_old, have_new = os.path.exists(old), os.path.exists(new)
    if have_old and have_new:
        fail('both %s and %s exist' % (old, new))
    if not have_old and not have_new:
        fail('%s is in the map but in neither place (removed on main? drop it from the map)' % old)
    (pending if have_old else done).append((old, new))
mapped = {old for old, _ in rows}
strays = [f for top in OLD_CORE if os.path.isdir(top) for f in walk(top)
          if not f.endswith('CMakeLists.txt') and f not in mapped]
strays += [f for f in walk('core') if os.path.dirname(f) == 'core'
           and os.path.basename(f) not in ('CMakeLists.txt',) and f not in mapped]
if strays:
    fail('files in the old folders that the map does not place:\n  ' + '\n  '.join(strays))

# Every file of an old folder must be listed by its CMake list (nothing is built on purpose outside it),
# so that the new lists, written from the folders' contents, build the same files.
def listed_by(folder):
    text = re.sub(r'#.*', '', open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8').read())
    names = set(re.findall(r'[\w./]+\.(?:h|cpp|ui)\b', text))
    for group in re.findall(r'kestrova_generate_props\(core ([^)]*)\)', text):
        for n in group.split():
            names.update({n + '.h.in', n + '.props', n + '.cpp'})
    for n in re.findall(r'kestrova_add_kind\((\w+)\)', text):
        names.update(n + suffix
                     for suffix in ('.cpp', '.h.in', '.props', 'scriptadaptor.h', 'scriptadaptor.cpp'))
    return {os.path.normpath(os.path.join(folder, n)) for n in names}


for folder in OLD_CORE + ['core/data']:
    if os.path.exists(os.path.join(folder, 'CMakeLists.txt')) and os.path.isdir(folder):
        files = {f for f in walk(folder) if not f.endswith('CMakeLists.txt')}
        unlisted = sorted(files - listed_by(folder))
        if unlisted and not (folder == 'core/data' and not pending):
            fail('%s holds files its CMake list does not build: %s' % (folder, ', '.join(unlisted)))

# --- 2. the moves --------------------------------------------------------------------------------------

carried = {}
for folder in OLD_CORE + ['core/data']:
    path = os.path.join(folder, 'CMakeLists.txt')
    if os.path.exists(path) and (folder != 'core/data' or pending):
        carried[folder] = open(path, encoding='utf-8').read()

for old, new in pending:
    if not DRY:
        os.makedirs(os.path.dirname(new), exist_ok=True)
    run('git', 'mv', old, new)
print('moved %d files (%d were in place already)' % (len(pending), len(done)))
if DRY:
    placed = dict(rows)
    exists = lambda p: p in placed.values() or (os.path.exists(p) and p not in placed)
else:
    exists = os.path.exists

# --- 3. include lines ----------------------------------------------------------------------------------

def layer_root(path):
    parts = path.split('/')
    if len(parts) >= 3 and parts[0] == 'core' and parts[1] in LAYERS:
        return '/'.join(parts[:2])
    return None


# The files of the layers: those the map places, and any a later change added to a layer's folder.
core_files = [new for _, new in rows] + [f for layer in LAYERS if os.path.isdir('core/' + layer)
                                         for f in walk('core/' + layer)]
core_files = sorted(set(f for f in core_files if exists(f) and not f.endswith('CMakeLists.txt')))
spelling, clash = {}, set()
for f in core_files:
    root = layer_root(f)
    if not root or not f.endswith(('.h', '.h.in')):
        continue
    rel = os.path.relpath(f, root)
    if rel.endswith('.h.in'):
        rel = rel[:-3]
    name = os.path.basename(rel)
    if name in spelling and spelling[name] != rel:
        clash.add(name)
    spelling[name] = rel
if clash:
    fail('header names found twice in core: ' + ', '.join(sorted(clash)))
# A name that a header outside core also has keeps its bare include: which one it meant is not known.
outside = {os.path.basename(f) for top in REWRITE_TREES if top != 'core' and os.path.isdir(top)
           for f in walk(top) if f.endswith(('.h', '.h.in'))}
outside = {n[:-3] if n.endswith('.h.in') else n for n in outside}
for name in sorted(outside & set(spelling)):
    print('note: "%s" names a core header and another one; its includes are left bare' % name)
    del spelling[name]

changed, long_lines = 0, []
for top in REWRITE_TREES:
    if not os.path.isdir(top):
        continue
    for f in walk(top):
        if not (f.endswith(SOURCE_EXT) or (top == 'tools' and f.endswith('.py'))):
            continue
        if f.startswith('tools/layers/') or f == 'tools/check-layers.py':
            continue
        text = open(f, encoding='utf-8', errors='surrogateescape').read()
        new = INCLUDE_RE.sub(lambda m: m.group(1) + spelling.get(m.group(2), m.group(2)) + m.group(3), text)
        if new != text:
            changed += 1
            for number, line in enumerate(new.splitlines(), 1):
                if len(line) > 110 and INCLUDE_RE.search(line):
                    long_lines.append('%s:%d' % (f, number))
            if not DRY:
                with open(f, 'w', encoding='utf-8', errors='surrogateescape') as handle:
                    handle.write(new)
print('rewrote the include lines of %d files' % changed)
for where in long_lines:
    print('note: %s is now wider than 110 columns; wrap it by hand' % where)

# --- 4. CMake lists ------------------------------------------------------------------------------------

def carried_statements(text):
    """The statements of an old list other than its source lists, generator calls and kinds table, with
    the comment lines right above each."""
    out, comments, depth, in_function = [], [], 0, False
    for line in text.splitlines():
        stripped = line.strip()
        if in_function:
            in_function = not stripped.startswith('endfunction')
            continue
        if depth > 0:
            depth += stripped.count('(') - stripped.count(')')
            continue
        if not stripped:
            comments = []
            continue
        if stripped.startswith('#'):
            comments.append(line)
            continue
        if stripped.startswith('function(kestrova_add_kind'):
            in_function, comments = True, []
            continue
        if re.match(r'(target_sources\(core PRIVATE|kestrova_generate_props\(core |kestrova_add_kind\()',
                    stripped):
            depth, comments = stripped.count('(') - stripped.count(')'), []
            continue
        out.extend(comments)
        comments = []
        out.append(line)
    return '\n'.join(out).strip()


def grouped(files):
    """Source lines of a list: a class's header and sources on one line, in the order of the folder."""
    by_stem = {}
    for f in files:
        stem = os.path.basename(f).split('.')[0].split('_')[0]
        by_stem.setdefault((os.path.dirname(f), stem), []).append(f)
    return ['    ' + ' '.join(sorted(group, key=lambda x: (not x.endswith('.h'), x)))
            for _, group in sorted(by_stem.items())]


def layer_lists(layer):
    root = 'core/' + layer
    files = sorted(f for f in core_files if f.startswith(root + '/'))
    rel = [os.path.relpath(f, root) for f in files]
    kinds = sorted({r.split('/')[1] for r in rel if r.startswith('kinds/') and r.count('/') == 2})
    plain = [r for r in rel if not r.endswith(('.props', '.h.in')) and not r.startswith('kinds/')]
    props = [r[:-6] for r in rel if r.endswith('.props') and not r.startswith('kinds/')]
    text = ['# %s' % LAYER_TEXT[layer]]
    subs = sorted({r.split('/')[0] for r in plain if '/' in r} | ({'kinds'} if kinds else set()))
    for sub in subs:
        if sub in SUBFOLDER_TEXT:
            text.append('#   %-11s %s' % (sub + '/', SUBFOLDER_TEXT[sub]))
    if kinds:
        text.append('#   kinds/      the delegate base and the kinds table; one folder a widget kind')
    text.append('set(KESTROVA_PROPS_ROOT "${CMAKE_CURRENT_SOURCE_DIR}")')
    text.append('target_sources(core PRIVATE')
    text += grouped([r for r in plain if r != 'CMakeLists.txt'])
    text.append(')')
    if props:
        text.append('kestrova_generate_props(core %s)' % ' '.join(props))
    if kinds:
        text.append('add_subdirectory(kinds)')
    for old, dest in CARRY.items():
        if dest == root and old in carried:
            extra = carried_statements(carried[old])
            if extra:
                text += ['', extra]
    write(root + '/CMakeLists.txt', '\n'.join(text) + '\n')
    if kinds:
        kind_root = root + '/kinds'
        loose = [os.path.relpath(f, kind_root) for f in files
                 if f.startswith(kind_root + '/') and f.count('/') == kind_root.count('/') + 1]
        extras = []
        for k in kinds:
            folder = '%s/%s' % (kind_root, k)
            standard = {'c%sdelegate%s' % (k, s) for s in ('.cpp', '.h.in', '.props', 'scriptadaptor.h',
                                                               'scriptadaptor.cpp')}
            present = {os.path.basename(f) for f in files if os.path.dirname(f) == folder}
            if not {'c%sdelegate.props' % k, 'c%sdelegate.h.in' % k} <= present:
                fail('%s lacks its settings object' % folder)
            extras += ['%s/%s' % (k, n) for n in sorted(present - standard)]
        text = ['# Widget kinds: the delegate base, its script adaptor base and the kinds table; one',
                '# folder a kind with its settings object (<kind>/c<kind>delegate.props and .h.in) and',
                '# script adaptor.',
                'target_sources(core PRIVATE']
        text += grouped(sorted(loose))
        text += grouped(extras)
        text += [')',
                 'function(kestrova_add_kind kind)',
                 '    set(name "${kind}/c${kind}delegate")',
                 '    target_sources(core PRIVATE',
                 '        ${name}.cpp ${name}scriptadaptor.h ${name}scriptadaptor.cpp)',
                 '    kestrova_generate_props(core ${name})',
                 'endfunction()']
        text += ['kestrova_add_kind(%s)' % k for k in kinds]
        if 'core/delegates' in carried:
            extra = carried_statements(carried['core/delegates'])
            if extra:
                text += ['', extra]
        write(kind_root + '/CMakeLists.txt', '\n'.join(text) + '\n')


if carried or not os.path.exists('core/base/CMakeLists.txt'):
    for layer in LAYERS:
        layer_lists(layer)
    for folder in OLD_CORE:
        path = os.path.join(folder, 'CMakeLists.txt')
        if os.path.exists(path):
            run('git', 'rm', '-q', path)
        for sub in ('', '/properties', '/utilities', '/styles', '/tree'):
            if not DRY and os.path.isdir(folder + sub) and not os.listdir(folder + sub):
                os.rmdir(folder + sub)
        if not DRY and os.path.isdir(folder):
            for d, dirs, names in sorted(os.walk(folder, topdown=False)):
                if not names and not dirs:
                    os.rmdir(d)

# The library's list: the layers' folders on its include path, its sub-folders in layer order.
core_list = 'core/CMakeLists.txt'
text = open(core_list, encoding='utf-8').read()
text = text.replace('add_library(core SHARED coreglobal.h)', 'add_library(core SHARED)')
text = re.sub(r'target_include_directories\(core PUBLIC\n(?:    \$\{CMAKE_CURRENT_SOURCE_DIR\}[^\n]*\n?)+',
              'target_include_directories(core PUBLIC\n' + '\n'.join(
                  '    ${CMAKE_CURRENT_SOURCE_DIR}/%s' % l for l in LAYERS) + ')\n', text, count=1)
text = re.sub(r'(?:add_subdirectory\(\w+\)\n)+\Z',
              ''.join('add_subdirectory(%s)\n' % l for l in LAYERS), text)
if 'add_subdirectory(base)' not in text or '/sample)' not in text:
    fail('core/CMakeLists.txt: the include folders or sub-folders were not found to rewrite')
write(core_list, text)

# The generator writes a header under the same sub-folders as its template, below the generated folder;
# a layer's generated headers are found from the layer's generated folder.
helpers = 'cmake/KestrovaHelpers.cmake'
text = open(helpers, encoding='utf-8').read()
if 'KESTROVA_PROPS_ROOT' not in text:
    old_out = ('        set(outh "${KESTROVA_GENERATED_DIR}/${base}.h")\n'
               '        set(outc "${KESTROVA_GENERATED_DIR}/${base}_props.cpp")\n')
    new_out = ('        # The generated files keep the template\'s place below the source folder, so that a\n'
               '        # generated header is included by the same sub-folder as a written one.\n'
               '        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${name}")\n'
               '        set(outh "${KESTROVA_GENERATED_DIR}/${rel}.h")\n'
               '        set(outc "${KESTROVA_GENERATED_DIR}/${rel}_props.cpp")\n'
               '        get_filename_component(outdir "${outh}" DIRECTORY)\n'
               '        list(APPEND outdirs "${outdir}")\n')
    old_cmd = '            COMMAND Python3::Interpreter "${KESTROVA_PROPGEN}"'
    new_cmd = ('            COMMAND ${CMAKE_COMMAND} -E make_directory "${outdir}"\n'
               '            COMMAND Python3::Interpreter "${KESTROVA_PROPGEN}"')
    old_inc = '    target_include_directories(${target} PUBLIC "${KESTROVA_GENERATED_DIR}")\n'
    new_inc = ('    # A layer of core sets KESTROVA_PROPS_ROOT to its folder: its generated headers are found\n'
               '    # by their path below it. Elsewhere a generated header is found by its bare name.\n'
               '    if(DEFINED KESTROVA_PROPS_ROOT)\n'
               '        file(RELATIVE_PATH root "${CMAKE_SOURCE_DIR}" "${KESTROVA_PROPS_ROOT}")\n'
               '        target_include_directories(${target} PUBLIC "${KESTROVA_GENERATED_DIR}/${root}")\n'
               '    else()\n'
               '        list(REMOVE_DUPLICATES outdirs)\n'
               '        target_include_directories(${target} PUBLIC ${outdirs})\n'
               '    endif()\n')
    for old, new in ((old_out, new_out), (old_cmd, new_cmd), (old_inc, new_inc)):
        if text.count(old) != 1:
            fail('%s: the text to rewrite was not found: %r' % (helpers, old.strip()))
        text = text.replace(old, new)
    text = text.replace('function(kestrova_generate_props target)\n',
                        'function(kestrova_generate_props target)\n    set(outdirs "")\n', 1)
    write(helpers, text)

# The editor: the host interfaces in host/, on the editor's include path, out of the lists they left.
host = sorted(os.path.basename(new) for old, new in rows if new.startswith('src/editor/host/'))
if host:
    for folder in sorted({os.path.dirname(old) for old, new in rows if new.startswith('src/editor/host/')}):
        path = folder + '/CMakeLists.txt'
        lines = open(path, encoding='utf-8').read().split('\n')
        out = []
        for line in lines:
            if line.startswith('    ') and not line.strip().startswith('#'):
                kept = [t for t in line.split() if t not in host]
                if not kept:
                    continue
                if len(kept) != len(line.split()):
                    line = '    ' + ' '.join(kept)
            out.append(line)
        write(path, '\n'.join(out))
    write('src/editor/host/CMakeLists.txt',
          '# The host interfaces the panels and the window share: the editor and module interfaces, the\n'
          '# hooks, the device list and the undo command base.\n'
          'target_sources(kestrova_editor PRIVATE\n' + '\n'.join(grouped(host)) + '\n)\n')
    path = 'src/editor/CMakeLists.txt'
    text = open(path, encoding='utf-8').read()
    if '/host\n' not in text:
        text = text.replace('target_include_directories(kestrova_editor PUBLIC\n',
                            'target_include_directories(kestrova_editor PUBLIC\n'
                            '    ${CMAKE_CURRENT_SOURCE_DIR}/host\n', 1)
        text = text.replace('add_subdirectory(window)\n', 'add_subdirectory(host)\nadd_subdirectory(window)\n', 1)
        if '/host\n' not in text or 'add_subdirectory(host)' not in text:
            fail(path + ': the include folders or sub-folders were not found to rewrite')
        write(path, text)

if not DRY:
    subprocess.run(['git', 'add', '-A', 'core', 'src/editor', 'cmake', 'tools', 'tests', 'bench', 'fuzz',
                    'player'], check=True)
print('done; next: configure, build, run tools/check-layers.py and the suite, then commit')
PYTHON
