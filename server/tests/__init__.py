"""The reference server's tests. Every server test class also runs on PostgreSQL: load_tests
adds a twin of each one whose `backends` name it."""
import os
import unittest

from tests.support import BackendCase


def _classes(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _classes(test)
        else:
            yield type(test)


def load_tests(loader, tests, pattern):
    here = os.path.dirname(os.path.abspath(__file__))
    tests.addTests(loader.discover(here, pattern or "test*.py"))
    twins = unittest.TestSuite()
    for cls in dict.fromkeys(_classes(tests)):
        if issubclass(cls, BackendCase) and "postgresql" in cls.backends:
            twin = type(cls.__name__ + "OnPostgres", (cls,), {"backend": "postgresql",
                                                              "__module__": cls.__module__})
            twins.addTests(loader.loadTestsFromTestCase(twin))
    tests.addTests(twins)
    return tests
