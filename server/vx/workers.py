"""Worker processes: one listening socket made before forking, shared by N processes that each
open their own database connection and serve on it.

The parent only supervises: it starts a new worker when one ends unexpectedly (a killed worker
loses the requests it was answering, which the game sends again; the connections still waiting
in the shared queue go to the others), and on SIGTERM it passes the signal on, waits for every
worker to drain and exits.
"""
import ctypes
import logging
import os
import signal
import socket
import threading
import time

from .app import DRAIN_SECONDS
from .httpd import Stop

log = logging.getLogger("vxserver")
BACKLOG = 1024
RESTART_PAUSE = 1.0     # a worker that ends within this time of its start is restarted later
_PR_SET_PDEATHSIG = 1


def listen(host, port):
    """The shared listening socket, in blocking mode: each worker waits for its next
    connection in accept()."""
    return socket.create_server((host, port), backlog=BACKLOG)


class Supervisor:
    def __init__(self, count, run_worker):
        """`run_worker(stop)` serves in a forked worker until `stop` (an httpd.Stop) is set."""
        self._count = count
        self._run_worker = run_worker
        self._children = {}    # pid -> start time
        self._stop = threading.Event()

    def run(self):
        signal.signal(signal.SIGTERM, lambda *_: self._stop.set())
        signal.signal(signal.SIGINT, lambda *_: self._stop.set())
        for _ in range(self._count):
            self._start()
        while not self._stop.wait(0.2):
            self._reap(restart=True)
        for pid in list(self._children):
            self._signal(pid, signal.SIGTERM)
        deadline = time.monotonic() + DRAIN_SECONDS + 5
        while self._children and time.monotonic() < deadline:
            self._reap(restart=False)
            time.sleep(0.05)
        for pid in list(self._children):
            log.warning("worker %d did not stop; killing it", pid)
            self._signal(pid, signal.SIGKILL)
        while self._children:
            self._reap(restart=False)
            time.sleep(0.05)

    @staticmethod
    def _signal(pid, number):
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass

    def _start(self):
        pid = os.fork()
        if pid == 0:
            code = 1
            try:
                self._in_child()
                code = 0
            except BaseException:
                log.exception("worker %d failed", os.getpid())
            finally:
                logging.shutdown()
                os._exit(code)
        self._children[pid] = time.monotonic()

    def _in_child(self):
        stop = Stop()
        signal.signal(signal.SIGTERM, lambda *_: stop.set())
        signal.signal(signal.SIGINT, signal.SIG_IGN)   # Ctrl-C reaches the parent, which stops us
        try:  # a worker never outlives a parent that was killed
            ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
        except (OSError, AttributeError):
            pass
        self._run_worker(stop)

    def _reap(self, restart):
        while self._children:
            try:
                pid, status = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                self._children.clear()
                return
            if pid == 0:
                return
            started = self._children.pop(pid, None)
            if started is None or not restart:
                continue
            log.warning("worker %d ended (%s); starting another", pid, _describe(status))
            if time.monotonic() - started < RESTART_PAUSE:
                time.sleep(RESTART_PAUSE)
            self._start()


def _describe(status):
    if os.WIFSIGNALED(status):
        return "signal %d" % os.WTERMSIG(status)
    return "exit code %d" % os.waitstatus_to_exitcode(status)
