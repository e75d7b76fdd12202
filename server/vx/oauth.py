"""The social provider's OAuth 2.0 side, as a native app meets it (authorisation code with PKCE
and a loopback redirect):

- the authorise page (GET) shows "Sign in as ..." with the requested permissions, Allow and
  Deny; its form (POST) redirects to the app's loopback address with a one-shot code, or with
  error=access_denied;
- the token endpoint exchanges the code and the PKCE verifier for an access token;
- every graph request shows its token, which names the user and the granted permissions.

Tokens are signed with a secret kept (owner-only) in the server's data folder, so they stay
valid across restarts and between worker processes; codes live in the process that issued
them, for a short time, and are taken on first use.
"""
import base64
import hashlib
import hmac
import html
import os
import re
import secrets
import threading
import time
import urllib.parse

PERMISSIONS = ("public_profile", "user_friends", "publish_actions")
CODE_SECONDS = 120
TOKEN_SECONDS = 60 * 24 * 3600
MAX_FIELD = 512
_CHALLENGE = re.compile(r"^[A-Za-z0-9_-]{43}$")
_VERIFIER = re.compile(r"^[A-Za-z0-9._~-]{43,128}$")
_CLIENT = re.compile(r"^[A-Za-z0-9._-]{1,64}$")
_SECRET_FILE = "social-secret"


class OAuthError(Exception):
    """A request the provider refuses: `status`, the OAuth error code and its description."""

    def __init__(self, status, error, description):
        super().__init__(description)
        self.status, self.error, self.description = status, error, description


