#!/usr/bin/env python3
"""Load test of the reference game server: simulated players with the game's envelope and
check value, against 127.0.0.1 only, for a bounded time.

Each client is one player: it makes a Facebook-linked account, logs in, then plays matches in a
loop (opponents, start, end) with boards, farm collections, friends' numbers and coin rewards
in between. Every report carries an idempotency key and is sent again, with the same body and
key, until it gets a usable reply, as the game's outbox does. At the end every player logs in
once more and its server profile must equal what the client applied: nothing lost, nothing
applied twice.

    python3 server/loadtest.py --workers 4 --backend sqlite --clients 64 --seconds 10
    python3 server/loadtest.py --matrix            # the table of docs/server-deployment.md
    python3 server/loadtest.py --url http://127.0.0.1:8000/ --clients 8 --seconds 5

By default the server is started here (a temporary data folder, and for PostgreSQL a
throw-away cluster) and stopped at the end. `--kill-worker-at S` kills one worker process with
SIGKILL S seconds into the run. Standard library only (plus psycopg for a PostgreSQL server).
"""
import argparse
import json
import multiprocessing
import os
import random
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from vx import envelope, pgtemp, settings  # noqa: E402

LOCAL_HOSTS = {"127.0.0.1", "localhost", "::1"}
MAX_SECONDS = 600
MAX_CLIENTS = 1024
MAX_ATTEMPTS = 200           # sends of one report before the client counts it as lost
NAMES = {10201: "create", 10206: "log in", 10254: "farm", 10255: "coins", 10256: "start",
         10257: "end", 10260: "board games", 10261: "board coins", 10262: "opponents",
         10263: "friends"}
COUNTERS = ("Money", "Diamond", "EXP", "AllGames", "WinGames", "AllQAs", "WinQAs", "WinMoney")
FRIEND_IDS = ";".join("9%014d" % i for i in range(6))
FARM_GAP, FARM_STORAGE = 10, 500
MATRIX = {"workers": (1, 2, 4, 8), "backends": ("sqlite", "postgresql"), "clients": (1, 8, 64)}


