"""Accounts and their server-side profiles in SQLite.

One table holds every player the server knows: real accounts and the seeded bots. Columns are
named after the wire keys of the profile so that handlers and the control interface share them.
All access goes through one connection guarded by a lock (the HTTP server is threaded).
"""
import os
import secrets
import sqlite3
import threading
import time

# Wire key -> (column, default of a fresh profile). The fresh profile matches a new game save:
# 100 coins, role 1 owned and selected, seven skill levels of 1, the extra record {"a":false}.
PROFILE_FIELDS = {
    "Name": ("name", ""),
    "OwnRoles": ("own_roles", "01"),
    "RoleID": ("role_id", 1),
    "Skill": ("skill", "\x01" * 7),
    "LV": ("lv", 1),
    "EXP": ("exp", 0),
    "Money": ("money", 100),
    "Diamond": ("diamond", 0),
    "AllGames": ("all_games", 0),
    "WinGames": ("win_games", 0),
    "AllQAs": ("all_qas", 0),
    "WinQAs": ("win_qas", 0),
    "WinMoney": ("win_money", 0),
    "Friends": ("friends", 0),
    "BuffScore": ("buff_score", 0),
    "Extra": ("extra", '{"a":false}'),
}
IDENTITY_FIELDS = {"ObjID": "obj_id", "FBObjID": "fb_obj_id", "FBID": "fb_id"}
EXTRA_COLUMNS = {"FarmTime": "farm_time", "Bot": "is_bot"}

_SCHEMA = """
CREATE TABLE IF NOT EXISTS players (
  obj_id TEXT PRIMARY KEY,
  fb_obj_id TEXT NOT NULL DEFAULT '',
  fb_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL, own_roles TEXT NOT NULL, role_id INTEGER NOT NULL, skill TEXT NOT NULL,
  lv INTEGER NOT NULL, exp INTEGER NOT NULL, money INTEGER NOT NULL, diamond INTEGER NOT NULL,
  all_games INTEGER NOT NULL, win_games INTEGER NOT NULL, all_qas INTEGER NOT NULL,
  win_qas INTEGER NOT NULL, win_money INTEGER NOT NULL, friends INTEGER NOT NULL,
  buff_score INTEGER NOT NULL, extra TEXT NOT NULL,
  farm_time INTEGER NOT NULL, is_bot INTEGER NOT NULL DEFAULT 0, seq INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS players_fb_obj ON players(fb_obj_id) WHERE fb_obj_id <> '';
CREATE INDEX IF NOT EXISTS players_fb_id ON players(fb_id) WHERE fb_id <> '';
CREATE INDEX IF NOT EXISTS players_lv ON players(lv);
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
"""

INT32 = (-(1 << 31), (1 << 31) - 1)
INT64 = (-(1 << 63), (1 << 63) - 1)
INT64_FIELDS = {"Money", "WinMoney"}

ALL_COLUMNS = {**IDENTITY_FIELDS, **{k: c for k, (c, _) in PROFILE_FIELDS.items()},
               **EXTRA_COLUMNS}
_COLUMN_TO_KEY = {c: k for k, c in ALL_COLUMNS.items()}


def new_id(prefix):
    return prefix + secrets.token_hex(8)


