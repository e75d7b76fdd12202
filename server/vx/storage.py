"""Accounts, their server-side profiles and the idempotency keys of reports: the storage
interface the handlers use, whatever database is behind it.

One table holds every player the server knows: real accounts and the seeded bots. Columns are
named after the wire keys of the profile so that handlers and the control interface share them.
`open_store` picks SQLite (a file, for one machine) or PostgreSQL (for many machines); the SQL
here is written once, with `?` placeholders, and each backend supplies its connection,
transaction start, sequence and error mapping. Each process holds one connection guarded by a
lock (the HTTP server is threaded); every game call runs in one transaction.
"""
import os
import secrets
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

INT32 = (-(1 << 31), (1 << 31) - 1)
INT64 = (-(1 << 63), (1 << 63) - 1)
INT64_FIELDS = {"Money", "WinMoney"}
BALANCES = {"Money", "Diamond"}   # what a player spends can never be spent below nothing

ALL_COLUMNS = {**IDENTITY_FIELDS, **{k: c for k, (c, _) in PROFILE_FIELDS.items()},
               **EXTRA_COLUMNS}
_COLUMN_TO_KEY = {c: k for k, c in ALL_COLUMNS.items()}
# What the rows of lists (boards, opponents, friends' numbers) carry: reading every column of
# many rows costs more than the rest of such a call.
LIST_KEYS = ("ObjID", "FBObjID", "FBID", "Name", "RoleID", "LV", "BuffScore", "AllGames",
             "WinGames", "WinMoney")
_LIST = ", ".join(ALL_COLUMNS[k] for k in LIST_KEYS)
# What an opponent's row shows, and the id that keeps one from being picked twice.
OPPONENT_KEYS = ("ObjID", "Name", "LV", "RoleID", "BuffScore")
_OPPONENT = ", ".join(ALL_COLUMNS[k] for k in OPPONENT_KEYS)
MIGRATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "migrations")


class Conflict(Exception):
    """A row with that unique id already exists."""


class Retry(Exception):
    """The transaction lost a race with another one and was rolled back; run it again."""


class KeyTaken(Retry):
    """A report's idempotency key is stored already; the run is rolled back and run again."""


def new_id(prefix):
    return prefix + secrets.token_hex(8)


def open_store(database=None, data_dir=None, replica=False):
    """The store of a `--database` URL (postgresql://...), else SQLite in DATA/vxserver.sqlite3.
    A `replica` (PostgreSQL only) is only read from and its schema is left alone."""
    if database and database.startswith(("postgresql://", "postgres://")):
        try:
            from .store_postgres import PostgresStore
        except ImportError:
            raise OSError("a PostgreSQL database needs psycopg 3 (Debian: python3-psycopg)")
        return PostgresStore(database, migrate=not replica)
    if replica:
        raise ValueError("--read-database takes a postgresql:// URL")
    from .store_sqlite import SqliteStore
    if database:
        raise ValueError("--database takes a postgresql:// URL")
    return SqliteStore(os.path.join(data_dir, "vxserver.sqlite3"))