def _b64(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode("ascii")


def _unb64(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def _secret(data_dir):
    path = os.path.join(data_dir, _SECRET_FILE)
    try:
        with open(path, "rb") as f:
            secret = f.read()
        if len(secret) >= 32:
            return secret
    except OSError:
        pass
    secret = secrets.token_bytes(32)
    temp = path + ".tmp-%d" % os.getpid()
    fd = os.open(temp, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(secret)
    os.replace(temp, path)
    return secret


def loopback_redirect(uri):
    """True for http://127.0.0.1:PORT/... (or [::1]), the only redirects a native app gets."""
    # Only visible ASCII: the address goes out as a Location field, and the URL parser would
    # quietly drop line breaks that the field must never carry.
    if not isinstance(uri, str) or len(uri) > MAX_FIELD or not all("!" <= c <= "~" for c in uri):
        return False
    parts = urllib.parse.urlsplit(uri)
    try:
        port = parts.port
    except ValueError:
        return False
    return (parts.scheme == "http" and parts.hostname in ("127.0.0.1", "::1") and port is not None
            and not parts.username and not parts.password and not parts.fragment)


def parse_scope(text):
    """The known permissions named in a comma or space separated list, in their fixed order."""
    named = set(re.split(r"[,\s]+", text or "")) - {""}
    return [p for p in PERMISSIONS if p in named]


class OAuth:
    def __init__(self, data_dir, client_id, users, clock=time.time):
        """`users` maps a user id to its name (the people who can sign in; the first is offered
        when the request hints at no one)."""
        self.client_id = client_id
        self._users = users
        self._key = _secret(data_dir)
        self._clock = clock
        self._codes = {}
        self._lock = threading.Lock()

    # -- authorise ---------------------------------------------------------------------------
    def _request(self, fields):
        """The validated authorisation request of a page or form; raises OAuthError (never a
        redirect: an unchecked redirect address must not receive anything)."""
        def field(name):
            value = fields.get(name, "")
            if not isinstance(value, str) or len(value) > MAX_FIELD:
                raise OAuthError(400, "invalid_request", "%s is too long" % name)
            return value
        if field("client_id") != self.client_id:
            raise OAuthError(400, "invalid_client", "unknown client_id")
        if not loopback_redirect(field("redirect_uri")):
            raise OAuthError(400, "invalid_request", "redirect_uri must be a loopback address")
        if field("response_type") != "code":
            raise OAuthError(400, "unsupported_response_type", "response_type must be code")
        if field("code_challenge_method") != "S256" or not _CHALLENGE.match(field("code_challenge")):
            raise OAuthError(400, "invalid_request", "a S256 code_challenge is required")
        if not field("state"):
            raise OAuthError(400, "invalid_request", "state is required")
        return {"redirect_uri": fields["redirect_uri"], "state": fields["state"],
                "challenge": fields["code_challenge"], "scope": parse_scope(field("scope")),
                "login_hint": field("login_hint")}

    def page(self, query):
        """(status, HTML) of the authorise page."""
        try:
            request = self._request(query)
        except OAuthError as e:
            return e.status, _error_page(e.description)
        hidden = "".join('<input type="hidden" name="%s" value="%s">' % (k, html.escape(query[k]))
                         for k in ("client_id", "redirect_uri", "response_type", "state",
                                   "code_challenge", "code_challenge_method", "scope")
                         if k in query)
        hint = request["login_hint"] if request["login_hint"] in self._users else next(iter(self._users))
        people = "".join('<option value="%s"%s>%s</option>' % (
            html.escape(uid), " selected" if uid == hint else "", html.escape(name))
            for uid, name in self._users.items())
        asks = "".join('<label><input type="checkbox" name="grant" value="%s" checked> %s</label><br>'
                       % (p, p) for p in request["scope"])
        name = html.escape(self._users[hint])
        return 200, ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sign in</title>'
                     '</head><body><h1>Sign in as %s</h1><form method="post" action="authorize">'
                     '%s<p><select name="user">%s</select></p><p>%s</p>'
                     '<button name="decision" value="allow">Allow</button> '
                     '<button name="decision" value="deny">Deny</button></form></body></html>'
                     % (name, hidden, people, asks)).encode("utf-8")

    def decide(self, form):
        """(status, Location or None, HTML) for the authorise form: a redirect to the app's
        loopback address with a code or an error, or an error page."""
        try:
            request = self._request(form)
        except OAuthError as e:
            return e.status, None, _error_page(e.description)
        answer = {"state": request["state"]}
        user = form.get("user", "")
        if form.get("decision") != "allow":
            answer.update(error="access_denied", error_description="the user denied the request")
        elif user not in self._users:
            return 400, None, _error_page("no such user")
        else:
            granted = [p for p in request["scope"] if p in form.get("grant", [])]
            code = secrets.token_urlsafe(32)
            with self._lock:
                now = self._clock()
                self._codes = {k: v for k, v in self._codes.items() if v["expires"] > now}
                self._codes[code] = {"user": user, "scope": granted, "expires": now + CODE_SECONDS,
                                     "challenge": request["challenge"],
                                     "redirect_uri": request["redirect_uri"]}
            answer["code"] = code
        glue = "&" if "?" in request["redirect_uri"] else "?"
        location = request["redirect_uri"] + glue + urllib.parse.urlencode(answer)
        return 302, location, _error_page("redirecting")

    # -- token -------------------------------------------------------------------------------
    def exchange(self, form):
        """The token reply for a code; raises OAuthError."""
        if form.get("grant_type") != "authorization_code":
            raise OAuthError(400, "unsupported_grant_type", "grant_type must be authorization_code")
        if form.get("client_id") != self.client_id:
            raise OAuthError(401, "invalid_client", "unknown client_id")
        with self._lock:
            grant = self._codes.pop(form.get("code", ""), None)
        if grant is None or grant["expires"] <= self._clock():
            raise OAuthError(400, "invalid_grant", "the code is unknown, used or expired")
        if form.get("redirect_uri") != grant["redirect_uri"]:
            raise OAuthError(400, "invalid_grant", "redirect_uri differs from the authorisation's")
        verifier = form.get("code_verifier", "")
        if not _VERIFIER.match(verifier) or not hmac.compare_digest(
                _b64(hashlib.sha256(verifier.encode("ascii")).digest()), grant["challenge"]):
            raise OAuthError(400, "invalid_grant", "code_verifier does not match")
        expires = int(self._clock()) + TOKEN_SECONDS
        return {"access_token": self._sign(grant["user"], grant["scope"], expires),
                "token_type": "bearer", "expires_in": TOKEN_SECONDS,
                "scope": ",".join(grant["scope"])}

    def _sign(self, user, scope, expires):
        body = _b64(("%s|%s|%d" % (user, ",".join(scope), expires)).encode("utf-8"))
        mac = _b64(hmac.new(self._key, body.encode("ascii"), hashlib.sha256).digest())
        return body + "." + mac

    def check(self, token):
        """(user id, granted permissions) of a valid token, or None."""
        if not isinstance(token, str) or len(token) > 1024 or token.count(".") != 1:
            return None
        body, mac = token.split(".")
        want = _b64(hmac.new(self._key, body.encode("ascii", "replace"), hashlib.sha256).digest())
        if not hmac.compare_digest(mac, want):
            return None
        try:
            user, scope, expires = _unb64(body).decode("utf-8").split("|")
            if int(expires) <= self._clock() or user not in self._users:
                return None
        except ValueError:
            return None
        return user, parse_scope(scope)


def _error_page(text):
    return ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sign in</title></head>'
            '<body><p>%s</p></body></html>' % html.escape(text)).encode("utf-8")
