"""Applies requests to stored players."""

import random
import threading

from .features import HANDLERS, account
from .player import Player
from .protocol import require


class Game:
    """The rules behind every connection. Whoever calls it holds `lock`, so requests are applied one at a time."""

    def __init__(self, world, storage, clock, profile, seed=None):
        self.world = world
        self.storage = storage
        self.clock = clock
        self.profile = profile
        self.random = random.Random(seed)
        self.lock = threading.RLock()
        self.latest_user = None

    def log_in(self, request):
        """The user whom the login key belongs to, and the content of the reply."""
        user = int(request["UserID"])
        require(self.storage.accepts_key(user, request["PPToken"]), "wrong login key")
        self.latest_user = user
        return user, account.describe_login(self._player(user))

    def apply(self, user, request_id, request):
        """The content of the reply. The player is stored only once the whole request has been allowed."""
        player = self._player(user)
        require(bool(player.state) != (request_id == account.CREATE_ROLE), "a role is created once, and first")
        content = HANDLERS[request_id](player, request)
        self.storage.save_player(user, player.state)
        return content or {}

    def _player(self, user):
        return Player(self, user, self.storage.load_player(user) or {})
