"""Idempotency keys of reports: the `Idempotency-Key` header's form, and the scope a key is
kept under.

A key is "<install id>.<report number>": the install id is 8 to 64 characters of A-Z, a-z,
0-9, "_" and "-"; the report number is a decimal integer from 0 to 2^63 - 1 without leading
zeros. A key is kept together with the call's service id and the identity members of its
"Parameter", so a client that names another account or another call never meets its key.
"""
import hashlib
import json
import re

HEADER = "Idempotency-Key"
MAX_LENGTH = 84
_FORM = re.compile(r"[A-Za-z0-9_-]{8,64}\.(0|[1-9][0-9]{0,18})")
_NUMBER_MAX = (1 << 63) - 1
_IDENTITY = ("ObjID", "FBObjID", "FBID")


def parse(values):
    """(key, None) for one well-formed header value, (None, reason) for a malformed one, and
    (None, None) when the header is absent."""
    if not values:
        return None, None
    if len(values) > 1:
        return None, "sent %d times" % len(values)
    key = values[0].strip()
    if len(key) > MAX_LENGTH or not _FORM.fullmatch(key):
        return None, "not of the form <install id>.<report number>"
    if int(key.rpartition(".")[2]) > _NUMBER_MAX:
        return None, "report number beyond 2^63 - 1"
    return key, None


def scope(sid, parameter_text):
    """A fixed-length digest of the service id and the identity the call names."""
    try:
        doc = json.loads(parameter_text) if parameter_text else {}
    except (ValueError, RecursionError):
        doc = {}
    if not isinstance(doc, dict):
        doc = {}
    identity = [sid] + [doc.get(k) if isinstance(doc.get(k), str) else "" for k in _IDENTITY]
    return hashlib.sha256(json.dumps(identity).encode("utf-8")).hexdigest()
