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
        name = self._sql.get(sql)
        if name is None:
            name = self._sql[sql] = self._prepare(sql)
        if not name:   # DDL and the like cannot be prepared; psycopg sends them
            try:
                return self._db.execute(sql.replace("?", "%s"), args)
            except psycopg.Error as e:
                _raise(e)
        # Parameters go as text (bytes as binary) and rows come back as text: psycopg's
        # cursor, adapting every value on the way in and out, costs more than the statement.
        result = self._db.pgconn.exec_prepared(
            name, [_PARAMETER.get(type(v), _as_text)(v) for v in args],
            [int(type(v) is bytes) for v in args])
        if result.status not in _DONE:
            _raise(errors.error_from_result(result, encoding=self._db.info.encoding))
        return _Rows(result)

    def _prepare(self, sql):
        """The name of the statement prepared for `sql` on this connection, or b"" for one
        that cannot be prepared."""
        if not sql.lstrip().upper().startswith(_PREPARABLE):
            return b""
        name = b"vx%d" % len(self._sql)
        parts = sql.split("?")
        text = parts[0] + "".join("$%d%s" % (i, part) for i, part in enumerate(parts[1:], 1))
        result = self._db.pgconn.prepare(name, text.encode("utf-8"))
        if result.status != psycopg.pq.ExecStatus.COMMAND_OK:
            _raise(errors.error_from_result(result, encoding=self._db.info.encoding))
        return name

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


_DONE = {psycopg.pq.ExecStatus.TUPLES_OK, psycopg.pq.ExecStatus.COMMAND_OK}
_PARAMETER = {str: lambda v: v.encode("utf-8"), int: lambda v: b"%d" % v,
              bool: lambda v: b"%d" % v, bytes: bytes, type(None): lambda v: None}
_INTEGERS = {20, 21, 23}     # int8, int2, int4
_BYTEA = 17


def _as_text(value):
    """A parameter of any other type, in its text form."""
    return str(value).encode("utf-8")


def _text_value(raw, oid):
    if raw is None:
        return None
    if oid in _INTEGERS:
        return int(raw)
    if oid == _BYTEA:
        return bytes.fromhex(raw[2:].decode("ascii"))   # the hex form: \x0a1b...
    return raw.decode("utf-8")


class _Rows:
    """The rows of one statement's result as dicts by column name, and the rows it changed:
    what the store reads of a cursor."""

    def __init__(self, result):
        self.rowcount = int(result.command_tuples or 0)
        columns = [(result.fname(j).decode("utf-8"), result.ftype(j))
                   for j in range(result.nfields)]
        get = result.get_value
        self._rows = [{name: _text_value(get(i, j), oid) for j, (name, oid) in enumerate(columns)}
                      for i in range(result.ntuples)]

    def fetchone(self):
        return self._rows[0] if self._rows else None

    def fetchall(self):
        return self._rows


def _raise(error):
    """Raises a database error as the store's own exception where it has one."""
    if isinstance(error, errors.UniqueViolation):
        raise Conflict(str(error)) from error
    if isinstance(error, (errors.SerializationFailure, errors.DeadlockDetected)):
        raise Retry(str(error)) from error
    raise error
