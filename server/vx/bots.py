"""Seeded bot players, so boards, opponents and the test user's friends are never empty.

The same seed always gives the same bots. Names never collide with the client's example
opponents, so a match against server-chosen players is easy to tell apart.
"""
import json
import os
import random

EXAMPLE_OPPONENTS = {"mirt", "danu", "krell"}
BOT_COUNT = 120
BOT_LEVELS = 60
FRIEND_BOTS = 6          # the first bots are the social test user's friends
IDLE_FRIEND = FRIEND_BOTS - 1   # ... and the last of those has never played a match
DEFAULT_ROLE_IDS = [1, 2, 3, 4, 5, 6]
MAX_ROLE_ID = 1000        # keeps a bot's owned-roles string short

_FIRST = ["Al", "Bri", "Cor", "Del", "Ev", "Fen", "Gal", "Hol", "Is", "Jor", "Kai", "Lun",
          "Mor", "Nil", "Or", "Pel", "Quin", "Ros", "Sel", "Tam", "Ul", "Ves", "Wyn", "Yor", "Zel"]
_LAST = ["a", "an", "ara", "en", "ia", "ik", "is", "o", "or", "ora", "os", "us", "wyn", "eth"]
_SUFFIX = ["", "", "", "son", "ley", "ford", "ton", "by"]


def role_ids_from_content(content_root):
    """Role ids of the game's role table when it is present, else a small default list."""
    path = os.path.join(content_root, "Data", "Role.json")
    try:
        with open(path, "rb") as f:
            rows = json.loads(f.read().decode("utf-8"))
        ids = sorted({r["RoleID"] for r in rows if isinstance(r, dict)
                      and isinstance(r.get("RoleID"), int) and 0 < r["RoleID"] <= MAX_ROLE_ID})
    except (OSError, ValueError, TypeError):
        ids = []
    return ids or list(DEFAULT_ROLE_IDS)


def bot_fb_id(index):
    return "9%014d" % index


def bot_names(seed, count):
    rng = random.Random("names-%s" % seed)
    names, seen = [], set(EXAMPLE_OPPONENTS)
    while len(names) < count:
        name = rng.choice(_FIRST) + rng.choice(_LAST) + rng.choice(_SUFFIX)
        if name.lower() not in seen:
            seen.add(name.lower())
            names.append(name)
    return names


def bot_profiles(seed, role_ids):
    rng = random.Random("stats-%s" % seed)
    bots = []
    for index, name in enumerate(bot_names(seed, BOT_COUNT)):
        level = 1 + index % BOT_LEVELS
        games = 0 if index == IDLE_FRIEND else rng.randint(3, 40) * level
        won = rng.randint(0, games)
        qas = games * 10
        win_money = won * rng.randint(20, 60) * level
        owned = sorted(rng.sample(role_ids, rng.randint(1, len(role_ids))))
        flags = ["0"] * (max(role_ids) + 1)
        for role in owned:
            flags[role] = "1"
        bots.append({
            "ObjID": "bot-%d" % index, "FBObjID": "B%d" % index, "FBID": bot_fb_id(index),
            "Name": name, "OwnRoles": "".join(flags), "RoleID": rng.choice(owned),
            "LV": level, "EXP": level * level * 50, "Money": 100 + win_money // 2,
            "Diamond": rng.randint(0, 50), "AllGames": games, "WinGames": won, "AllQAs": qas,
            "WinQAs": rng.randint(qas // 3, qas) if qas else 0, "WinMoney": win_money,
            "Friends": rng.randint(0, 30), "BuffScore": rng.randint(0, 5) * level // 4,
            "Bot": True,
        })
    return bots


def seed(store, seed_value, role_ids):
    """Replaces the bots when the seed or the role list changed since they were made."""
    marker = json.dumps([seed_value, role_ids])
    if store.get_meta("bots") == marker:
        return
    with store.transaction(exclusive=True):
        if store.get_meta("bots") == marker:   # another process seeded them meanwhile
            return
        store.wipe_bots()
        for bot in bot_profiles(seed_value, role_ids):
            store.create(bot)
        store.set_meta("bots", marker)
