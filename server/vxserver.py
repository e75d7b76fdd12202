#!/usr/bin/env python3
"""Vantorix reference game server: a development and test peer for the game client.

Usage: python3 server/vxserver.py --host 127.0.0.1 --port 0 --data DIR [--settings FILE]
       [--tls] [--content-dir DIR] [--seed N] [--social-user ID[:NAME]] [--verbose]
       [--workers N] [--database postgresql://...] [--max-connections-per-address N]
The first line on standard output is "listening on URL". See server/README.md.
"""
import argparse
import logging
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vx import settings, tls, workers  # noqa: E402
from vx.app import App, prepare_storage  # noqa: E402
from vx.httpd import PER_ADDRESS_CONNECTIONS, Stop, base_url  # noqa: E402
from vx.settings import SettingsError  # noqa: E402
from vx.tls import TlsError  # noqa: E402

MAX_WORKERS = 64
SQLITE_WORKERS = 4      # beyond this many, SQLite's one writer is all they wait for


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Vantorix reference game server")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=0, help="port; 0 picks a free one")
    parser.add_argument("--data", required=True, help="directory for the database and TLS files")
    parser.add_argument("--settings", help="JSON settings file read over the repository default")
    parser.add_argument("--tls", action="store_true", help="serve HTTPS with a generated certificate")
    parser.add_argument("--content-dir",
                        help="serve the content release (vxtool content release --out) in DIR")
    parser.add_argument("--seed", type=int, default=1, help="seed of the bot players")
    parser.add_argument("--social-user", help="graph test user as ID or ID:NAME")
    parser.add_argument("--no-control", action="store_true", help="disable /_control/")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    parser.add_argument("--workers", type=int, default=1,
                        help="worker processes sharing the port (default 1: no extra process)")
    parser.add_argument("--database", help="postgresql://... (default: SQLite in --data)")
    parser.add_argument("--read-database",
                        help="postgresql://... read replica for the boards, opponents, friends")
    parser.add_argument("--max-connections-per-address", type=int,
                        default=PER_ADDRESS_CONNECTIONS, metavar="N",
                        help="connections one address may hold at once; 0 turns the bound off, "
                             "as behind a trusted proxy (default %(default)s)")
    args = parser.parse_args(argv)
    if not 1 <= args.workers <= MAX_WORKERS:
        parser.error("--workers takes 1 to %d" % MAX_WORKERS)
    if args.max_connections_per_address < 0:
        parser.error("--max-connections-per-address takes 0 or more")
    return args


def main(argv=None):
    args = parse_args(argv)
    logging.basicConfig(stream=sys.stderr, level=logging.DEBUG if args.verbose else logging.WARNING,
                        format="vxserver: %(message)s")
    options = dict(data_dir=args.data, host=args.host, settings_file=args.settings,
                   use_tls=args.tls, content_dir=args.content_dir, seed=args.seed,
                   social_user=args.social_user, control=not args.no_control,
                   database=args.database,
                   read_database=args.read_database,
                   per_address=args.max_connections_per_address)
    try:
        if args.workers == 1:
            app = App(port=args.port, **options)
            url = app.url
        else:
            if not args.database and args.workers > SQLITE_WORKERS:
                logging.warning("with SQLite, more than %d workers only queue for its one "
                                "writer; PostgreSQL takes more (docs/server-deployment.md)",
                                SQLITE_WORKERS)
            # Everything that can fail, and everything made once for all, before forking.
            settings.load(args.settings)
            prepare_storage(args.data, args.database, args.seed).close()
            listener = workers.listen(args.host, args.port)
            context = tls.server_context(args.data, args.host) if args.tls else None
            url = base_url(listener.getsockname(), context is not None)
    except (SettingsError, TlsError, OSError, ValueError) as e:
        print("vxserver: %s" % e, file=sys.stderr)
        return 2

    print("listening on %s" % url, flush=True)
    if args.workers == 1:
        stop = Stop()
        signal.signal(signal.SIGTERM, lambda *_: stop.set())
        signal.signal(signal.SIGINT, lambda *_: stop.set())
        app.serve_until(stop)
    else:
        def run_worker(stop):
            App(listener=listener, tls_context=context, **options).serve_until(stop)

        workers.Supervisor(args.workers, run_worker).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
