"""The server as the game's tests start it: a separate process, its first line, its settings,
TLS with a generated authority, data that survives a restart, worker processes and stopping
with a call in progress."""
import json
import os
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import threading
import time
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


def wait_for_workers(pid, done, seconds=10):
    """The worker processes of a server once `done(pids)` holds (at most `seconds`)."""
    deadline = time.monotonic() + seconds
    while True:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            pids = [int(p) for p in f.read().split()]
        if done(pids) or time.monotonic() > deadline:
            return pids
        time.sleep(0.05)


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
        with self.assertRaises(urllib.error.HTTPError) as refused:   # trusted, but no token
            urllib.request.urlopen(server.url + "graph/me", timeout=10, context=trusted)
        self.assertEqual(json.loads(refused.exception.read())["error"]["code"], 2500)
        self.assertEqual(call(server.url, self.check, 10260, 1, {"WinGames": 0},
                              trusted)["Result"], 1)
        self.assertFalse(os.path.exists(os.path.join(self.data, "tls", "ca.key")))

    def test_a_stopped_server_answers_the_call_in_progress(self):
        server = self.start()
        rule = json.dumps({"sid": 10260, "fault": "delay", "seconds": 2}).encode()
        urllib.request.urlopen(urllib.request.Request(server.url + "_control/faults", rule),
                               timeout=10).read()
        answers = []
        slow = threading.Thread(target=lambda: answers.append(
            call(server.url, self.check, 10260, 3, {"WinGames": 0})))
        slow.start()
        time.sleep(1)       # the call is in its delay
        self.assertEqual(server.stop(), 0)
        slow.join()
        self.assertEqual(answers[0]["Result"], 1)

    def test_workers_share_the_port_and_a_killed_one_is_replaced(self):
        server = self.start("--workers", "3")
        self.assertRegex(server.first_line, r"^listening on http://127\.0\.0\.1:\d+/$")
        first = wait_for_workers(server.proc.pid, lambda pids: len(pids) == 3)
        os.kill(first[0], signal.SIGKILL)
        now = wait_for_workers(server.proc.pid,
                               lambda pids: len(pids) == 3 and first[0] not in pids)
        for uid in range(1, 13):
            self.assertEqual(call(server.url, self.check, 10260, uid, {"WinGames": 0})["Result"], 1)
        self.assertEqual(server.stop(), 0)
        self.assertIn("ended (signal 9); starting another", server.stderr)
        for pid in now:
            with self.assertRaises(ProcessLookupError):
                os.kill(pid, 0)

    def test_bad_settings_stop_the_start(self):
        with open(self.settings, "w") as f:
            json.dump({"checkModulus": -5}, f)
        proc = subprocess.run([sys.executable, SERVER, "--data", self.data, "--settings",
                               self.settings], capture_output=True, text=True, timeout=30)
        self.assertEqual(proc.returncode, 2)
        self.assertEqual(proc.stdout, "")
        self.assertIn("checkModulus", proc.stderr)
