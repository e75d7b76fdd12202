"""Test helpers: a server on 127.0.0.1 port 0 in this process, on SQLite or on a throw-away
PostgreSQL cluster, and a small game-call client."""
import atexit
import gzip
import json
import shutil
import tempfile
import unittest
import urllib.error
import urllib.request

from vx import envelope, pgtemp
from vx.app import App

_cluster = None


def cluster():
    """The one PostgreSQL cluster of this test run (started on first use), or a skip when the
    PostgreSQL server is not installed."""
    global _cluster
    if _cluster is None:
        if pgtemp.find_binaries() is None:
            raise unittest.SkipTest("PostgreSQL server binaries (initdb, pg_ctl) not installed")
        _cluster = pgtemp.Cluster()
        atexit.register(_cluster.stop)
    return _cluster


def postgres_url():
    """A new database in the test run's cluster."""
    return cluster().new_database()


class Reply:
    def __init__(self, status, body):
        self.status = status
        self.body = body

    @property
    def doc(self):
        return json.loads(gzip.decompress(self.body).decode("utf-8"))

    @property
    def result(self):
        return self.doc["Result"]

    @property
    def parameter(self):
        text = self.doc["Parameter"]
        return json.loads(text) if text else None


class BackendCase(unittest.TestCase):
    """A test class that runs on SQLite, and again on PostgreSQL through a twin made by the
    package's load_tests, unless its `backends` leave PostgreSQL out."""
    backends = ("sqlite", "postgresql")
    backend = "sqlite"

    @classmethod
    def database(cls):
        """The --database of a new store: None for SQLite in the data folder."""
        return postgres_url() if cls.backend == "postgresql" else None


class ServerCase(BackendCase):
    """Starts one server per test class; `reset` between tests keeps the seeded bots."""
    app_options = {}

    @classmethod
    def setUpClass(cls):
        cls.data_dir = tempfile.mkdtemp(prefix="vxserver-test-")
        try:
            database = cls.database()
        except BaseException:
            shutil.rmtree(cls.data_dir, ignore_errors=True)
            raise
        cls.app = App(cls.data_dir, database=database, **cls.app_options).start_in_thread()
        cls.check = cls.app.check
        cls.uid = 0

    @classmethod
    def tearDownClass(cls):
        cls.app.close()
        shutil.rmtree(cls.data_dir, ignore_errors=True)

    def setUp(self):
        self.control("POST", "reset", {})

    # -- game calls --------------------------------------------------------------------------
    def post_body(self, body, path="", headers=None):
        request = urllib.request.Request(self.app.url + path, data=body, method="POST",
                                         headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return Reply(answer.status, answer.read())
        except urllib.error.HTTPError as e:
            return Reply(e.code, e.read())

    def call(self, sid, parameter, uid=None, check_value=None, headers=None):
        return self.post_body(self.body(sid, parameter, uid, check_value), headers=headers)

    def body(self, sid, parameter, uid=None, check_value=None):
        """A request body as the game makes it; a new request number unless `uid` is given."""
        if uid is None:
            type(self).uid += 1
            uid = self.uid
        text = parameter if isinstance(parameter, str) else envelope.compact(parameter)
        doc = {"SID": sid, "UID": uid, "PlayerID": 0,
               "CheckValue": self.check(sid, uid) if check_value is None else check_value,
               "Parameter": text}
        return gzip.compress(envelope.compact(doc).encode("utf-8"))

    def ok(self, sid, parameter):
        reply = self.call(sid, parameter)
        self.assertEqual(reply.status, 200)
        self.assertEqual(reply.result, 1, "SID %d answered %r" % (sid, reply.doc))
        return reply.parameter

    # -- control -----------------------------------------------------------------------------
    def control(self, method, what, doc=None, query=""):
        data = None if doc is None else json.dumps(doc).encode("utf-8")
        request = urllib.request.Request(self.app.url + "_control/" + what + query, data=data,
                                         method=method)
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, json.loads(answer.read())
        except urllib.error.HTTPError as e:
            return e.code, json.loads(e.read())

    def fault(self, **rule):
        status, answer = self.control("POST", "faults", rule)
        self.assertEqual(status, 200, answer)

    def stored(self, fb_obj_id):
        status, profile = self.control("GET", "profile", query="?FBObjID=" + fb_obj_id)
        self.assertEqual(status, 200)
        return profile

    def linked_account(self, fb_id="fb-user-1", name="Tess"):
        """A new Facebook-linked account; returns its identity members."""
        created = self.ok(10201, {"FBID": fb_id, "Name": name})
        return {"ObjID": created["ObjID"], "FBObjID": created["FBObjID"]}
