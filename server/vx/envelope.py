"""The wire envelope: the check value, reading a request body and building a reply body.

A request body is the gzip stream of one JSON object {"SID", "UID", "PlayerID", "CheckValue",
"Parameter"} whose "CheckValue" is the check value of (SID, UID); a reply carries the value of
(UID, SID) and adds "Result" and "Time". "Parameter" is the call's own JSON text carried as a
JSON string.
"""
import gzip
import hashlib
import json
import time
import zlib

# The client decompresses every reply into one 16,384-byte buffer that also needs a terminating
# zero, so a reply text longer than this cannot be read by it.
CLIENT_REPLY_LIMIT = 16383
MAX_BODY = 64 * 1024            # compressed request bytes accepted
MAX_TEXT = 256 * 1024           # decompressed request bytes accepted
INT32_MIN, INT32_MAX = -(1 << 31), (1 << 31) - 1


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


class CheckValue:
    """GetCheckValue(a, b) in 32-bit signed wrapping arithmetic with C's truncating remainder."""

    def __init__(self, first_addend, second_addend, modulus):
        self._first = first_addend
        self._second = second_addend
        self._modulus = modulus

    def __call__(self, a, b):
        a, b = wrap32(a), wrap32(b)
        x = wrap32(a * wrap32(b + self._first))
        y = wrap32(b * wrap32(a + self._second))
        both = wrap32(x | y)
        rest = abs(both) % self._modulus
        return -rest if both < 0 else rest

    def __repr__(self):
        return "CheckValue(<hidden>)"

    @classmethod
    def from_settings(cls, settings):
        return cls(settings["checkAddendFirst"], settings["checkAddendSecond"],
                   settings["checkModulus"])


class BadBody(Exception):
    """The body is not a readable request envelope; `status` is the HTTP answer."""

    def __init__(self, status, reason):
        super().__init__(reason)
        self.status = status
        self.reason = reason


def is_int32(value):
    return isinstance(value, int) and not isinstance(value, bool) and INT32_MIN <= value <= INT32_MAX


def gunzip_bounded(body, limit):
    """Decompresses one gzip stream, refusing more than `limit` output bytes."""
    inflater = zlib.decompressobj(31)
    try:
        text = inflater.decompress(body, limit + 1)
        if len(text) > limit or inflater.unconsumed_tail:
            raise BadBody(413, "decompressed body too large")
        if not inflater.eof:
            raise BadBody(400, "truncated gzip stream")
    except zlib.error:
        raise BadBody(400, "body is not gzip")
    return text


class Request:
    """A decoded request; `digest` is the SHA-256 of its decompressed text, which tells a
    resent report (the same text) from another one."""
    __slots__ = ("sid", "uid", "check_value", "parameter_text", "digest")

    def __init__(self, sid, uid, check_value, parameter_text, digest=""):
        self.sid = sid
        self.uid = uid
        self.check_value = check_value
        self.parameter_text = parameter_text
        self.digest = digest


def decode_request(body):
    if len(body) > MAX_BODY:
        raise BadBody(413, "body too large")
    text = gunzip_bounded(body, MAX_TEXT)
    try:
        doc = json.loads(text.decode("utf-8"))
    except (UnicodeDecodeError, ValueError, RecursionError):
        raise BadBody(400, "body is not JSON")
    if not isinstance(doc, dict):
        raise BadBody(400, "envelope is not an object")
    for key in ("SID", "UID", "PlayerID", "CheckValue"):
        if not is_int32(doc.get(key)):
            raise BadBody(400, "envelope member %s missing or not an integer" % key)
    if not isinstance(doc.get("Parameter"), str):
        raise BadBody(400, "envelope member Parameter missing or not a string")
    return Request(doc["SID"], doc["UID"], doc["CheckValue"], doc["Parameter"],
                   hashlib.sha256(text).hexdigest())


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def reply_document(check, sid, uid, result, parameter_text, now=None):
    return {
        "SID": sid,
        "UID": uid,
        "Result": result,
        "PlayerID": 0,
        "CheckValue": check(uid, sid),
        "Parameter": parameter_text,
        "Time": int(time.time()) if now is None else now,
    }


def encode(document):
    # mtime 0: the same document always gives the same bytes.
    return gzip.compress(compact(document).encode("utf-8"), compresslevel=6, mtime=0)


def encode_request(check, sid, uid, parameter_text):
    """Builds a request body the way the client does; used by tests and tools."""
    doc = {"SID": sid, "UID": uid, "PlayerID": 0, "CheckValue": check(sid, uid),
           "Parameter": parameter_text}
    return gzip.compress(compact(doc).encode("utf-8"), compresslevel=1)


def text_size(document):
    return len(compact(document).encode("utf-8"))
