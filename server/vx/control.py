"""The control interface under /_control/: arm faults, read what was received and stored,
arrange stored profiles and reset. It exists for tests and debugging."""
import json

from .envelope import INT32_MAX, INT32_MIN
from .faults import FaultError, validate
from .storage import ALL_COLUMNS, INT64, INT64_FIELDS, PROFILE_FIELDS, Conflict

_STRING_KEYS = {"ObjID", "FBObjID", "FBID"} | {
    k for k, (_, d) in PROFILE_FIELDS.items() if isinstance(d, str)}
MAX_STRING = 16 * 1024


class ControlError(Exception):
    def __init__(self, status, message):
        super().__init__(message)
        self.status = status
        self.message = message


def _profile_values(doc):
    if not isinstance(doc, dict):
        raise ControlError(400, "a profile is a JSON object")
    values = {}
    for key, value in doc.items():
        if key not in ALL_COLUMNS or key == "Bot":
            raise ControlError(400, "unknown profile member %s" % key)
        if key in _STRING_KEYS:
            if not isinstance(value, str) or len(value) > MAX_STRING:
                raise ControlError(400, "%s must be a string" % key)
        else:
            low, high = INT64 if key in INT64_FIELDS or key == "FarmTime" else (INT32_MIN,
                                                                              INT32_MAX)
            if isinstance(value, bool) or not isinstance(value, int) or not low <= value <= high:
                raise ControlError(400, "%s must be an integer in range" % key)
        values[key] = value
    return values


class Control:
    def __init__(self, store, fault_book, service, graph):
        self._store = store
        self._faults = fault_book
        self._service = service
        self._graph = graph

    def handle(self, method, path, query, body):
        """(status, JSON-able answer) for one control request."""
        route = (method, path.rstrip("/"))
        try:
            if route == ("GET", "/_control/health"):
                return 200, {"ok": True}
            if route == ("GET", "/_control/faults"):
                return 200, {"faults": self._faults.rules()}
            if route == ("POST", "/_control/faults"):
                rules = self._json(body)
                rules = rules if isinstance(rules, list) else [rules]
                try:
                    for rule in rules:
                        validate(rule)  # all or nothing
                    return 200, {"faults": [self._faults.add(r) for r in rules]}
                except FaultError as e:
                    raise ControlError(400, str(e))
            if route in (("DELETE", "/_control/faults"), ("POST", "/_control/faults/clear")):
                self._faults.clear()
                return 200, {"ok": True}
            if route == ("GET", "/_control/requests"):
                entries = list(self._service.requests)
                if "sid" in query:
                    entries = [e for e in entries if str(e["sid"]) == query["sid"]]
                return 200, {"requests": entries}
            if route == ("DELETE", "/_control/requests"):
                self._service.requests.clear()
                return 200, {"ok": True}
            if route == ("GET", "/_control/profile"):
                return self._find(query)
            if route == ("POST", "/_control/profile"):
                return 200, self._put_profile(self._json(body))
            if route == ("GET", "/_control/accounts"):
                return 200, {"accounts": self._store.accounts(query.get("bots") == "1")}
            if route == ("GET", "/_control/social"):
                return 200, self._graph.recorded()
            if route == ("DELETE", "/_control/social"):
                self._graph.forget()
                return 200, {"ok": True}
            if route == ("POST", "/_control/reset"):
                self._store.wipe_accounts()
                self._faults.clear()
                self._service.requests.clear()
                self._graph.forget()
                return 200, {"ok": True}
        except ControlError as e:
            return e.status, {"error": e.message}
        except Conflict:
            return 409, {"error": "another profile already has that id"}
        return 404, {"error": "no such control request"}

    @staticmethod
    def _json(body):
        try:
            return json.loads(body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError, RecursionError):
            raise ControlError(400, "body is not JSON")

    def _find(self, query):
        for key, finder in (("FBObjID", self._store.by_fb_obj), ("ObjID", self._store.by_obj),
                            ("FBID", self._store.by_fb_id)):
            if key in query:
                profile = finder(query[key])
                if profile is None:
                    return 404, {"error": "no such profile"}
                return 200, profile
        raise ControlError(400, "ask by FBObjID, ObjID or FBID")

    def _put_profile(self, doc):
        values = _profile_values(doc)
        with self._store.transaction():
            existing = self._store.by_obj(values["ObjID"]) if "ObjID" in values else None
            if existing is None:
                return self._store.create(values)
            self._store.update(existing["ObjID"], values)
            return self._store.by_obj(existing["ObjID"])
