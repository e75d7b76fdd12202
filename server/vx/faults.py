"""Fault injection, armed per request kind through the control interface.

A rule names a kind (a SID, "*" for every game call, or "graph", "picture", "content"), a fault
and how many requests it hits ("count", default 1; 0 keeps it until cleared). Every rule that
matches a request applies and uses up one of its hits. A content rule may name the one "path"
under /content/ it hits; content also has faults of its own (see content.py). A graph rule may
name the one path under /graph/ it hits, and "body" answers it with a made-up reply:
"prefix" + "fill" x "repeat" + "close" x "repeat" + "suffix", with "status" (a hostile
provider: too big, too deep, wrong types).
"""
import itertools
import threading

from . import content, results
from .envelope import is_int32

# Faults that stop the call before it is processed: nothing is stored.
STOPPING = {"drop", "http500", "result"}
# Faults that let the call be processed and then spoil its reply on the way out.
SPOILING = {"delay", "badgzip", "badcheck", "replayuid", "oversize", "parameter", "sid", "omit"}
# Ends the server process abruptly while it answers a call: "at" "apply" (the call has run, its
# transaction is not committed) or "reply" (committed, the reply not sent).
CRASH = "crash"
CRASH_POINTS = ("apply", "reply")
TRANSPORT = {"delay", "drop", "http500"}      # the only ones that make sense for plain GETs
OTHER_KINDS = {"graph", "picture", "content"}
REPLY_MEMBERS = {"SID", "UID", "Result", "PlayerID", "CheckValue", "Parameter", "Time"}
MAX_DELAY = 300.0
MAX_PARAMETER = 64 * 1024
MAX_GRAPH_BODY = 8 * 1024 * 1024
GRAPH_FAULTS = {"body"}


class FaultError(ValueError):
    pass


def _number(rule, key, default, low, high):
    value = rule.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
        raise FaultError("%s must be a number in [%s, %s]" % (key, low, high))
    return value


def validate(rule):
    if not isinstance(rule, dict):
        raise FaultError("a fault rule is a JSON object")
    kind, fault = rule.get("sid", "*"), rule.get("fault")
    if not (kind == "*" or kind in OTHER_KINDS or is_int32(kind)):
        raise FaultError('sid must be a service id, "*", "graph", "picture" or "content"')
    if fault not in STOPPING | SPOILING | {CRASH} | content.FAULTS | GRAPH_FAULTS:
        raise FaultError("unknown fault %r" % (fault,))
    if fault in content.FAULTS and kind != "content":
        raise FaultError("fault %s applies to content only" % fault)
    if fault in GRAPH_FAULTS and kind != "graph":
        raise FaultError("fault %s applies to graph requests only" % fault)
    if kind in OTHER_KINDS and fault not in TRANSPORT | content.FAULTS | GRAPH_FAULTS:
        raise FaultError("fault %s applies to game calls only" % fault)
    clean = {"sid": kind, "fault": fault, "count": int(_number(rule, "count", 1, 0, 1000000))}
    if "path" in rule:
        if kind not in ("content", "graph") or not isinstance(rule["path"], str) \
                or len(rule["path"]) > 1024:
            raise FaultError("path is a content or graph path of at most 1024 characters")
        clean["path"] = rule["path"]
    if fault in ("delay", "slow"):
        clean["seconds"] = float(_number(rule, "seconds", 1.0, 0, MAX_DELAY))
    elif fault == "result":
        clean["result"] = rule.get("result", results.TRY_LATER)
        if not is_int32(clean["result"]):
            raise FaultError("result must be an integer")
    elif fault == "parameter":
        text = rule.get("parameter")
        if not isinstance(text, str) or len(text) > MAX_PARAMETER:
            raise FaultError("parameter must be a string of at most %d characters" % MAX_PARAMETER)
        clean["parameter"] = text
    elif fault == "sid":
        clean["value"] = rule.get("value")
        if not is_int32(clean["value"]):
            raise FaultError("value must be an integer")
    elif fault == "omit":
        members = rule.get("members")
        if not isinstance(members, list) or not members or not set(members) <= REPLY_MEMBERS:
            raise FaultError("members must list reply members")
        clean["members"] = list(members)
    elif fault == "body":
        parts = {k: rule.get(k, "") for k in ("prefix", "fill", "close", "suffix")}
        if not all(isinstance(v, str) for v in parts.values()):
            raise FaultError("prefix, fill, close and suffix must be strings")
        clean.update(parts, repeat=int(_number(rule, "repeat", 0, 0, MAX_GRAPH_BODY)),
                     status=int(_number(rule, "status", 200, 200, 599)))
        size = len(parts["prefix"]) + len(parts["suffix"]) + clean["repeat"] * (
            len(parts["fill"]) + len(parts["close"]))
        if size > MAX_GRAPH_BODY:
            raise FaultError("a made-up body is at most %d bytes" % MAX_GRAPH_BODY)
    elif fault == "oversize":
        clean["bytes"] = int(_number(rule, "bytes", 20000, 16384, 4 * 1024 * 1024))
    elif fault == CRASH:
        clean["at"] = rule.get("at", "reply")
        if clean["at"] not in CRASH_POINTS:
            raise FaultError("at must be one of %s" % ", ".join(CRASH_POINTS))
    return clean


class FaultBook:
    def __init__(self):
        self._lock = threading.Lock()
        self._rules = []
        self._ids = itertools.count(1)

    def add(self, rule):
        clean = validate(rule)
        with self._lock:
            clean["id"] = next(self._ids)
            clean["left"] = clean["count"]
            self._rules.append(clean)
        return dict(clean)

    def clear(self):
        with self._lock:
            self._rules.clear()

    def rules(self):
        with self._lock:
            return [dict(r) for r in self._rules]

    def take(self, kind, path=None):
        """The rules that hit this request (of `path`, for content), in the order they were armed."""
        hits = []
        with self._lock:
            for rule in list(self._rules):
                wildcard = rule["sid"] == "*" and kind not in OTHER_KINDS
                if rule["sid"] != kind and not wildcard:
                    continue
                if rule.get("path", path) != path:
                    continue
                hits.append(dict(rule))
                if rule["count"]:
                    rule["left"] -= 1
                    if rule["left"] <= 0:
                        self._rules.remove(rule)
        return hits
