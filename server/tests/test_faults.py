"""Faults armed through the control interface, as a client on the wire sees them."""
import gzip
import http.client
import time
import urllib.error
import urllib.parse
import urllib.request
import zlib

from tests.support import ServerCase

BOARD = {"WinGames": 1}


class FaultTest(ServerCase):
    def test_spoiled_replies(self):
        cases = [
            ("badcheck", {}, lambda r, uid: self.assertEqual(
                r.doc["CheckValue"], self.check(10260, uid))),
            ("result", {"result": 2}, lambda r, uid: (
                self.assertEqual(r.result, 2), self.assertEqual(r.doc["Parameter"], ""))),
            ("result", {"result": 9}, lambda r, uid: self.assertEqual(r.result, 9)),
            ("parameter", {"parameter": '[["A name of twenty ch",1,2,0]]'},
             lambda r, uid: self.assertEqual(r.parameter, [["A name of twenty ch", 1, 2, 0]])),
            ("sid", {"value": 10299}, lambda r, uid: (
                self.assertEqual(r.doc["SID"], 10299),
                self.assertEqual(r.doc["CheckValue"], self.check(uid, 10299)))),
            ("omit", {"members": ["Time"]}, lambda r, uid: (
                self.assertNotIn("Time", r.doc), self.assertEqual(r.result, 1))),
            ("oversize", {}, lambda r, uid: (
                self.assertGreater(len(gzip.decompress(r.body)), 16384),
                self.assertEqual(r.doc["CheckValue"], self.check(uid, 10260)))),
        ]
        for fault, extra, verify in cases:
            with self.subTest(fault=fault, extra=extra):
                self.fault(sid=10260, fault=fault, **extra)
                reply = self.call(10260, BOARD, uid=40)
                self.assertEqual(reply.status, 200)
                verify(reply, 40)
                self.assertEqual(self.call(10260, BOARD, uid=41).doc["CheckValue"],
                                 self.check(41, 10260), "a fault outlived its count")

    def test_broken_gzip_fails_to_inflate(self):
        self.fault(sid="*", fault="badgzip")
        body = self.call(10261, {"WinMoney": 1}).body
        self.assertEqual(body[:2], b"\x1f\x8b")
        with self.assertRaises(zlib.error):
            zlib.decompressobj(31).decompress(body)

    def test_replayed_uid_is_the_one_answered_before(self):
        self.call(10260, BOARD, uid=70)
        self.fault(sid=10260, fault="replayuid")
        reply = self.call(10260, BOARD, uid=71)
        self.assertEqual(reply.doc["UID"], 70)
        self.assertEqual(reply.doc["CheckValue"], self.check(70, 10260))

    def test_transport_faults(self):
        self.fault(sid=10260, fault="http500")
        self.assertEqual(self.call(10260, BOARD).status, 500)
        self.fault(sid=10260, fault="drop")
        with self.assertRaises((http.client.HTTPException, ConnectionError, urllib.error.URLError)):
            self.call(10260, BOARD)
        self.assertEqual(self.call(10260, BOARD).result, 1)

    def test_stopping_faults_store_nothing_and_spoiling_ones_do(self):
        ids = self.linked_account("fb-faults")
        report = dict(ids, AddMoney=5, AddDiamond=0)
        for fault in ("http500", "result"):
            self.fault(sid=10255, fault=fault)
            self.call(10255, report)
        self.assertEqual(self.stored(ids["FBObjID"])["Money"], 100)
        self.fault(sid=10255, fault="badcheck")
        self.call(10255, report)
        self.assertEqual(self.stored(ids["FBObjID"])["Money"], 105)

    def test_count_kind_and_clearing(self):
        self.fault(sid=10261, fault="result", result=7, count=2)
        self.fault(sid=10260, fault="result", result=8, count=0)
        results = [self.call(10261, {"WinMoney": 0}).result for _ in range(3)]
        self.assertEqual(results, [7, 7, 1])
        self.assertEqual([self.call(10260, BOARD).result for _ in range(3)], [8, 8, 8])
        status, listed = self.control("GET", "faults")
        self.assertEqual([r["result"] for r in listed["faults"]], [8])
        self.control("DELETE", "faults")
        self.assertEqual(self.call(10260, BOARD).result, 1)

    def test_two_calls_answered_in_the_opposite_order(self):
        import threading
        self.fault(sid=10260, fault="delay", seconds=0.5)
        order = []
        slow = threading.Thread(target=lambda: order.append(self.call(10260, BOARD, uid=1).doc["UID"]))
        slow.start()
        time.sleep(0.1)
        order.append(self.call(10261, {"WinMoney": 0}, uid=2).doc["UID"])
        slow.join()
        self.assertEqual(order, [2, 1])

    def test_graph_requests_take_transport_faults(self):
        self.fault(sid="graph", fault="http500")
        with self.assertRaises(urllib.error.HTTPError) as caught:
            urllib.request.urlopen(self.app.url + "graph/me", timeout=5)
        self.assertEqual(caught.exception.code, 500)
        self.assertEqual(self.call(10260, BOARD).result, 1)   # "*" and kinds stay apart

    def test_bad_rules_are_refused(self):
        for rule in ({"fault": "explode"}, {"sid": "graph", "fault": "badgzip"},
                     {"fault": "delay", "seconds": -1}, {"fault": "result", "result": "2"},
                     {"fault": "omit", "members": ["Nope"]}, {"sid": 1.5, "fault": "drop"},
                     [{"fault": "drop"}, {"fault": "nope"}]):
            with self.subTest(rule=rule):
                status, answer = self.control("POST", "faults", rule)
                self.assertEqual(status, 400)
                self.assertIn("error", answer)
        self.assertEqual(self.control("GET", "faults")[1]["faults"], [])


class RequestLogTest(ServerCase):
    def test_requests_are_recorded_as_sent(self):
        self.call(10262, {"FBObjID": "", "MinLV": 0, "MaxLV": 3, "Num": 3}, uid=1)
        self.call(10262, {"FBObjID": "", "MinLV": 0, "MaxLV": 3, "Num": 3}, uid=2,
                  check_value=self.check(2, 10262))
        status, log = self.control("GET", "requests", query="?" + urllib.parse.urlencode(
            {"sid": 10262}))
        entries = log["requests"]
        self.assertEqual([(e["uid"], e["checkOk"], e["result"]) for e in entries],
                         [(1, True, 1), (2, False, 3)])
        self.assertEqual(entries[0]["parameter"], {"FBObjID": "", "MinLV": 0, "MaxLV": 3,
                                                   "Num": 3})
