"""Builds a running server from its options; shared by the command line and the tests."""
import os
import threading

from . import bots, settings as settings_mod, tls
from .content import ContentDir
from .context import Context
from .control import Control
from .envelope import CheckValue
from .faults import FaultBook
from .graph import Graph, parse_user
from .httpd import Server
from .service import GameService
from .storage import Store

REPO_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


class App:
    def __init__(self, data_dir, host="127.0.0.1", port=0, settings_file=None, use_tls=False,
                 content_dir=None, seed=1, social_user=None, control=True,
                 default_settings=settings_mod.DEFAULT_SETTINGS, content_version=1,
                 content_apk_version=0):
        self.settings = settings_mod.load(settings_file, default_settings)
        os.makedirs(data_dir, exist_ok=True)
        self.data_dir = data_dir
        self.store = Store.open_in(data_dir)
        role_ids = bots.role_ids_from_content(REPO_CONTENT)
        bots.seed(self.store, seed, role_ids)
        self.check = CheckValue.from_settings(self.settings)
        self.faults = FaultBook()
        self.service = GameService(Context(self.store, self.settings, seed),
                                   self.check, self.faults)
        self.control = Control(self.store, self.faults, self.service) if control else None
        user = social_user if social_user is not None else self.settings.get("socialTestUser", "")
        self.graph = Graph(parse_user(user), bots.bot_names(seed, bots.FRIEND_BOTS))
        self.content = ContentDir(content_dir, content_version, content_apk_version) \
            if content_dir else None
        context = tls.server_context(data_dir, host) if use_tls else None
        self.server = Server((host, port), self, context)
        self.ca_file = os.path.join(data_dir, "ca.pem") if use_tls else None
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

    def close(self):
        if self._thread is not None:
            self.server.shutdown()
            self._thread.join()
        self.server.server_close()
        self.store.close()
