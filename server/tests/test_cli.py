"""The server as the game's tests start it: a separate process, its first line, its settings,
TLS with a generated authority, and data that survives a restart."""
import json
import os
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

from vx import envelope
from vx.envelope import CheckValue

SERVER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vxserver.py")
CONSTANTS = {"checkAddendFirst": 11, "checkAddendSecond": 13, "checkModulus": 9973}


class Process:
    def __init__(self, *args):
        self.proc = subprocess.Popen([sys.executable, SERVER, "--host", "127.0.0.1", "--port", "0"]
                                     + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True)
        self.first_line = self.proc.stdout.readline().strip()
        self.url = self.first_line[len("listening on "):]

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            code = self.proc.wait(timeout=10)
            self.stderr = self.proc.stderr.read()
        finally:
            self.proc.stdout.close()
            self.proc.stderr.close()
        return code


def call(url, check, sid, uid, parameter, context=None):
    body = envelope.encode_request(check, sid, uid, json.dumps(parameter))
    with urllib.request.urlopen(urllib.request.Request(url, data=body), timeout=10,
                                context=context) as answer:
        return json.loads(envelope.gunzip_bounded(answer.read(), 1 << 20))


class ProcessCase(unittest.TestCase):
    """Each test gets a data folder and settings with known check-value constants."""

    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="vxserver-cli-")
        self.addCleanup(shutil.rmtree, self.data, True)
        self.settings = os.path.join(self.data, "settings.json")
        with open(self.settings, "w") as f:
            json.dump(CONSTANTS, f)
        self.check = CheckValue(11, 13, 9973)

    def start(self, *extra):
        server = Process("--data", self.data, "--settings", self.settings, *extra)
        self.addCleanup(lambda: server.proc.poll() is None and server.stop())
        return server


class CommandLineTest(ProcessCase):
    def test_plain_server_uses_the_settings_and_keeps_its_data(self):
        server = self.start("--verbose")
        self.assertRegex(server.first_line, r"^listening on http://127\.0\.0\.1:\d+/$")
        created = json.loads(call(server.url, self.check, 10201, 1,
                                  {"FBID": "fb-cli", "Name": "Cli"})["Parameter"])
        self.assertEqual(server.stop(), 0)
        self.assertIn("POST", server.stderr)          # it did log the request ...
        self.assertNotIn("9973", server.stderr)       # ... but never the constants

        again = self.start()
        reply = call(again.url, self.check, 10207, 1, {"FBID": "fb-cli"})
        self.assertEqual(reply["CheckValue"], self.check(1, 10207))
        self.assertEqual(json.loads(reply["Parameter"])["FBObjID"], created["FBObjID"])

    def test_tls_is_trusted_only_through_the_written_authority(self):
        server = self.start("--tls", "--social-user", "77:Tls User")
        self.assertTrue(server.url.startswith("https://127.0.0.1:"), server.first_line)
        ca_file = os.path.join(self.data, "ca.pem")
        with self.assertRaises(urllib.error.URLError) as caught:
            urllib.request.urlopen(server.url + "graph/me", timeout=10,
                                   context=ssl.create_default_context())
        self.assertIsInstance(caught.exception.reason, ssl.SSLCertVerificationError)
        trusted = ssl.create_default_context(cafile=ca_file)
        with urllib.request.urlopen(server.url + "graph/me", timeout=10, context=trusted) as a:
            self.assertEqual(json.loads(a.read()), {"id": "77", "name": "Tls User"})
        self.assertEqual(call(server.url, self.check, 10260, 1, {"WinGames": 0},
                              trusted)["Result"], 1)
        self.assertFalse(os.path.exists(os.path.join(self.data, "tls", "ca.key")))

    def test_bad_settings_stop_the_start(self):
        with open(self.settings, "w") as f:
            json.dump({"checkModulus": -5}, f)
        proc = subprocess.run([sys.executable, SERVER, "--data", self.data, "--settings",
                               self.settings], capture_output=True, text=True, timeout=30)
        self.assertEqual(proc.returncode, 2)
        self.assertEqual(proc.stdout, "")
        self.assertIn("checkModulus", proc.stderr)
