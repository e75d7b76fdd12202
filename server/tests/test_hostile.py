"""The server against clients that misbehave on purpose: slow senders, too many connections,
broken HTTP. After each probe the server still answers a normal call and its database is
intact."""
import http.client
import os
import select
import socket
import sqlite3
import time
import urllib.parse

from tests.support import ServerCase

REQUEST_SECONDS = 3
SLOW_CONNECTIONS = 200
OTHER_ADDRESS = "127.0.0.2"   # a second loopback address: another client of the server


class HostileCase(ServerCase):
    app_options = {"request_seconds": REQUEST_SECONDS}

    def address(self):
        parts = urllib.parse.urlsplit(self.app.url)
        return parts.hostname, parts.port

    def connect(self, source=None):
        sock = socket.create_connection(self.address(), timeout=5,
                                        source_address=(source, 0) if source else None)
        return sock

    def assert_still_serving(self):
        """A normal call from another address is answered, and the database is whole."""
        connection = http.client.HTTPConnection(*self.address(), timeout=5,
                                                source_address=(OTHER_ADDRESS, 0))
        body = self.body(10201, {"FBID": "fb-after-%d" % time.monotonic_ns(), "Name": "Ada"})
        connection.request("POST", "/", body)
        answer = connection.getresponse()
        self.assertEqual(answer.status, 200)
        answer.read()
        connection.close()
        if self.backend == "sqlite":
            database = sqlite3.connect(os.path.join(self.data_dir, "vxserver.sqlite3"))
            try:
                self.assertEqual(database.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            finally:
                database.close()

    @staticmethod
    def closed(sock, wait):
        """True when the server has closed `sock` within `wait` seconds."""
        readable, _, _ = select.select([sock], [], [], wait)
        if not readable:
            return False
        try:
            sock.recv(65536)   # the end of the stream, or an answer before closing
        except OSError:
            pass
        return True


class SlowSendersTest(HostileCase):
    def test_slow_senders_neither_lock_others_out_nor_stay(self):
        slow = []
        try:
            for _ in range(SLOW_CONNECTIONS):
                sock = self.connect()
                sock.sendall(b"P")
                slow.append(sock)
            # One address holds at most its share of the connections; the rest are closed.
            time.sleep(0.5)
            held = [s for s in slow if not self.closed(s, 0)]
            self.assertEqual(len(held), self.app.server.per_address)
            self.assert_still_serving()
            # A byte every 0.2 s keeps each connection far from the idle time-out, but the
            # request as a whole must arrive within its deadline.
            deadline = time.monotonic() + REQUEST_SECONDS + 3
            while held and time.monotonic() < deadline:
                for sock in held:
                    try:
                        sock.send(b"O")
                    except OSError:
                        pass
                time.sleep(0.2)
                held = [s for s in held if not self.closed(s, 0)]
            self.assertEqual(held, [])
            self.assert_still_serving()
        finally:
            for sock in slow:
                sock.close()

    def test_a_body_that_never_ends_is_given_up(self):
        sock = self.connect()
        try:
            sock.sendall(b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\nabc")
            self.assertTrue(self.closed(sock, REQUEST_SECONDS + 3))
        finally:
            sock.close()
        self.assert_still_serving()


class BrokenHttpTest(HostileCase):
    def exchange(self, raw):
        sock = self.connect()
        try:
            sock.sendall(raw)
            sock.shutdown(socket.SHUT_WR)
            answer = b""
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                answer += chunk
        finally:
            sock.close()
        return answer

    def test_http_faults_get_http_answers(self):
        many = b"".join(b"X-%d: 1\r\n" % i for i in range(200))
        cases = [
            ("no HTTP version", b"GET /\r\n\r\n", 400),
            ("garbage request line", b"\x00\xff\xfe junk here\r\n\r\n", 400),
            ("HTTP/2 on a 1.1 port", b"GET / HTTP/2.0\r\n\r\n", 505),
            ("header line too long", b"GET / HTTP/1.1\r\nX: " + b"a" * 70000 + b"\r\n\r\n", 431),
            ("too many header fields", b"GET / HTTP/1.1\r\n" + many + b"\r\n", 431),
            ("length not a number", b"POST / HTTP/1.1\r\nContent-Length: ten\r\n\r\n", 400),
            ("negative length", b"POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400),
            ("length past the limit", b"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413),
            ("chunked body", b"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411),
            ("body that is not the envelope",
             b"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 400),
        ]
        for label, raw, status in cases:
            with self.subTest(label):
                answer = self.exchange(raw)
                self.assertTrue(answer.startswith(b"HTTP/1."), answer[:80])
                self.assertEqual(int(answer.split(b" ", 2)[1]), status, answer[:200])
                self.assertNotIn(b"Traceback", answer)
        self.assert_still_serving()

    def test_hostile_text_is_stored_and_returned_as_text(self):
        # (A zero character is refused: the game's strings end at one, so it never sends it.)
        for name in ("Robert'); DROP TABLE players;--", "a\x01b\x1f\x7f\r\n", "\" OR 1=1 --",
                     "%s%n{}\\", "\u202eevil\u200d"):
            with self.subTest(name=name):
                created = self.ok(10201, {"FBID": "fb-" + str(abs(hash(name))), "Name": name})
                self.assertEqual(self.stored(created["FBObjID"])["Name"], name)
        self.assert_still_serving()
