"""Read calls: the two world boards, opponents for a match and friends' server data.

Rows are JSON arrays. A board's first row stands for the asking player: its key is the rank the
player's own value would have, since board requests carry no identity.
"""
from . import params as p
from . import results

BOARD_ROWS = 50
RANK_LIMIT = 10000      # a rank past this many players ahead reads RANK_LIMIT + 1
MAX_OPPONENTS = 8
MAX_LEVEL_SPAN = 20
MAX_FRIEND_IDS = 500


def _board(ctx, key, value):
    rank = ctx.store.count_above(key, value, RANK_LIMIT) + 1
    rows = [[rank, "", 0, value]]
    rows += [[i + 1, r["Name"], r["RoleID"], r[key]]
             for i, r in enumerate(ctx.store.top(key, BOARD_ROWS))]
    return results.SUCCESS, rows


def win_games_board(ctx, q):
    return _board(ctx, "WinGames", q.int("WinGames"))


def win_money_board(ctx, q):
    return _board(ctx, "WinMoney", q.int64("WinMoney"))


def opponents(ctx, q):
    """Picks up to "Num" players within [MinLV, MaxLV] at random; when the range holds too few,
    the nearest levels fill in, so a match always finds server opponents. The candidates of
    each level start at a random arrival number, so the work stays small with millions of
    players; a range wider than MAX_LEVEL_SPAN levels is cut to that many."""
    fb_obj = q.str("FBObjID")
    low, high = q.int("MinLV"), q.int("MaxLV")
    wanted = max(0, min(q.int("Num"), MAX_OPPONENTS))
    levels = range(max(low, 0), min(high, max(low, 0) + MAX_LEVEL_SPAN - 1) + 1)
    start = ctx.draw(ctx.store.max_seq())
    # Twice the players wanted per level, so that those right after a gap in the arrival
    # numbers are not the ones always met.
    chosen = ctx.sample(ctx.store.at_levels(levels, start, 2 * wanted, fb_obj), wanted)
    if len(chosen) < wanted:
        taken = {r["ObjID"] for r in chosen}
        own = ctx.store.by_fb_obj(fb_obj)
        if own is not None:
            taken.add(own["ObjID"])
        middle = (max(low, 0) + max(high, 0)) // 2
        chosen += ctx.store.nearest_level(middle, taken, wanted - len(chosen))
    return results.SUCCESS, [[r["Name"], r["LV"], r["RoleID"], r["BuffScore"]] for r in chosen]


def friends(ctx, q):
    ids = [i for i in q.str("FBIDList", p.ID_LIST_BYTES).split(";") if i][:MAX_FRIEND_IDS]
    rows = [[r["FBID"], r["Name"], r["LV"], r["RoleID"], r["AllGames"], r["WinGames"],
             r["WinMoney"]] for r in ctx.store.many_by_fb_id(dict.fromkeys(ids))]
    return results.SUCCESS, rows


HANDLERS = {
    10260: win_games_board,
    10261: win_money_board,
    10262: opponents,
    10263: friends,
}

# Replies of these calls are lists that may be cut from the end to fit the client's buffer
# (a board keeps its first row, the player's own).
TRIMMABLE = {10260: 1, 10261: 1, 10262: 0, 10263: 0}
