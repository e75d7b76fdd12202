"""Economy reports of a linked profile, each applied to the stored profile.

The client has already applied and saved the change; the server mirrors it so that the next
log-in, link or refresh gives the player the same numbers.
"""
import json
import time

from . import params as p
from . import results
from .context import CallError

RATING_REWARD_DIAMONDS = 30
FRIEND_REWARD_LIMIT = 100  # friends beyond this many pay no diamonds


def _apply(ctx, profile, deltas=None, sets=None):
    """Applies a report to the profile the handler read; the call's transaction holds both."""
    if not ctx.store.add(profile, deltas or {}, sets):
        raise CallError(results.BAD_PARAMETER)
    return results.SUCCESS, ""


def update_own_roles(ctx, q):
    profile = ctx.linked_profile(q)
    return _apply(ctx, profile, sets={"OwnRoles": q.str("RoleZip", p.ZIP_BYTES),
                                      "BuffScore": q.int("BuffScore")})


def set_role(ctx, q):
    profile = ctx.linked_profile(q)
    return _apply(ctx, profile, sets={"RoleID": ctx.limits.role(q.int("RoleID", p.UINT16))})


def update_skills(ctx, q):
    profile = ctx.linked_profile(q)
    limits = ctx.limits
    cost = limits.check("CostMoney", q.int64("CostMoney"), 0, limits.skill_coins)
    diamonds = limits.check("CostDiamond", q.int("CostDiamond"), 0, limits.skill_diamonds)
    return _apply(ctx, profile, {"Money": -cost, "Diamond": -diamonds},
                  {"Skill": q.str("SkillZip", p.ZIP_BYTES), "BuffScore": q.int("BuffScore")})


def farm_money(ctx, q):
    """Answers the seconds since the last collection and pays the stored farm the same way the
    client does: one coin per interval, at most the storage, never less than nothing."""
    gap, storage = q.int("FarmGap", p.UINT16), ctx.limits.check("Storage", q.int("Storage"), 0)
    with ctx.store.transaction():
        profile = ctx.linked_profile(q)
        now = int(time.time())
        seconds = max(0, now - profile["FarmTime"])
        # An interval of 0 (a skill row without one) counts as one second, as in the game.
        coins = min(seconds // max(gap, 1), storage)
        _apply(ctx, profile, {"Money": max(0, coins)}, {"FarmTime": now})
    return results.SUCCESS, {"Result": seconds}


def update_money(ctx, q):
    profile = ctx.linked_profile(q)
    return _apply(ctx, profile, {"Money": q.int64("AddMoney"), "Diamond": q.int("AddDiamond")})


def start_game(ctx, q):
    profile = ctx.linked_profile(q)
    limits = ctx.limits
    return _apply(ctx, profile, {
        "Money": -limits.check("Cost", q.int64("Cost"), 0, limits.cost), "AllGames": 1,
        "AllQAs": limits.check("AddQAs", q.int("AddQAs"), 0, limits.questions)})


def end_game(ctx, q):
    profile = ctx.linked_profile(q)
    limits = ctx.limits
    coins = limits.check("AddMoney", q.int64("AddMoney"), 0)
    return _apply(ctx, profile,
                  {"EXP": limits.check("AddExp", q.int("AddExp"), 0), "Money": coins,
                   "WinMoney": coins,
                   "WinGames": limits.check("AddWinGames", q.int("AddWinGames"), 0, 1),
                   "WinQAs": limits.check("AddWinQAs", q.int("AddWinQAs"), 0, limits.questions)},
                  {"LV": limits.check("LV", q.int("LV", p.UINT16), 1, limits.level),
                   "BuffScore": q.int("BuffScore")})


def set_friend_number(ctx, q):
    """The client pays one diamond per new friend up to the hundredth itself and reports only the
    count, so the stored profile gets the same diamonds when the count grows."""
    count = q.int("FriendNum", p.UINT16)
    with ctx.store.transaction():
        profile = ctx.linked_profile(q)
        known = profile["Friends"]
        reward = min(count, FRIEND_REWARD_LIMIT) - known if known < FRIEND_REWARD_LIMIT else 0
        return _apply(ctx, profile, {"Diamond": max(0, reward)}, {"Friends": count})


def _rated(extra_text):
    try:
        extra = json.loads(extra_text)
    except ValueError:
        return False
    return isinstance(extra, dict) and extra.get("a") is True


def set_ranked(ctx, q):
    """The client pays the one-time rating reward itself and reports only its extra record, so
    the stored profile gets the same diamonds the first time the record says "rated"."""
    extra = q.str("ExtraZip", p.EXTRA_BYTES)
    with ctx.store.transaction():
        profile = ctx.linked_profile(q)
        newly = _rated(extra) and not _rated(profile["Extra"])
        return _apply(ctx, profile, {"Diamond": RATING_REWARD_DIAMONDS if newly else 0},
                      {"Extra": extra})


def set_mission(ctx, q):
    profile = ctx.linked_profile(q)
    return _apply(ctx, profile, sets={"Extra": q.str("ExtraZip", p.EXTRA_BYTES)})


HANDLERS = {
    10251: update_own_roles,
    10252: set_role,
    10253: update_skills,
    10254: farm_money,
    10255: update_money,
    10256: start_game,
    10257: end_game,
    10258: set_friend_number,
    10259: set_ranked,
    10264: set_mission,
}
