"""Stand-in for the social network's graph requests and friends' pictures.

"me" answers the configured test user; "/me/friends" lists the first seeded bots (who have
server profiles, one of them with no matches played) and one friend the server does not know;
"/me/invitable_friends" lists people to invite. Picture links point back at this server.
"""
import functools
import re

from . import bots
from . import png

DEFAULT_USER = ("100000000000001", "Vantorix Tester")
STRANGER = ("8000000000000001", "Quilla Marrowby")
INVITABLE = ("Orin Vell", "Sabe Tunrow", "Illa Fennick", "Tor Ashmere")
_PICTURE_ID = re.compile(r"^[A-Za-z0-9_.-]{1,64}$")


def parse_user(text):
    """"ID" or "ID:Name"; empty gives the default test user."""
    if not text:
        return DEFAULT_USER
    user_id, _, name = text.partition(":")
    return user_id, name or DEFAULT_USER[1]


class Graph:
    def __init__(self, user, bot_names):
        self.user_id, self.user_name = user
        self._friends = [(bots.bot_fb_id(i), bot_names[i]) for i in range(bots.FRIEND_BOTS)]
        self._friends.append(STRANGER)

    def _person(self, base_url, person_id, name):
        return {"id": person_id, "name": name, "picture": {"data": {
            "height": png.SIZE, "width": png.SIZE, "is_silhouette": False,
            "url": "%spictures/%s.png" % (base_url, person_id)}}}

    def answer(self, path, base_url):
        """JSON object for a graph path, or None when the path is unknown."""
        path = path.strip("/")
        if path in ("me", self.user_id):
            return {"id": self.user_id, "name": self.user_name}
        if path in ("me/friends", self.user_id + "/friends"):
            data = [self._person(base_url, i, n) for i, n in self._friends]
            return {"data": data, "paging": {"cursors": {"before": "", "after": ""}},
                    "summary": {"total_count": len(data)}}
        if path in ("me/invitable_friends", self.user_id + "/invitable_friends"):
            data = [self._person(base_url, "invite-%d" % k, n) for k, n in enumerate(INVITABLE)]
            return {"data": data, "paging": {"cursors": {"before": "", "after": ""}}}
        return None


@functools.lru_cache(maxsize=64)
def picture(person_id):
    """PNG bytes for a picture id, or None for an id that is not a plain token."""
    if not _PICTURE_ID.match(person_id) or person_id in (".", ".."):
        return None
    return png.avatar(person_id)
