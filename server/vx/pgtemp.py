"""A throw-away PostgreSQL cluster for tests and load tests: initdb in a temporary folder,
listening on a Unix socket in that folder only, trusted local connections, removed on stop;
and a streaming read replica of one.

When run as root the cluster runs as the `postgres` user, since PostgreSQL refuses root. It is
tuned for tests (no fsync) unless `durable` is set, as a load test that measures commits wants.
"""
import glob
import os
import pwd
import shutil
import subprocess
import tempfile

PG_USER = "postgres"


def find_binaries():
    """The folder holding initdb and pg_ctl, or None when PostgreSQL is not installed."""
    found = shutil.which("initdb")
    if found and shutil.which("pg_ctl"):
        return os.path.dirname(os.path.realpath(found))
    for folder in sorted(glob.glob("/usr/lib/postgresql/*/bin"), reverse=True):
        if os.path.exists(os.path.join(folder, "initdb")):
            return folder
    return None


class Cluster:
    def __init__(self, durable=False, max_connections=200, primary=None):
        """A new cluster, or with `primary` a streaming read replica of that cluster."""
        self._bin = find_binaries()
        if self._bin is None:
            raise FileNotFoundError("PostgreSQL server binaries (initdb, pg_ctl) not found")
        self._root = tempfile.mkdtemp(prefix="vxpg-")
        self._user = None
        if os.geteuid() == 0:
            self._user = PG_USER
            entry = pwd.getpwnam(PG_USER)
            os.chown(self._root, entry.pw_uid, entry.pw_gid)
        self._data = os.path.join(self._root, "data")
        if primary is None:
            self._run(["initdb", "-D", self._data, "-U", PG_USER, "--auth=trust", "-E", "UTF8",
                       "--no-locale", "--no-sync"])
        else:   # a copy of the primary that follows its log (-R writes the standby settings)
            self._run(["pg_basebackup", "-D", self._data, "-h", primary._root, "-U", PG_USER,
                       "-R", "-X", "stream", "-c", "fast", "--no-sync"])
        options = ["-c", "listen_addresses=", "-c", "unix_socket_directories=" + self._root,
                   "-c", "max_connections=%d" % max_connections]
        if not durable:
            options += ["-c", "fsync=off", "-c", "synchronous_commit=off",
                        "-c", "full_page_writes=off"]
        self._run(["pg_ctl", "-D", self._data, "-w", "-l", os.path.join(self._root, "log"),
                   "-o", " ".join(options), "start"])
        self._count = 0

    def _run(self, command):
        command = [os.path.join(self._bin, command[0])] + command[1:]
        subprocess.run(command, check=True, capture_output=True, timeout=120, user=self._user,
                       cwd=self._root)

    def postmaster(self):
        """The pid of the cluster's server process."""
        with open(os.path.join(self._data, "postmaster.pid")) as f:
            return int(f.readline())

    def url(self, database):
        return "postgresql://%s@/%s?host=%s" % (PG_USER, database, self._root)

    def new_database(self):
        """The URL of a new, empty database."""
        self._count += 1
        name = "vx%d" % self._count
        self._run(["createdb", "-h", self._root, "-U", PG_USER, name])
        return self.url(name)

    def stop(self):
        try:
            self._run(["pg_ctl", "-D", self._data, "-m", "immediate", "stop"])
        except (subprocess.SubprocessError, OSError):
            pass
        shutil.rmtree(self._root, ignore_errors=True)
