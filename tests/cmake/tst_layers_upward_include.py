#!/usr/bin/env python3
"""The build refuses an upward include by itself. The probe (tests/cmake/probe/upwardinclude.cpp) includes a
header of the qml layer; compiled with its own line of the build folder's compile_commands.json (the ground
layer's include path), it must fail, and only because that header is not found. The probe is then compiled
again with the qml layer's folder added, which must get past the include: the first failure is the include
path's doing, not a fault of the probe."""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.normpath(os.environ['KESTROVA_SOURCE_DIR'])
BUILD = os.path.normpath(os.environ['KESTROVA_BUILD_DIR'])
PROBE = os.path.join(SOURCE, 'tests', 'cmake', 'probe', 'upwardinclude.cpp')
HEADER = 'ccontentcontroller.h'
UPPER_FOLDER = os.path.join(SOURCE, 'core', 'qml')
# What gcc and clang say of an include they do not find.
NOT_FOUND = ('%s: No such file or directory' % HEADER, "'%s' file not found" % HEADER)
# Options of the build's line that name its output files; the probe is only checked, nothing is written.
OUTPUT_OPTIONS = {'-o', '-MF', '-MT', '-MQ'}
# A diagnostic line of either compiler (clang's closing "1 error generated." is not one).
DIAGNOSTIC = re.compile(r': (fatal )?error: ')


def probe_command():
    """The compiler and options the build gives the probe, without its output options."""
    with open(os.path.join(BUILD, 'compile_commands.json'), encoding='utf-8') as handle:
        entries = json.load(handle)
    for entry in entries:
        path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        if path != PROBE:
            continue
        words = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        command, skip = [], False
        for word in words:
            if skip:
                skip = False
            elif word in OUTPUT_OPTIONS:
                skip = True
            elif word not in ('-c', '-MD', '-MMD'):
                command.append(word)
        return entry['directory'], command
    raise AssertionError('the build folder has no compile line of %s' % PROBE)


def compile_probe(directory, command):
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, CCACHE_DISABLE='1', TMPDIR=scratch)
        result = subprocess.run(command + ['-fsyntax-only'], cwd=directory, env=env,
                                capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class UpwardIncludeProbe(unittest.TestCase):
    def test_ground_layer_does_not_find_the_qml_header(self):
        self.assertTrue(os.path.isfile(os.path.join(UPPER_FOLDER, HEADER)), 'the probe names a header of qml')
        directory, command = probe_command()
        self.assertFalse([w for w in command if UPPER_FOLDER in w], 'the qml folder is on the ground layer path')
        status, output = compile_probe(directory, command)
        self.assertNotEqual(status, 0, 'the probe compiled: an upward include was found\n' + output)
        errors = [line for line in output.splitlines() if DIAGNOSTIC.search(line)]
        self.assertEqual(len(errors), 1, 'expected only the missing header\n' + output)
        self.assertTrue(any(text in errors[0] for text in NOT_FOUND), 'another failure\n' + output)
        # With the qml folder added the same line gets past that include.
        status, output = compile_probe(directory, command + ['-I' + UPPER_FOLDER])
        self.assertFalse(any(text in output for text in NOT_FOUND), output)

if __name__ == '__main__':
    sys.exit(unittest.main(verbosity=2))