class Store:
    def __init__(self, path):
        self._lock = threading.RLock()
        self._depth = 0            # nesting of transaction(), under the lock
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._db.row_factory = sqlite3.Row
        self._db.execute("PRAGMA journal_mode=WAL")
        self._db.executescript(_SCHEMA)

    @classmethod
    def open_in(cls, data_dir):
        return cls(os.path.join(data_dir, "vxserver.sqlite3"))

    def close(self):
        with self._lock:
            self._db.close()

    # -- reading -----------------------------------------------------------------------------
    @staticmethod
    def to_wire(row):
        if row is None:
            return None
        out = {_COLUMN_TO_KEY[c]: row[c] for c in row.keys() if c in _COLUMN_TO_KEY}
        out["Bot"] = bool(out["Bot"])
        return out

    def _one(self, where, args):
        with self._lock:
            row = self._db.execute("SELECT * FROM players WHERE " + where + " LIMIT 1",
                                   args).fetchone()
        return self.to_wire(row)

    def by_obj(self, obj_id):
        return self._one("obj_id = ?", (obj_id,))

    def by_fb_obj(self, fb_obj_id):
        if not fb_obj_id:
            return None
        return self._one("fb_obj_id = ?", (fb_obj_id,))

    def by_fb_id(self, fb_id):
        if not fb_id:
            return None
        return self._one("fb_id = ? ORDER BY seq", (fb_id,))

    def many_by_fb_id(self, fb_ids):
        found = []
        with self._lock:
            for fb_id in fb_ids:
                row = self._db.execute(
                    "SELECT * FROM players WHERE fb_id = ? AND fb_obj_id <> '' ORDER BY seq LIMIT 1",
                    (fb_id,)).fetchone()
                if row is not None:
                    found.append(self.to_wire(row))
        return found

    def top(self, key, limit):
        column = PROFILE_FIELDS[key][0]
        with self._lock:
            rows = self._db.execute(
                "SELECT * FROM players ORDER BY %s DESC, seq LIMIT ?" % column, (limit,)).fetchall()
        return [self.to_wire(r) for r in rows]

    def count_above(self, key, value):
        column = PROFILE_FIELDS[key][0]
        with self._lock:
            return self._db.execute("SELECT COUNT(*) FROM players WHERE %s > ?" % column,
                                    (value,)).fetchone()[0]

    def in_level_range(self, low, high, exclude_fb_obj):
        with self._lock:
            rows = self._db.execute(
                "SELECT * FROM players WHERE lv BETWEEN ? AND ? AND (fb_obj_id = '' OR fb_obj_id <> ?)"
                " ORDER BY seq", (low, high, exclude_fb_obj)).fetchall()
        return [self.to_wire(r) for r in rows]

    def nearest_level(self, level, exclude_obj_ids, limit):
        with self._lock:
            rows = self._db.execute(
                "SELECT * FROM players ORDER BY ABS(lv - ?), seq LIMIT ?",
                (level, limit + len(exclude_obj_ids))).fetchall()
        return [self.to_wire(r) for r in rows if r["obj_id"] not in exclude_obj_ids][:limit]

    def accounts(self, include_bots=False):
        with self._lock:
            rows = self._db.execute(
                "SELECT * FROM players %s ORDER BY seq" % ("" if include_bots else "WHERE is_bot = 0")
            ).fetchall()
        return [self.to_wire(r) for r in rows]

    # -- writing -----------------------------------------------------------------------------
    def create(self, values):
        """Inserts a player from wire keys; missing profile members take the fresh defaults."""
        record = {k: d for k, (_, d) in PROFILE_FIELDS.items()}
        record.update({"ObjID": new_id("A"), "FBObjID": "", "FBID": "",
                       "FarmTime": int(time.time()), "Bot": False})
        record.update(values)
        columns = [ALL_COLUMNS[k] for k in record]
        with self._lock:
            seq = self._db.execute("SELECT COALESCE(MAX(seq), 0) + 1 FROM players").fetchone()[0]
            self._db.execute(
                "INSERT INTO players (%s, seq) VALUES (%s, ?)" % (
                    ", ".join(columns), ", ".join("?" * len(columns))),
                [int(v) if isinstance(v, bool) else v for v in record.values()] + [seq])
        return self.by_obj(record["ObjID"])

    def update(self, obj_id, values):
        if not values:
            return
        sets = ", ".join("%s = ?" % ALL_COLUMNS[k] for k in values)
        with self._lock:
            self._db.execute("UPDATE players SET %s WHERE obj_id = ?" % sets,
                             [int(v) if isinstance(v, bool) else v for v in values.values()]
                             + [obj_id])

    def add(self, obj_id, deltas, sets=None):
        """Adds integer deltas (and sets `sets`) in one transaction; False when a result would
        leave its wire type's range, in which case nothing changes."""
        sets = dict(sets or {})
        with self.transaction():
            row = self.by_obj(obj_id)
            if row is None:
                return False
            for key, delta in deltas.items():
                value = row[key] + delta
                low, high = INT64 if key in INT64_FIELDS else INT32
                if not low <= value <= high:
                    return False
                sets[key] = value
            self.update(obj_id, sets)
        return True

    def transaction(self):
        return _Transaction(self)

    def wipe_accounts(self):
        with self._lock:
            self._db.execute("DELETE FROM players WHERE is_bot = 0")

    def wipe_bots(self):
        with self._lock:
            self._db.execute("DELETE FROM players WHERE is_bot = 1")

    def get_meta(self, key):
        with self._lock:
            row = self._db.execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()
        return row[0] if row else None

    def set_meta(self, key, value):
        with self._lock:
            self._db.execute("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)", (key, value))


class _Transaction:
    """Holds the store lock and one SQLite transaction, so read-modify-write steps are atomic.
    Nested use joins the outer transaction."""

    def __init__(self, store):
        self._store = store

    def __enter__(self):
        store = self._store
        store._lock.acquire()
        store._depth += 1
        if store._depth == 1:
            store._db.execute("BEGIN")
        return store

    def __exit__(self, kind, value, trace):
        store = self._store
        try:
            store._depth -= 1
            if store._depth == 0:
                store._db.execute("ROLLBACK" if kind else "COMMIT")
        finally:
            store._lock.release()
        return False
