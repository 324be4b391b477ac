"""Kills the real game around its saves, again and again: real_kill_test.py BUILD_FOLDER [KILLS]

Four saves are aimed at in turn: the one with which a start replaces a damaged save, the settings that a first start
stores, the victory panel's in a battle, for which the game's window is sent the S key, and the settings that the player
changes from the story menu, by clicks in the window; so it needs an X display.
Asked by TORVI_COMMIT_PAUSE, the game says when it is about to commit and which keys, holds the commit back for a
moment, and says when it is done. A kill falls at a random point around that moment, in the moment itself, as the
write-ahead log grows, or just after the commit. After each, the store must pass SQLite's integrity check and hold the
old save or the new one, whole. Both outcomes must occur for each save, or the kills around it fell all too early or
all too late, or at another commit than its own.
"""

import collections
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

# How long each wait lasts at most, from its own start, so that a slow build on a busy machine is not cut short.
PATIENCE = 120
# How long the game holds a commit back once it has said so.
PAUSE = 0.02
# Beyond the pause, the commit's writes have taken up to 50 ms here; a random kill falls this long after it is said.
RANDOM_SPAN = 0.2
# How often the S key is pressed until the battle takes it, which it does once its opening has played.
PRESS_INTERVAL = 0.25
# A saved game in the middle of the story, which the victory moves on by one stage.
STAGE = 4
# The numbers of two languages in the settings.
CHINESE, ENGLISH = 0, 1
KILLS_BY_DEFAULT = 16


def query(store, statement, *values):
    with closing(sqlite3.connect(store)) as database, database:
        return database.execute(statement, values).fetchall()


def stored(store):
    return dict(query(store, "SELECT key, value FROM preferences"))


class Game:
    """The real game in its own process, whose standard error is watched for the moments that matter."""

    # What the game logs as a battle begins, as the title is ready, as the story menu opens, as the settings window does
    # and as a window closes.
    MOMENTS = (b"StageStart", b"DataValue:Finished", b"EnterMainMenu", b"DataName:Setting", "关闭界面".encode())

    def __init__(self, game, store, windowed, scene="Demo", aim=None, pause=PAUSE, runner=()):
        video = {} if windowed else {"SDL_VIDEODRIVER": "offscreen"}
        where = ["--scene", scene] if scene else []
        # Every line, for what the player was told.
        self.lines = []
        self.process = subprocess.Popen(
            [*runner, game, "--data-dir", store.parent, *where, "--size", "800x450"], stderr=subprocess.PIPE,
            env={**os.environ, **video, "SDL_AUDIODRIVER": "none", "TORVI_LOG": "info",
                 "TORVI_COMMIT_PAUSE": str(int(pause * 1000))})
        self.logged = {moment: threading.Event() for moment in self.MOMENTS}
        self.times = collections.Counter()
        self.started = self.logged[b"StageStart"]
        # Set as the game announces a commit that writes the key aimed at.
        self.aim = aim
        self.committing = threading.Event()
        self.committed = threading.Event()
        # The last lines, to show what the game was doing when it is waited for in vain.
        self.recent = collections.deque(maxlen=20)
        self.repeater = None
        self.watcher = threading.Thread(target=self._watch, daemon=True)
        self.watcher.start()
        self.end = time.monotonic() + PATIENCE

    def _watch(self):
        for line in self.process.stderr:
            self.lines.append(line.decode(errors="replace").rstrip())
            self.recent.append(self.lines[-1][:160])
            for moment, event in self.logged.items():
                if moment in line:
                    self.times[moment] += 1
                    event.set()
            if line.startswith(b"torvi: committing"):
                if self.aim in line.decode().split()[2:]:
                    self.committing.set()
            if line.startswith(b"torvi: committed") and self.committing.is_set():
                self.committed.set()

    def wait(self, event, what, action=None, interval=PRESS_INTERVAL):
        """Waits for the event, taking the action at that interval meanwhile. The action, which runs programs, is taken
        on a thread of its own, so that it never holds back what follows the event."""
        self.end = time.monotonic() + PATIENCE
        if action:
            if self.repeater:
                # So that no action of an earlier wait falls after this one's have begun.
                self.repeater.join()
            def repeat():
                while not event.is_set() and self.process.poll() is None and time.monotonic() < self.end:
                    action()
                    event.wait(interval)
            self.repeater = threading.Thread(target=repeat, daemon=True)
            self.repeater.start()
        while not event.wait(0.0001):
            assert self.process.poll() is None, self.ended(what)
            assert time.monotonic() < self.end, \
                f"waited in vain for {what}, with the window {self.window()}, after:\n" + "\n".join(self.recent)

    def ended(self, what):
        # The last lines that it wrote, which say why it ended, are read to the end first.
        self.watcher.join(5)
        return f"the game ended before {what}, with status {self.process.returncode}, after:\n" + "\n".join(self.recent)

    def window(self):
        # The game's own window, not one that the window system made for it.
        windows = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                  "--name", "^Torvi$"], capture_output=True, text=True).stdout.split()
        return windows[-1] if windows else None

    def press_s(self):
        if window := self.window():
            subprocess.run(["xdotool", "key", "--window", window, "s"], capture_output=True)

    def tap(self, x, y):
        """Clicks at that point of the window, counted from its upper left corner."""
        # A click is placed where the window last saw the pointer move to. A pointer that already rests on the point (the
        # middle of the screen, where a new window's middle lies, is where it starts) would not move, and the click
        # would fall where the window thinks it is; so it is first moved beside the point.
        if window := self.window():
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x + 1), str(y + 1),
                            "mousemove", "--window", window, str(x), str(y), "click", "1"], capture_output=True)

    def kill(self):
        self.process.kill()
        self.process.wait()


