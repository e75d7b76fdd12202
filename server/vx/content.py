"""Serves a content release under /content/: the folder `vxtool content release` wrote, as it is.

The release's "project.manifest" and "version.manifest" may use "{base}" for this server's
/content/ address (a release cut before the server's port is known); it is replaced when they
are served. Nothing is generated here: the one producer of the format is vxtool.

Faults for the content updater, armed with {"sid": "content", "fault": ..., "path": PATH}
("path" optional: without it the rule hits the next content request of any path):
  truncate     the reply announces the whole file, sends half of it and closes the connection
  corrupt      the whole file with its last byte changed (the checksum fails)
  slow         half the file, a pause of "seconds", then the rest
  notfound     404
  badmanifest  a manifest or version file that is not JSON
"""
import os

MANIFEST = "project.manifest"
VERSION = "version.manifest"
FAULTS = {"truncate", "corrupt", "slow", "notfound", "badmanifest"}
TYPES = {".json": "application/json", ".manifest": "application/json", ".png": "image/png",
         ".mp3": "audio/mpeg", ".ogg": "audio/ogg", ".csb": "application/json",
         ".zip": "application/zip", ".txt": "text/plain; charset=utf-8"}


class Answer:
    """A content reply: status, body and type, and how the body is to be cut short or paused."""
    __slots__ = ("status", "body", "content_type", "cut", "pause")

    def __init__(self, status, body, content_type, cut=False, pause=0.0):
        self.status, self.body, self.content_type = status, body, content_type
        self.cut, self.pause = cut, pause


class ContentDir:
    def __init__(self, root):
        self.root = os.path.realpath(root)

    def _resolve(self, relative):
        """The real path of a file inside the root, or None for anything that leaves it."""
        parts = relative.split("/")
        if not relative or "\\" in relative or "\x00" in relative or \
                any(part in ("", ".", "..") for part in parts):
            return None
        path = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([path, self.root]) != self.root or not os.path.isfile(path):
            return None
        return path

    def get(self, relative, base):
        """(bytes, content type) for a path under /content/, or None."""
        path = self._resolve(relative)
        if path is None:
            return None
        with open(path, "rb") as f:
            data = f.read()
        if relative in (MANIFEST, VERSION):
            data = data.replace(b"{base}", base.encode("utf-8"))
        return data, TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def answer(self, relative, base, faults=()):
        """The Answer for a path with the content faults that hit it applied."""
        names = {rule["fault"] for rule in faults}
        found = self.get(relative, base)
        if found is None or "notfound" in names:
            return Answer(404, b"not found\n", "text/plain")
        body, content_type = found
        if "badmanifest" in names and relative in (MANIFEST, VERSION):
            body = b"{\"dataVersion\": " + body[:len(body) // 3]
        if "corrupt" in names and body:
            body = body[:-1] + bytes([body[-1] ^ 0xFF])
        pause = max([rule.get("seconds", 0.0) for rule in faults if rule["fault"] == "slow"] or [0.0])
        return Answer(200, body, content_type, cut="truncate" in names, pause=pause)
