"""Account calls: create an account, log in, look up a Facebook user, the three links, refresh,
and the version-publication state."""
from . import params as p
from . import results
from .storage import new_id

# Members of the profile reply object, in the order the server writes them.
PROFILE_REPLY_KEYS = ("Name", "OwnRoles", "RoleID", "Skill", "EXP", "Money", "Diamond",
                      "AllGames", "WinGames", "AllQAs", "WinQAs", "WinMoney", "Friends", "Extra")

# Local-data members of the link calls: wire key in the request -> (profile key, reader).
_LINK_DATA = (
    ("RoleZip", "OwnRoles", lambda q, k: q.str(k, p.ZIP_BYTES)),
    ("RoleID", "RoleID", lambda q, k: q.int(k, p.UINT16)),
    ("SkillZip", "Skill", lambda q, k: q.str(k, p.ZIP_BYTES)),
    ("LV", "LV", lambda q, k: q.int(k, p.UINT16)),
    ("EXP", "EXP", lambda q, k: q.int(k)),
    ("Money", "Money", lambda q, k: q.int64(k)),
    ("Diamond", "Diamond", lambda q, k: q.int(k)),
    ("AllGames", "AllGames", lambda q, k: q.int(k)),
    ("WinGames", "WinGames", lambda q, k: q.int(k)),
    ("AllQAs", "AllQAs", lambda q, k: q.int(k)),
    ("WinQAs", "WinQAs", lambda q, k: q.int(k)),
    ("WinMoney", "WinMoney", lambda q, k: q.int64(k)),
    ("Friends", "Friends", lambda q, k: q.int(k, p.UINT16)),
    ("BuffScore", "BuffScore", lambda q, k: q.int(k)),
    ("ExtraZip", "Extra", lambda q, k: q.str(k, p.EXTRA_BYTES)),
)


def profile_reply(profile):
    return {key: profile[key] for key in PROFILE_REPLY_KEYS}


def _local_data(params):
    return {target: read(params, key) for key, target, read in _LINK_DATA}


def _real(profile):
    return profile if profile is not None and not profile["Bot"] else None


def create_account(ctx, params):
    fb_id = params.str("FBID")
    name = params.str("Name", p.NAME_BYTES)
    with ctx.store.transaction():
        profile = _real(ctx.store.by_fb_id(fb_id))
        if profile is None:
            # A guest (no Facebook user) gets an account without a Facebook object id, so the
            # client keeps playing on its local profile and logs in without asking the server.
            profile = ctx.store.create({"Name": name, "FBID": fb_id,
                                        "FBObjID": new_id("F") if fb_id else ""})
    return results.SUCCESS, {"ObjID": profile["ObjID"], "FBObjID": profile["FBObjID"]}


def login(ctx, params):
    return results.SUCCESS, profile_reply(ctx.linked_profile(params))


def look_up(ctx, params):
    profile = _real(ctx.store.by_fb_id(params.str("FBID")))
    if profile is None or not profile["FBObjID"]:
        return results.NO_FB_PROFILE, ""
    return results.SUCCESS, {"FBObjID": profile["FBObjID"], "LV": profile["LV"],
                             "Money": profile["Money"], "Diamond": profile["Diamond"],
                             "OwnRoles": profile["OwnRoles"], "AllGames": profile["AllGames"],
                             "WinGames": profile["WinGames"]}


def link_from_server(ctx, params):
    return results.SUCCESS, profile_reply(ctx.linked_profile(params))


def link_from_local(ctx, params):
    """Keeps the device's data. The client sends the Facebook object id its last look-up found;
    after a look-up that found nothing that id is empty, and the device's own account becomes
    (or gets) the linked record instead."""
    obj_id = params.str("ObjID")
    fb_obj_id = params.str("FBObjID")
    data = _local_data(params)
    with ctx.store.transaction():
        if fb_obj_id:
            profile = ctx.linked_profile(params)
        else:
            profile = _real(ctx.store.by_obj(obj_id)) if obj_id else None
            if profile is None:
                profile = ctx.store.create({"ObjID": obj_id} if obj_id else {})
            data["FBObjID"] = profile["FBObjID"] or new_id("F")
        ctx.store.update(profile["ObjID"], data)
    return results.SUCCESS, {"FBObjID": data.get("FBObjID", fb_obj_id)}


def link_from_new(ctx, params):
    obj_id = params.str("ObjID")
    fb_id = params.str("FBID")
    data = _local_data(params)
    data["Name"] = params.str("Name", p.NAME_BYTES)
    with ctx.store.transaction():
        # One server record per Facebook user; a guest account of this device becomes it.
        profile = _real(ctx.store.by_fb_id(fb_id))
        if profile is None:
            guest = _real(ctx.store.by_obj(obj_id)) if obj_id else None
            profile = guest if guest is not None and not guest["FBObjID"] else None
        if profile is None:
            profile = ctx.store.create({"FBID": fb_id})
        data["FBID"] = fb_id
        data["FBObjID"] = profile["FBObjID"] or new_id("F")
        ctx.store.update(profile["ObjID"], data)
    return results.SUCCESS, {"FBObjID": data["FBObjID"]}


def refresh(ctx, params):
    return results.SUCCESS, profile_reply(ctx.linked_profile(params))


def publish_state(ctx, params):
    """Takes no parameter: whatever "Parameter" holds, empty included, gets the state."""
    return results.SUCCESS, {"Result": 1 if ctx.settings.get("published", True) else 0}


# Calls whose "Parameter" is not read at all.
NO_PARAMETER = {10501}

HANDLERS = {
    10201: create_account,
    10206: login,
    10207: look_up,
    10208: link_from_server,
    10209: link_from_local,
    10210: link_from_new,
    10211: refresh,
    10501: publish_state,
}