def first_start(game_path, store):
    """Lets a first start store a save and settings of the game's own making, from which the saves below begin."""
    game = Game(game_path, store, windowed=False, pause=0)
    try:
        while True:
            assert game.process.poll() is None, game.ended("the first save")
            assert time.monotonic() < game.end, "the first start saved nothing"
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
    """Kills at a random point around the commit, in the commit's pause, just after it, or as the log grows."""
    wal = store.with_name(store.name + "-wal")
    game.wait(game.committing, "a commit")
    if mode == "random":
        time.sleep(random.uniform(0, RANDOM_SPAN))
    elif mode == "after":
        game.wait(game.committed, "the end of the commit")
    elif mode == "log":
        before = wal.stat().st_size if wal.exists() else 0
        while (wal.stat().st_size if wal.exists() else 0) == before and time.monotonic() < game.end:
            time.sleep(0.0001)
    game.kill()


def restore(store, made, **values):
    """Leaves in the store what the first start made, with these values in place of its own; None leaves one out."""
    query(store, "DELETE FROM preferences")
    for key, value in {**made, **values}.items():
        if value is not None:
            query(store, "INSERT INTO preferences VALUES (?, ?)", key, value)


class Save:
    """One of the saves aimed at. `made` holds what a first start stored."""

    windowed = False
    scene = "Demo"
    # The preference that it writes, whose commit the kills are aimed at.
    key = "PlayerInfo"

    def __init__(self, made):
        self.made = made

    def run(self, game, store, mode):
        kill_around_commit(game, store, mode)


class Damaged(Save):
    """A start finds a damaged save, keeps it aside and stores a new one."""

    def prepare(self, store, number):
        self.old = f"damaged {number}"
        restore(store, self.made, PlayerInfo=self.old)

    def outcome(self, values):
        if values["PlayerInfo"] == self.old:
            return "old"
        assert json.loads(values["PlayerInfo"])["StageProgress"] == 1, "the new save is not whole"
        assert values["PlayerInfoDamaged"] == self.old, "the old save was lost"
        return "new"


