"""What outlives a run, in one SQLite file."""

import contextlib
import hashlib
import hmac
import json
import secrets
import sqlite3

from .protocol import Refusal

SCHEMA = """
CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, device TEXT NOT NULL UNIQUE, key_digest TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (account INTEGER PRIMARY KEY REFERENCES accounts, state TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tutorial_steps (feature INTEGER PRIMARY KEY, step INTEGER NOT NULL);
"""


class Unstorable(Refusal):
    """The file cannot be read or written just now, as on a full disk: the request is not applied, and the next one
    tries again."""


def _digest(key):
    return hashlib.sha256(key.encode()).hexdigest()


class Storage:
    """Accounts and players. Each change is one statement, so a crash cannot tear it. Callers hold the game's lock."""

    def __init__(self, folder):
        folder.mkdir(parents=True, exist_ok=True)
        self._file = folder / "server.sqlite"
        try:
            self._database = sqlite3.connect(self._file, isolation_level=None, check_same_thread=False)
        except sqlite3.Error as error:
            raise sqlite3.Error(f"cannot open {self._file}: {error}") from None
        try:
            self._database.executescript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;" + SCHEMA)
        except sqlite3.Error as error:
            self._database.close()
            raise sqlite3.Error(f"cannot open {self._file}: {error}") from None

    def close(self):
        self._database.close()

    def issue_key(self, device):
        """The device's account, made if it is new, and a fresh login key. Only the key's digest is kept."""
        key = secrets.token_hex(16)
        self._execute(
            "INSERT INTO accounts (device, key_digest) VALUES (?, ?) "
            "ON CONFLICT (device) DO UPDATE SET key_digest = excluded.key_digest",
            (device, _digest(key)),
        )
        return self._value("SELECT id FROM accounts WHERE device = ?", device), key

    def accepts_key(self, user, key):
        digest = self._value("SELECT key_digest FROM accounts WHERE id = ?", user)
        return digest is not None and hmac.compare_digest(digest, _digest(key))

    def load_player(self, user):
        state = self._value("SELECT state FROM players WHERE account = ?", user)
        return None if state is None else json.loads(state)

    def save_player(self, user, state):
        self._execute("INSERT OR REPLACE INTO players VALUES (?, ?)", (user, json.dumps(state)))

    def tutorial_step(self, feature):
        return self._value("SELECT step FROM tutorial_steps WHERE feature = ?", feature)

    def set_tutorial_step(self, feature, step):
        self._execute("INSERT OR REPLACE INTO tutorial_steps VALUES (?, ?)", (feature, step))

    def _value(self, query, parameter):
        with self._failing_as_unstorable():
            row = self._database.execute(query, (parameter,)).fetchone()
        return row[0] if row else None

    def _execute(self, statement, parameters):
        with self._failing_as_unstorable():
            self._database.execute(statement, parameters)

    @contextlib.contextmanager
    def _failing_as_unstorable(self):
        try:
            yield
        except sqlite3.Error as error:
            raise Unstorable(f"{self._file} cannot be used: {error}") from None
