"""The game-call endpoint: reads a request envelope, applies faults, runs the call's handler and
builds the reply body."""
import collections
import logging
import threading
import time

from . import account, boards, economy, envelope, results
from .context import CallError
from .params import BadParameter, Params

HANDLERS = {**account.HANDLERS, **economy.HANDLERS, **boards.HANDLERS}
LOG_LENGTH = 500
# A gzip header followed by a deflate block of the reserved type: every inflater rejects it.
BROKEN_GZIP = b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff" + b"\xff" * 24

log = logging.getLogger("vxserver")


class Outcome:
    """What the HTTP layer sends: a status and body, or nothing at all (drop)."""
    __slots__ = ("status", "body", "content_type", "drop")

    def __init__(self, status=200, body=b"", content_type="application/octet-stream", drop=False):
        self.status, self.body, self.content_type, self.drop = status, body, content_type, drop


def _text(status, reason):
    return Outcome(status, (reason + "\n").encode("utf-8"), "text/plain; charset=utf-8")


class GameService:
    def __init__(self, ctx, check, fault_book):
        self._ctx = ctx
        self._check = check
        self._faults = fault_book
        self._lock = threading.Lock()
        self._last_uid = None
        self.requests = collections.deque(maxlen=LOG_LENGTH)

    def call(self, body):
        try:
            request = envelope.decode_request(body)
        except envelope.BadBody as e:
            return _text(e.status, e.reason)
        hits = self._faults.take(request.sid)
        names = [h["fault"] for h in hits]
        for hit in hits:
            if hit["fault"] == "delay":
                time.sleep(hit["seconds"])
        if "drop" in names:
            self._log(request, None, names)
            return Outcome(drop=True)
        if "http500" in names:
            self._log(request, None, names)
            return _text(500, "injected server error")
        forced = [h["result"] for h in hits if h["fault"] == "result"]
        if forced:
            result, parameter = forced[0], ""
        else:
            try:
                result, parameter = self._run(request)
            except Exception:  # a fault of this server must not take it down
                log.exception("SID %d failed", request.sid)
                self._log(request, None, names)
                return _text(500, "internal error")
        self._log(request, result, names)
        doc = self._reply(request, result, parameter)
        return Outcome(200, self._spoil(doc, request, hits))

    def _run(self, request):
        if request.check_value != self._check(request.sid, request.uid):
            return results.BAD_CHECK, ""
        handler = HANDLERS.get(request.sid)
        if handler is None:
            return results.UNKNOWN_SID, ""
        try:
            return handler(self._ctx, Params(request.parameter_text))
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

    def _spoil(self, doc, request, hits):
        with self._lock:
            replayed = self._last_uid if self._last_uid is not None else request.uid - 1
            self._last_uid = request.uid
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

    def _log(self, request, result, names):
        try:
            parameter = Params(request.parameter_text).document
        except BadParameter:
            parameter = request.parameter_text
        self.requests.append({
            "time": time.time(), "sid": request.sid, "uid": request.uid,
            "checkValue": request.check_value,
            "checkOk": request.check_value == self._check(request.sid, request.uid),
            "parameter": parameter, "result": result, "faults": names,
        })
