"""The social graph stand-in, friends' pictures and content-update files."""
import hashlib
import http.client
import json
import os
import shutil
import struct
import tempfile
import urllib.parse
import zlib

from tests.support import ServerCase
from vx import bots


def get(url):
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
    connection.request("GET", parts.path + ("?" + parts.query if parts.query else ""))
    answer = connection.getresponse()
    body = answer.read()
    connection.close()
    return answer.status, body


def read_png(data):
    """(width, height, raw scanlines) after checking the signature and every chunk's CRC."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    offset, chunks = 8, {}
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        (crc,) = struct.unpack(">I", data[offset + 8 + length:offset + 12 + length])
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, kind
        chunks[kind] = chunks.get(kind, b"") + body
        offset += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 2) and b"IEND" in chunks
    return width, height, zlib.decompress(chunks[b"IDAT"])


class GraphTest(ServerCase):
    backends = ("sqlite",)   # no storage behind the stand-ins
    app_options = {"social_user": "4242:Ana Test"}

    def graph(self, path):
        status, body = get(self.app.url + "graph/" + path)
        return status, json.loads(body)

    def test_me_and_friends(self):
        for me in ("me", "/me?fields=id,name", "4242"):
            self.assertEqual(self.graph(me), (200, {"id": "4242", "name": "Ana Test"}))
        status, friends = self.graph(
            "me/friends?fields=id,name,picture.type(square).width(100).height(100)")
        ids = [f["id"] for f in friends["data"]]
        self.assertEqual(ids[:bots.FRIEND_BOTS], [bots.bot_fb_id(i) for i in range(bots.FRIEND_BOTS)])
        self.assertEqual(len(ids), bots.FRIEND_BOTS + 1)    # plus one without a server profile
        for friend in friends["data"]:
            self.assertTrue(friend["name"])
            self.assertTrue(friend["picture"]["data"]["url"].startswith(self.app.url))
        status, invitable = self.graph("me/invitable_friends?fields=id,name")
        self.assertTrue(invitable["data"])
        self.assertEqual(self.graph("me/photos")[0], 404)

    def test_pictures_are_small_valid_pngs(self):
        status, friends = self.graph("me/friends")
        pictures = []
        for friend in friends["data"][:2]:
            status, body = get(friend["picture"]["data"]["url"])
            self.assertEqual(status, 200)
            width, height, raw = read_png(body)
            self.assertEqual((width, height, len(raw)), (100, 100, 100 * (1 + 300)))
            pictures.append(raw)
        self.assertNotEqual(pictures[0], pictures[1])
        for bad in ("pictures/..%2Fvxserver.sqlite3.png", "pictures/.png", "pictures/a%00b.png"):
            with self.subTest(bad=bad):
                self.assertEqual(get(self.app.url + bad)[0], 404)


class ContentTest(ServerCase):
    backends = ("sqlite",)
    @classmethod
    def setUpClass(cls):
        cls.content_dir = tempfile.mkdtemp(prefix="vxcontent-")
        os.makedirs(os.path.join(cls.content_dir, "Data"))
        with open(os.path.join(cls.content_dir, "Data", "Level.json"), "w") as f:
            f.write("[]")
        with open(os.path.join(cls.content_dir, "notes.txt"), "w") as f:
            f.write("hello")
        cls.app_options = {"content_dir": cls.content_dir, "content_version": 3}
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.content_dir, ignore_errors=True)

    def test_generated_manifest_lists_every_file(self):
        base = self.app.url + "content/"
        status, body = get(base + "project.manifest")
        manifest = json.loads(body)
        self.assertEqual((manifest["dataVersion"], manifest["packageUrl"],
                          manifest["remoteVersionUrl"]), (3, base, base + "version.manifest"))
        self.assertEqual(manifest["assets"]["notes.txt"],
                         {"md5": hashlib.md5(b"hello").hexdigest(), "size": 5})
        self.assertEqual(sorted(manifest["assets"]), ["Data/Level.json", "notes.txt"])
        version = json.loads(get(base + "version.manifest")[1])
        self.assertNotIn("assets", version)
        self.assertEqual(get(base + "Data/Level.json"), (200, b"[]"))

    def test_written_manifest_gets_the_base_address(self):
        path = os.path.join(self.content_dir, "version.manifest")
        with open(path, "w") as f:
            f.write('{"packageUrl": "{base}", "dataVersion": 9}')
        self.addCleanup(os.remove, path)
        body = json.loads(get(self.app.url + "content/version.manifest")[1])
        self.assertEqual(body, {"packageUrl": self.app.url + "content/", "dataVersion": 9})

    def test_paths_outside_the_directory_are_refused(self):
        for bad in ("content/../vxserver.sqlite3", "content/%2e%2e/vxserver.sqlite3",
                    "content//etc/passwd", "content/Data", "content/Data/../notes.txt",
                    "content/missing.json"):
            with self.subTest(bad=bad):
                self.assertEqual(get(self.app.url + bad)[0], 404)

