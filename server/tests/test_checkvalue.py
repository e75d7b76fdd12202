"""The check value against values worked out by hand, and the settings that feed it."""
import json
import os
import tempfile
import unittest

from vx import settings
from vx.envelope import CheckValue


class CheckValueTest(unittest.TestCase):
    def test_hand_computed_values(self):
        cases = [
            # (first addend, second addend, modulus, a, b, expected)
            (0, 0, 1000, 3, 4, 12),
            (1, 0, 7, 2, 3, 0),                      # x = 8, y = 6, 8 | 6 = 14
            (1, 0, 7, 3, 2, 1),                      # same pair swapped: 9 | 6 = 15
            (0, 0, 1000, 65536, 65536, 0),           # the product wraps to exactly 0
            (0, 0, 1000, 46341, 46341, -15),         # wraps negative: C remainder is negative
            (2147483647, 0, 1000, 1, 1, -647),       # the addend sum itself wraps
            (0, 0, 10, -1, 5, -5),
        ]
        for first, second, modulus, a, b, expected in cases:
            with self.subTest(a=a, b=b, first=first):
                self.assertEqual(CheckValue(first, second, modulus)(a, b), expected)

    def test_repr_hides_constants(self):
        self.assertNotIn("7919", repr(CheckValue(7919, 104729, 1000003)))


class SettingsTest(unittest.TestCase):
    def write(self, doc):
        handle, path = tempfile.mkstemp(suffix=".json")
        with os.fdopen(handle, "w") as f:
            f.write(doc if isinstance(doc, str) else json.dumps(doc))
        self.addCleanup(os.remove, path)
        return path

    def test_later_file_wins_over_repository_default(self):
        loaded = settings.load(self.write({"checkModulus": 97, "socialTestUser": "42:Ana"}))
        self.assertEqual(loaded["checkModulus"], 97)
        self.assertEqual(loaded["socialTestUser"], "42:Ana")
        self.assertIn("checkAddendFirst", loaded)   # kept from the default file

    def test_bad_files_are_refused_without_showing_values(self):
        for doc in ({"checkModulus": 0}, {"checkAddendFirst": "7"}, {"checkModulus": 2 ** 31},
                    {"socialTestUser": 5}, {"published": "yes"}, "[1, 2]", "{broken"):
            with self.subTest(doc=doc):
                with self.assertRaises(settings.SettingsError) as caught:
                    settings.load(self.write(doc))
                self.assertNotIn("104729", str(caught.exception))
