"""Kills the real game around its saves, again and again: real_kill_test.py BUILD_FOLDER [KILLS]

Three saves are aimed at in turn: the one with which a start replaces a damaged save, the settings that a first start
stores, and the victory panel's in a battle, for which the game's window is sent the S key; so it needs an X display.
Asked by TORVI_COMMIT_PAUSE, the game says when it is about to commit and holds the commit back for a moment. A kill
falls at a random point around that moment, in the moment itself, or as the write-ahead log grows. After each, the
store must pass SQLite's integrity check and hold the old save or the new one, whole. Both outcomes must occur, or the
kills fell all too early or all too late.
"""

import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from contextlib import closing
from pathlib import Path

PATIENCE = 120
# How long the game holds a commit back once it has said so.
PAUSE = 0.02
# Beyond the pause, the commit's writes have taken up to 50 ms here; a random kill falls this long after it is said.
RANDOM_SPAN = 0.2
# How often the S key is pressed until the battle takes it, which it does once its opening has played.
PRESS_INTERVAL = 0.25
# A saved game in the middle of the story, which the victory moves on by one stage.
STAGE = 4
KILLS_BY_DEFAULT = 12


def query(store, statement, *values):
    with closing(sqlite3.connect(store)) as database, database:
        return database.execute(statement, values).fetchall()


def stored(store):
    return dict(query(store, "SELECT key, value FROM preferences"))


class Game:
    """The real game in its own process, whose standard error is watched for the moments that matter."""

    def __init__(self, game, store, windowed, pause=PAUSE):
        video = {} if windowed else {"SDL_VIDEODRIVER": "offscreen"}
        self.process = subprocess.Popen(
            [game, "--data-dir", store.parent, "--scene", "Demo", "--size", "800x450"], stderr=subprocess.PIPE,
            env={**os.environ, **video, "SDL_AUDIODRIVER": "none", "TORVI_LOG": "info",
                 "TORVI_COMMIT_PAUSE": str(int(pause * 1000))})
        self.started = threading.Event()
        self.committing = threading.Event()
        threading.Thread(target=self._watch, daemon=True).start()
        self.end = time.monotonic() + PATIENCE

    def _watch(self):
        for line in self.process.stderr:
            if b"StageStart" in line:
                self.started.set()
            if line.startswith(b"torvi: committing"):
                self.committing.set()

    def wait(self, event, what, action=None, interval=0.0001):
        while not event.wait(interval):
            assert self.process.poll() is None, f"the game ended before {what}"
            assert time.monotonic() < self.end, f"waited in vain for {what}"
            if action:
                action()

    def press_s(self):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 capture_output=True, text=True).stdout.split()
        if windows:
            subprocess.run(["xdotool", "key", "--window", windows[-1], "s"], capture_output=True)

    def kill(self):
        self.process.kill()
        self.process.wait()


def first_start(game_path, store):
    """Lets a first start store a save and settings of the game's own making, from which the saves below begin."""
    game = Game(game_path, store, windowed=False, pause=0)
    try:
        while True:
            assert game.process.poll() is None and time.monotonic() < game.end, "the first start saved nothing"
            try:
                values = stored(store)
            except sqlite3.OperationalError:
                values = {}
            if "PlayerInfo" in values and "SettingInfo" in values:
                return values
            time.sleep(0.05)
    finally:
        game.kill()


def kill_around_commit(game, store, mode):
    """Kills at a random point around the commit, in the commit's pause, or as the log grows."""
    wal = store.with_name(store.name + "-wal")
    game.wait(game.committing, "a commit")
    if mode == "random":
        time.sleep(random.uniform(0, RANDOM_SPAN))
    elif mode == "log":
        before = wal.stat().st_size if wal.exists() else 0
        while (wal.stat().st_size if wal.exists() else 0) == before and time.monotonic() < game.end:
            time.sleep(0.0001)
    game.kill()


def put(store, **values):
    for key, value in values.items():
        query(store, "INSERT OR REPLACE INTO preferences VALUES (?, ?)", key, value)


class Save:
    """One of the saves aimed at. `made` holds what a first start stored."""

    windowed = False

    def __init__(self, made):
        self.made = made

    def run(self, game, store, mode):
        kill_around_commit(game, store, mode)


class Damaged(Save):
    """A start finds a damaged save, keeps it aside and stores a new one."""

    def prepare(self, store, number):
        self.old = f"damaged {number}"
        put(store, PlayerInfo=self.old, SettingInfo=self.made["SettingInfo"])

    def outcome(self, values):
        if values["PlayerInfo"] == self.old:
            return "old"
        assert json.loads(values["PlayerInfo"])["StageProgress"] == 1, "the new save is not whole"
        assert values["PlayerInfoDamaged"] == self.old, "the old save was lost"
        return "new"


class FirstSettings(Save):
    """A start that finds no settings stores them."""

    def prepare(self, store, number):
        put(store, PlayerInfo=self.made["PlayerInfo"])
        query(store, "DELETE FROM preferences WHERE key = 'SettingInfo'")

    def outcome(self, values):
        if "SettingInfo" not in values:
            return "old"
        assert set(json.loads(values["SettingInfo"])) == {"MusicValue", "MusicEffect", "LanguageType"}, \
            "the new settings are not whole"
        return "new"


class Victory(Save):
    """The victory panel moves the story on by one stage and saves."""

    windowed = True

    def prepare(self, store, number):
        record = json.loads(self.made["PlayerInfo"])
        record["StageProgress"] = STAGE
        record["Life"] = number
        self.old = json.dumps(record, separators=(",", ":"))
        put(store, PlayerInfo=self.old, SettingInfo=self.made["SettingInfo"])

    def run(self, game, store, mode):
        game.wait(game.started, "the battle")
        game.wait(game.committing, "the victory's save", game.press_s, PRESS_INTERVAL)
        kill_around_commit(game, store, mode)

    def outcome(self, values):
        if values["PlayerInfo"] == self.old:
            return "old"
        record = json.loads(values["PlayerInfo"])
        assert record["StageProgress"] == STAGE + 1 and record["Life"] == json.loads(self.old)["Life"], \
            "the new save is not whole"
        return "new"


def main(build, kills=str(KILLS_BY_DEFAULT)):
    game_path = Path(build) / "torvi"
    modes = ["random", "pause", "random", "log"]
    begun = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        store = Path(folder) / "preferences.sqlite"
        made = first_start(game_path, store)
        saves = [Damaged(made), FirstSettings(made), Victory(made)]
        found = {type(save).__name__: {"old": 0, "new": 0} for save in saves}
        for number in range(int(kills)):
            save = saves[number % len(saves)]
            # Each save meets each way of killing in turn; within one, the moment is random.
            mode = modes[number // len(saves) % len(modes)]
            save.prepare(store, number)
            game = Game(game_path, store, save.windowed)
            try:
                save.run(game, store, mode)
            finally:
                game.kill()

            assert query(store, "PRAGMA integrity_check") == [("ok",)], "the store is damaged"
            found[type(save).__name__][save.outcome(stored(store))] += 1
            assert [file.name for file in store.parent.glob("preferences*")] == [store.name], "a store was set aside"
    totals = {outcome: sum(counts[outcome] for counts in found.values()) for outcome in ("old", "new")}
    print(f"{kills} kills in {time.monotonic() - begun:.0f} s: {totals}, by save {found}")
    assert totals["old"] and totals["new"], "every kill fell too early, or every one too late"


if __name__ == "__main__":
    main(*sys.argv[1:])
