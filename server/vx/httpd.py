"""The HTTP side: one threaded server whose routes are the game-call endpoint (POST to any
path outside the reserved prefixes), the graph stand-in, friends' pictures, content files and
the control interface. It listens on its own socket or on one shared by worker processes, and
stops by draining: no new connections, then the requests in progress are answered."""
import contextlib
import http.server
import io
import json
import logging
import queue
import re
import socket
import threading
import time
import urllib.parse

from . import envelope, graph, idempotency
from .service import Outcome

log = logging.getLogger("vxserver")
MAX_CONTROL_BODY = 256 * 1024
MAX_SOCIAL_FORM = 64 * 1024
SOCKET_TIMEOUT = 30
SEQUENTIAL_TIMEOUT = 5   # a worker that serves one connection at a time waits less for it
# A whole request, from its first byte to the last byte of its body, must arrive within this
# many seconds, however steadily it trickles in: the socket time-out alone restarts with every
# byte, so a client sending one byte a second would hold its connection for ever.
REQUEST_SECONDS = 10
MAX_CONNECTIONS = 128
# Connections one address may hold at once: above the load test's concurrency, below the
# total, so one client cannot take every slot. 0 turns the bound off (behind a trusted proxy,
# where every connection comes from the proxy's address).
PER_ADDRESS_CONNECTIONS = 96
MAX_HEADER_LINE = 65536
MAX_HEADERS = 100
_VERSION = re.compile(r"HTTP/([0-9]{1,10})\.([0-9]{1,10})")


class Stop(threading.Event):
    """The stop request of a server process, set from its SIGTERM handler. Set while the main
    thread waits in accept(), it also ends that wait, since nothing else would."""

    def __init__(self):
        super().__init__()
        self.accepting = False

    def set(self):
        super().set()
        if self.accepting:
            raise _Interrupted()


class _Interrupted(Exception):
    pass


def base_url(address, tls):
    host, port = address[:2]
    return "%s://%s:%d/" % ("https" if tls else "http", host, port)


class Server(http.server.HTTPServer):
    """Connections are served by a pool of threads that grows to MAX_CONNECTIONS and is kept
    (starting a thread per connection costs more than answering most calls), or, in a worker
    process, one at a time."""
    allow_reuse_address = True
    request_queue_size = 512   # a burst of connections waits for accept() instead of being dropped

    def __init__(self, address, app, tls_context=None, listener=None,
                 per_address=PER_ADDRESS_CONNECTIONS, request_seconds=REQUEST_SECONDS):
        self.app = app
        self.tls_context = tls_context
        self.per_address = per_address
        self.request_seconds = request_seconds
        self._slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        self._per_address_count = {}
        self._jobs = queue.SimpleQueue()
        self._pool_lock = threading.Lock()
        self._waiting_threads = 0
        self._busy = 0
        self._idle = threading.Condition()
        self.draining = False
        # A worker process (one of several sharing a listener) answers one connection at a
        # time and closes it after the reply: concurrency comes from the processes, and no
        # thread of one process waits for another's turn at the interpreter lock.
        self.sequential = listener is not None
        self.socket_timeout = SEQUENTIAL_TIMEOUT if self.sequential else SOCKET_TIMEOUT
        if listener is None:
            super().__init__(address, Handler)
        else:
            # A listening socket made before the worker processes were forked.
            super().__init__(listener.getsockname()[:2], Handler, bind_and_activate=False)
            self.socket.close()
            self.socket = listener
            self.server_address = listener.getsockname()

    def serve_sequential(self, stop):
        """A worker's loop, in the main thread until `stop` is set: wait in a blocking accept()
        (the kernel wakes one waiting worker per connection, where select() would wake them
        all), answer that connection, repeat."""
        while not stop.is_set():
            try:
                stop.accepting = True
                if stop.is_set():
                    break
                request, client_address = self.socket.accept()
            except _Interrupted:
                break
            except OSError:
                continue    # a connection reset before it was accepted
            finally:
                stop.accepting = False
            self.process_request(request, client_address)

    @contextlib.contextmanager
    def busy(self):
        """Counts a request in progress, for drain()."""
        with self._idle:
            self._busy += 1
        try:
            yield
        finally:
            with self._idle:
                self._busy -= 1
                self._idle.notify_all()

    def drain(self, timeout):
        """After shutdown(): waits until the requests in progress are answered; later
        answers say Connection: close. False when some were still running at the time-out."""
        self.draining = True
        deadline = time.monotonic() + timeout
        with self._idle:
            while self._busy:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._idle.wait(left)
        return True

    def _serve(self, request, client_address):
        """Answers one connection and closes it, whatever happens."""
        try:
            self.finish_request(request, client_address)
        except Exception:
            self.handle_error(request, client_address)
        finally:
            self.shutdown_request(request)

    def process_request(self, request, client_address):
        if self.sequential:
            self._serve(request, client_address)
            return
        # One thread per connection, but never more than MAX_CONNECTIONS at once, nor more
        # than `per_address` from one address.
        address = client_address[0]
        if not self._take_address_slot(address):
            log.info("too many connections from %s; closing one", address)
            self.shutdown_request(request)
            return
        if not self._slots.acquire(blocking=False):
            self._release_address_slot(address)
            log.info("too many connections; closing one from %s", address)
            self.shutdown_request(request)
            return
        with self._pool_lock:
            spawn = self._waiting_threads == 0
            if not spawn:
                self._waiting_threads -= 1
        self._jobs.put((request, client_address))
        if spawn:
            threading.Thread(target=self._pool_thread, daemon=True).start()

    def _take_address_slot(self, address):
        if not self.per_address:
            return True
        with self._pool_lock:
            held = self._per_address_count.get(address, 0)
            if held >= self.per_address:
                return False
            self._per_address_count[address] = held + 1
            return True

    def _release_address_slot(self, address):
        if not self.per_address:
            return
        with self._pool_lock:
            held = self._per_address_count.pop(address) - 1
            if held:
                self._per_address_count[address] = held

    def _pool_thread(self):
        while True:
            request, client_address = self._jobs.get()
            try:
                self._serve(request, client_address)
            finally:
                self._release_address_slot(client_address[0])
                self._slots.release()
            with self._pool_lock:
                self._waiting_threads += 1

    @property
    def base_url(self):
        return base_url(self.server_address, self.tls_context is not None)

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the connection's own thread, so a client that connects and
        # never speaks cannot stall the accept loop.
        if self.tls_context is not None:
            request.settimeout(self.socket_timeout)
            try:
                request = self.tls_context.wrap_socket(request, server_side=True)
            except (OSError, ValueError) as e:
                log.info("TLS handshake with %s failed: %s", client_address[0], e)
                return
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        log.debug("connection from %s ended with an error", client_address[0], exc_info=True)


