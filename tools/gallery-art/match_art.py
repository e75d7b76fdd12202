"""The match screens' drawing and layout helpers (tools/match-art/), loaded under names of
their own so they cannot be mistaken for this folder's modules."""
import importlib.util
import os

_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "match-art")


def _load(name):
    spec = importlib.util.spec_from_file_location("match_" + name, os.path.join(_DIR, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


pictures = _load("pictures")
layouts = _load("layouts")
