"""The social provider's HTTP face under /graph/: the OAuth pages and token endpoint, and graph
requests checked against their access token, answered in the provider's own shapes (OAuth
errors as {"error", "error_description"}, graph errors as {"error": {"message", "type",
"code"}})."""
import json
import urllib.parse

from .graph import GraphError
from .oauth import OAuthError
from .service import Outcome

MAX_FORM = 64 * 1024
_NO_TOKEN = GraphError(400, 2500, "An active access token must be used to query information "
                                  "about the current user.")
_BAD_TOKEN = GraphError(401, 190, "Invalid OAuth access token.")


def _json(status, doc, headers=()):
    return Outcome(status, json.dumps(doc).encode("utf-8"), "application/json", headers=headers)


def _html(status, body, headers=()):
    return Outcome(status, body, "text/html; charset=utf-8", headers=headers)


def parse_form(body):
    """A form body as single values, with "grant" (the checked permissions) as a list."""
    try:
        pairs = urllib.parse.parse_qsl(body.decode("utf-8"), keep_blank_values=True,
                                       max_num_fields=64)
    except (UnicodeDecodeError, ValueError):
        return None
    form = {"grant": []}
    for key, value in pairs:
        if key == "grant":
            form["grant"].append(value)
        else:
            form.setdefault(key, value)
    return form


class Provider:
    def __init__(self, graph, oauth):
        self.graph = graph
        self.oauth = oauth

    def _user(self, headers, fields):
        """(user, scope) the request's bearer token names; raises GraphError."""
        auth = headers.get("Authorization", "") or ""
        token = auth[len("Bearer "):].strip() if auth.startswith("Bearer ") else \
            fields.get("access_token", "")
        if not token:
            raise _NO_TOKEN
        found = self.oauth.check(token)
        if found is None:
            raise _BAD_TOKEN
        return found

    @staticmethod
    def _refused(error):
        extra = (("WWW-Authenticate", 'Bearer error="invalid_token"'),) \
            if error.status == 401 else ()
        return _json(error.status, error.doc, extra)

    def get(self, path, query, headers, base_url):
        if path == "oauth/authorize":
            return _html(*self.oauth.page(query))
        try:
            user, scope = self._user(headers, query)
            return _json(200, self.graph.answer(user, scope, path, query, base_url))
        except GraphError as e:
            return self._refused(e)

    def post(self, path, query, headers, body, base_url):
        form = parse_form(body)
        if form is None:
            return _json(400, {"error": "invalid_request", "error_description": "unreadable form"})
        if path == "oauth/authorize":
            status, location, page = self.oauth.decide(form)
            return _html(status, page, (("Location", location),) if location else ())
        if path == "oauth/token":
            try:
                return _json(200, self.oauth.exchange(form), (("Cache-Control", "no-store"),))
            except OAuthError as e:
                return _json(e.status, {"error": e.error, "error_description": e.description})
        try:
            user, _ = self._user(headers, form)
            return _json(200, self.graph.publish(user, path, form))
        except GraphError as e:
            return self._refused(e)
