"""The game-call endpoint: reads a request envelope, applies faults, runs the call's handler and
builds the reply body."""
import collections
import json
import os
import logging
import random
import threading
import time

from . import account, boards, economy, envelope, faults, idempotency, results
from .context import CallError
from .params import BadParameter, Params
from .settings import DEFAULT_KEY_SECONDS
from .storage import KeyTaken, Retry

HANDLERS = {**account.HANDLERS, **economy.HANDLERS, **boards.HANDLERS}
# Calls that only read; every other call may change what is stored, and honours an
# idempotency key.
READ_ONLY_SIDS = {10206, 10207, 10208, 10211, 10260, 10261, 10262, 10263, 10501}
# Reads that a little lag cannot hurt: a read replica may answer them.
REPLICA_SIDS = {10260, 10261, 10262, 10263}
REPORT_SIDS = set(HANDLERS) - READ_ONLY_SIDS
ATTEMPTS = 10          # runs of one call that lost a race with another worker, at most
PURGE_EVERY = 60.0     # seconds between deletions of expired keys, per process
LOG_LENGTH = 500
CRASH_EXIT = 70        # exit code of an injected crash
# A gzip header followed by a deflate block of the reserved type: every inflater rejects it.
BROKEN_GZIP = b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff" + b"\xff" * 24

log = logging.getLogger("vxserver")


class Outcome:
    """What the HTTP layer sends: a status, extra header fields and body, or nothing at all
    (drop)."""
    __slots__ = ("status", "body", "content_type", "drop", "headers")

    def __init__(self, status=200, body=b"", content_type="application/octet-stream", drop=False,
                 headers=()):
        self.status, self.body, self.content_type, self.drop = status, body, content_type, drop
        self.headers = headers


def _crash(request):
    log.warning("SID %d: injected crash", request.sid)
    logging.shutdown()
    os._exit(CRASH_EXIT)


def _text(status, reason):
    return Outcome(status, (reason + "\n").encode("utf-8"), "text/plain; charset=utf-8")


