"""Idempotency keys of reports: a resent report is applied once and answered with its first
reply, also across a restart and a crash; keys are scoped, refused with another body, and
expire."""
import http.client
import json
import threading
import time
import urllib.parse

from tests.support import BackendCase, ServerCase
from tests.test_cli import ProcessCase, wait_for_workers
from vx import envelope

KEY = {"Idempotency-Key": "0f3c9a7e5b1d4c2a.41"}


def post(url, body, keys=()):
    """Posts a game call with these Idempotency-Key header lines; (status, body bytes)."""
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
    try:
        connection.putrequest("POST", parts.path or "/")
        connection.putheader("Content-Length", str(len(body)))
        for key in keys:
            connection.putheader("Idempotency-Key", key)
        connection.endheaders(body)
        answer = connection.getresponse()
        return answer.status, answer.read()
    finally:
        connection.close()


def reply_doc(body):
    return json.loads(envelope.gunzip_bounded(body, 1 << 20))


class IdempotencyTest(ServerCase):
    def money(self, ids):
        return self.stored(ids["FBObjID"])["Money"]

    def test_a_resent_report_is_applied_once_and_gets_its_first_reply(self):
        ids = self.linked_account("fb-idem")
        cases = [
            (10255, dict(ids, AddMoney=7, AddDiamond=0), 107),
            (10256, dict(ids, Cost=40, AddQAs=10), 67),
            (10257, dict(ids, LV=2, AddExp=5, AddMoney=150, AddWinGames=1, AddWinQAs=3,
                         BuffScore=0), 217),
            (10254, dict(ids, FarmGap=10, Storage=60), 217),   # the farm's seconds come back
        ]
        for number, (sid, parameter, money) in enumerate(cases):
            with self.subTest(sid=sid):
                body = self.body(sid, parameter)
                headers = {"Idempotency-Key": "0f3c9a7e5b1d4c2a.%d" % number}
                first = self.post_body(body, headers=headers)
                self.assertEqual(first.result, 1)
                again = self.post_body(body, headers=headers)
                self.assertEqual(again.body, first.body)
                self.assertEqual(self.money(ids), money)
        logged = self.control("GET", "requests", query="?sid=10255")[1]["requests"]
        self.assertEqual([e["repeat"] for e in logged], [False, True])
        self.assertEqual(logged[0]["idempotencyKey"], "0f3c9a7e5b1d4c2a.0")

    def test_a_guest_account_made_twice_with_one_key_is_one_account(self):
        body = self.body(10201, {"FBID": "", "Name": ""})
        first = self.post_body(body, headers=KEY)
        self.assertEqual(self.post_body(body, headers=KEY).body, first.body)
        self.assertEqual(len(self.control("GET", "accounts")[1]["accounts"]), 1)

    def test_a_key_that_comes_back_with_another_report_is_refused(self):
        ids = self.linked_account("fb-reuse")
        self.assertEqual(self.call(10255, dict(ids, AddMoney=5, AddDiamond=0), headers=KEY)
                         .result, 1)
        with self.assertLogs("vxserver", "WARNING") as logged:
            reply = self.call(10255, dict(ids, AddMoney=500, AddDiamond=0), headers=KEY)
        self.assertEqual(reply.result, 7)
        self.assertEqual(reply.doc["CheckValue"], self.check(reply.doc["UID"], 10255))
        self.assertIn("came back with another report", logged.output[0])
        self.assertEqual(self.money(ids), 105)

    def test_keys_are_kept_per_account_and_call(self):
        one, other = self.linked_account("fb-one"), self.linked_account("fb-other")
        self.call(10255, dict(one, AddMoney=5, AddDiamond=0), headers=KEY)
        # The same key from another account, or for another call, is a report of its own.
        self.assertEqual(self.call(10255, dict(other, AddMoney=9, AddDiamond=0),
                                   headers=KEY).result, 1)
        self.assertEqual(self.call(10256, dict(one, Cost=1, AddQAs=1), headers=KEY).result, 1)
        self.assertEqual((self.money(one), self.money(other)), (104, 109))

    def test_reads_and_requests_without_a_key_are_never_remembered(self):
        ids = self.linked_account("fb-plain")
        body = self.body(10255, dict(ids, AddMoney=5, AddDiamond=0))
        self.post_body(body)
        self.post_body(body)
        self.assertEqual(self.money(ids), 110)
        board = self.body(10260, {"WinGames": 0})
        self.assertEqual(self.post_body(board, headers=KEY).result, 1)
        self.assertEqual(self.post_body(board, headers=KEY).result, 1)

    def test_malformed_keys_are_ignored_with_a_log_line(self):
        ids = self.linked_account("fb-malformed")
        cases = [["short.1"], ["0f3c9a7e5b1d4c2a"], ["0f3c9a7e5b1d4c2a.01"],
                 ["0f3c9a7e5b1d4c2a.-1"], ["0f3c9a7e5b1d4c2a.9223372036854775808"],
                 ["0f3c9a7e 5b1d4c2a.1"], ["x" * 65 + ".1"], ["0f3c9a7e5b1d4c2a.1"] * 2]
        for number, keys in enumerate(cases):
            with self.subTest(keys=keys):
                body = self.body(10255, dict(ids, AddMoney=1, AddDiamond=0))
                with self.assertLogs("vxserver", "WARNING"):
                    post(self.app.url, body, keys)
                    post(self.app.url, body, keys)
                self.assertEqual(self.money(ids), 102 + 2 * number)

    def test_keys_expire(self):
        ids = self.linked_account("fb-expire")
        service = self.app.service
        kept = service._key_seconds
        self.addCleanup(setattr, service, "_clock", time.time)

        def send(body, key, later=0):
            service._clock = lambda: time.time() + later
            self.post_body(body, headers={"Idempotency-Key": "0f3c9a7e5b1d4c2a.%d" % key})
            return self.money(ids)

        body = self.body(10255, dict(ids, AddMoney=5, AddDiamond=0))
        self.assertEqual([send(body, 1), send(body, 1, kept - 60)], [105, 105])
        # Past its time a key is a new report, whose own key is then kept again.
        self.assertEqual([send(body, 1, kept + 60), send(body, 1, kept + 60)], [110, 110])
        # Expired rows are deleted: after another report's purge, a key that was still good
        # when it was sent is gone.
        service._next_purge = 0
        self.assertEqual([send(body, 2), send(body, 3, kept + 60), send(body, 2)],
                         [115, 120, 125])


