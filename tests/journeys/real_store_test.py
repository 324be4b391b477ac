"""Starts the real game with a preference store that is out of reach, and with one that is damaged:
real_store_test.py BUILD_FOLDER [ROW...]

A store out of reach (a full disk, a read-only file system, a file that its user may not read or only read, a folder
whose path is too long) must stay exactly as it was, with nothing set aside, and the game must start and play on after
telling the player once the real reason why progress cannot be saved. A store whose newest save is in its log, without
the log's index, is read on a full disk and on a read-only file system. A save that fails in play is told at once and
made up for by the next one, once there is room. A store that is cut short or fails SQLite's quick check is damaged: it is set aside, the log says
why, and the player is told so at the story menu.

It mounts small file systems and runs the game as the plain user "nobody", so it needs root, and it presses keys and
clicks in the game's window, so it needs an X display.
"""

import errno
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing, contextmanager
from pathlib import Path

from plain_user import PLAIN_USER, reachable_by
from real_kill_test import STAGE, Game, first_start

# Told by CTest that the test was skipped.
SKIPPED = 77
CONTENT = Path(__file__).resolve().parents[2] / "content" / "Localization"
# The numbers of two languages in the settings.
ENGLISH, JAPANESE = 1, 2
# How long a start that tells nothing is watched for a box.
QUIET = 2
# Where the title's start and the box's button lie in a window of 800 by 450.
START_AT, OK_AT = (400, 225), (400, 292)


def strings(language):
    code = {ENGLISH: "en", JAPANESE: "jp"}[language]
    return json.loads((CONTENT / code / f"language_{code}.json").read_text(encoding="utf-8"))


def unsaved(language, reason, folder):
    """The box that says that progress cannot be saved, as the player must see it."""
    table = strings(language)
    return table["UI_SAVE_UNAVAILABLE"].replace("$0", table[reason]).replace("$1", str(folder))


def reason(start):
    """Why the log says that the store cannot be written."""
    # A long path is quoted by its start and its file's name, with its length.
    whole, begun = re.escape(str(start.store)), re.escape(str(start.store)[:100])
    name = re.compile(rf"cannot write (?:{whole}|{begun}\S*…\S*preferences\.sqlite \(\d+ bytes\)): ")
    for line in start.game.lines:
        if found := name.search(line):
            return line[found.end():]
    raise AssertionError("the log never says why the store cannot be written:\n" + "\n".join(start.game.lines[-20:]))


def read(store):
    """The store's values, and whether it holds together, without writing a byte of it or beside it."""
    # Without a log the file is all there is, and is read as it stands: a log's index would have to be made beside it,
    # which a full disk refuses.
    logged = Path(f"{store}-wal").exists()
    with closing(sqlite3.connect(f"file:{store}?{'mode=ro' if logged else 'immutable=1'}", uri=True)) as database:
        whole = database.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
        return dict(database.execute("SELECT key, value FROM preferences")), whole


def write(store, **values):
    with closing(sqlite3.connect(store)) as database, database:
        for key, value in values.items():
            database.execute("REPLACE INTO preferences VALUES (?, ?)", (key, value))


def logged_alone(source, target, **values):
    """Copies the store and its log from `source` into `target` with `values` written in the log alone, and without the
    log's index, as a copy that left it out does."""
    with closing(sqlite3.connect(source / "preferences.sqlite")) as database:
        database.execute("PRAGMA wal_autocheckpoint = 0")
        with database:
            for key, value in values.items():
                database.execute("REPLACE INTO preferences VALUES (?, ?)", (key, value))
        # Before closing brings the log into the file.
        for name in ("preferences.sqlite", "preferences.sqlite-wal"):
            shutil.copy(source / name, target)
    assert (target / "preferences.sqlite-wal").stat().st_size > 0
    assert not (target / "preferences.sqlite-shm").exists()


