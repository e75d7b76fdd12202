"""The social provider: the authorise page and its form, the token endpoint with PKCE, tokens
checked on every graph request, the friend graphs with paging, recorded shares and invites,
and friends' pictures."""
import base64
import hashlib
import http.client
import json
import struct
import urllib.parse
import zlib

from tests.support import ServerCase
from vx import bots
from vx.app import App

CLIENT = "vantorix-desktop"
REDIRECT = "http://127.0.0.1:45678/callback"
VERIFIER = "v" * 43
USERS = {"zero": "100000000000100", "one": "100000000000101", "three": "100000000000103",
         "many": "100000000000120"}


def challenge(verifier):
    return base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()


def request(url, method="GET", fields=None, token=None):
    """(status, headers as a dict, body bytes) of one request; `fields` go as a form."""
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
    headers = {"Authorization": "Bearer " + token} if token else {}
    body = None
    if fields is not None:
        body = urllib.parse.urlencode(fields, doseq=True)
        headers["Content-Type"] = "application/x-www-form-urlencoded"
    connection.request(method, parts.path + ("?" + parts.query if parts.query else ""), body, headers)
    answer = connection.getresponse()
    result = answer.status, dict(answer.getheaders()), answer.read()
    connection.close()
    return result


def read_png(data):
    """(width, height, raw scanlines) after checking the signature and every chunk's CRC."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    offset, chunks = 8, {}
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        (crc,) = struct.unpack(">I", data[offset + 8 + length:offset + 12 + length])
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, kind
        chunks[kind] = chunks.get(kind, b"") + body
        offset += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 2) and b"IEND" in chunks
    return width, height, zlib.decompress(chunks[b"IDAT"])


class SocialCase(ServerCase):
    backends = ("sqlite",)   # no storage behind the provider
    app_options = {"social_user": "4242:Ana Test"}

    def authorise_fields(self, **change):
        fields = {"client_id": CLIENT, "redirect_uri": REDIRECT, "response_type": "code",
                  "state": "st-1", "code_challenge": challenge(VERIFIER),
                  "code_challenge_method": "S256", "scope": "public_profile,user_friends"}
        fields.update(change)
        return {k: v for k, v in fields.items() if v is not None}

    def decide(self, user, decision="allow", grant=("public_profile", "user_friends"), **change):
        form = dict(self.authorise_fields(**change), user=user, decision=decision, grant=list(grant))
        return request(self.app.url + "graph/oauth/authorize", "POST", form)

    def code(self, user, **kwargs):
        status, headers, _ = self.decide(user, **kwargs)
        self.assertEqual(status, 302)
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(headers["Location"]).query)
        return query["code"][0]

    def exchange(self, code, verifier=VERIFIER, redirect=REDIRECT):
        status, _, body = request(self.app.url + "graph/oauth/token", "POST", {
            "grant_type": "authorization_code", "code": code, "redirect_uri": redirect,
            "client_id": CLIENT, "code_verifier": verifier})
        return status, json.loads(body)

    def token(self, user, grant=("public_profile", "user_friends")):
        status, answer = self.exchange(self.code(user, grant=grant))
        self.assertEqual(status, 200, answer)
        return answer["access_token"]

    def graph(self, path, token, method="GET", fields=None):
        url = path if path.startswith("http") else self.app.url + "graph/" + path
        status, headers, body = request(url, method, fields, token)
        return status, json.loads(body)


class AuthoriseTest(SocialCase):
    def test_the_page_offers_the_users_and_the_asked_permissions(self):
        query = urllib.parse.urlencode(self.authorise_fields(login_hint=USERS["three"]))
        status, _, body = request(self.app.url + "graph/oauth/authorize?" + query)
        page = body.decode()
        self.assertEqual(status, 200)
        self.assertIn("Sign in as Tara Three", page)
        for needed in ('name="decision" value="allow"', 'name="decision" value="deny"',
                       'value="user_friends" checked', 'value="%s" selected' % USERS["three"]):
            self.assertIn(needed, page)
        status, _, body = request(self.app.url + "graph/oauth/authorize?"
                                  + urllib.parse.urlencode(self.authorise_fields()))
        self.assertIn('Sign in as Ana Test', body.decode(), "the test user without a hint")

    def test_requests_that_cannot_be_trusted_get_an_error_page_and_no_redirect(self):
        for change in ({"client_id": "someone-else"}, {"redirect_uri": "https://evil.example/cb"},
                       {"redirect_uri": "http://127.0.0.1/cb"},
                       {"redirect_uri": "http://example.com:80/cb"},
                       {"redirect_uri": REDIRECT + "\r\nSet-Cookie: x=1"},
                       {"code_challenge_method": "plain"}, {"code_challenge": "short"},
                       {"state": None}, {"response_type": "token"}):
            with self.subTest(change=change):
                status, headers, _ = self.decide(USERS["one"], **change)
                self.assertEqual(status, 400)
                self.assertNotIn("Location", headers)
                query = urllib.parse.urlencode(self.authorise_fields(**change))
                self.assertEqual(request(self.app.url + "graph/oauth/authorize?" + query)[0], 400)

    def test_allow_and_deny_redirect_back_with_the_state(self):
        status, headers, _ = self.decide(USERS["one"], "deny")
        self.assertEqual(status, 302)
        self.assertEqual(urllib.parse.parse_qs(headers["Location"].split("?", 1)[1]),
                         {"state": ["st-1"], "error": ["access_denied"],
                          "error_description": ["the user denied the request"]})
        status, headers, _ = self.decide(USERS["one"])
        self.assertTrue(headers["Location"].startswith(REDIRECT + "?"))
        self.assertEqual(urllib.parse.parse_qs(headers["Location"].split("?", 1)[1])["state"],
                         ["st-1"])
        self.assertEqual(self.decide("nobody")[0], 400)


class TokenTest(SocialCase):
    def test_a_code_is_exchanged_once_and_only_with_its_verifier_and_redirect(self):
        code = self.code(USERS["one"])
        self.assertEqual(self.exchange(code, verifier="w" * 43)[1]["error"], "invalid_grant")
        self.assertEqual(self.exchange(code)[0], 400, "a code is spent by any attempt")
        code = self.code(USERS["one"])
        self.assertEqual(self.exchange(code, redirect="http://127.0.0.1:1/callback")[0], 400)
        status, answer = self.exchange(self.code(USERS["one"], grant=["public_profile"]))
        self.assertEqual((status, answer["token_type"], answer["scope"]), (200, "bearer",
                                                                           "public_profile"))

    def test_graph_requests_need_a_valid_token_and_the_permission(self):
        status, doc = self.graph("me", None)
        self.assertEqual((status, doc["error"]["code"]), (400, 2500))
        status, headers, body = request(self.app.url + "graph/me", token="forged.token")
        self.assertEqual((status, json.loads(body)["error"]["code"]), (401, 190))
        self.assertIn("invalid_token", headers["WWW-Authenticate"])
        token = self.token(USERS["three"], grant=["public_profile"])
        body, mac = token.split(".")
        widened = base64.urlsafe_b64encode(base64.urlsafe_b64decode(body + "==").replace(
            b"public_profile", b"public_profile,user_friends")).rstrip(b"=").decode()
        self.assertEqual(self.graph("me/friends", widened + "." + mac)[0], 401)
        self.assertEqual(self.graph("me", token), (200, {"id": USERS["three"], "name": "Tara Three"}))
        status, doc = self.graph("me/friends", token)
        self.assertEqual((status, doc["error"]["code"]), (403, 200))
        self.assertEqual(self.graph("me/permissions", token)[1],
                         {"data": [{"permission": "public_profile", "status": "granted"}]})

    def test_tokens_outlive_a_restart_of_the_server(self):
        token = self.token(USERS["one"])
        again = App(self.data_dir, social_user="4242:Ana Test").start_in_thread()
        try:
            status, _, body = request(again.url + "graph/me", token=token)
            self.assertEqual((status, json.loads(body)["id"]), (200, USERS["one"]))
        finally:
            again.close()


class FriendsTest(SocialCase):
    def friends(self, user):
        token = self.token(user)
        ids, link, pages = [], "me/friends?limit=50", 0
        while link:
            status, page = self.graph(link, token)
            self.assertEqual(status, 200, page)
            ids += [f["id"] for f in page["data"]]
            link, pages = page["paging"].get("next"), pages + 1
        return ids, pages, page["summary"]["total_count"]

    def test_each_test_user_has_its_friend_graph_in_pages(self):
        for name, count, pages in (("zero", 0, 1), ("one", 1, 1), ("three", 3, 1), ("many", 120, 3)):
            with self.subTest(user=name):
                ids, seen, total = self.friends(USERS[name])
                self.assertEqual((len(ids), len(set(ids)), seen, total), (count, count, pages, count))
                self.assertEqual(ids, [bots.bot_fb_id(i) for i in range(count)])
        ids, _, _ = self.friends("4242")
        self.assertEqual(ids, [bots.bot_fb_id(i) for i in range(bots.FRIEND_BOTS)]
                         + ["8000000000000001"])    # plus one without a server profile

    def test_bad_paging_and_unknown_paths_are_refused(self):
        token = self.token(USERS["many"])
        for path in ("me/friends?limit=0", "me/friends?limit=101", "me/friends?after=%21%21",
                     "me/friends?after=OTk5"):
            with self.subTest(path=path):
                self.assertEqual(self.graph(path, token)[0], 400)
        self.assertEqual(self.graph("me/photos", token)[0], 404)
        self.assertEqual(self.graph("100000000000101/friends", token)[0], 404)
        status, invitable = self.graph("me/invitable_friends?fields=id,name", token)
        self.assertEqual((status, len(invitable["data"])), (200, 4))

    def test_pictures_are_small_valid_pngs(self):
        status, friends = self.graph("me/friends", self.token(USERS["three"]))
        pictures = []
        for friend in friends["data"][:2]:
            url = friend["picture"]["data"]["url"]
            self.assertTrue(url.startswith(self.app.url))
            status, _, body = request(url)
            self.assertEqual(status, 200)
            width, height, raw = read_png(body)
            self.assertEqual((width, height, len(raw)), (100, 100, 100 * (1 + 300)))
            pictures.append(raw)
        self.assertNotEqual(pictures[0], pictures[1])
        for bad in ("pictures/..%2Fvxserver.sqlite3.png", "pictures/.png", "pictures/a%00b.png"):
            with self.subTest(bad=bad):
                self.assertEqual(request(self.app.url + bad)[0], 404)


class PublishTest(SocialCase):
    def test_shares_and_invites_are_recorded_until_reset(self):
        token = self.token(USERS["three"])
        self.assertEqual(self.graph("dialog/share", None, "POST", {"link": "x"})[0], 400)
        status, posted = self.graph("dialog/share", token, "POST", {
            "link": "https://l.example/won", "title": "Won", "text": "3 in a row", "picture": ""})
        self.assertEqual(status, 200)
        self.assertTrue(posted["post_id"].startswith(USERS["three"] + "_"))
        self.assertEqual(self.graph("dialog/app_invite", token, "POST", {
            "app_link": "https://l.example/app", "preview": "https://l.example/p.png"})[0], 200)
        self.assertEqual(self.graph("me/apprequests", token, "POST", {
            "to": "invite-0,invite-1", "title": "T", "message": "M"})[0], 200)
        for bad in ({"to": ""}, {"to": "a,b c"}, {"to": ",".join(["x"] * 201)},
                    {"to": "a", "title": "t" * 2049}):
            with self.subTest(bad=bad):
                self.assertEqual(self.graph("me/apprequests", token, "POST", bad)[0], 400)
        recorded = self.control("GET", "social")[1]
        self.assertEqual([p["title"] for p in recorded["posts"]], ["Won"])
        self.assertEqual([i["kind"] for i in recorded["invites"]], ["app_invite", "request"])
        self.assertEqual(recorded["invites"][1]["to"], ["invite-0", "invite-1"])
        self.control("POST", "reset", {})
        self.assertEqual(self.control("GET", "social")[1], {"posts": [], "invites": []})


class HostileReplyTest(SocialCase):
    def test_a_made_up_body_answers_only_the_graph_path_it_names(self):
        token = self.token(USERS["one"])
        self.fault(sid="graph", fault="body", path="me", prefix='{"id":', fill="[", close="]",
                   repeat=3, suffix="}")
        status, _, body = request(self.app.url + "graph/me/permissions", token=token)
        self.assertEqual(status, 200)
        status, _, body = request(self.app.url + "graph/me", token=token)
        self.assertEqual((status, body), (200, b'{"id":[[[]]]}'))
        self.assertEqual(self.graph("me", token)[1]["id"], USERS["one"], "one hit only")
        for bad in ({"sid": 10201, "fault": "body"}, {"sid": "graph", "fault": "body", "fill": "x",
                                                       "repeat": 9 * 1024 * 1024},
                    {"sid": "graph", "fault": "body", "prefix": 5},
                    {"sid": "picture", "fault": "drop", "path": "x"}):
            with self.subTest(bad=bad):
                self.assertEqual(self.control("POST", "faults", bad)[0], 400)
