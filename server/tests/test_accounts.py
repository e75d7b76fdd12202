"""Accounts and links, and every economy report reaching the stored profile."""
import time

from tests.support import ServerCase
from vx.account import PROFILE_REPLY_KEYS
from vx.app import REPO_CONTENT
from vx.limits import Limits

LOCAL = {"RoleZip": "0110", "RoleID": 2, "SkillZip": "\x02\x01\x01\x01\x01\x01\x01", "LV": 4,
         "EXP": 900, "Money": 12345678901, "Diamond": 17, "AllGames": 30, "WinGames": 12,
         "AllQAs": 300, "WinQAs": 210, "WinMoney": 5000, "Friends": 3, "BuffScore": 6,
         "ExtraZip": '{"a":false,"ev1":4}'}


class AccountTest(ServerCase):
    def test_new_facebook_account_logs_in_with_a_fresh_profile(self):
        ids = self.linked_account("fb-new", "Tess")
        self.assertTrue(ids["ObjID"] and ids["FBObjID"])
        profile = self.ok(10206, ids)
        self.assertEqual(tuple(profile), PROFILE_REPLY_KEYS)
        self.assertEqual((profile["Name"], profile["Money"], profile["RoleID"],
                          profile["OwnRoles"], profile["Skill"], profile["Extra"]),
                         ("Tess", 100, 1, "01", "\x01" * 7, '{"a":false}'))
        self.assertEqual(self.ok(10211, ids), profile)
        # Creating again for the same Facebook user finds the same account.
        self.assertEqual(self.linked_account("fb-new", "Other"), ids)

    def test_guest_account_is_not_linked(self):
        created = self.ok(10201, {"FBID": "", "Name": ""})
        self.assertTrue(created["ObjID"])
        self.assertEqual(created["FBObjID"], "")
        self.assertEqual(self.call(10206, {"ObjID": created["ObjID"], "FBObjID": ""}).result, 6)

    def test_look_up(self):
        self.assertEqual(self.call(10207, {"FBID": "fb-unknown"}).result, 112)
        ids = self.linked_account("fb-known")
        found = self.ok(10207, {"FBID": "fb-known"})
        self.assertEqual(found, {"FBObjID": ids["FBObjID"], "LV": 1, "Money": 100, "Diamond": 0,
                                 "OwnRoles": "01", "AllGames": 0, "WinGames": 0})

    def test_link_with_a_new_record_turns_the_guest_account_into_it(self):
        guest = self.ok(10201, {"FBID": "", "Name": ""})["ObjID"]
        linked = self.ok(10210, dict({"ObjID": guest, "FBID": "fb-guest", "Name": "Gus"}, **LOCAL))
        stored = self.stored(linked["FBObjID"])
        self.assertEqual(stored["ObjID"], guest)
        self.assertEqual((stored["FBID"], stored["Name"], stored["Money"], stored["Skill"],
                          stored["Extra"], stored["OwnRoles"]),
                         ("fb-guest", "Gus", 12345678901, LOCAL["SkillZip"], LOCAL["ExtraZip"],
                          "0110"))
        self.assertEqual(self.ok(10207, {"FBID": "fb-guest"})["FBObjID"], linked["FBObjID"])

    def test_link_keeping_local_data_overwrites_the_server_copy(self):
        ids = self.linked_account("fb-local", "Lia")
        reply = self.ok(10209, dict({"ObjID": "device-acct", "FBObjID": ids["FBObjID"]}, **LOCAL))
        self.assertEqual(reply, {"FBObjID": ids["FBObjID"]})
        profile = self.ok(10208, {"ObjID": "device-acct", "FBObjID": ids["FBObjID"]})
        self.assertEqual((profile["Name"], profile["EXP"], profile["WinMoney"], profile["Extra"]),
                         ("Lia", 900, 5000, LOCAL["ExtraZip"]))

    def test_link_keeping_local_data_after_a_look_up_that_found_nothing(self):
        # The look-up answered 112, so the client sends an empty found id with its own account.
        guest = self.ok(10201, {"FBID": "", "Name": ""})["ObjID"]
        for obj_id in (guest, "device-only-acct", ""):
            with self.subTest(obj_id=obj_id):
                linked = self.ok(10209, dict(LOCAL, ObjID=obj_id, FBObjID=""))["FBObjID"]
                self.assertTrue(linked)
                stored = self.stored(linked)
                self.assertEqual((stored["Money"], stored["Extra"]), (LOCAL["Money"],
                                                                      LOCAL["ExtraZip"]))
                if obj_id:
                    self.assertEqual(stored["ObjID"], obj_id)
        # Linking the same device again keeps its record.
        self.assertEqual(self.ok(10209, dict(LOCAL, ObjID=guest, FBObjID=""))["FBObjID"],
                         self.ok(10209, dict(LOCAL, ObjID=guest, FBObjID=""))["FBObjID"])

    def test_link_calls_refuse_incomplete_local_data(self):
        ids = self.linked_account("fb-partial")
        partial = dict(LOCAL)
        del partial["WinQAs"]
        self.assertEqual(self.call(10209, dict(ids, **partial)).result, 5)
        self.assertEqual(self.stored(ids["FBObjID"])["Money"], 100)

    def test_arranged_profiles_are_checked(self):
        ids = self.linked_account("fb-arranged")
        cases = [({"Money": "lots"}, 400), ({"Bot": True}, 400), ({"Nope": 1}, 400),
                 ({"Diamond": 2 ** 31}, 400), ({"FBObjID": ids["FBObjID"]}, 409),
                 ({"ObjID": ids["ObjID"], "EXP": 321}, 200)]
        for doc, status in cases:
            with self.subTest(doc=doc):
                self.assertEqual(self.control("POST", "profile", doc)[0], status)
        self.assertEqual(self.ok(10206, ids)["EXP"], 321)

    def test_published_state_whatever_the_parameter(self):
        # The game's own request for it would carry no parameter at all.
        for parameter in ("", "{}", "[oops"):
            with self.subTest(parameter=parameter):
                self.assertEqual(self.ok(10501, parameter), {"Result": 1})


