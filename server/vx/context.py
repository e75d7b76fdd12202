"""What every call handler gets: the store, the settings, what the game's tables allow and a
seeded random source."""
import random
import threading

from . import results


class CallError(Exception):
    """Ends a call with a non-success "Result"."""

    def __init__(self, result):
        super().__init__(result)
        self.result = result


class Context:
    def __init__(self, store, settings, seed, limits):
        self.store = store
        self.settings = settings
        self.limits = limits
        self._rng = random.Random(seed)
        self._rng_lock = threading.Lock()

    def sample(self, items, count):
        with self._rng_lock:
            return self._rng.sample(items, min(count, len(items)))

    def draw(self, highest):
        """A random integer in [0, highest]."""
        with self._rng_lock:
            return self._rng.randint(0, max(highest, 0))

    def linked_profile(self, params):
        """The stored profile a profile-changing call names by its Facebook object id."""
        params.str("ObjID")
        profile = self.store.by_fb_obj(params.str("FBObjID"))
        if profile is None or profile["Bot"]:
            raise CallError(results.UNKNOWN_ACCOUNT)
        return profile