class GameService:
    def __init__(self, ctx, check, fault_book, key_seconds=DEFAULT_KEY_SECONDS, clock=time.time,
                 replica_ctx=None, keep_log=True):
        """`replica_ctx`, when given, answers the boards, opponents and friends' numbers;
        `keep_log` false skips the request log, which only the control interface reads."""
        self._ctx = ctx
        self._replica_ctx = replica_ctx
        self._check = check
        self._faults = fault_book
        self._key_seconds = key_seconds
        self._clock = clock
        self._lock = threading.Lock()
        self._last_uid = None
        self._next_purge = 0.0
        self.requests = collections.deque(maxlen=LOG_LENGTH)
        self._keep_log = keep_log

    def call(self, body, key_values=()):
        """The outcome of one game call; `key_values` are its Idempotency-Key header values."""
        try:
            request = envelope.decode_request(body)
        except envelope.BadBody as e:
            return _text(e.status, e.reason)
        key, malformed = idempotency.parse(key_values)
        if malformed:
            log.warning("SID %d: %s header ignored: %s", request.sid, idempotency.HEADER,
                        malformed)
        hits = self._faults.take(request.sid)
        names = [h["fault"] for h in hits]
        for hit in hits:
            if hit["fault"] == "delay":
                time.sleep(hit["seconds"])
        if "drop" in names:
            self._log(request, None, names, key)
            return Outcome(drop=True)
        if "http500" in names:
            self._log(request, None, names, key)
            return _text(500, "injected server error")
        forced = [h["result"] for h in hits if h["fault"] == "result"]
        repeat = False
        if forced:
            result = forced[0]
            reply = envelope.encode(self._reply(request, result, ""))
        else:
            try:
                crash = {h["at"] for h in hits if h["fault"] == faults.CRASH}
                result, reply, repeat = self._answer(request, key, crash)
            except Exception:  # a fault of this server must not take it down
                log.exception("SID %d failed", request.sid)
                self._log(request, None, names, key)
                return _text(500, "internal error")
        self._log(request, result, names, key, repeat)
        return Outcome(200, self._spoil(reply, request, hits))

    def _answer(self, request, key, crash=()):
        """(result, reply body, whether it is the stored first reply of a repeated key). The
        call, its idempotency key and the reply kept for it commit together or not at all; a
        run that lost a race with another worker is run again. `crash` names the points where
        an armed fault ends the process.

        The first run does not look its key up: nearly every report is new, and storing the
        key refuses one that is taken, which rolls the run back; the runs after it look the key
        up first and answer a repeated report with its stored reply."""
        check_ok = request.check_value == self._check(request.sid, request.uid)
        keyed = key is not None and check_ok and request.sid in REPORT_SIDS
        store = self._ctx.store
        for attempt in range(ATTEMPTS):
            try:
                with store.transaction(write=request.sid not in READ_ONLY_SIDS):
                    if keyed:
                        now = int(self._clock())
                        scope = idempotency.scope(request.sid, request.parameter_text)
                    if keyed and attempt:
                        first = store.report_key(scope, key, now - self._key_seconds)
                        if first is not None:
                            return self._repeated(request, key, first)
                    result, parameter = self._run(request, check_ok)
                    reply = envelope.encode(self._reply(request, result, parameter))
                    if keyed:
                        store.save_report_key(scope, key, request.digest, reply, now,
                                              now - self._key_seconds)
                    if "apply" in crash:
                        _crash(request)
                if "reply" in crash:
                    _crash(request)
                if keyed:
                    self._purge_expired_keys()
                return result, reply, False
            except Retry as e:
                if attempt + 1 == ATTEMPTS:
                    raise
                if not isinstance(e, KeyTaken):   # a taken key is looked up at once
                    time.sleep(random.uniform(0, 0.002 * (attempt + 1)))

    def _repeated(self, request, key, first):
        digest, reply = first
        if digest == request.digest:
            return json.loads(envelope.gunzip_bounded(reply, 1 << 20))["Result"], reply, True
        log.warning("SID %d: idempotency key %s came back with another report; refused",
                    request.sid, key)
        return (results.KEY_REUSED,
                envelope.encode(self._reply(request, results.KEY_REUSED, "")), False)

    def _purge_expired_keys(self):
        now = self._clock()
        with self._lock:
            if now < self._next_purge:
                return
            self._next_purge = now + PURGE_EVERY
        try:
            gone = self._ctx.store.purge_report_keys(int(now) - self._key_seconds)
            log.info("deleted %d expired idempotency keys", gone)
        except Retry:
            pass   # another worker's purge or report won; the next purge takes these rows

    def _run(self, request, check_ok):
        if not check_ok:
            return results.BAD_CHECK, ""
        handler = HANDLERS.get(request.sid)
        if handler is None:
            return results.UNKNOWN_SID, ""
        ctx = self._ctx
        if self._replica_ctx is not None and request.sid in REPLICA_SIDS:
            ctx = self._replica_ctx
        try:
            if request.sid in account.NO_PARAMETER:
                return handler(ctx, None)
            return handler(ctx, Params(request.parameter_text))
        except BadParameter as e:
            log.info("SID %d bad parameter: %s", request.sid, e)
            return results.BAD_PARAMETER, ""
        except CallError as e:
            return e.result, ""

    def _reply(self, request, result, parameter):
        keep = boards.TRIMMABLE.get(request.sid)
        rows = parameter if isinstance(parameter, list) and keep is not None else None
        while True:
            text = parameter if isinstance(parameter, str) else envelope.compact(parameter)
            doc = envelope.reply_document(self._check, request.sid, request.uid, result, text)
            if rows is None or len(rows) <= keep or \
                    envelope.text_size(doc) <= envelope.CLIENT_REPLY_LIMIT:
                return doc
            rows.pop()

    def _spoil(self, reply, request, hits):
        """The reply as the armed faults send it; the reply kept for a key stays unspoiled."""
        with self._lock:
            replayed = self._last_uid if self._last_uid is not None else request.uid - 1
            self._last_uid = request.uid
        if not any(hit["fault"] in faults.SPOILING - {"delay"} for hit in hits):
            return reply
        doc = json.loads(envelope.gunzip_bounded(reply, 1 << 20))
        broken = False
        for hit in hits:
            fault = hit["fault"]
            if fault == "parameter":
                doc["Parameter"] = hit["parameter"]
            elif fault == "sid":
                doc["SID"] = hit["value"]
                doc["CheckValue"] = self._check(doc["UID"], doc["SID"])
            elif fault == "replayuid":
                doc["UID"] = replayed
                doc["CheckValue"] = self._check(doc["UID"], doc["SID"])
            elif fault == "badcheck":
                # The value of (SID, UID), the request's order; never the right one by chance.
                wrong = self._check(doc["SID"], doc["UID"])
                doc["CheckValue"] = wrong if wrong != doc["CheckValue"] else wrong + 1
            elif fault == "omit":
                for member in hit["members"]:
                    doc.pop(member, None)
            elif fault == "oversize":
                doc["Padding"] = ""
                doc["Padding"] = " " * max(0, hit["bytes"] - envelope.text_size(doc))
            elif fault == "badgzip":
                broken = True
        return BROKEN_GZIP if broken else envelope.encode(doc)

    def _log(self, request, result, names, key, repeat=False):
        if not self._keep_log:
            return
        try:
            parameter = Params(request.parameter_text).document
        except BadParameter:
            parameter = request.parameter_text
        self.requests.append({
            "time": time.time(), "sid": request.sid, "uid": request.uid,
            "checkValue": request.check_value,
            "checkOk": request.check_value == self._check(request.sid, request.uid),
            "parameter": parameter, "result": result, "faults": names,
            "idempotencyKey": key, "repeat": repeat,
        })