class EconomyTest(ServerCase):
    def test_each_report_changes_the_stored_profile(self):
        ids = self.linked_account("fb-eco")
        cases = [
            (10256, {"Cost": 40, "AddQAs": 10}, {"Money": 60, "AllGames": 1, "AllQAs": 10}),
            (10257, {"LV": 2, "AddExp": 57, "AddMoney": 150, "AddWinGames": 1, "AddWinQAs": 8,
                     "BuffScore": 4},
             {"LV": 2, "EXP": 57, "Money": 210, "WinMoney": 150, "WinGames": 1, "WinQAs": 8,
              "BuffScore": 4}),
            (10255, {"AddMoney": -10, "AddDiamond": 5}, {"Money": 200, "Diamond": 5}),
            (10251, {"RoleZip": "0101", "BuffScore": 9}, {"OwnRoles": "0101", "BuffScore": 9}),
            (10252, {"RoleID": 3}, {"RoleID": 3}),
            (10253, {"CostMoney": 50, "CostDiamond": 2, "SkillZip": "\x02" * 7, "BuffScore": 11},
             {"Money": 150, "Diamond": 3, "Skill": "\x02" * 7, "BuffScore": 11}),
            # One diamond per new friend, like the client pays itself.
            (10258, {"FriendNum": 6}, {"Friends": 6, "Diamond": 9}),
            (10264, {"ExtraZip": '{"a":false,"m1":3}'}, {"Extra": '{"a":false,"m1":3}'}),
            # The rating reward is paid on the stored profile once, like the client does.
            (10259, {"ExtraZip": '{"a":true,"m1":3}'}, {"Extra": '{"a":true,"m1":3}',
                                                        "Diamond": 39}),
            (10259, {"ExtraZip": '{"a":true,"m1":3}'}, {"Diamond": 39}),
            (10258, {"FriendNum": 120}, {"Friends": 120, "Diamond": 133}),  # up to the hundredth
            (10258, {"FriendNum": 130}, {"Friends": 130, "Diamond": 133}),
        ]
        for sid, members, expected in cases:
            with self.subTest(sid=sid, members=members):
                self.assertEqual(self.ok(sid, dict(ids, **members)), None)
                stored = self.stored(ids["FBObjID"])
                self.assertEqual({k: stored[k] for k in expected}, expected)

    def test_reports_of_an_unknown_or_bot_identity_are_refused(self):
        for fb_obj in ("", "F-missing", "B3"):
            with self.subTest(fb_obj=fb_obj):
                reply = self.call(10255, {"ObjID": "x", "FBObjID": fb_obj, "AddMoney": 5,
                                          "AddDiamond": 0})
                self.assertEqual(reply.result, 6)

    def test_reports_no_game_can_send_are_refused(self):
        ids = self.linked_account("fb-bounds")
        top = Limits(REPO_CONTENT)
        match = {"LV": 2, "AddExp": 5, "AddMoney": 10, "AddWinGames": 1, "AddWinQAs": 3,
                 "BuffScore": 0}
        skills = {"CostMoney": 0, "CostDiamond": 0, "SkillZip": "\x02" * 7, "BuffScore": 0}
        cases = [
            (10256, {"Cost": -5, "AddQAs": 5}),              # a refund disguised as a cost
            (10256, {"Cost": top.cost + 1, "AddQAs": 5}),      # dearer than any stage
            (10256, {"Cost": 10, "AddQAs": top.questions + 1}),  # more than any stage asks
            (10257, dict(match, AddWinGames=2)),
            (10257, dict(match, AddWinQAs=top.questions + 1)),
            (10257, dict(match, AddExp=-1)),
            (10257, dict(match, AddMoney=-100)),
            (10257, dict(match, LV=top.level + 1)),          # beyond the level table
            (10253, dict(skills, CostMoney=-1)),
            (10253, dict(skills, CostDiamond=top.skill_diamonds + 1)),
            (10252, {"RoleID": 999}),                        # not a role of the game
            (10254, {"FarmGap": 10, "Storage": -1}),
        ]
        for sid, members in cases:
            with self.subTest(sid=sid, members=members):
                self.assertEqual(self.call(sid, dict(ids, **members)).result, 5)
        stored = self.stored(ids["FBObjID"])
        self.assertEqual((stored["Money"], stored["AllGames"], stored["RoleID"],
                          stored["Skill"]), (100, 0, 1, "\x01" * 7))
        # The highest values the tables allow still pass.
        self.ok(10256, dict(ids, Cost=10, AddQAs=top.questions))
        self.ok(10257, dict(match, AddWinQAs=top.questions, LV=top.level, **ids))

    def test_report_beyond_a_range_or_below_zero_changes_nothing(self):
        # A new account holds 100 coins and no diamonds.
        cases = [
            ("coins past 64 bits", 10255, {"AddMoney": 2 ** 63 - 50, "AddDiamond": 1}),
            ("diamonds below zero", 10255, {"AddMoney": 5, "AddDiamond": -1}),
            ("coins below zero", 10255, {"AddMoney": -101, "AddDiamond": 0}),
            ("a stage dearer than the purse", 10256, {"Cost": 101, "AddQAs": 5}),
        ]
        for label, sid, members in cases:
            with self.subTest(label):
                ids = self.linked_account("fb-" + label.replace(" ", "-"))
                self.assertEqual(self.call(sid, dict(ids, **members)).result, 5)
                stored = self.stored(ids["FBObjID"])
                self.assertEqual((stored["Money"], stored["Diamond"], stored["AllGames"]),
                                 (100, 0, 0))
        ids = self.linked_account("fb-all-of-it")
        self.ok(10255, dict(ids, AddMoney=-100, AddDiamond=0))
        self.assertEqual(self.stored(ids["FBObjID"])["Money"], 0)

    def test_farm_answers_seconds_and_pays_the_stored_farm(self):
        ids = self.linked_account("fb-farm")
        status, _ = self.control("POST", "profile", {"ObjID": ids["ObjID"],
                                                     "FarmTime": int(time.time()) - 1000})
        self.assertEqual(status, 200)
        seconds = self.ok(10254, dict(ids, FarmGap=10, Storage=60))["Result"]
        self.assertGreaterEqual(seconds, 1000)
        self.assertLess(seconds, 1100)
        stored = self.stored(ids["FBObjID"])
        self.assertEqual(stored["Money"], 160)            # 100 coins earned, the storage holds 60
        self.assertGreaterEqual(stored["FarmTime"], int(time.time()) - 5)
        self.assertLess(self.ok(10254, dict(ids, FarmGap=10, Storage=60))["Result"], 5)

    def test_farm_after_the_clock_jumps(self):
        """The last collection a day ahead of the server's clock (its clock was set back) pays
        nothing and counts no seconds; one ten years behind (set forward) pays the full storage."""
        ids = self.linked_account("fb-farm-clock")
        ten_years = 10 * 365 * 24 * 3600
        for ago, seconds, paid in ((-24 * 3600, 0, 0), (ten_years, ten_years, 60)):
            with self.subTest(ago=ago):
                before = self.stored(ids["FBObjID"])["Money"]
                self.control("POST", "profile", {"ObjID": ids["ObjID"],
                                                 "FarmTime": int(time.time()) - ago})
                answered = self.ok(10254, dict(ids, FarmGap=10, Storage=60))["Result"]
                self.assertIn(answered - seconds, (0, 1))
                stored = self.stored(ids["FBObjID"])
                self.assertEqual(stored["Money"] - before, paid)
                self.assertGreaterEqual(stored["FarmTime"], int(time.time()) - 5)

    def test_farm_interval_of_zero_counts_as_one_second(self):
        ids = self.linked_account("fb-farm-zero")
        cases = [(0, 1000, 100, 100), (0, 50, 1000, 50), (1, 40, -5, 0)]  # gap, storage, ago, paid
        for gap, storage, ago, paid in cases:
            with self.subTest(gap=gap, storage=storage, ago=ago):
                before = self.stored(ids["FBObjID"])["Money"]
                self.control("POST", "profile", {"ObjID": ids["ObjID"],
                                                 "FarmTime": int(time.time()) - ago})
                self.ok(10254, dict(ids, FarmGap=gap, Storage=storage))
                self.assertIn(self.stored(ids["FBObjID"])["Money"] - before, (paid, paid + 1))
