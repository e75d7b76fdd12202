#!/usr/bin/env python3
"""Vantorix reference game server: a development and test peer for the game client.

Usage: python3 server/vxserver.py --host 127.0.0.1 --port 0 --data DIR [--settings FILE]
       [--tls] [--content-dir DIR] [--seed N] [--social-user ID[:NAME]] [--verbose]
The first line on standard output is "listening on URL". See server/README.md.
"""
import argparse
import logging
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vx.app import App  # noqa: E402
from vx.settings import SettingsError  # noqa: E402
from vx.tls import TlsError  # noqa: E402


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Vantorix reference game server")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=0, help="port; 0 picks a free one")
    parser.add_argument("--data", required=True, help="directory for the database and TLS files")
    parser.add_argument("--settings", help="JSON settings file read over the repository default")
    parser.add_argument("--tls", action="store_true", help="serve HTTPS with a generated certificate")
    parser.add_argument("--content-dir", help="serve content-update files from this directory")
    parser.add_argument("--content-version", type=int, default=1,
                        help="dataVersion of a generated content manifest")
    parser.add_argument("--content-apk-version", type=int, default=0,
                        help="apkVersion of a generated content manifest")
    parser.add_argument("--seed", type=int, default=1, help="seed of the bot players")
    parser.add_argument("--social-user", help="graph test user as ID or ID:NAME")
    parser.add_argument("--no-control", action="store_true", help="disable /_control/")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_args(argv)
    logging.basicConfig(stream=sys.stderr, level=logging.DEBUG if args.verbose else logging.WARNING,
                        format="vxserver: %(message)s")
    try:
        app = App(args.data, args.host, args.port, args.settings, args.tls, args.content_dir,
                  args.seed, args.social_user, not args.no_control,
                  content_version=args.content_version,
                  content_apk_version=args.content_apk_version)
    except (SettingsError, TlsError, OSError) as e:
        print("vxserver: %s" % e, file=sys.stderr)
        return 2

    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    print("listening on %s" % app.url, flush=True)
    try:
        app.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        app.server.server_close()
        app.store.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