def set_aside(folder):
    return sorted(file.name for file in folder.iterdir() if ".unreadable" in file.name)


def with_language(made, language):
    settings = json.loads(made["SettingInfo"])
    return json.dumps({**settings, "LanguageType": language}, separators=(",", ":"))


def at_stage(made, stage):
    record = json.loads(made["PlayerInfo"])
    return json.dumps({**record, "StageProgress": stage}, separators=(",", ":"))


def fill(folder):
    """Takes every byte left on the folder's file system."""
    filler = os.open(folder / "filler", os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(filler, bytes(4096)):
            pass
    except OSError as error:
        assert error.errno == errno.ENOSPC, error
    finally:
        os.close(filler)


@contextmanager
def mounted(target, *options):
    target.mkdir()
    subprocess.run(["mount", *options, target], check=True)
    try:
        yield target
    finally:
        subprocess.run(["umount", "--lazy", target], check=True)


class Start:
    """The real game in a data folder; its box, its end and the bytes of its store are what is checked."""

    # Every game started, to be ended when a check fails.
    started = []

    def __init__(self, game_path, folder, windowed=False, scene=None, runner=(), pause=0):
        self.store = folder / "preferences.sqlite"
        self.game = Game(game_path, self.store, windowed, scene, "PlayerInfo", pause, runner)
        self.started.append(self.game)

    def told(self, what):
        """The text of the next box that the player is shown."""
        seen = 0
        while True:
            lines = self.game.lines
            for line in lines[seen:]:
                if "the player is told " in line:
                    return json.loads(line.split("the player is told ", 1)[1])
            seen = len(lines)
            assert self.game.process.poll() is None, self.game.ended(what)
            assert time.monotonic() < self.game.end, f"the player was never told {what}:\n" + "\n".join(lines[-20:])
            time.sleep(0.02)

    def plays(self, moment=b"DataValue:Finished", what="the title"):
        self.game.wait(self.game.logged[moment], what)
        time.sleep(QUIET)
        assert self.game.process.poll() is None, self.game.ended("it had played on")

    def boxes(self):
        return [line for line in self.game.lines if "the player is told " in line]

    def end(self):
        """Ends it as the system does at log-out, which it must take cleanly."""
        self.game.process.send_signal(signal.SIGTERM)
        try:
            status = self.game.process.wait(30)
        finally:
            self.game.kill()
        self.game.watcher.join(5)
        assert status == 0, f"it ended with status {status}, after:\n" + "\n".join(self.game.lines[-20:])


def full_at_start(game_path, work, made):
    with mounted(work / "full", "-t", "tmpfs", "-o", "size=1m", "tmpfs") as folder:
        shutil.copy(work / "made" / "preferences.sqlite", folder)
        shutil.copy(work / "made" / "device-id", folder)
        write(folder / "preferences.sqlite", SettingInfo=with_language(made, JAPANESE))
        before = (folder / "preferences.sqlite").read_bytes()
        fill(folder)
        for attempt in range(2):
            start = Start(game_path, folder)
            # In the stored language, which was read.
            assert start.told("of the full disk") == unsaved(JAPANESE, "UI_SAVE_DISK_FULL", folder)
            start.plays()
            start.end()
            assert (folder / "preferences.sqlite").read_bytes() == before, "the store was changed"
            assert set_aside(folder) == [], "a store was set aside"

        # Once there is room, all is as it was, and nothing is told.
        (folder / "filler").unlink()
        start = Start(game_path, folder)
        start.plays()
        assert start.boxes() == [], "the player was told something with room to spare"
        start.end()
        values, whole = read(folder / "preferences.sqlite")
        assert whole and values == {**made, "SettingInfo": with_language(made, JAPANESE)}, values


def full_in_battle(game_path, work, made):
    with mounted(work / "filling", "-t", "tmpfs", "-o", "size=2m", "tmpfs") as folder:
        shutil.copy(work / "made" / "preferences.sqlite", folder)
        shutil.copy(work / "made" / "device-id", folder)
        store = folder / "preferences.sqlite"
        write(store, PlayerInfo=at_stage(made, STAGE))
        start = Start(game_path, folder, windowed=True, scene="Demo", pause=0.001)
        game = start.game
        game.wait(game.started, "the battle")
        fill(folder)
        game.wait(game.committing, "the victory's save", game.press_s)
        assert start.told("of the failed save") == unsaved(ENGLISH, "UI_SAVE_DISK_FULL", folder)
        # The last whole save stays.
        values, whole = read(store)
        assert whole and json.loads(values["PlayerInfo"])["StageProgress"] == STAGE, values

        # The victory saves again a few seconds later, which now succeeds.
        game.committing.clear()
        (folder / "filler").unlink()
        game.wait(game.committed, "the next save")
        values, whole = read(store)
        assert whole and json.loads(values["PlayerInfo"])["StageProgress"] == STAGE + 1, values
        kept = {key: value for key, value in made.items() if key != "PlayerInfo"}
        assert {key: values.get(key) for key in kept} == kept, "something that was saved before is lost"
        assert len(start.boxes()) == 1, "the player was told more than once"
        start.end()
        assert set_aside(folder) == [], "a store was set aside"


def read_only(game_path, work, made):
    source = work / "writable"
    shutil.copytree(work / "made", source, ignore=shutil.ignore_patterns("torvi*.log"))
    write(source / "preferences.sqlite", SettingInfo=with_language(made, JAPANESE))

    def in_its_log():
        # Over the file, which holds the first start's language.
        logging = work / "logging_read_only"
        shutil.copytree(work / "made", logging, ignore=shutil.ignore_patterns("torvi*.log"))
        logged_alone(logging, source, SettingInfo=with_language(made, JAPANESE))
        shutil.rmtree(logging)

    def damage():
        (source / "preferences.sqlite").write_bytes(b"not a store " * 1000)
        (source / "preferences.sqlite-wal").unlink()

    # A sound store is read, and the stored language is used, also where it is in the log alone; a damaged one, which
    # cannot be set aside, is left as it is, and nothing else can be read.
    for language, prepare in ((JAPANESE, None), (JAPANESE, in_its_log), (ENGLISH, damage)):
        if prepare:
            prepare()
        before = {file.name: file.read_bytes() for file in source.iterdir()}
        with mounted(work / "read_only", "--bind", source) as folder:
            subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True)
            start = Start(game_path, folder, windowed=True)
            assert start.told("of the read-only disk") == unsaved(language, "UI_SAVE_READ_ONLY_DISK", folder)
            assert reason(start).endswith(os.strerror(errno.EROFS)), reason(start)
            # Once the box is closed, a click on the title leads on as ever.
            game = start.game
            game.wait(game.logged[b"EnterMainMenu"], "the story menu", lambda: game.tap(*OK_AT))
            start.plays(b"EnterMainMenu", "the story menu")
            assert len(start.boxes()) == 1, "the player was told more than once"
            start.end()
        (work / "read_only").rmdir()
        assert {file.name: file.read_bytes() for file in source.iterdir()} == before, "the folder was changed"


