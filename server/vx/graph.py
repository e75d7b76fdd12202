"""Stand-in for the social network's people, friend graphs, graph requests and pictures.

People: the configured test user, whose friends are the first seeded bots (who have server
profiles, one of them with no matches played) and one friend the server does not know; and
fixed test users with 0, 1, 3 and 120 friends (the first bots). Graph requests answer for the
user a token names: "me", "me/permissions", "me/friends" (paged), "me/invitable_friends";
sharing and the two invite forms are recorded for the control interface to read. Picture links
point back at this server.
"""
import base64
import functools
import re
import threading
import urllib.parse

from . import bots
from . import png

DEFAULT_USER = ("100000000000001", "Vantorix Tester")
STRANGER = ("8000000000000001", "Quilla Marrowby")
INVITABLE = ("Orin Vell", "Sabe Tunrow", "Illa Fennick", "Tor Ashmere")
# (id, name, number of friends among the first bots)
FIXTURE_USERS = (("100000000000100", "Nia Zero", 0), ("100000000000101", "Oli One", 1),
                 ("100000000000103", "Tara Three", 3), ("100000000000120", "Cem Many", 120))
DEFAULT_PAGE, MAX_PAGE = 25, 100
MAX_TEXT = 2048
MAX_RECIPIENTS = 200
MAX_RECORDS = 1000
_PICTURE_ID = re.compile(r"^[A-Za-z0-9_.-]{1,64}$")
_PERSON_ID = re.compile(r"^[A-Za-z0-9_-]{1,64}$")


class GraphError(Exception):
    """A refused graph request, in the provider's error shape."""

    def __init__(self, status, code, message, kind="OAuthException"):
        super().__init__(message)
        self.status = status
        self.doc = {"error": {"message": message, "type": kind, "code": code}}


def parse_user(text):
    """"ID" or "ID:Name"; empty gives the default test user."""
    if not text:
        return DEFAULT_USER
    user_id, _, name = text.partition(":")
    return user_id, name or DEFAULT_USER[1]


class Graph:
    def __init__(self, user, bot_names):
        """`bot_names`: the names of the seeded bots, in bot order."""
        self.user_id, self.user_name = user
        everyone = [(bots.bot_fb_id(i), n) for i, n in enumerate(bot_names)]
        # The test user first: the authorise page offers it when no user is hinted.
        self.users = {self.user_id: self.user_name}
        self._friends = {self.user_id: everyone[:bots.FRIEND_BOTS] + [STRANGER]}
        for uid, name, count in FIXTURE_USERS:
            self.users.setdefault(uid, name)
            self._friends.setdefault(uid, everyone[:count])
        self._lock = threading.Lock()
        self.posts, self.invites = [], []
        self._serial = 0

    def _person(self, base_url, person_id, name):
        return {"id": person_id, "name": name, "picture": {"data": {
            "height": png.SIZE, "width": png.SIZE, "is_silhouette": False,
            "url": "%spictures/%s.png" % (base_url, person_id)}}}

    @staticmethod
    def _need(scope, permission):
        if permission not in scope:
            raise GraphError(403, 200, "(#200) Requires %s permission" % permission)

    def _page(self, people, query, base_url, path):
        try:
            limit = int(query.get("limit", DEFAULT_PAGE))
            start = int(base64.urlsafe_b64decode(query["after"]).decode("ascii")) \
                if query.get("after") else 0
        except (ValueError, UnicodeDecodeError):
            raise GraphError(400, 100, "(#100) invalid limit or cursor")
        if not 1 <= limit <= MAX_PAGE or not 0 <= start <= len(people):
            raise GraphError(400, 100, "(#100) invalid limit or cursor")
        end = min(start + limit, len(people))
        cursor = lambda n: base64.urlsafe_b64encode(str(n).encode("ascii")).decode("ascii")
        paging = {"cursors": {"before": cursor(start), "after": cursor(end)}}
        if end < len(people):
            paging["next"] = "%sgraph/%s?%s" % (base_url, path, urllib.parse.urlencode(
                {"fields": query.get("fields", "id,name"), "limit": limit, "after": cursor(end)}))
        return {"data": [self._person(base_url, i, n) for i, n in people[start:end]],
                "paging": paging, "summary": {"total_count": len(people)}}

    def answer(self, user, scope, path, query, base_url):
        """The JSON object a GET of `path` answers for `user` with `scope`; raises GraphError."""
        node, _, edge = path.strip("/").partition("/")
        if node not in ("me", user):
            raise GraphError(404, 803, "(#803) Some of the aliases you requested do not exist")
        if edge == "":
            self._need(scope, "public_profile")
            return {"id": user, "name": self.users[user]}
        if edge == "permissions":
            return {"data": [{"permission": p, "status": "granted"} for p in scope]}
        if edge == "friends":
            self._need(scope, "user_friends")
            return self._page(self._friends.get(user, []), query, base_url, "me/friends")
        if edge == "invitable_friends":
            self._need(scope, "user_friends")
            people = [("invite-%d" % k, n) for k, n in enumerate(INVITABLE)]
            return self._page(people, query, base_url, "me/invitable_friends")
        raise GraphError(404, 2500, "Unknown path components: /%s" % edge)

    def publish(self, user, path, form):
        """The JSON object a POST of `path` answers: a share or an invite, recorded."""
        def text(name):
            value = form.get(name, "")
            if not isinstance(value, str) or len(value) > MAX_TEXT:
                raise GraphError(400, 100, "(#100) %s must be text of at most %d bytes"
                                 % (name, MAX_TEXT))
            return value
        path = path.strip("/")
        if path == "dialog/share":
            record = {"user": user, "link": text("link"), "title": text("title"),
                      "text": text("text"), "picture": text("picture")}
            shelf, answer = self.posts, "post_id"
        elif path == "dialog/app_invite":
            record = {"user": user, "kind": "app_invite", "app_link": text("app_link"),
                      "preview": text("preview")}
            shelf, answer = self.invites, "invite_id"
        elif path == "me/apprequests":
            to = [t for t in text("to").split(",") if t]
            if not to or len(to) > MAX_RECIPIENTS or not all(_PERSON_ID.match(t) for t in to):
                raise GraphError(400, 100, "(#100) to must list 1 to %d ids" % MAX_RECIPIENTS)
            record = {"user": user, "kind": "request", "to": to, "title": text("title"),
                      "message": text("message")}
            shelf, answer = self.invites, "request"
        else:
            raise GraphError(404, 2500, "Unknown path components: /%s" % path)
        with self._lock:
            if len(shelf) >= MAX_RECORDS:
                del shelf[0]
            shelf.append(record)
            self._serial += 1
            record_id = "%s_%d" % (user, self._serial)
        return {answer: record_id}

    def recorded(self):
        with self._lock:
            return {"posts": list(self.posts), "invites": list(self.invites)}

    def forget(self):
        with self._lock:
            self.posts.clear()
            self.invites.clear()


@functools.lru_cache(maxsize=64)
def picture(person_id):
    """PNG bytes for a picture id, or None for an id that is not a plain token."""
    if not _PICTURE_ID.match(person_id) or person_id in (".", ".."):
        return None
    return png.avatar(person_id)
