"""The envelope as the client sees it, and what the server does with bodies it cannot use."""
import gzip
import json
import random
import zlib

from tests.support import ServerCase
from vx import envelope
from vx.service import HANDLERS

MEMBERS = ["ObjID", "FBObjID", "FBID", "Name", "RoleZip", "RoleID", "SkillZip", "LV", "EXP",
           "Money", "Diamond", "AllGames", "WinGames", "AllQAs", "WinQAs", "WinMoney", "Friends",
           "BuffScore", "ExtraZip", "FarmGap", "Storage", "AddMoney", "AddDiamond", "Cost",
           "AddQAs", "AddExp", "AddWinGames", "AddWinQAs", "CostMoney", "CostDiamond",
           "FriendNum", "MinLV", "MaxLV", "Num", "FBIDList"]


class ReplyEnvelopeTest(ServerCase):
    def test_reply_echoes_the_call_and_carries_the_reply_check_value(self):
        reply = self.call(10207, {"FBID": "nobody"}, uid=7)
        doc = reply.doc
        self.assertEqual((doc["SID"], doc["UID"], doc["PlayerID"]), (10207, 7, 0))
        self.assertEqual(doc["CheckValue"], self.check(7, 10207))
        self.assertNotEqual(doc["CheckValue"], self.check(10207, 7))
        self.assertIsInstance(doc["Time"], int)
        self.assertIsInstance(doc["Parameter"], str)

    def test_client_style_level_one_compression_is_accepted(self):
        body = envelope.encode_request(self.check, 10260, 3, json.dumps({"WinGames": 0}))
        self.assertEqual(self.post_body(body).result, 1)

    def test_results_for_calls_the_server_cannot_take(self):
        cases = [
            ("request check value of (UID, SID)", 10260, {"WinGames": 1}, self.check(5, 10260), 3),
            ("unknown service id", 10299, {}, None, 4),
            ("parameter not JSON", 10260, "{oops", None, 5),
            ("parameter not an object", 10260, "[1]", None, 5),
            ("member of the wrong type", 10260, {"WinGames": "1"}, None, 5),
            ("member out of range", 10261, {"WinMoney": 2 ** 63}, None, 5),
            ("unknown account", 10255, {"ObjID": "A", "FBObjID": "F-none", "AddMoney": 1,
                                        "AddDiamond": 0}, None, 6),
        ]
        for label, sid, parameter, check_value, result in cases:
            with self.subTest(label):
                reply = self.call(sid, parameter, uid=5, check_value=check_value)
                self.assertEqual(reply.result, result)
                self.assertEqual(reply.doc["CheckValue"], self.check(5, sid))

    def test_unreadable_bodies_get_http_errors(self):
        good = envelope.compact({"SID": 10260, "UID": 1, "PlayerID": 0, "CheckValue": 0,
                                 "Parameter": "{}"}).encode()
        bomb = zlib.compressobj(9, zlib.DEFLATED, 31)
        bomb = bomb.compress(b" " * (4 * 1024 * 1024)) + bomb.flush()
        cases = [
            ("not gzip", good, 400),
            ("truncated gzip", gzip.compress(good)[:-12], 400),
            ("not JSON", gzip.compress(b"SID=1"), 400),
            ("not an object", gzip.compress(b"[]"), 400),
            ("missing member", gzip.compress(b'{"SID":1,"UID":1,"PlayerID":0,"CheckValue":0}'), 400),
            ("UID beyond 32 bits", gzip.compress(good.replace(b'"UID":1', b'"UID":4294967296')), 400),
            ("expands past the limit", bomb, 413),
            ("compressed body past the limit", b"\0" * (envelope.MAX_BODY + 1), 413),
        ]
        for label, body, status in cases:
            with self.subTest(label):
                self.assertEqual(self.post_body(body).status, status)

    def test_random_bodies_never_break_the_server(self):
        rng = random.Random(7)
        valid = envelope.encode_request(self.check, 10260, 9, '{"WinGames":3}')
        for _ in range(300):
            kind = rng.randrange(3)
            if kind == 0:
                body = bytes(rng.randrange(256) for _ in range(rng.randrange(64)))
            elif kind == 1:   # flip bytes of a valid body
                body = bytearray(valid)
                for _ in range(rng.randint(1, 4)):
                    body[rng.randrange(len(body))] = rng.randrange(256)
                body = bytes(body)
            else:             # valid gzip around random JSON-ish text
                body = gzip.compress(rng.choice([b'{"SID":', b'{"Parameter":[', b'"\\u', b'{}',
                                                 b'[' * 5000]) + bytes(rng.randrange(256)
                                                                         for _ in range(8)))
            reply = self.post_body(body)
            self.assertIn(reply.status, (200, 400, 413))
        self.assertEqual(self.post_body(valid).result, 1)

    def test_random_members_for_every_call_get_a_result(self):
        rng = random.Random(11)
        values = [0, 1, -1, 2 ** 31, -2 ** 63, 2 ** 64, 1.5, True, None, "", "x" * 300, "B1",
                  "\u0000;;", [], {}, [1, "a"]]
        real = self.linked_account("fb-fuzz")["FBObjID"]
        for sid in sorted(HANDLERS):
            for _ in range(40):
                parameter = {k: rng.choice(values) for k in MEMBERS if rng.random() < 0.8}
                if rng.random() < 0.5:   # often a real identity, so handlers get further
                    parameter["FBObjID"] = rng.choice([real, "B1", "F-none", ""])
                reply = self.call(sid, parameter)
                self.assertEqual(reply.status, 200, (sid, parameter))
                self.assertIn(reply.result, (1, 5, 6, 112), (sid, parameter))
