"""Loads the deployment settings shared with the game client.

The repository default file is read first and an optional file on top of it (later keys win).
The check-value constants are validated here and never printed.
"""
import json
import os

DEFAULT_SETTINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "config", "default-settings.json")
INT32_MIN, INT32_MAX = -(1 << 31), (1 << 31) - 1
KEY_SECONDS = "idempotencyKeySeconds"
DEFAULT_KEY_SECONDS = 7 * 24 * 3600
MAX_KEY_SECONDS = 366 * 24 * 3600
DEFAULT_SOCIAL_APP = "vantorix-desktop"   # the client id the desktop game signs in with


class SettingsError(Exception):
    pass


def _read(path):
    try:
        with open(path, "rb") as f:
            data = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError) as e:
        raise SettingsError("cannot read settings file %s: %s" % (path, e.__class__.__name__))
    if not isinstance(data, dict):
        raise SettingsError("settings file %s is not a JSON object" % path)
    return data


def _int_setting(settings, key, minimum, maximum=INT32_MAX):
    value = settings.get(key)
    if isinstance(value, bool) or not isinstance(value, int) or not minimum <= value <= maximum:
        # The value itself is a shared secret of sorts: name the key only.
        raise SettingsError("setting %s must be an integer in [%d, %d]" % (key, minimum, maximum))
    return value


def load(extra_path=None, default_path=DEFAULT_SETTINGS):
    settings = {}
    if default_path and os.path.exists(default_path):
        settings.update(_read(default_path))
    if extra_path:
        settings.update(_read(extra_path))
    _int_setting(settings, "checkAddendFirst", INT32_MIN)
    _int_setting(settings, "checkAddendSecond", INT32_MIN)
    _int_setting(settings, "checkModulus", 1)
    if not isinstance(settings.get("socialTestUser", ""), str):
        raise SettingsError("setting socialTestUser must be a string")
    settings.setdefault("socialAppId", DEFAULT_SOCIAL_APP)
    if not isinstance(settings["socialAppId"], str) or not settings["socialAppId"]:
        raise SettingsError("setting socialAppId must be a non-empty string")
    if not isinstance(settings.get("published", True), bool):
        raise SettingsError("setting published must be true or false")
    settings.setdefault(KEY_SECONDS, DEFAULT_KEY_SECONDS)
    _int_setting(settings, KEY_SECONDS, 1, MAX_KEY_SECONDS)
    return settings
