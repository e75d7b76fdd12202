"""Builds a running server from its options; shared by the command line, the worker processes
and the tests."""
import os
import threading
import time

from . import bots, settings as settings_mod, tls
from .content import ContentDir
from .context import Context
from .control import Control
from .envelope import CheckValue
from .faults import FaultBook
from .graph import Graph, parse_user
from .httpd import PER_ADDRESS_CONNECTIONS, REQUEST_SECONDS, Server
from .limits import Limits
from .oauth import OAuth
from .provider import Provider
from .service import GameService
from .storage import open_store

REPO_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
TERMS_PAGE = os.path.join(REPO_CONTENT, "terms.html")   # the game's terms of use, at /terms
DRAIN_SECONDS = 10.0   # how long a stopping server waits for the requests in progress


def prepare_storage(data_dir, database, seed):
    """Opens the store, brings its schema up to date and seeds the bots; the caller closes it."""
    os.makedirs(data_dir, exist_ok=True)
    store = open_store(database, data_dir)
    try:
        bots.seed(store, seed, bots.role_ids_from_content(REPO_CONTENT))
    except BaseException:
        store.close()
        raise
    return store


class App:
    def __init__(self, data_dir, host="127.0.0.1", port=0, settings_file=None, use_tls=False,
                 content_dir=None, seed=1, social_user=None, control=True,
                 default_settings=settings_mod.DEFAULT_SETTINGS, database=None, listener=None,
                 tls_context=None,
                 clock=time.time, read_database=None, per_address=PER_ADDRESS_CONNECTIONS,
                 request_seconds=REQUEST_SECONDS):
        """`listener` and `tls_context` come from the parent of worker processes, which made
        them once for all; otherwise the server binds (host, port) and makes its own.
        `read_database` is a PostgreSQL read replica for the boards, opponents and friends.
        `per_address` bounds the connections one address holds (0: no bound), and
        `request_seconds` the time a whole request may take to arrive."""
        self.settings = settings_mod.load(settings_file, default_settings)
        self.data_dir = data_dir
        self.store = prepare_storage(data_dir, database, seed)
        self.check = CheckValue.from_settings(self.settings)
        self.faults = FaultBook()
        limits = Limits(REPO_CONTENT)
        self.replica = open_store(read_database, replica=True) if read_database else None
        replica_ctx = Context(self.replica, self.settings, seed, limits) if self.replica else None
        self.service = GameService(Context(self.store, self.settings, seed, limits), self.check,
                                   self.faults, self.settings[settings_mod.KEY_SECONDS], clock,
                                   replica_ctx, keep_log=control)
        user = social_user if social_user is not None else self.settings.get("socialTestUser", "")
        self.graph = Graph(parse_user(user), bots.bot_names(seed, bots.BOT_COUNT))
        self.provider = Provider(self.graph, OAuth(data_dir, self.settings["socialAppId"],
                                                   self.graph.users, clock))
        self.control = Control(self.store, self.faults, self.service, self.graph) \
            if control else None
        self.content = ContentDir(content_dir) if content_dir else None
        self.terms_page = TERMS_PAGE
        if tls_context is None and use_tls:
            tls_context = tls.server_context(data_dir, host)
        self.server = Server((host, port), self, tls_context, listener, per_address,
                             request_seconds)
        self.ca_file = os.path.join(data_dir, "ca.pem") if tls_context else None
        self._thread = None

    @property
    def url(self):
        return self.server.base_url

    def serve_forever(self):
        self.server.serve_forever(poll_interval=0.2)

    def start_in_thread(self):
        self._thread = threading.Thread(target=self.serve_forever, daemon=True)
        self._thread.start()
        return self

    def serve_until(self, stop):
        """Serves until `stop` (an httpd.Stop) is set, then drains and closes."""
        if self.server.sequential:
            self.server.serve_sequential(stop)
        else:
            self.start_in_thread()
            while not stop.wait(0.5):
                pass
        self.close()

    def close(self):
        if self._thread is not None:
            self.server.shutdown()
            self._thread.join()
            self.server.drain(DRAIN_SECONDS)
        self.server.server_close()
        self.store.close()
        if self.replica is not None:
            self.replica.close()
