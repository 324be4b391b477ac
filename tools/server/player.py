"""One player, for the length of one request."""

from .protocol import require

# Role ids do not fit 32 bits, which keeps the client honest about reading them.
FIRST_ROLE_ID = 7_000_000_000


class Player:
    """The stored state, a JSON object that reads like a dict, together with what the rules need around it."""

    def __init__(self, game, user, state):
        self.world = game.world
        self.tables = game.world.tables
        self.random = game.random
        self.profile = game.profile
        self.now = game.clock.now()
        self.role_id = FIRST_ROLE_ID + user
        self.state = state

    def __getitem__(self, name):
        return self.state[name]

    def __setitem__(self, name, value):
        self.state[name] = value

    def new_id(self, series):
        self["lastIds"][series] += 1
        return str(self["lastIds"][series])

    def spend(self, purse, name, amount):
        """Takes from "currency" or "items", or refuses."""
        held = self[purse].get(name, 0)
        require(0 <= amount <= held, f"needs {amount} of {name}, has {held}")
        self[purse][name] = held - amount


def level_at(thresholds, exp):
    """The highest level of a table of level to total experience that `exp` has reached."""
    return max(int(level) for level, needed in thresholds.items() if int(needed) <= exp)
