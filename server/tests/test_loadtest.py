"""A short run of the load test with a worker killed half-way: every report lands exactly once.
The long runs are a command of their own (server/README.md)."""
import os
import subprocess
import sys

from tests.support import BackendCase

LOADTEST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        "loadtest.py")


class LoadTestSmoke(BackendCase):
    def test_a_killed_worker_loses_no_report_and_applies_none_twice(self):
        database = self.database()
        command = [sys.executable, LOADTEST, "--workers", "2", "--backend", self.backend,
                   "--clients", "4", "--processes", "2", "--seconds", "2",
                   "--kill-worker-at", "1"]
        if database:
            command += ["--database", database]
        run = subprocess.run(command, capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertRegex(run.stdout, r"\| 2 \| %s \| 4 \| .* \| pass \|" % self.backend)
        self.assertIn("killed worker", run.stdout)