def unreadable(game_path, work, made):
    folder = work / "private"
    shutil.copytree(work / "made", folder, ignore=shutil.ignore_patterns("torvi*.log"))
    store = folder / "preferences.sqlite"
    # The device's key and id, out of reach as well, are left as they are too.
    (folder / "device.key").write_bytes(b"k" * 32)
    private = [store, folder / "device.key", folder / "device-id"]
    before = {file: file.read_bytes() for file in private}
    shutil.chown(folder, "nobody")
    for file in private:
        shutil.chown(file, "nobody")
        file.chmod(0)
    runner = PLAIN_USER
    start = Start(reachable_by(runner, game_path, work), folder, runner=runner)
    # The stored language is out of reach too.
    assert start.told("of the unreadable store") == unsaved(ENGLISH, "UI_SAVE_NOT_READABLE", folder)
    start.plays()
    start.end()
    for file in private:
        assert file.stat().st_mode & 0o777 == 0 and file.read_bytes() == before[file], f"{file.name} was changed"
    assert set_aside(folder) == [], "a store was set aside"


def logged_without_index(game_path, work, made):
    """The newest save is in the store's log, and the log's index was left behind, as by a copy of the two files."""
    with mounted(work / "logged", "-t", "tmpfs", "-o", "size=2m", "tmpfs") as folder:
        source = work / "logging"
        shutil.copytree(work / "made", source, ignore=shutil.ignore_patterns("torvi*.log"))
        logged_alone(source, folder, PlayerInfo=at_stage(made, STAGE))
        shutil.copy(source / "device-id", folder)
        fill(folder)
        store = folder / "preferences.sqlite"
        start = Start(game_path, folder, windowed=True, scene="Demo", pause=0.001)
        # The save is read, so it is true that the game saves again once there is room.
        assert start.told("of the full disk") == unsaved(ENGLISH, "UI_SAVE_DISK_FULL", folder)
        assert reason(start).endswith(os.strerror(errno.ENOSPC)), reason(start)
        game = start.game
        game.wait(game.started, "the battle")
        (folder / "filler").unlink()
        game.wait(game.committed, "the victory's save", game.press_s)
        values, whole = read(store)
        assert whole and json.loads(values["PlayerInfo"])["StageProgress"] == STAGE + 1, values
        kept = {key: value for key, value in made.items() if key != "PlayerInfo"}
        assert {key: values.get(key) for key in kept} == kept, "something that was saved before is lost"
        start.end()
        assert set_aside(folder) == [], "a store was set aside"


