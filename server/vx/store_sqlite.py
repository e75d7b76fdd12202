"""The storage backend for one machine: SQLite in a file.

WAL mode lets readers run beside the one writer (with synchronous=FULL, so that a commit is on
disk before its call is answered), and the busy timeout makes a worker process
wait for another's write instead of failing. Write transactions take the write lock when they
begin (BEGIN IMMEDIATE), so two processes never both read a row and then fight to update it.
Worker processes queue for that lock on a file lock beside the database first: SQLite's own
busy wait polls with sleeps of up to 100 ms, which under many writers makes some calls wait
for seconds, while a waiter on the file lock wakes as soon as it is free.
"""
import fcntl
import os
import sqlite3

from .storage import Conflict, Retry, Store

BUSY_TIMEOUT_MS = 10000


class SqliteStore(Store):
    dialect = "sqlite"

    def __init__(self, path):
        super().__init__()
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None,
                                   timeout=BUSY_TIMEOUT_MS / 1000)
        self._db.row_factory = sqlite3.Row
        self._write_lock = os.open(path + ".lock", os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o600)
        self._db.execute("PRAGMA busy_timeout=%d" % BUSY_TIMEOUT_MS)
        self._db.execute("PRAGMA journal_mode=WAL")
        # Every commit reaches the disk before its answer leaves: a report the server answered
        # survives a crash of the machine too, not only of the process.
        self._db.execute("PRAGMA synchronous=FULL")
        self.migrate()

    def close(self):
        with self._lock:
            self._db.close()
            os.close(self._write_lock)

    def _execute(self, sql, args=()):
        try:
            return self._db.execute(sql, args)
        except sqlite3.IntegrityError as e:
            raise Conflict(str(e))
        except sqlite3.OperationalError as e:
            if "locked" in str(e) or "busy" in str(e):
                raise Retry(str(e))
            raise

    def _begin(self, exclusive):
        fcntl.flock(self._write_lock, fcntl.LOCK_EX)
        try:
            self._execute("BEGIN IMMEDIATE")
        except BaseException:
            fcntl.flock(self._write_lock, fcntl.LOCK_UN)
            raise

    def _end(self, commit):
        try:
            super()._end(commit)
        finally:
            fcntl.flock(self._write_lock, fcntl.LOCK_UN)

    def _abandon(self):
        self._db.rollback()

    def _next_seq(self):
        # Safe without a sequence: every writer holds the database's write lock.
        return self._execute("SELECT COALESCE(MAX(seq), 0) + 1 AS n FROM players").fetchone()["n"]
