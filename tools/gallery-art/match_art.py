"""The match's drawing and layout helpers (tools/match-art/) and the role figures
(tools/roles/make-roles.py), loaded under names of their own so they cannot be mistaken for this
folder's modules."""
import importlib.util
import os

_TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def _load(name, path):
    found = importlib.util.spec_from_file_location(name, os.path.join(_TOOLS, path))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


pictures = _load("match_pictures", os.path.join("match-art", "pictures.py"))
layouts = _load("match_layouts", os.path.join("match-art", "layouts.py"))
roles = _load("match_roles", os.path.join("roles", "make-roles.py"))