class FirstSettings(Save):
    """A start that finds no settings stores them."""

    key = "SettingInfo"

    def prepare(self, store, number):
        restore(store, self.made, SettingInfo=None)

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
        restore(store, self.made, PlayerInfo=self.old)

    def run(self, game, store, mode):
        game.wait(game.started, "the battle")
        game.wait(game.committing, "the victory's save", game.press_s)
        kill_around_commit(game, store, mode)

    def outcome(self, values):
        if values["PlayerInfo"] == self.old:
            return "old"
        record = json.loads(values["PlayerInfo"])
        assert record["StageProgress"] == STAGE + 1 and record["Life"] == json.loads(self.old)["Life"], \
            "the new save is not whole"
        return "new"


class PlayerSettings(Save):
    """From the title, the player opens the story menu's settings and picks English, which the game stores at once."""

    windowed = True
    scene = None
    key = "SettingInfo"
    # Where the title's start, the menu's settings button and the English choice lie in a window of 800 by 450.
    START_AT, SETTINGS_AT, ENGLISH_AT = (400, 225), (125, 383), (471, 150)

    def prepare(self, store, number):
        settings = json.loads(self.made["SettingInfo"])
        settings["LanguageType"] = CHINESE
        settings["MusicValue"] = number
        self.old = json.dumps(settings, separators=(",", ":"))
        restore(store, self.made, SettingInfo=self.old)

    def run(self, game, store, mode):
        # A click before the title is ready would be lost.
        game.wait(game.logged[b"DataValue:Finished"], "the title")
        game.wait(game.logged[b"EnterMainMenu"], "the story menu", lambda: game.tap(*self.START_AT))
        # What the start committed is not the player's.
        game.committing.clear()
        # A click that falls while the settings unfold lands on the shade behind them, which closes them; so they are
        # opened again until the choice is taken.
        def choose():
            shown = game.times[b"DataName:Setting"] > game.times["关闭界面".encode()]
            game.tap(*(self.ENGLISH_AT if shown else self.SETTINGS_AT))

        game.wait(game.committing, "the settings' save", choose)
        kill_around_commit(game, store, mode)

    def outcome(self, values):
        if values["SettingInfo"] == self.old:
            return "old"
        assert json.loads(values["SettingInfo"]) == {**json.loads(self.old), "LanguageType": ENGLISH}, \
            "the new settings are not whole"
        return "new"


def main(build, kills=str(KILLS_BY_DEFAULT)):
    game_path = Path(build) / "torvi"
    modes = ["random", "pause", "after", "log"]
    begun = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        store = Path(folder) / "preferences.sqlite"
        made = first_start(game_path, store)
        saves = [Damaged(made), FirstSettings(made), Victory(made), PlayerSettings(made)]
        found = {type(save).__name__: {"old": 0, "new": 0} for save in saves}
        for number in range(int(kills)):
            save = saves[number % len(saves)]
            # Each save meets each way of killing in turn; within one, the moment is random.
            mode = modes[number // len(saves) % len(modes)]
            save.prepare(store, number)
            game = Game(game_path, store, save.windowed, save.scene, save.key)
            try:
                save.run(game, store, mode)
            finally:
                game.kill()

            assert query(store, "PRAGMA integrity_check") == [("ok",)], "the store is damaged"
            found[type(save).__name__][save.outcome(stored(store))] += 1
            assert [file.name for file in store.parent.glob("preferences*")] == [store.name], "a store was set aside"
    print(f"{kills} kills in {time.monotonic() - begun:.0f} s, by save: {found}")
    # Each save on its own, as one whose kills all fall too early would be hidden by another's.
    for name, counts in found.items():
        assert counts["old"] and counts["new"], f"every kill around {name} fell too early, or every one too late"


if __name__ == "__main__":
    main(*sys.argv[1:])