class Player:
    """One simulated player with its own request numbers, report numbers and the profile the
    server should hold."""

    def __init__(self, url, check, name, rng, stats):
        parts = urllib.parse.urlsplit(url)
        self._host, self._port = parts.hostname, parts.port
        self._check = check
        self._name = name
        self._rng = rng
        self._stats = stats
        self._uid = 0
        self._reports = 0
        self._install = "%016x" % rng.getrandbits(64)
        self.ids = None
        self.expected = None

    def _post(self, body, key):
        """One exchange on a connection of its own, as the game makes it: (status, body). It is
        written and read to the end on a bare socket, asking the server to close after the
        answer: http.client's header parsing would cost the load generator about as much CPU
        as a call costs the server, on the same machine."""
        head = "POST / HTTP/1.1\r\nHost: %s\r\nConnection: close\r\nContent-Length: %d\r\n" % (
            self._host, len(body))
        if key:
            head += "Idempotency-Key: %s\r\n" % key
        try:
            with socket.create_connection((self._host, self._port), timeout=10) as connection:
                connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                connection.sendall(head.encode("ascii") + b"\r\n" + body)
                chunks = []
                while True:
                    chunk = connection.recv(65536)
                    if not chunk:
                        break
                    chunks.append(chunk)
        except OSError:
            return 0, b""
        return _parse_answer(b"".join(chunks))

    def _usable(self, status, data, sid, uid):
        if status != 200:
            return None
        try:
            doc = json.loads(envelope.gunzip_bounded(data, envelope.CLIENT_REPLY_LIMIT))
        except (envelope.BadBody, ValueError):
            return None
        if not isinstance(doc, dict) or doc.get("UID") != uid or doc.get("SID") != sid or \
                doc.get("CheckValue") != self._check(uid, sid) or \
                not isinstance(doc.get("Parameter"), str) or doc.get("Result") == 2:
            return None
        return doc

    def call(self, sid, parameter, report, retry=None):
        """The usable reply document, or None. A report is sent again until it has one, and so
        is a read with `retry`."""
        self._uid += 1
        uid = self._uid
        body = envelope.encode_request(self._check, sid, uid, envelope.compact(parameter))
        key = None
        if report:
            self._reports += 1
            key = "%s.%d" % (self._install, self._reports)
        for attempt in range(MAX_ATTEMPTS if report or retry else 1):
            start = time.perf_counter()
            status, data = self._post(body, key)
            self._stats.record(sid, time.perf_counter() - start)
            doc = self._usable(status, data, sid, uid)
            if doc is not None:
                return doc
            self._stats.errors += 1
            if report or retry:
                self._stats.resent += 1
                time.sleep(min(0.5, 0.01 * (attempt + 1)))
        if report:
            self._stats.lost += 1
        return None

    def _profile(self):
        doc = self.call(10206, self.ids, False, retry=True)
        if doc is None or doc["Result"] != 1:
            return None
        return json.loads(doc["Parameter"])

    def start(self):
        doc = self.call(10201, {"FBID": self._name, "Name": self._name[-20:]}, True)
        if doc is None or doc["Result"] != 1:
            return False
        self.ids = json.loads(doc["Parameter"])
        profile = self._profile()
        if profile is None:
            return False
        self.expected = {k: profile[k] for k in COUNTERS}
        return True

    def _report(self, sid, members, changes):
        doc = self.call(sid, dict(self.ids, **members), True)
        if doc is not None and doc["Result"] == 1:
            for key, delta in changes.items():
                self.expected[key] += delta
        elif doc is not None:
            self._stats.refused += 1
        return doc

    def play(self, deadline, max_requests):
        rng, ex = self._rng, self.expected
        while time.time() < deadline and self._uid < max_requests:
            self.call(10262, {"FBObjID": self.ids["FBObjID"], "MinLV": 0, "MaxLV": 3,
                              "Num": 3}, False)
            if ex["Money"] >= 10:
                self._report(10256, {"Cost": 10, "AddQAs": 5},
                             {"Money": -10, "AllGames": 1, "AllQAs": 5})
                won = rng.randint(0, 1)
                exp, coins, right = rng.randint(1, 60), rng.randint(0, 150) * won, rng.randint(0, 5)
                self._report(10257, {"LV": 1, "AddExp": exp, "AddMoney": coins,
                                     "AddWinGames": won, "AddWinQAs": right, "BuffScore": 0},
                             {"EXP": exp, "Money": coins, "WinMoney": coins, "WinGames": won,
                              "WinQAs": right})
            draw = rng.random()
            if draw < 0.3:
                sid = rng.choice((10260, 10261))
                self.call(sid, {"WinGames": ex["WinGames"]} if sid == 10260
                          else {"WinMoney": ex["WinMoney"]}, False)
            elif draw < 0.5:
                doc = self._report(10254, {"FarmGap": FARM_GAP, "Storage": FARM_STORAGE}, {})
                if doc is not None and doc["Result"] == 1:
                    seconds = json.loads(doc["Parameter"])["Result"]
                    ex["Money"] += min(max(seconds, 0) // FARM_GAP, FARM_STORAGE)
            elif draw < 0.6:
                self.call(10263, {"FBIDList": FRIEND_IDS}, False)
            elif draw < 0.7:
                coins, diamonds = rng.randint(-5, 20), rng.randint(0, 2)
                if ex["Money"] + coins >= 0:
                    self._report(10255, {"AddMoney": coins, "AddDiamond": diamonds},
                                 {"Money": coins, "Diamond": diamonds})

    def verify(self):
        """The names of the counters the server holds otherwise than the client expects."""
        profile = self._profile()
        if profile is None:
            return ["profile unreadable"]
        return ["%s %s != %s" % (k, profile[k], v) for k, v in self.expected.items()
                if profile[k] != v]


def _parse_answer(data):
    """(status, body) of one whole HTTP/1.1 answer; (0, b"") when it is cut short or garbled."""
    head, found, rest = data.partition(b"\r\n\r\n")
    lines = head.split(b"\r\n")
    status_line = lines[0].split(b" ", 2)
    if not found or len(status_line) < 2 or not status_line[0].startswith(b"HTTP/1."):
        return 0, b""
    length = None
    for line in lines[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = value.strip()
    try:
        status = int(status_line[1])
        length = int(length) if length is not None else len(rest)
    except ValueError:
        return 0, b""
    if length < 0 or len(rest) < length:
        return 0, b""
    return status, rest[:length]


class Stats:
    def __init__(self):
        self.latency = {}
        self.errors = self.resent = self.lost = self.refused = self.requests = 0
        self.mismatches = []
        self.cpu = {}
        self._lock = threading.Lock()

    def record(self, sid, seconds):
        with self._lock:
            self.latency.setdefault(sid, []).append(seconds)
            self.requests += 1

    def merge(self, other):
        for sid, values in other["latency"].items():
            self.latency.setdefault(int(sid), []).extend(values)
        for name in ("errors", "resent", "lost", "refused", "requests"):
            setattr(self, name, getattr(self, name) + other[name])
        self.mismatches += other["mismatches"]

    def dump(self):
        return {"latency": self.latency, "errors": self.errors, "resent": self.resent,
                "lost": self.lost, "refused": self.refused, "requests": self.requests,
                "mismatches": self.mismatches}


def _client_process(url, check_args, names, deadline, max_requests, seed, cores, out):
    if cores:
        os.sched_setaffinity(0, cores)
    check = envelope.CheckValue(*check_args)
    stats = Stats()

    def run(name, index):
        player = Player(url, check, name, random.Random("%s-%d" % (seed, index)), stats)
        if not player.start():
            stats.mismatches.append("%s: could not start" % name)
            return
        player.play(deadline, max_requests)
        problems = player.verify()
        if problems:
            stats.mismatches.append("%s: %s" % (name, ", ".join(problems)))

    threads = [threading.Thread(target=run, args=(n, i)) for i, n in names]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    out.put(stats.dump())


def percentile(sorted_values, fraction):
    if not sorted_values:
        return 0.0
    return sorted_values[min(len(sorted_values) - 1, int(fraction * len(sorted_values)))]


def tree_cpu(pid):
    """CPU seconds used so far by a process, its live children and the children it reaped."""
    tick = os.sysconf("SC_CLK_TCK")
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            children = [int(p) for p in f.read().split()]
    except OSError:
        return 0.0
    own = sum(int(v) for v in fields[11:15]) / tick    # utime, stime, cutime, cstime
    return own + sum(tree_cpu(child) for child in children)


class Server:
    """A server started for one run: a temporary data folder, and for PostgreSQL a throw-away
    cluster with durable commits, as a deployment has."""

    def __init__(self, workers, backend, settings_file, database=None):
        self._data = tempfile.mkdtemp(prefix="vxload-")
        self._cluster = None
        command = [sys.executable, os.path.join(HERE, "vxserver.py"), "--host", "127.0.0.1",
                   "--port", "0", "--data", self._data, "--workers", str(workers),
                   "--no-control"]
        if settings_file:
            command += ["--settings", settings_file]
        if backend == "postgresql":
            if database is None:
                self._cluster = pgtemp.Cluster(durable=True, max_connections=workers + 20)
                database = self._cluster.new_database()
            command += ["--database", database]
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        forked = workers if workers > 1 else 0   # one worker is the process itself
        deadline = time.monotonic() + 30
        while len(self.workers()) < forked and time.monotonic() < deadline:
            time.sleep(0.05)   # the first line comes before the workers are forked
        if not line.startswith("listening on ") or len(self.workers()) < forked:
            self.stop()
            raise RuntimeError("the server did not start")
        self.url = line[len("listening on "):]

    def cpu(self):
        """CPU seconds of the server's processes and of its database cluster's (None for
        SQLite, which works inside the server's processes, or a database not started here)."""
        database = self._cluster.postmaster() if self._cluster is not None else None
        return tree_cpu(self.proc.pid), tree_cpu(database) if database else None

    def workers(self):
        path = "/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid)
        with open(path) as f:
            return [int(p) for p in f.read().split()]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        if self._cluster is not None:
            self._cluster.stop()
        shutil.rmtree(self._data, ignore_errors=True)


def run(url, check_args, clients, seconds, processes, max_requests, client_cores, kill_at=None,
        server=None, seed=1):
    """One run: the merged Stats, the wall-clock seconds and what was killed."""
    start = time.time()
    deadline = start + seconds
    earlier = sum(resource.getrusage(resource.RUSAGE_CHILDREN)[:2])   # initdb and the like
    tag = "load-%d-%d" % (os.getpid(), int(start * 1000))
    names = [(i, "%s-%d" % (tag, i)) for i in range(clients)]
    out = multiprocessing.get_context("fork").Queue()
    children = []
    processes = max(1, min(processes, clients))
    for p in range(processes):
        share = names[p::processes]
        child = multiprocessing.get_context("fork").Process(
            target=_client_process,
            args=(url, check_args, share, deadline, max_requests, seed, client_cores, out))
        child.start()
        children.append(child)
    killed = None
    before = server.cpu() if server is not None else None
    if kill_at is not None and server is not None:
        time.sleep(max(0.0, start + kill_at - time.time()))
        pids = server.workers()
        if pids:
            killed = pids[0]
            os.kill(killed, signal.SIGKILL)
    stats = Stats()
    for _ in children:
        stats.merge(out.get(timeout=seconds + 300))
    for child in children:
        child.join()
    stats.cpu = {"client": sum(resource.getrusage(resource.RUSAGE_CHILDREN)[:2]) - earlier}
    if server is not None:
        after = server.cpu()
        stats.cpu["server"] = after[0] - before[0]
        if after[1] is not None:
            stats.cpu["database"] = after[1] - before[1]
    return stats, time.time() - start, killed


def summary(stats, wall):
    everything = sorted(v for values in stats.latency.values() for v in values)
    ms = lambda values, f: percentile(values, f) * 1000  # noqa: E731
    return {"rate": stats.requests / wall if wall else 0.0,
            "p50": ms(everything, 0.5), "p99": ms(everything, 0.99),
            "p999": ms(everything, 0.999),
            "calls": {NAMES.get(sid, str(sid)): (len(v), ms(sorted(v), 0.5),
                                                 ms(sorted(v), 0.99), ms(sorted(v), 0.999))
                      for sid, v in sorted(stats.latency.items())}}


def _local(url):
    host = urllib.parse.urlsplit(url).hostname
    return host in LOCAL_HOSTS


def _cores(text):
    if not text:
        return None
    cores = set()
    for part in text.split(","):
        low, _, high = part.partition("-")
        cores.update(range(int(low), int(high or low) + 1))
    return cores


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Load test of the reference game server")
    parser.add_argument("--url", help="an already running server on 127.0.0.1")
    parser.add_argument("--workers", type=int, default=1, help="worker processes to start")
    parser.add_argument("--backend", choices=("sqlite", "postgresql"), default="sqlite")
    parser.add_argument("--database", help="an empty PostgreSQL database to use instead of a "
                        "throw-away cluster")
    parser.add_argument("--clients", type=int, default=8, help="concurrent players")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of the run")
    parser.add_argument("--processes", type=int, default=6, help="client processes")
    parser.add_argument("--max-requests", type=int, default=100000, help="per client, at most")
    parser.add_argument("--settings", help="settings file with the check-value constants")
    parser.add_argument("--server-cores", help="cores of the server and its database, e.g. 2-9")
    parser.add_argument("--client-cores", help="cores of the load generator, e.g. 10-14")
    parser.add_argument("--kill-worker-at", type=float,
                        help="SIGKILL one worker this many seconds into the run")
    parser.add_argument("--matrix", action="store_true",
                        help="1, 2, 4, 8 workers x SQLite, PostgreSQL x 1, 8, 64 clients")
    parser.add_argument("--calls", action="store_true", help="print the per-call table")
    args = parser.parse_args(argv)
    if args.url and not _local(args.url):
        parser.error("--url must be a server on 127.0.0.1")
    if not 0 < args.seconds <= MAX_SECONDS:
        parser.error("--seconds takes (0, %d]" % MAX_SECONDS)
    if not 1 <= args.clients <= MAX_CLIENTS:
        parser.error("--clients takes 1 to %d" % MAX_CLIENTS)
    if args.kill_worker_at is not None and (args.url or args.workers < 2):
        parser.error("--kill-worker-at needs a server started here with --workers 2 or more")
    return args


def one(args, workers, backend, clients, check_args):
    server = None if args.url else Server(workers, backend, args.settings, args.database)
    try:
        stats, wall, killed = run(args.url or server.url, check_args, clients, args.seconds,
                                  args.processes, args.max_requests, _cores(args.client_cores),
                                  args.kill_worker_at, server)
    finally:
        if server is not None:
            server.stop()
    result = summary(stats, wall)
    ok = not stats.lost and not stats.mismatches
    cpu = ["%.2f" % (1000.0 * stats.cpu[k] / max(stats.requests, 1)) if k in stats.cpu else "-"
           for k in ("server", "database", "client")]
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    print("| %d | %s | %d | %.0f | %.1f | %.1f | %.1f | %d | %d | %s | %s | %s | %s | %s |" % (
        workers, backend, clients, result["rate"], result["p50"], result["p99"], result["p999"],
        stats.errors, stats.requests, "pass" if ok else "FAIL", cpu[0], cpu[1], cpu[2], load),
        flush=True)
    if killed:
        print("killed worker %d; %d sends were answered unusably and %d reports sent again"
              % (killed, stats.errors, stats.resent), flush=True)
    if args.calls:
        print("| call | sends | p50 ms | p99 ms | p999 ms |\n|---|---|---|---|---|")
        for name, (count, p50, p99, p999) in result["calls"].items():
            print("| %s | %d | %.1f | %.1f | %.1f |" % (name, count, p50, p99, p999))
    for problem in stats.mismatches[:10]:
        print("  " + problem, file=sys.stderr)
    if stats.lost:
        print("  %d reports got no usable reply" % stats.lost, file=sys.stderr)
    return ok


def main(argv=None):
    args = parse_args(argv)
    if args.server_cores:
        # The server, its database cluster and this supervising process share those cores;
        # the client processes move to theirs.
        os.sched_setaffinity(0, _cores(args.server_cores))
    loaded = settings.load(args.settings)
    check_args = (loaded["checkAddendFirst"], loaded["checkAddendSecond"],
                  loaded["checkModulus"])
    print("| workers | storage | clients | requests/s | p50 ms | p99 ms | p999 ms | errors "
          "| requests | check | server CPU ms/call | database CPU ms/call | load generator CPU "
          "ms/call | load average |\n" + "|---" * 14 + "|", flush=True)
    if args.matrix:
        runs = [(w, b, c) for b in MATRIX["backends"] for w in MATRIX["workers"]
                for c in MATRIX["clients"]]
    else:
        runs = [(args.workers, args.backend, args.clients)]
    ok = True
    for workers, backend, clients in runs:
        ok = one(args, workers, backend, clients, check_args) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
