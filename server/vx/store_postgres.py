"""The storage backend for many machines: PostgreSQL through psycopg 3.

Write calls run READ COMMITTED and lock the profile rows they read (FOR UPDATE), so two reports
of one player, on any workers of any machines, apply one after the other, and those of
different players never wait for each other. The idempotency key goes in last: a report that
finds its key taken by a concurrent one is rolled back and run again, and then answered with
the other's reply. Deadlocks are rolled back and run again too. Reads run statement by
statement, outside any transaction.
"""
import sys

from .storage import Conflict, Retry, Store

try:
    import psycopg
except ImportError:  # Debian's python3-psycopg, when this interpreter is not Debian's own
    sys.path.append("/usr/lib/python3/dist-packages")
    import psycopg
from psycopg import errors
from psycopg.rows import dict_row

_LOCK_ID = 0x7678  # advisory lock held by schema changes and bot seeding
_PREPARABLE = ("SELECT", "INSERT", "UPDATE", "DELETE")
# Sent as they are, past psycopg's cursor, which costs more than their round trip: they take
# no parameters and return no rows.
_BARE = {"BEGIN": b"BEGIN", "COMMIT": b"COMMIT", "ROLLBACK": b"ROLLBACK"}


class PostgresStore(Store):
    dialect = "postgresql"
    row_lock = " FOR UPDATE"

    def __init__(self, url, migrate=True):
        """`migrate` false for a read replica, which takes its schema from the primary."""
        super().__init__()
        try:
            self._db = psycopg.connect(url, autocommit=True, row_factory=dict_row)
        except psycopg.Error as e:
            raise OSError("cannot connect to the database: %s" % str(e).strip())
        self._sql = {}
        if migrate:
            self.migrate()

    def close(self):
        with self._lock:
            self._db.close()

    def _execute(self, sql, args=()):
        bare = _BARE.get(sql)
        if bare is not None:
            result = self._db.pgconn.exec_(bare)
            if result.status != psycopg.pq.ExecStatus.COMMAND_OK:
                _raise(errors.error_from_result(result, encoding=self._db.info.encoding))
            return None
        known = self._sql.get(sql)
        if known is None:
            # Only plain statements can be prepared; DDL cannot.
            known = self._sql[sql] = (sql.replace("?", "%s"),
                                      sql.lstrip().upper().startswith(_PREPARABLE))
        try:
            return self._db.execute(known[0], args, prepare=known[1])
        except psycopg.Error as e:
            _raise(e)

    def _begin(self, exclusive):
        if exclusive:
            # Read committed: after waiting for the lock, the next statement sees what the
            # lock's previous holder committed.
            self._execute("BEGIN")
            self._execute("SELECT pg_advisory_xact_lock(?)", (_LOCK_ID,))
        else:
            self._execute("BEGIN")

    def _abandon(self):
        if self._db.info.transaction_status != psycopg.pq.TransactionStatus.IDLE:
            self._db.execute("ROLLBACK")

    def _next_seq(self):
        return self._execute("SELECT nextval('players_seq') AS n").fetchone()["n"]


def _raise(error):
    """Raises a database error as the store's own exception where it has one."""
    if isinstance(error, errors.UniqueViolation):
        raise Conflict(str(error)) from error
    if isinstance(error, (errors.SerializationFailure, errors.DeadlockDetected)):
        raise Retry(str(error)) from error
    raise error
