#!/usr/bin/env python3
"""tools/check-layers.py on small source trees written here: an include written from a layer folder
("tree/cblock.h", as a core layer's include path gives it) is resolved and placed, so an upward one fails;
a quoted include that names no file of the project fails; a form's ui_<name>.h stands for <name>.ui beside
the includer or in the forms folder; --cycles names the classes of a folder's largest include cycle."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(SOURCE, 'tools', 'check-layers.py')

# Files every tree holds: a class of the document tree written as a template, one of io, a form.
GROUND = {
    'core/base/coreglobal.h': '',
    'core/document/tree/cblock.h.in': '#include "coreglobal.h"\n',
    'core/io/cwriter.h': '',
    'src/editor/window/ceditor.ui': '',
    'src/editor/forms/cinspector.ui': '',
}


def run(files, *arguments):
    with tempfile.TemporaryDirectory() as root:
        for path, text in dict(GROUND, **files).items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as handle:
                handle.write(text)
        return subprocess.run([sys.executable, SCRIPT, '--root', root, *arguments],
                              capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    # (name, files added to the ground, whether the check passes, a text its output holds)
    CASES = [
        ('downward include from a layer folder',
         {'core/io/cwriter.cpp': '#include "tree/cblock.h"\n'}, True, 'layers hold: 2 includes checked'),
        ('upward include from a layer folder',
         {'core/base/utilities/cpaths.cpp': '#include "tree/cblock.h"\n'}, False,
         'core/base/utilities/cpaths.cpp:1: upward include of core/document/tree/cblock.h.in'),
        ('include naming no file',
         {'core/io/cwriter.cpp': '#include "tree/cmissing.h"\n'}, False,
         'core/io/cwriter.cpp:1: "tree/cmissing.h" names no file of the project'),
        ('form beside the includer',
         {'src/editor/window/ceditor.cpp': '#include "ui_ceditor.h"\n'}, True, 'layers hold: 2 includes'),
        ('form of the forms folder',
         {'src/editor/window/ceditor.cpp': '#include "ui_cinspector.h"\n'}, True, 'layers hold: 2 includes'),
        ('form of another folder is not on the path',
         {'src/editor/forms/cpanel.cpp': '#include "ui_ceditor.h"\n'}, False,
         '"ui_ceditor.h" names no file of the project'),
        ('upward include through a form',
         {'src/editor/host/chost.cpp': '#include "ui_cinspector.h"\n'}, False,
         'src/editor/host/chost.cpp:1: upward include of src/editor/forms/cinspector.ui'),
    ]

    def test_check(self):
        for name, files, passes, expected in self.CASES:
            with self.subTest(name):
                result = run(files)
                self.assertEqual(result.returncode == 0, passes, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout)

    def test_largest_cycle_names_its_classes(self):
        result = run({
            'core/document/tree/cblock.cpp': '#include "kinds/cdelegate.h"\n',
            'core/document/kinds/cdelegate.h': '#include "tree/cblock.h"\n',
            'core/document/kinds/cdelegate.cpp': '#include "kinds/cdelegate.h"\n',
            'core/document/styles/cstyle.h': '#include "tree/cblock.h"\n',
            'core/document/styles/cstyle.cpp': '#include "styles/cstyle.h"\n',
        }, '--cycles', 'core/document')
        self.assertEqual(result.returncode, 0, result.stderr)
        listing = result.stdout.split('the largest include cycle of the classes of core/document:\n', 1)[1].split()
        self.assertEqual(listing, ['kinds/cdelegate', 'tree/cblock'])


if __name__ == '__main__':
    sys.exit(unittest.main(verbosity=2))
