"""The schema's migrations: a database made before they were numbered keeps its players."""
import os
import shutil
import sqlite3
import tempfile
import unittest

from vx.storage import MIGRATIONS, open_store


class MigrationTest(unittest.TestCase):
    def test_an_unnumbered_database_keeps_its_players_and_gains_the_new_tables(self):
        data = tempfile.mkdtemp(prefix="vxserver-migrate-")
        self.addCleanup(shutil.rmtree, data, True)
        # The tables as the server made them before its schema had numbered migrations.
        with open(os.path.join(MIGRATIONS, "sqlite", "001_players.sql")) as f:
            old = sqlite3.connect(os.path.join(data, "vxserver.sqlite3"))
            old.executescript(f.read())
        old.execute("INSERT INTO players VALUES ('A1', 'F1', 'fb', 'Old', '01', 1, 'x', 3, 40, "
                    "815, 2, 5, 3, 50, 30, 700, 0, 0, '{}', 0, 0, 1)")
        old.commit()
        old.close()
        for _ in range(2):        # and a second start finds nothing left to do
            store = open_store(None, data)
            self.assertEqual(store.by_fb_obj("F1")["Money"], 815)
            self.assertIsNone(store.report_key("s", "k", 0))
            store.close()
