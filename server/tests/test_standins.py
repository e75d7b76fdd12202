"""Content-update files (the social provider has its own tests: test_social)."""
import http.client
import json
import os
import shutil
import tempfile
import time
import urllib.parse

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


class ContentTest(ServerCase):
    """A release folder as vxtool writes it, served as it is, and the updater's faults."""
    backends = ("sqlite",)
    ASSET = b"0123456789" * 10

    @classmethod
    def setUpClass(cls):
        cls.content_dir = tempfile.mkdtemp(prefix="vxcontent-")
        os.makedirs(os.path.join(cls.content_dir, "Data"))
        with open(os.path.join(cls.content_dir, "Data", "Level.json"), "wb") as f:
            f.write(cls.ASSET)
        with open(os.path.join(cls.content_dir, "notes.txt"), "w") as f:
            f.write("hello")
        with open(os.path.join(cls.content_dir, "project.manifest"), "w") as f:
            f.write('{"packageUrl": "{base}", "dataVersion": 9, "assets": {}}')
        cls.app_options = {"content_dir": cls.content_dir}
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.content_dir, ignore_errors=True)

    def setUp(self):
        super().setUp()
        self.control("DELETE", "faults")

    def test_release_files_are_served_and_manifests_get_the_base_address(self):
        base = self.app.url + "content/"
        self.assertEqual(get(base + "Data/Level.json"), (200, self.ASSET))
        body = json.loads(get(base + "project.manifest")[1])
        self.assertEqual(body, {"packageUrl": base, "dataVersion": 9, "assets": {}})
        self.assertEqual(get(base + "version.manifest")[0], 404)  # nothing is made up

    def test_content_faults_spoil_only_the_path_they_name(self):
        base = self.app.url + "content/"
        self.fault(sid="content", fault="corrupt", path="Data/Level.json")
        self.assertEqual(get(base + "notes.txt"), (200, b"hello"))
        status, body = get(base + "Data/Level.json")
        self.assertEqual((status, len(body)), (200, len(self.ASSET)))
        self.assertNotEqual(body, self.ASSET)
        self.assertEqual(get(base + "Data/Level.json"), (200, self.ASSET))  # one hit only
        self.fault(sid="content", fault="notfound", path="notes.txt")
        self.assertEqual(get(base + "notes.txt")[0], 404)
        self.fault(sid="content", fault="badmanifest")
        with self.assertRaises(ValueError):
            json.loads(get(base + "project.manifest")[1])

    def test_truncate_closes_the_connection_mid_file_and_slow_pauses_it(self):
        base = self.app.url + "content/"
        self.fault(sid="content", fault="truncate", path="Data/Level.json")
        with self.assertRaises(http.client.IncompleteRead) as cut:
            get(base + "Data/Level.json")
        self.assertEqual(cut.exception.partial, self.ASSET[:len(self.ASSET) // 2])
        self.fault(sid="content", fault="slow", path="Data/Level.json", seconds=0.3)
        started = time.monotonic()
        self.assertEqual(get(base + "Data/Level.json"), (200, self.ASSET))
        self.assertGreaterEqual(time.monotonic() - started, 0.3)

    def test_content_faults_are_refused_for_other_kinds(self):
        for rule in ({"sid": 10262, "fault": "truncate"}, {"sid": "graph", "fault": "corrupt"},
                     {"sid": "picture", "fault": "drop", "path": "x"}):
            with self.subTest(rule=rule):
                status, _ = self.control("POST", "faults", rule)
                self.assertEqual(status, 400)

    def test_paths_outside_the_directory_are_refused(self):
        for bad in ("content/../vxserver.sqlite3", "content/%2e%2e/vxserver.sqlite3",
                    "content//etc/passwd", "content/Data", "content/Data/../notes.txt",
                    "content/missing.json"):
            with self.subTest(bad=bad):
                self.assertEqual(get(self.app.url + bad)[0], 404)



class TermsPageTest(ServerCase):
    """The terms page the game's agreement text links to, served from its fixed file."""
    backends = ("sqlite",)

    def test_terms_are_served_as_html_and_a_missing_file_is_not_found(self):
        status, body = get(self.app.url + "terms")
        self.assertEqual(status, 200)
        with open(self.app.terms_page, "rb") as f:
            self.assertEqual(body, f.read())
        self.assertIn(b"<h1>Vantorix: terms of use</h1>", body)
        self.assertEqual(get(self.app.url + "terms/../terms")[0], 404)

        page, self.app.terms_page = self.app.terms_page, os.path.join(self.data_dir, "none.html")
        try:
            self.assertEqual(get(self.app.url + "terms")[0], 404)
        finally:
            self.app.terms_page = page
