"""World boards, opponents and friends' server data, on the seeded bots, and read from a
replica."""
import gzip
import time

from tests import support
from tests.support import ServerCase
from vx import boards, bots, envelope, pgtemp
from vx.storage import open_store


class BoardTest(ServerCase):
    def test_boards_start_with_the_players_rank_then_rows_by_value(self):
        for sid, key in ((10260, "WinGames"), (10261, "WinMoney")):
            with self.subTest(sid=sid):
                top = self.ok(sid, {key: 10 ** 9})
                self.assertEqual(top[0], [1, "", 0, 10 ** 9])
                rows = self.ok(sid, {key: 0})
                self.assertGreater(rows[0][0], 1)
                values = [r[3] for r in rows[1:]]
                self.assertGreater(len(values), 10)
                self.assertEqual(values, sorted(values, reverse=True))
                for row in rows:
                    self.assertEqual([type(v) for v in row], [int, str, int, int])
                # The rank counts the players ahead of the value.
                middle = values[len(values) // 2]
                self.assertEqual(self.ok(sid, {key: middle})[0][0],
                                 1 + sum(v > middle for v in values))

    def test_a_rank_far_down_is_counted_only_to_the_limit(self):
        self.addCleanup(setattr, boards, "RANK_LIMIT", boards.RANK_LIMIT)
        boards.RANK_LIMIT = 5
        self.assertEqual(self.ok(10260, {"WinGames": 0})[0][0], 6)
        self.assertEqual(self.ok(10260, {"WinGames": 10 ** 9})[0][0], 1)

    def test_linked_player_appears_on_the_board(self):
        ids = self.linked_account("fb-champ", "Champ")
        self.ok(10257, dict(ids, LV=3, AddExp=1, AddMoney=10 ** 12, AddWinGames=1, AddWinQAs=1,
                            BuffScore=0))
        self.assertEqual(self.ok(10261, {"WinMoney": 10 ** 12})[1][1:], ["Champ", 1, 10 ** 12])

    def test_long_board_is_cut_to_fit_the_client_buffer(self):
        for index in range(200):
            self.control("POST", "profile", {"Name": "n%03d" % index + "x" * 240,
                                             "WinGames": 10 ** 6 + index})
        reply = self.call(10260, {"WinGames": 5})
        self.assertLessEqual(len(gzip.decompress(reply.body)), envelope.CLIENT_REPLY_LIMIT)
        rows = reply.parameter
        self.assertGreater(rows[0][0], 200)          # the player's own row is kept
        self.assertGreater(len(rows), 10)
        self.assertEqual(rows[1][3], 10 ** 6 + 199)


class OpponentTest(ServerCase):
    def test_opponents_come_from_the_level_range(self):
        for low, high, num in ((0, 3, 3), (8, 12, 2), (30, 34, 1)):
            with self.subTest(low=low, high=high):
                rows = self.ok(10262, {"FBObjID": "", "MinLV": low, "MaxLV": high, "Num": num})
                self.assertEqual(len(rows), num)
                for name, level, role, buff in rows:
                    self.assertTrue(low <= level <= high)
                    self.assertNotIn(name.lower(), bots.EXAMPLE_OPPONENTS)
                    self.assertGreater(role, 0)
                self.assertEqual(len({r[0] for r in rows}), num)

    def test_sparse_range_is_filled_from_the_nearest_levels(self):
        rows = self.ok(10262, {"FBObjID": "", "MinLV": 500, "MaxLV": 504, "Num": 3})
        self.assertEqual(len(rows), 3)
        self.assertTrue(all(r[1] == bots.BOT_LEVELS for r in rows[:2]))

    def test_draws_spread_over_every_player_of_a_crowded_level(self):
        names = ["crowd%02d" % i for i in range(50)]
        for name in names:
            self.control("POST", "profile", {"Name": name, "LV": 45})
        seen = []
        for _ in range(40):
            seen += [r[0] for r in self.ok(10262, {"FBObjID": "", "MinLV": 45, "MaxLV": 45,
                                                   "Num": 4})]
        crowd = set(seen) & set(names)
        self.assertGreater(len(crowd), len(names) // 2)
        self.assertIn(names[0], crowd)
        self.assertTrue(crowd & set(names[-10:]), sorted(crowd))

    def test_player_never_meets_himself(self):
        ids = self.linked_account("fb-self", "Mirror")
        self.control("POST", "profile", {"ObjID": ids["ObjID"], "LV": 200})
        rows = self.ok(10262, {"FBObjID": ids["FBObjID"], "MinLV": 198, "MaxLV": 202, "Num": 3})
        self.assertNotIn("Mirror", [r[0] for r in rows])
        self.assertEqual(len(rows), 3)


class FriendTest(ServerCase):
    def test_friends_rows_for_known_facebook_ids(self):
        known = [bots.bot_fb_id(i) for i in range(bots.FRIEND_BOTS)]
        rows = self.ok(10263, {"FBIDList": ";".join(known + ["fb-stranger", ""])})
        self.assertEqual([r[0] for r in rows], known)
        for row in rows:
            self.assertEqual([type(v) for v in row], [str, str, int, int, int, int, int])
        idle = rows[bots.IDLE_FRIEND]
        self.assertEqual(idle[4], 0)            # one friend has never played
        self.assertTrue(all(r[4] > 0 for r in rows if r is not idle))
        self.assertEqual(self.ok(10263, {"FBIDList": ""}), [])

    def test_bots_are_the_same_for_the_same_seed(self):
        self.assertEqual(bots.bot_profiles(5, [1, 2, 3]), bots.bot_profiles(5, [1, 2, 3]))
        self.assertNotEqual(bots.bot_names(5, 20), bots.bot_names(6, 20))
        names = bots.bot_names(1, bots.BOT_COUNT)
        self.assertEqual(len(set(names)), bots.BOT_COUNT)
        self.assertTrue(all(len(n.encode()) <= 16 for n in names))




class ReplicaTest(ServerCase):
    """Boards, opponents and friends' numbers come from a read replica when one is given;
    log-in and reports from the primary."""
    backends = ()                 # PostgreSQL only, and no twin
    backend = "postgresql"

    @classmethod
    def database(cls):
        url = support.postgres_url()
        open_store(url).close()        # the replica starts with the tables
        cls.replica = pgtemp.Cluster(primary=support.cluster())
        cls.app_options = {"read_database": cls.replica.url(url.split("@/")[1].split("?")[0])}
        return url

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.replica.stop()

    def board_top(self):
        """Coins won at the top of the board; None while the replica has no player yet."""
        rows = self.ok(10261, {"WinMoney": 0})
        return rows[1][3] if len(rows) > 1 else None

    def test_boards_follow_the_replica_and_reports_reach_the_primary(self):
        ids = self.linked_account("fb-top", "Top")
        match = dict(ids, LV=3, AddExp=1, AddWinGames=1, AddWinQAs=1, BuffScore=0)
        self.ok(10257, dict(match, AddMoney=10 ** 12))
        deadline = time.monotonic() + 10
        while self.board_top() != 10 ** 12 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.board_top(), 10 ** 12)
        from vx.store_postgres import psycopg   # only once PostgreSQL is known to be there
        standby = psycopg.connect(self.app.replica._db.info.dsn, autocommit=True)
        self.addCleanup(standby.close)
        standby.execute("SELECT pg_wal_replay_pause()")
        self.addCleanup(standby.execute, "SELECT pg_wal_replay_resume()")
        self.ok(10257, dict(match, AddMoney=10 ** 12))
        self.assertEqual(self.ok(10206, ids)["WinMoney"], 2 * 10 ** 12)
        self.assertEqual(self.board_top(), 10 ** 12)      # the paused replica's view
