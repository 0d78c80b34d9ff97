#!/usr/bin/env python3
"""Files of other projects come from their pinned packages (third-party/pins.txt), so the repository tracks
none outside tests/. Checked on `git ls-files` of the source tree:
- fonts: any .ttf, .otf, .woff, .woff2, .eot, .pfb, .fon file;
- minified JavaScript: a .js, .mjs or .cjs file with a line longer than 300 characters;
- a published icon set's SVG: one whose root names an icon of a set (id="mdi-..."), or that carries a copyright
  or licence notice;
- licence files (LICENSE, COPYING, NOTICE, *-LICENSE) other than those beside the pins.
Exits 77 (skipped) when the source tree is not a git checkout."""

import os
import re
import subprocess
import sys
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
FONT = re.compile(r'\.(ttf|otf|woff2?|eot|pfb|fon)$', re.I)
SCRIPT = re.compile(r'\.(js|mjs|cjs)$', re.I)
LICENCE = re.compile(r'(^|[-_.])(LICEN[CS]E|COPYING|NOTICE)([-_.].*)?$', re.I)
ICON_SET = re.compile(rb'<svg\b[^>]*\bid="mdi-|copyright|licen[cs]e', re.I)
LONGEST_LINE = 300


def tracked_files():
    result = subprocess.run(['git', '-C', SOURCE, 'ls-files', '-z'], capture_output=True)
    if result.returncode != 0:
        return None
    return [path for path in result.stdout.decode().split('\0') if path and not path.startswith('tests/')]


def foreign_reason(path, content):
    """Why a tracked file looks like another project's, or None."""
    name = os.path.basename(path)
    if FONT.search(name):
        return 'a font'
    if SCRIPT.search(name) and any(len(line) > LONGEST_LINE for line in content.splitlines()):
        return 'minified JavaScript'
    if name.lower().endswith('.svg') and ICON_SET.search(content):
        return "an icon set's SVG"
    if LICENCE.search(name) and os.path.dirname(path) != 'third-party':
        return 'a licence file away from third-party/'
    return None


class TrackedFiles(unittest.TestCase):
    def test_recognises_foreign_files(self):
        # The rule itself, on made-up files: each of these must be caught, and the plain ones left alone.
        foreign = {
            'resources/fonts/Some-Regular.TTF': b'\0\1\0\0',
            'resources/web/lib.min.js': b'(function(){' + b'var a=1;' * 60 + b'})();\n',
            'resources/icons/check.svg': b'<svg xmlns="http://www.w3.org/2000/svg" id="mdi-check"><path/></svg>',
            'resources/icons/logo.svg': b'<svg><!-- Copyright 2020 Someone --></svg>',
            'resources/ace/ACE-LICENSE': b'text',
            'vendor/COPYING': b'text',
        }
        for path, content in foreign.items():
            with self.subTest(path):
                self.assertIsNotNone(foreign_reason(path, content))
        plain = {
            'qml/ui/javascripts/functions.js': b'function f(a) {\n    return a + 1;\n}\n',
            'resources/designer/json.svg': b'<svg viewBox="0 0 24 24"><rect x="2" y="2"/></svg>',
            'third-party/MDI-LICENSE': b'text',
            'docs/licensing.md': b'text',
        }
        for path, content in plain.items():
            with self.subTest(path):
                self.assertIsNone(foreign_reason(path, content))

    def test_no_foreign_file_is_tracked(self):
        files = tracked_files()
        found = []
        for path in files:
            full = os.path.join(SOURCE, path)
            if not os.path.isfile(full):
                continue
            with open(full, 'rb') as f:
                reason = foreign_reason(path, f.read())
            if reason:
                found.append('%s (%s)' % (path, reason))
        self.assertEqual(found, [], 'take these from their packages (third-party/pins.txt):\n' + '\n'.join(found))


if __name__ == '__main__':
    if tracked_files() is None:
        print('%s is not a git checkout: skipped' % SOURCE)
        sys.exit(77)
    unittest.main(verbosity=1)
