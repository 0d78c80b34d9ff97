#!/usr/bin/env python3
"""tools/fuzz.sh reads its argument before it builds or starts anything: --help prints its usage, and an
argument it does not know stops it with one line on stderr and a non-zero exit (a target started with a time
it cannot read would run without end). The script is started with a short time limit, so one that builds or
fuzzes instead fails here."""

import os
import signal
import subprocess
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(SOURCE, 'tools', 'fuzz.sh')
# Far longer than reading an argument takes, far shorter than a build or a fuzzing run.
LIMIT_SECONDS = 30


def run(*arguments):
    """The script's exit, stdout and stderr; past the limit its whole process group (a build it started
    too) is stopped and the test fails."""
    process = subprocess.Popen(['bash', SCRIPT, *arguments], stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               start_new_session=True)
    try:
        stdout, stderr = process.communicate(timeout=LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise AssertionError('tools/fuzz.sh %s did not stop within %d s'
                             % (' '.join(arguments), LIMIT_SECONDS))
    return subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr)


class FuzzScript(unittest.TestCase):
    def test_help_prints_the_usage(self):
        result = run('--help')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('tools/fuzz.sh [seconds per target]', result.stdout)
        self.assertIn('tools/fuzz.sh --build', result.stdout)
        self.assertIn('build-sanitize/fuzz/reproducers/', result.stdout)
        self.assertNotIn('#', result.stdout)
        self.assertEqual(result.stderr, '')

    def test_refuses_what_it_does_not_know(self):
        cases = {
            'a misspelt option': ['--hepl'],
            'a word': ['ten'],
            'no time at all': ['0'],
            'a negative time': ['-5'],
            'a fraction': ['1.5'],
            'two arguments': ['10', '--build'],
        }
        for name, arguments in cases.items():
            with self.subTest(name):
                result = run(*arguments)
                self.assertNotEqual(result.returncode, 0)
                self.assertEqual(result.stdout, '')
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith('fuzz.sh: '), lines[0])


if __name__ == '__main__':
    unittest.main(verbosity=1)
