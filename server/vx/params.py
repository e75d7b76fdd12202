"""Typed reading of a call's "Parameter" object; any fault raises BadParameter.

The server answers such a call with the bad-parameter result instead of guessing values.
"""
import json

INT32 = (-(1 << 31), (1 << 31) - 1)
INT64 = (-(1 << 63), (1 << 63) - 1)
UINT16 = (0, 0xFFFF)

# Longest strings accepted, in UTF-8 bytes. Names must fit the client's one-byte length record;
# the others keep a whole profile reply well inside the client's reply buffer.
NAME_BYTES = 254
ID_BYTES = 128
ZIP_BYTES = 1024
EXTRA_BYTES = 8192
ID_LIST_BYTES = 32 * 1024


class BadParameter(Exception):
    pass


class Params:
    def __init__(self, text):
        try:
            doc = json.loads(text) if text else None
        except (ValueError, RecursionError):
            raise BadParameter("Parameter is not JSON")
        if not isinstance(doc, dict):
            raise BadParameter("Parameter is not a JSON object")
        self._doc = doc

    @property
    def document(self):
        return self._doc

    def int(self, key, bounds=INT32):
        value = self._doc.get(key)
        if isinstance(value, bool) or not isinstance(value, int):
            raise BadParameter("%s missing or not an integer" % key)
        if not bounds[0] <= value <= bounds[1]:
            raise BadParameter("%s out of range" % key)
        return value

    def int64(self, key):
        return self.int(key, INT64)

    def str(self, key, max_bytes=ID_BYTES):
        value = self._doc.get(key)
        if not isinstance(value, str):
            raise BadParameter("%s missing or not a string" % key)
        try:
            size = len(value.encode("utf-8"))
        except UnicodeEncodeError:
            raise BadParameter("%s is not valid text" % key)
        if size > max_bytes:
            raise BadParameter("%s too long" % key)
        if "\x00" in value:   # the game's strings end at a zero byte, so it never sends one
            raise BadParameter("%s holds a zero character" % key)
        return value