class Store:
    """The shared part of both backends. A backend sets `dialect` (the migrations folder) and
    `row_lock` (what makes a read in a write transaction lock its row), and implements
    _execute, _begin, _abandon, _next_seq and close."""
    dialect = None
    row_lock = ""

    def __init__(self):
        self._lock = threading.RLock()
        self._open = None          # the transaction() that began the database transaction

    # -- backend hooks -----------------------------------------------------------------------
    def _execute(self, sql, args=()):
        """Runs one statement; returns a cursor whose rows can be read by column name."""
        raise NotImplementedError

    def _begin(self, exclusive):
        """Begins a write transaction; an exclusive one also waits for every other process's."""
        raise NotImplementedError

    def _abandon(self):
        """Ends a transaction whose COMMIT failed, if the database left it open."""
        raise NotImplementedError

    def _end(self, commit):
        if not commit:
            self._execute("ROLLBACK")
            return
        try:
            self._execute("COMMIT")
        except Exception:
            self._abandon()
            raise

    def _next_seq(self):
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    # -- schema ------------------------------------------------------------------------------
    def migrate(self):
        """Applies the numbered migration files of this backend that have not run yet, each in
        its own transaction that also records it; concurrent starts wait for each other."""
        folder = os.path.join(MIGRATIONS, self.dialect)
        with self.transaction(exclusive=True):
            self._execute("CREATE TABLE IF NOT EXISTS schema_migrations "
                          "(version INTEGER PRIMARY KEY)")
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".sql"):
                continue
            version = int(name.split("_", 1)[0])
            with self.transaction(exclusive=True):
                if self._execute("SELECT 1 FROM schema_migrations WHERE version = ?",
                                 (version,)).fetchone():
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for statement in _statements(f.read()):
                        self._execute(statement)
                self._execute("INSERT INTO schema_migrations (version) VALUES (?)", (version,))

    # -- transactions ------------------------------------------------------------------------
    def transaction(self, write=True, exclusive=False):
        """Holds the store lock and one database transaction, so read-modify-write steps are
        atomic. Nested use joins the outer transaction. `exclusive` also shuts out every other
        process (schema changes, reseeding the bots). With `write` false only the lock is
        held: each read statement stands alone, which spares reads two round trips."""
        return _Transaction(self, write, exclusive)

    # -- reading -----------------------------------------------------------------------------
    @staticmethod
    def to_wire(row):
        if row is None:
            return None
        out = {_COLUMN_TO_KEY[c]: row[c] for c in row.keys() if c in _COLUMN_TO_KEY}
        if "Bot" in out:
            out["Bot"] = bool(out["Bot"])
        return out

    def _rows(self, sql, args=()):
        with self._lock:
            return [self.to_wire(r) for r in self._execute(sql, args).fetchall()]

    def _one(self, where, args):
        lock = self.row_lock if self._open is not None else ""
        rows = self._rows("SELECT * FROM players WHERE " + where + " LIMIT 1" + lock, args)
        return rows[0] if rows else None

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
        """LIST_KEYS of the linked record of each Facebook user that has one (the first made,
        should a user have several), in the order of `fb_ids`: one statement for them all."""
        fb_ids = list(fb_ids)
        if not fb_ids:
            return []
        first = {}
        for row in self._rows("SELECT %s FROM players WHERE fb_id IN (%s) AND fb_obj_id <> '' "
                              "ORDER BY seq" % (_LIST, ", ".join("?" * len(fb_ids))), fb_ids):
            first.setdefault(row["FBID"], row)
        return [first[i] for i in fb_ids if i in first]

    def top(self, key, limit):
        """Name, RoleID and `key` of the players with the most of `key`: a board reads only
        what its rows show, since decoding the columns of fifty rows is most of its cost."""
        column = PROFILE_FIELDS[key][0]
        return self._rows("SELECT name, role_id, %s FROM players ORDER BY %s DESC, seq LIMIT ?"
                          % (column, column), (limit,))

    def count_above(self, key, value, limit):
        """How many players have more of `key` than `value`, counting at most `limit`: the
        count walks the board's index, one entry per player ahead."""
        column = PROFILE_FIELDS[key][0]
        with self._lock:
            return self._execute(
                "SELECT COUNT(*) AS n FROM (SELECT 1 FROM players WHERE %s > ? LIMIT ?) AS ahead"
                % column, (value, limit)).fetchone()["n"]

    def max_seq(self):
        """The arrival number of the newest player (0 when there is none)."""
        with self._lock:
            return self._execute("SELECT COALESCE(MAX(seq), 0) AS n FROM players").fetchone()["n"]

    def at_levels(self, levels, start_seq, per_level, exclude_fb_obj):
        """OPPONENT_KEYS of up to `per_level` players at each of the levels, but the one named:
        from arrival number `start_seq` on, then from the first. One statement, each part a
        short walk of the (lv, seq) index, however many players there are."""
        part = ("SELECT * FROM (SELECT %d AS part, %s FROM players WHERE lv = ? AND seq %s ? "
                "AND (fb_obj_id = '' OR fb_obj_id <> ?) ORDER BY seq LIMIT ?) AS level_part")
        parts, args = [], []
        for level in levels:
            for order, compare in ((0, ">="), (1, "<")):
                parts.append(part % (order, _OPPONENT, compare))
                args += [level, start_seq, exclude_fb_obj, per_level]
        if not parts:
            return []
        with self._lock:
            rows = self._execute(" UNION ALL ".join(parts), args).fetchall()
        rows = sorted(rows, key=lambda r: (r["lv"], r["part"]))
        picked, count = [], {}
        for row in rows:   # the first part's rows of a level come before its second part's
            if count.get(row["lv"], 0) < per_level:
                count[row["lv"]] = count.get(row["lv"], 0) + 1
                picked.append(self.to_wire(row))
        return picked

    def nearest_level(self, level, exclude_obj_ids, limit):
        """OPPONENT_KEYS of the players nearest a level, but the excluded: the nearest below
        (or at) it and the nearest above it, each found by walking the (lv, seq) index."""
        wanted = limit + len(exclude_obj_ids)
        below = self._rows("SELECT %s FROM players WHERE lv <= ? ORDER BY lv DESC, seq LIMIT ?"
                           % _OPPONENT, (level, wanted))
        above = self._rows("SELECT %s FROM players WHERE lv > ? ORDER BY lv, seq LIMIT ?"
                           % _OPPONENT, (level, wanted))
        rows = sorted(below + above, key=lambda r: abs(r["LV"] - level))
        return [r for r in rows if r["ObjID"] not in exclude_obj_ids][:limit]

    def accounts(self, include_bots=False):
        return self._rows("SELECT * FROM players %s ORDER BY seq" % (
            "" if include_bots else "WHERE is_bot = 0"))

    # -- writing -----------------------------------------------------------------------------
    def create(self, values):
        """Inserts a player from wire keys; missing profile members take the fresh defaults."""
        record = {k: d for k, (_, d) in PROFILE_FIELDS.items()}
        record.update({"ObjID": new_id("A"), "FBObjID": "", "FBID": "",
                       "FarmTime": int(time.time()), "Bot": False})
        record.update(values)
        columns = [ALL_COLUMNS[k] for k in record]
        with self.transaction():
            self._execute(
                "INSERT INTO players (%s, seq) VALUES (%s, ?)" % (
                    ", ".join(columns), ", ".join("?" * len(columns))),
                [int(v) if isinstance(v, bool) else v for v in record.values()]
                + [self._next_seq()])
            return self.by_obj(record["ObjID"])

    def update(self, obj_id, values):
        if not values:
            return
        sets = ", ".join("%s = ?" % ALL_COLUMNS[k] for k in values)
        with self._lock:
            self._execute("UPDATE players SET %s WHERE obj_id = ?" % sets,
                          [int(v) if isinstance(v, bool) else v for v in values.values()]
                          + [obj_id])

    def add(self, profile, deltas, sets=None):
        """Adds integer deltas to a profile read in the caller's transaction (and sets `sets`);
        False when a result would leave its wire type's range, or take a balance below zero, in
        which case nothing changes."""
        sets = dict(sets or {})
        for key, delta in deltas.items():
            value = profile[key] + delta
            low, high = INT64 if key in INT64_FIELDS else INT32
            if key in BALANCES and delta < 0:
                low = 0
            if not low <= value <= high:
                return False
            sets[key] = value
        self.update(profile["ObjID"], sets)
        return True

    def wipe_accounts(self):
        with self.transaction():
            self._execute("DELETE FROM players WHERE is_bot = 0")
            self._execute("DELETE FROM report_keys")

    def wipe_bots(self):
        with self._lock:
            self._execute("DELETE FROM players WHERE is_bot = 1")

    def get_meta(self, key):
        with self._lock:
            row = self._execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()
        return row["value"] if row else None

    def set_meta(self, key, value):
        with self._lock:
            self._execute("INSERT INTO meta (key, value) VALUES (?, ?) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value", (key, value))

    # -- idempotency keys of reports ---------------------------------------------------------
    def report_key(self, scope, key, since):
        """(body digest, first reply bytes) stored for a key at or after `since`, else None."""
        with self._lock:
            row = self._execute(
                "SELECT body_digest, reply FROM report_keys WHERE scope = ? AND idem_key = ? "
                "AND created >= ?", (scope, key, since)).fetchone()
        return (row["body_digest"], bytes(row["reply"])) if row else None

    def save_report_key(self, scope, key, digest, reply, now, since):
        """Stores a key with its reply; a row under the same key older than `since` (expired)
        is replaced. Raises KeyTaken when the key is stored already, by an earlier report or a
        concurrent one that committed first."""
        with self._lock:
            stored = self._execute(
                "INSERT INTO report_keys (scope, idem_key, body_digest, reply, created) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (scope, idem_key) DO UPDATE SET "
                "body_digest = excluded.body_digest, reply = excluded.reply, "
                "created = excluded.created WHERE report_keys.created < ?",
                (scope, key, digest, reply, now, since)).rowcount
        if stored != 1:
            raise KeyTaken("idempotency key %s is taken" % key)

    def purge_report_keys(self, before):
        with self.transaction():
            return self._execute("DELETE FROM report_keys WHERE created < ?", (before,)).rowcount


def _statements(script):
    """The statements of a migration file: ';'-terminated, '--' comments dropped."""
    lines = [line for line in script.splitlines() if not line.lstrip().startswith("--")]
    return [s.strip() for s in "\n".join(lines).split(";") if s.strip()]


class _Transaction:
    def __init__(self, store, write, exclusive):
        self._store = store
        self._write = write
        self._exclusive = exclusive

    def __enter__(self):
        store = self._store
        store._lock.acquire()
        try:
            if store._open is None and (self._write or self._exclusive):
                store._begin(self._exclusive)
                store._open = self
        except BaseException:
            store._lock.release()
            raise
        return store

    def __exit__(self, kind, value, trace):
        store = self._store
        try:
            if store._open is self:
                store._open = None
                store._end(commit=kind is None)
        finally:
            store._lock.release()
        return False
