"""What a genuine game can report, read from its own tables: the highest entry cost and
question count of a stage, the highest player level, the highest skill price and the role ids.

A report beyond these, or of the wrong sign, cannot come from the game and is refused; a
missing or unreadable table leaves only the sign checks for what it would bound.
"""
import json
import os

from .params import BadParameter


def _rows(content_root, name):
    try:
        with open(os.path.join(content_root, "Data", name), "rb") as f:
            rows = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError):
        return []
    return [r for r in rows if isinstance(r, dict)] if isinstance(rows, list) else []


def _highest(rows, key):
    values = [r[key] for r in rows if isinstance(r.get(key), int) and not isinstance(r[key], bool)]
    return max(values) if values else None


class Limits:
    def __init__(self, content_root):
        stages = _rows(content_root, "Level.json")
        skills = _rows(content_root, "Skill.json")
        self.cost = _highest(stages, "Level_Cost")
        self.questions = _highest(stages, "Level_QuestionNB")
        self.level = _highest(_rows(content_root, "PlayersLv.json"), "PlayersLv")
        self.skill_coins = _highest(skills, "Skill_GCoin")
        self.skill_diamonds = _highest(skills, "Skill_MCoin")
        self.roles = {r["RoleID"] for r in _rows(content_root, "Role.json")
                      if isinstance(r.get("RoleID"), int)} or None

    @staticmethod
    def check(key, value, low, high=None):
        """Refuses a value below `low` or above `high` (no ceiling when None)."""
        if value < low or (high is not None and value > high):
            raise BadParameter("%s %d is beyond what the game's tables allow" % (key, value))
        return value

    def role(self, role_id):
        if self.roles is not None and role_id not in self.roles:
            raise BadParameter("RoleID %d is not a role of the game" % role_id)
        return role_id
