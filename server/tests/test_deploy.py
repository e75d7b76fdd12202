"""The load-balancer configuration of the deployment doc: nginx in front of two game servers
that share one database passes the game's calls, bodies and idempotency keys unchanged."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

from tests.test_cli import ProcessCase, call
from tests.test_idempotency import post, reply_doc
from vx import envelope

TEMPLATE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "deploy",
                        "nginx.conf.template")


def find_nginx():
    return shutil.which("nginx") or next(
        (p for p in ("/usr/sbin/nginx", "/usr/local/sbin/nginx") if os.path.exists(p)), None)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class LoadBalancerTest(ProcessCase):
    def setUp(self):
        super().setUp()
        nginx = find_nginx()
        if nginx is None:
            self.skipTest("nginx is not installed")
        self.servers = [self.start(), self.start()]
        prefix = tempfile.mkdtemp(prefix="vxnginx-")
        self.addCleanup(shutil.rmtree, prefix, True)
        port = free_port()
        with open(TEMPLATE) as f:
            text = f.read()
        upstreams = " ".join("server %s;" % s.url[len("http://"):].rstrip("/")
                             for s in self.servers)
        conf = os.path.join(prefix, "nginx.conf")
        with open(conf, "w") as f:
            f.write(text.replace("{prefix}", prefix).replace("{listen}", "127.0.0.1:%d" % port)
                    .replace("{upstreams}", upstreams))
        self.nginx = subprocess.Popen([nginx, "-p", prefix, "-c", conf],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(self._stop_nginx)
        self.url = "http://127.0.0.1:%d/" % port
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                self.assertIsNone(self.nginx.poll(), "nginx did not start")
                self.assertLess(time.monotonic(), deadline, "nginx did not start")
                time.sleep(0.05)

    def _stop_nginx(self):
        self.nginx.terminate()
        self.nginx.wait(timeout=10)
        self.nginx.stderr.close()

    def test_game_calls_pass_to_every_server_and_keys_hold_across_them(self):
        created = call(self.url, self.check, 10201, 1, {"FBID": "fb-lb", "Name": "Lb"})
        ids = json.loads(created["Parameter"])
        body = envelope.encode_request(self.check, 10255, 2, json.dumps(
            dict(ids, AddMoney=5, AddDiamond=0)))
        replies = {post(self.url, body, ["0f3c9a7e5b1d4c2a.7"]) for _ in range(4)}
        self.assertEqual(len(replies), 1)              # one reply, whoever answered
        for uid in range(3, 13):
            self.assertEqual(call(self.url, self.check, 10260, uid, {"WinGames": 0})["Result"], 1)
        profile = json.loads(call(self.url, self.check, 10206, 20, ids)["Parameter"])
        self.assertEqual(profile["Money"], 105)
        # Both servers took calls, and the control interface stays behind nginx.
        for server in self.servers:
            with urllib.request.urlopen(server.url + "_control/requests", timeout=10) as a:
                self.assertTrue(json.loads(a.read())["requests"])
        status, _ = post(self.url + "_control/reset", b"{}")
        self.assertEqual(status, 403)
        self.assertEqual(reply_doc(next(iter(replies))[1])["Result"], 1)
