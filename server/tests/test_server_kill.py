"""A server killed with SIGKILL in the middle of a load of reports keeps every report it
answered, exactly once: the clients send the ones that got no answer again with their keys,
as the game's outbox does, and the stored coins then count every report once.

VX_SERVER_KILLS sets the number of kills of each run (default 3; the long suite runs more)."""
import json
import os
import random
import sqlite3
import threading
import time
import urllib.error
import urllib.request

from tests.support import postgres_url
from tests.test_cli import ProcessCase
from vx import envelope

CLIENTS = 8
KILLS = int(os.environ.get("VX_SERVER_KILLS", "3"))


class Report:
    def __init__(self, number, body):
        self.key = "killtest.%d" % number
        self.body = body
        self.reply = None


class LoadOfReports:
    """Clients sending one-coin reports for one account until told to stop; a report whose
    answer did not arrive is kept for sending again."""

    def __init__(self, check, ids):
        self.check = check
        self.ids = ids
        self.sent = []
        self._lock = threading.Lock()
        self._stop = threading.Event()

    def new_report(self):
        with self._lock:
            number = len(self.sent)
            parameter = json.dumps(dict(self.ids, AddMoney=1, AddDiamond=0))
            report = Report(number, envelope.encode_request(self.check, 10255, number + 1,
                                                            parameter))
            self.sent.append(report)
        return report

    @staticmethod
    def send(url, report):
        request = urllib.request.Request(url, data=report.body,
                                         headers={"Idempotency-Key": report.key})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                body = answer.read()
        except (OSError, urllib.error.HTTPError):
            return None
        return json.loads(envelope.gunzip_bounded(body, 1 << 20))["Result"]

    def run(self, url):
        def client():
            while not self._stop.is_set():
                report = self.new_report()
                report.reply = self.send(url, report)
                if report.reply is None:
                    return   # the server is gone
        self._stop.clear()
        threads = [threading.Thread(target=client) for _ in range(CLIENTS)]
        for thread in threads:
            thread.start()
        return threads

    def stop(self, threads):
        self._stop.set()
        for thread in threads:
            thread.join()


class ServerKillTest(ProcessCase):
    def kill_and_restart(self, database_args):
        rng = random.Random(1234)
        server = self.start(*database_args)
        created = self.call(server.url, 10201, {"FBID": "fb-kill", "Name": "Kim"})
        ids = {"ObjID": created["ObjID"], "FBObjID": created["FBObjID"]}
        load = LoadOfReports(self.check, ids)
        answered_before_kill = unanswered = 0
        for _ in range(KILLS):
            first = len(load.sent)
            threads = load.run(server.url)
            time.sleep(rng.uniform(0.2, 0.8))
            server.proc.kill()
            server.proc.wait()
            server.proc.stdout.close()
            server.proc.stderr.close()
            load.stop(threads)
            self.assertIntact(database_args)
            server = self.start(*database_args)
            answered_before_kill += sum(r.reply == 1 for r in load.sent[first:])
            unanswered += sum(r.reply is None for r in load.sent[first:])
            # What got no answer goes again under its key; what did is answered again, from
            # the stored reply, without being applied twice.
            for report in load.sent:
                if report.reply is None:
                    report.reply = load.send(server.url, report)
                self.assertEqual(report.reply, 1, report.key)
            for report in rng.sample(load.sent, min(20, len(load.sent))):
                self.assertEqual(load.send(server.url, report), 1)
            stored = self.call(server.url, 10206, ids)
            self.assertEqual(stored["Money"], 100 + len(load.sent))
        self.assertGreater(answered_before_kill, KILLS)
        server.stop()
        if os.environ.get("VX_SERVER_KILLS"):
            print("%s: %d kills, %d reports: %d answered before their kill, %d sent again after "
                  "it; each stored once" % ("PostgreSQL" if database_args else "SQLite", KILLS,
                                            len(load.sent), answered_before_kill, unanswered))

    def assertIntact(self, database_args):
        if database_args:
            return   # PostgreSQL itself outlives the server; only the server was killed
        database = sqlite3.connect(os.path.join(self.data, "vxserver.sqlite3"))
        try:
            self.assertEqual(database.execute("PRAGMA integrity_check").fetchone()[0], "ok")
        finally:
            database.close()

    def call(self, url, sid, parameter):
        body = envelope.encode_request(self.check, sid, 1, json.dumps(parameter))
        with urllib.request.urlopen(urllib.request.Request(url, data=body), timeout=10) as answer:
            doc = json.loads(envelope.gunzip_bounded(answer.read(), 1 << 20))
        self.assertEqual(doc["Result"], 1, doc)
        return json.loads(doc["Parameter"])

    def test_sqlite_keeps_every_answered_report_once(self):
        self.kill_and_restart([])

    def test_postgresql_keeps_every_answered_report_once(self):
        self.kill_and_restart(["--database", postgres_url()])