def read_only_file(game_path, work, made):
    folder = work / "kept"
    shutil.copytree(work / "made", folder, ignore=shutil.ignore_patterns("torvi*.log"))
    store = folder / "preferences.sqlite"
    write(store, SettingInfo=with_language(made, JAPANESE))
    for file in (folder, *folder.iterdir()):
        shutil.chown(file, "nobody")
    store.chmod(0o444)
    before = store.read_bytes()
    runner = PLAIN_USER
    start = Start(reachable_by(runner, game_path, work), folder, runner=runner)
    # In the stored language, which was read.
    assert start.told("of the read-only file") == unsaved(JAPANESE, "UI_SAVE_READ_ONLY_FILE", folder)
    assert reason(start) == f"it may only be read: {os.strerror(errno.EACCES)}", reason(start)
    start.plays()
    start.end()
    assert store.read_bytes() == before, "the store was changed"
    assert set_aside(folder) == [], "a store was set aside"


def long_path(game_path, work, made):
    # Past SQLite's limit, the store is opened through its folder's handle.
    folder = work.joinpath(*["folder" + "s" * 94] * 6)
    folder.mkdir(parents=True)
    # The battle's start saves the party.
    start = Start(game_path, folder, scene="Demo", pause=0.001)
    start.game.wait(start.game.committed, "the first save")
    assert start.boxes() == [], "the player was told something of a folder that keeps its store"
    start.end()
    # Python's SQLite opens none so long either.
    copy = work / "long_copy.sqlite"
    shutil.copy(folder / "preferences.sqlite", copy)
    values, whole = read(copy)
    assert whole and {"PlayerInfo", "SettingInfo"} <= values.keys(), values

    # Past the system's limit, which no handle helps, the player is told why as the game starts.
    folder = work.joinpath(*["longer" + "s" * 94] * (os.pathconf("/", "PC_PATH_MAX") // 100 + 1))
    start = Start(game_path, folder)
    table = strings(ENGLISH)
    told = start.told("of the long path")
    prefix = table["UI_SAVE_UNAVAILABLE"].replace("$0", table["UI_SAVE_PATH_TOO_LONG"]).split("$1")[0]
    assert told.startswith(prefix), told
    # The folder is shown by its start and its end, which fit in the box.
    shown = told[len(prefix):]
    assert len(shown) < len(str(folder)) and str(folder).startswith(shown.split("\u2026")[0]), shown
    assert str(folder).endswith(shown.split("\u2026")[1]), shown
    assert f"its path is {len(str(folder / 'preferences.sqlite'))} bytes long" in reason(start), reason(start)
    start.plays()
    start.end()


def cut(store):
    damaged = store.read_bytes()[:-1]
    return damaged, "it is shorter than its own header says"


def out_of_order(store):
    """The store with one of its pages broken where SQLite's quick check finds it, and what the check says."""
    whole = store.read_bytes()
    page = int.from_bytes(whole[16:18], "big")
    for number in range(1, len(whole) // page):
        # The high byte of the page's count of cells.
        damaged = bytearray(whole)
        damaged[number * page + 3] ^= 0xFF
        store.write_bytes(damaged)
        try:
            with closing(sqlite3.connect(f"file:{store}?mode=ro", uri=True)) as database:
                rows = database.execute("PRAGMA quick_check").fetchall()
        except sqlite3.DatabaseError:
            continue
        if rows != [("ok",)]:
            return bytes(damaged), "it fails the quick check: " + rows[0][0].split("\n", 1)[1]
    raise AssertionError("no page of the store can be broken where the quick check finds it")


def damaged(game_path, work, made):
    for damage in (cut, out_of_order):
        folder = work / damage.__name__
        shutil.copytree(work / "made", folder, ignore=shutil.ignore_patterns("torvi*.log"))
        store = folder / "preferences.sqlite"
        bad, why = damage(store)
        store.write_bytes(bad)
        start = Start(game_path, folder, windowed=True)
        game = start.game
        game.wait(game.logged[b"DataValue:Finished"], "the title")
        game.wait(game.logged[b"EnterMainMenu"], "the story menu", lambda: game.tap(*START_AT))
        assert start.told("of the damage") == strings(ENGLISH)["UI_SAVE_DAMAGED"]
        assert any(line.endswith(f"cannot read {store}: {why}") for line in game.lines), why
        start.end()
        assert set_aside(folder) == ["preferences.sqlite.unreadable-1"], set_aside(folder)
        assert (folder / "preferences.sqlite.unreadable-1").read_bytes() == bad, "the damaged store was changed"
        values, whole = read(store)
        assert whole and json.loads(values["PlayerInfo"])["StageProgress"] == 1, values


def main(build, *only):
    if os.geteuid() != 0:
        print("skipped: mounting file systems and running the game as a plain user need root")
        sys.exit(SKIPPED)
    os.environ["LANG"] = "en_US.UTF-8"
    game_path = Path(build).resolve() / "torvi"
    rows = [row for row in (full_at_start, full_in_battle, logged_without_index, read_only, read_only_file, unreadable,
                            long_path, damaged)
            if not only or row.__name__ in only]
    with tempfile.TemporaryDirectory() as temporary:
        work = Path(temporary)
        # Searchable by the plain user, who is given a folder inside.
        work.chmod(0o755)
        (work / "made").mkdir()
        first_start(game_path, work / "made" / "preferences.sqlite")
        # Brings what the log holds into the file, which the copies below take alone, and takes what the start made.
        with closing(sqlite3.connect(work / "made" / "preferences.sqlite")) as database:
            made = dict(database.execute("SELECT key, value FROM preferences"))
        try:
            for row in rows:
                begun = time.monotonic()
                row(game_path, work, made)
                print(f"{row.__name__}: passed in {time.monotonic() - begun:.0f} s")
        finally:
            for game in Start.started:
                game.kill()


if __name__ == "__main__":
    main(*sys.argv[1:])