class ProcessKeyTest(ProcessCase, BackendCase):
    """Keys held by the database, seen from server processes: a report resent at the same
    moment to several workers, and a server process that dies while answering a report (the
    report and its key are both stored or both missing); each report is applied once."""

    def setUp(self):
        super().setUp()
        database = self.database()
        self.options = ["--database", database] if database else []

    def start(self, *extra):
        server = super().start(*(self.options + list(extra)))
        self.assertTrue(server.url, "the server did not start")
        return server

    def call(self, url, sid, uid, parameter, keys=()):
        body = envelope.encode_request(self.check, sid, uid, json.dumps(parameter))
        return post(url, body, keys)

    def money(self, url, ids):
        status, reply = self.call(url, 10206, 90, ids)
        return json.loads(reply_doc(reply)["Parameter"])["Money"]

    def test_a_report_resent_after_a_restart_or_a_crash_is_applied_once(self):
        server = self.start()
        url = server.url
        status, reply = self.call(url, 10201, 1, {"FBID": "fb-crash", "Name": "Cr"})
        ids = json.loads(reply_doc(reply)["Parameter"])
        report = dict(ids, AddMoney=5, AddDiamond=0)
        cases = [
            ("restart", None, 105),
            ("crash before the commit", "apply", 110),
            ("crash after the commit", "reply", 115),
        ]
        for number, (label, crash, money) in enumerate(cases):
            with self.subTest(label):
                keys = ["0f3c9a7e5b1d4c2a.%d" % number]
                if crash:
                    rule = json.dumps({"sid": 10255, "fault": "crash", "at": crash}).encode()
                    post(url + "_control/faults", rule)
                    with self.assertRaises((ConnectionError, http.client.HTTPException)):
                        self.call(url, 10255, 10 + number, report, keys)
                    self.assertEqual(server.proc.wait(timeout=10), 70)
                    server.stop()
                else:
                    first = self.call(url, 10255, 10 + number, report, keys)
                    self.assertEqual(server.stop(), 0)
                server = self.start()
                url = server.url
                again = self.call(url, 10255, 10 + number, report, keys)
                self.assertEqual(reply_doc(again[1])["Result"], 1)
                if not crash:
                    self.assertEqual(again, first)
                self.assertEqual(self.money(url, ids), money)

    def test_copies_of_a_report_sent_to_several_workers_at_once_apply_once(self):
        server = self.start("--workers", "4")
        wait_for_workers(server.proc.pid, lambda pids: len(pids) == 4)
        status, reply = self.call(server.url, 10201, 1, {"FBID": "fb-race", "Name": "Ra"})
        ids = json.loads(reply_doc(reply)["Parameter"])
        report = dict(ids, AddMoney=5, AddDiamond=0)
        replies = []
        copies = [threading.Thread(target=lambda: replies.append(
            self.call(server.url, 10255, 2, report, ["0f3c9a7e5b1d4c2a.1"]))) for _ in range(8)]
        for copy in copies:
            copy.start()
        for copy in copies:
            copy.join()
        self.assertEqual(len(set(replies)), 1, replies)
        self.assertEqual(reply_doc(replies[0][1])["Result"], 1)
        self.assertEqual(self.money(server.url, ids), 105)
