#!/usr/bin/env python3
"""Tests of tools/fetch-assets.sh against a small npm registry on a loopback port: a package is fetched,
checked and unpacked; a second run downloads nothing; an unreachable registry, a wrong checksum and a missing
file each stop the script with one line naming the package and exit 1. Exits 77 (skipped) without npm."""

import hashlib
import base64
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import unittest

SOURCE = os.environ.get('KESTROVA_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(SOURCE, 'tools', 'fetch-assets.sh')
NAME = '@kestrova-test/asset-pack'
VERSION = '1.2.3'
DATA = b'the packaged file\n'


def make_package():
    """The package file npm would publish: package/package.json and two files."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode='w:gz') as tar:
        members = {
            'package/package.json': json.dumps({'name': NAME, 'version': VERSION}).encode(),
            'package/lib/data.txt': DATA,
            'package/lib/other.txt': b'not asked for\n',
        }
        for path, content in members.items():
            info = tarfile.TarInfo(path)
            info.size = len(content)
            tar.addfile(info, io.BytesIO(content))
    return buffer.getvalue()


PACKAGE = make_package()
PACKAGE_SHA256 = hashlib.sha256(PACKAGE).hexdigest()


class Registry(http.server.BaseHTTPRequestHandler):
    """Serves the package's metadata and its file; counts the requests."""
    requests = []

    def do_GET(self):
        Registry.requests.append(self.path)
        port = self.server.server_address[1]
        tarball = '/%s/-/asset-pack-%s.tgz' % (NAME, VERSION)
        if self.path.replace('%2f', '/').replace('%2F', '/') == '/' + NAME:
            integrity = 'sha512-' + base64.b64encode(hashlib.sha512(PACKAGE).digest()).decode()
            body = json.dumps({
                'name': NAME,
                'dist-tags': {'latest': VERSION},
                'versions': {VERSION: {
                    'name': NAME, 'version': VERSION,
                    'dist': {'tarball': 'http://127.0.0.1:%d%s' % (port, tarball),
                             'integrity': integrity,
                             'shasum': hashlib.sha1(PACKAGE).hexdigest()}}},
            }).encode()
            content_type = 'application/json'
        elif self.path == tarball:
            body = PACKAGE
            content_type = 'application/octet-stream'
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class FetchAssets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Registry)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.cache = os.path.join(self.work, 'assets')
        Registry.requests.clear()

    def tearDown(self):
        shutil.rmtree(self.work)

    def run_fetch(self, pins, registry=None):
        path = os.path.join(self.work, 'pins.txt')
        with open(path, 'w') as f:
            f.write('# a comment line\n\n' + pins + '\n')
        environment = dict(os.environ)
        environment.update({
            'KESTROVA_ASSET_CACHE': self.cache,
            'KESTROVA_ASSET_PINS': path,
            'npm_config_registry': registry or 'http://127.0.0.1:%d/' % self.server.server_address[1],
            'npm_config_cache': os.path.join(self.work, 'npm-cache'),
            'npm_config_fetch_retries': '0',
            'npm_config_userconfig': os.path.join(self.work, 'npmrc'),
        })
        return subprocess.run(['bash', SCRIPT], env=environment, cwd=self.work, capture_output=True, text=True)

    def pins(self, checksum=PACKAGE_SHA256, files='lib/data.txt'):
        return '%s   %s  %s  TEST-LICENSE  %s' % (NAME, VERSION, checksum, files)

    def unpacked(self, path):
        return os.path.join(self.cache, 'kestrova-test-asset-pack-' + VERSION, 'package', path)

    def test_fetches_once_then_uses_the_cache(self):
        result = self.run_fetch(self.pins(files='lib/*.txt'))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.unpacked('lib/data.txt'), 'rb') as f:
            self.assertEqual(f.read(), DATA)
        self.assertTrue(os.path.isfile(self.unpacked('lib/other.txt')))
        self.assertTrue(any(path.endswith('.tgz') for path in Registry.requests), Registry.requests)
        # The patterns were matched in the package, not in the folder the script ran in.
        self.assertFalse(os.path.exists(os.path.join(self.work, 'lib')))
        Registry.requests.clear()
        again = self.run_fetch(self.pins(files='lib/*.txt'))
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(Registry.requests, [])
        self.assertEqual(again.stdout, '')

    def test_a_damaged_cache_is_fetched_again(self):
        self.assertEqual(self.run_fetch(self.pins()).returncode, 0)
        with open(os.path.join(self.cache, 'kestrova-test-asset-pack-%s.tgz' % VERSION), 'ab') as f:
            f.write(b'garbage')
        os.remove(self.unpacked('lib/data.txt'))
        Registry.requests.clear()
        result = self.run_fetch(self.pins())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(Registry.requests)
        self.assertTrue(os.path.isfile(self.unpacked('lib/data.txt')))

    def test_failures_name_the_package(self):
        cases = {
            'unreachable registry': (self.pins(), 'http://127.0.0.1:9/', 'download from the npm registry failed'),
            'wrong checksum': (self.pins(checksum='0' * 64), None, 'not the pinned ' + '0' * 64),
            'missing file': (self.pins(files='lib/data.txt lib/absent.txt'), None, 'lacks some of the files'),
        }
        for case, (pins, registry, reason) in cases.items():
            with self.subTest(case):
                shutil.rmtree(self.cache, ignore_errors=True)
                result = self.run_fetch(pins, registry)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn('%s@%s' % (NAME, VERSION), lines[0])
                self.assertIn(reason, lines[0])
                # Nothing half-made is left for the next run to take as fetched.
                self.assertFalse(os.path.exists(self.unpacked('')), os.listdir(self.cache))


if __name__ == '__main__':
    if not shutil.which('npm'):
        print('npm is missing: skipped')
        sys.exit(77)
    unittest.main(verbosity=1)
