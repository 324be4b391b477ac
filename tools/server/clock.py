"""The server's time."""

import time


class Clock:
    """Whole Unix seconds: the machine's, or an instant that stands still until it is set again."""

    def __init__(self, held_at=None):
        self.held_at = held_at

    def now(self):
        return int(time.time()) if self.held_at is None else self.held_at