class _DeadlineSocketReader(io.RawIOBase):
    """Reads a connection with the idle time-out while no request is under way, and with what
    is left of the request's deadline once one is (set by `start`, cleared by `stop`)."""

    def __init__(self, sock, idle_seconds):
        super().__init__()
        self._sock = sock
        self._idle = idle_seconds
        self._deadline = None

    def readable(self):
        return True

    def start(self, seconds):
        self._deadline = time.monotonic() + seconds

    def stop(self):
        """The request is read: writing the answer gets the idle time-out again."""
        self._deadline = None
        self._sock.settimeout(self._idle)

    def readinto(self, buffer):
        if self._deadline is None:
            self._sock.settimeout(self._idle)
        else:
            left = self._deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the request did not arrive in time")
            self._sock.settimeout(left)
        return self._sock.recv_into(buffer)


class Headers:
    """A request's header fields, read the way http.server reads them but without its e-mail
    parser, which costs a worker more CPU than the rest of reading a request. Names are matched
    without regard to case; a folded line continues the field before it."""

    def __init__(self, rfile):
        self._fields = {}
        last = None
        for _ in range(MAX_HEADERS + 1):
            line = rfile.readline(MAX_HEADER_LINE + 1)
            if len(line) > MAX_HEADER_LINE:
                raise ValueError("Line too long")
            if line in (b"\r\n", b"\n", b""):
                return
            text = str(line, "iso-8859-1").rstrip("\r\n")
            if text[:1] in (" ", "\t"):
                if last is not None:
                    last[-1] += " " + text.strip(" \t")
                continue
            name, colon, value = text.partition(":")
            if colon:
                last = self._fields.setdefault(name.strip().lower(), [])
                last.append(value.strip(" \t"))
        raise ValueError("Too many headers")

    def get(self, name, default=None):
        values = self._fields.get(name.lower())
        return values[0] if values else default

    def get_all(self, name, default=None):
        return list(self._fields.get(name.lower(), ())) or default


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VantorixReference/1"
    # A request refused before its version is read still gets a status line (the base class
    # would answer it as HTTP/0.9: a bare page the client cannot tell from an answer).
    default_request_version = "HTTP/1.0"

    def setup(self):
        self.timeout = self.server.socket_timeout
        super().setup()
        # Headers and body leave in two writes; without this, Nagle's algorithm and the
        # client's delayed acknowledgement add about 40 ms to every answer.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.rfile.close()
        self._reader = _DeadlineSocketReader(self.connection, self.timeout)
        self.rfile = io.BufferedReader(self._reader)

    def handle_one_request(self):
        """Waits for a request with the idle time-out, then gives the whole of it, request line
        to last body byte, the server's request deadline."""
        try:
            if not self.rfile.peek(1):
                self.close_connection = True
                return
        except OSError:   # the idle time-out, or a reset
            self.close_connection = True
            return
        self._reader.start(self.server.request_seconds)
        try:
            super().handle_one_request()
        finally:
            self._reader.stop()

    def parse_request(self):
        """The request line and header fields; False after answering a request that cannot be
        read. Only HTTP/1.0 and 1.1 requests of three words are served."""
        self.command = None
        self.request_version = self.default_request_version
        self.close_connection = True
        self.requestline = str(self.raw_requestline, "iso-8859-1").rstrip("\r\n")
        words = self.requestline.split()
        if not words:
            return False
        version = _VERSION.fullmatch(words[-1]) if len(words) == 3 else None
        if version is None:
            self.send_error(400, "Bad request syntax (%r)" % self.requestline)
            return False
        number = (int(version[1]), int(version[2]))
        if number >= (2, 0):
            self.send_error(505, "Invalid HTTP version (%s.%s)" % number)
            return False
        self.request_version = words[2]
        self.close_connection = number < (1, 1)
        self.command, self.path = words[0], words[1]
        if self.path.startswith("//"):   # a client following a redirect would read a host
            self.path = "/" + self.path.lstrip("/")
        try:
            self.headers = Headers(self.rfile)
        except ValueError as e:
            self.send_error(431, str(e))
            return False
        connection = self.headers.get("Connection", "").lower()
        if connection == "close":
            self.close_connection = True
        elif connection == "keep-alive":
            self.close_connection = False
        if self.headers.get("Expect", "").lower() == "100-continue" and number >= (1, 1):
            return self.handle_expect_100()
        return True

    def log_message(self, fmt, *args):
        if log.isEnabledFor(logging.DEBUG):   # formatting every request costs a worker
            log.debug("%s %s", self.address_string(), fmt % args)

    # -- plumbing ----------------------------------------------------------------------------
    def _body(self, limit):
        """The request body, or None after answering a refusal."""
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            self._send(Outcome(411, b"send a Content-Length\n", "text/plain"), close=True)
            return None
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > limit:
            self._send(Outcome(413 if length > limit else 400, b"bad body length\n",
                               "text/plain"), close=True)
            return None
        body = self.rfile.read(length) if length else b""
        self._reader.stop()
        return body

    def _send(self, outcome, close=False):
        if outcome.drop:
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        # The fields send_response and send_header would write, made and sent in one piece
        # with the body: one write instead of two, and none of their per-field work.
        self.log_request(outcome.status, len(outcome.body))
        last = ""
        if close or self.server.draining or self.server.sequential:
            last = "Connection: close\r\n"
            self.close_connection = True
        extra = "".join("%s: %s\r\n" % field for field in outcome.headers)
        head = "%s %d %s\r\nServer: %s\r\nDate: %s\r\nContent-Type: %s\r\n" \
               "Content-Length: %d\r\n%s%s\r\n" % (
                   self.protocol_version, outcome.status,
                   self.responses.get(outcome.status, ("",))[0], self.version_string(),
                   self.date_time_string(), outcome.content_type, len(outcome.body), extra, last)
        self.wfile.write(head.encode("latin-1") + outcome.body)

    def _send_content(self, answer):
        """A content reply, cut short or paused halfway when a fault asks for it."""
        if not answer.cut and not answer.pause:
            self._send(Outcome(answer.status, answer.body, answer.content_type))
            return
        self.log_request(answer.status, len(answer.body))
        self.close_connection = True
        head = "%s %d OK\r\nContent-Type: %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % (
            self.protocol_version, answer.status, answer.content_type, len(answer.body))
        half = len(answer.body) // 2
        try:
            self.wfile.write(head.encode("latin-1") + answer.body[:half])
            self.wfile.flush()
            if answer.cut:
                self.connection.shutdown(socket.SHUT_RDWR)
                return
            time.sleep(answer.pause)
            self.wfile.write(answer.body[half:])
        except OSError:
            pass  # the client went away mid-file, as the fault means it to

    def _json(self, status, doc):
        self._send(Outcome(status, json.dumps(doc).encode("utf-8"), "application/json"))

    def _split(self):
        parts = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(parts.query))
        return urllib.parse.unquote(parts.path), query

    def _transport_faults(self, kind, hits=None):
        """Applies delay, drop and HTTP 500 rules armed for a plain GET kind (or the rules
        `hits` already taken); True if handled."""
        names = []
        for hit in self.server.app.faults.take(kind) if hits is None else hits:
            if hit["fault"] == "delay":
                time.sleep(hit["seconds"])
            names.append(hit["fault"])
        if "drop" in names:
            self._send(Outcome(drop=True))
            return True
        if "http500" in names:
            self._send(Outcome(500, b"injected server error\n", "text/plain"))
            return True
        return False

    def _graph_faults(self, path):
        """Applies the rules armed for a graph request; True if one answered it."""
        hits = self.server.app.faults.take("graph", path[len("/graph/"):])
        if self._transport_faults("graph", hits):
            return True
        for hit in hits:
            if hit["fault"] == "body":
                body = hit["prefix"] + hit["fill"] * hit["repeat"] + hit["close"] * hit["repeat"] \
                    + hit["suffix"]
                self._send(Outcome(hit["status"], body.encode("utf-8"), "application/json"))
                return True
        return False

    # -- routes ------------------------------------------------------------------------------
    def do_POST(self):
        with self.server.busy():
            self._post()

    def do_DELETE(self):
        with self.server.busy():
            self._delete()

    def do_GET(self):
        with self.server.busy():
            self._get()

    def _post(self):
        path, query = self._split()
        app = self.server.app
        if path.startswith("/_control/") and app.control is not None:
            body = self._body(MAX_CONTROL_BODY)
            if body is not None:
                self._json(*app.control.handle("POST", path, query, body))
            return
        if path.startswith("/graph/"):
            body = self._body(MAX_SOCIAL_FORM)
            if body is not None and not self._graph_faults(path):
                self._send(app.provider.post(path[len("/graph/"):], query, self.headers, body,
                                             self.server.base_url))
            return
        if path.startswith(("/_control/", "/pictures/", "/content/")):
            self._send(Outcome(404, b"not found\n", "text/plain"))
            return
        body = self._body(envelope.MAX_BODY)
        if body is not None:
            self._send(app.service.call(body, self.headers.get_all(idempotency.HEADER)))

    def _delete(self):
        self._reader.stop()
        path, query = self._split()
        app = self.server.app
        if path.startswith("/_control/") and app.control is not None:
            self._json(*app.control.handle("DELETE", path, query, b""))
        else:
            self._send(Outcome(404, b"not found\n", "text/plain"))

    def _send_terms(self, page):
        """The game's terms of use, read from its one fixed file on every request, so that an
        edited page is served without a restart."""
        try:
            with open(page, "rb") as f:
                body = f.read()
        except OSError as e:
            log.error("terms page %s unreadable: %s", page, e)
            self._send(Outcome(404, b"not found\n", "text/plain"))
            return
        self._send(Outcome(200, body, "text/html; charset=utf-8"))

    def _get(self):
        self._reader.stop()
        path, query = self._split()
        app = self.server.app
        base = self.server.base_url
        if path.startswith("/_control/") and app.control is not None:
            self._json(*app.control.handle("GET", path, query, b""))
        elif path.startswith("/graph/"):
            if not self._graph_faults(path):
                self._send(app.provider.get(path[len("/graph/"):], query, self.headers, base))
        elif path.startswith("/pictures/") and path.endswith(".png"):
            if self._transport_faults("picture"):
                return
            picture = graph.picture(path[len("/pictures/"):-len(".png")])
            if picture is None:
                self._send(Outcome(404, b"not found\n", "text/plain"))
            else:
                self._send(Outcome(200, picture, "image/png"))
        elif path.startswith("/content/") and app.content is not None:
            relative = path[len("/content/"):]
            hits = app.faults.take("content", relative)
            if not self._transport_faults("content", hits):
                self._send_content(app.content.answer(relative, base + "content/", hits))
        elif path == "/terms":
            self._send_terms(app.terms_page)
        elif path == "/":
            self._send(Outcome(200, b"Vantorix reference game server\n", "text/plain"))
        else:
            self._send(Outcome(404, b"not found\n", "text/plain"))
