"""Serves content-update files from a directory under /content/.

When the directory has no "project.manifest" or "version.manifest", they are made from its
files: every file becomes an asset with its MD5 and size, and the URLs point back at this
server. Written manifests may use "{base}" for the server's /content/ address.
"""
import hashlib
import json
import os

MANIFEST = "project.manifest"
VERSION = "version.manifest"
TYPES = {".json": "application/json", ".manifest": "application/json", ".png": "image/png",
         ".mp3": "audio/mpeg", ".ogg": "audio/ogg", ".csb": "application/json",
         ".txt": "text/plain; charset=utf-8"}


class ContentDir:
    def __init__(self, root, data_version=1, apk_version=0):
        self.root = os.path.realpath(root)
        self.data_version = data_version
        self.apk_version = apk_version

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

    def _assets(self):
        assets = {}
        for folder, dirs, files in os.walk(self.root):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, self.root).replace(os.sep, "/")
                if relative in (MANIFEST, VERSION) or os.path.islink(path):
                    continue
                with open(path, "rb") as f:
                    data = f.read()
                assets[relative] = {"md5": hashlib.md5(data).hexdigest(), "size": len(data)}
        return assets

    def _manifest(self, base, with_assets):
        doc = {"packageUrl": base, "remoteManifestUrl": base + MANIFEST,
               "remoteVersionUrl": base + VERSION, "dataVersion": self.data_version,
               "groupVersions": {}, "engineVersion": "vx", "apkVersion": self.apk_version}
        if with_assets:
            doc["assets"] = self._assets()
            doc["searchPaths"] = []
        return json.dumps(doc, indent=1).encode("utf-8")

    def get(self, relative, base):
        """(bytes, content type) for a path under /content/, or None."""
        path = self._resolve(relative)
        if path is not None:
            with open(path, "rb") as f:
                data = f.read()
            if relative in (MANIFEST, VERSION):
                data = data.replace(b"{base}", base.encode("utf-8"))
            return data, TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")
        if relative in (MANIFEST, VERSION):
            return self._manifest(base, relative == MANIFEST), TYPES[".manifest"]
        return None
