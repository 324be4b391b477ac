"""Kills the real game as it writes its save, again and again: real_kill_test.py BUILD_FOLDER [KILLS]

A start on a damaged save writes a new one and keeps a copy of the old, which makes it a save that needs no player.
"""

import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing
from pathlib import Path

PATIENCE = 120
# A commit takes less than this, so some kills fall into it and some after it.
LONGEST_DELAY = 0.002


def query(store, statement, *values):
    with closing(sqlite3.connect(store)) as database, database:
        return database.execute(statement, values).fetchall()


def kill_while_saving(game, store):
    log = store.with_name(store.name + "-wal")
    process = subprocess.Popen([game, "--data-dir", store.parent, "--scene", "Demo"], stderr=subprocess.DEVNULL,
                               env={**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "none"})
    try:
        end = time.monotonic() + PATIENCE
        while not log.exists() or log.stat().st_size == 0:
            assert process.poll() is None and time.monotonic() < end, "the game saved nothing"
            time.sleep(0.0001)
        time.sleep(random.uniform(0, LONGEST_DELAY) ** 2 / LONGEST_DELAY)
    finally:
        process.kill()
        process.wait()


def main(build, kills="10"):
    found = {"old": 0, "new": 0}
    with tempfile.TemporaryDirectory() as folder:
        store = Path(folder) / "preferences.sqlite"
        query(store, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value)")
        for number in range(int(kills)):
            old = f"damaged {number}"
            query(store, "INSERT OR REPLACE INTO preferences VALUES ('PlayerInfo', ?)", old)
            kill_while_saving(Path(build) / "torvi", store)

            stored = dict(query(store, "SELECT key, value FROM preferences"))
            if stored["PlayerInfo"] != old:
                assert json.loads(stored["PlayerInfo"])["StageProgress"] == 1, "the new save is not whole"
                assert stored["PlayerInfoDamaged"] == old, "the old save was lost"
            found["old" if stored["PlayerInfo"] == old else "new"] += 1
            assert [file.name for file in store.parent.glob("preferences*")] == [store.name], "a store was set aside"
    print(found)


if __name__ == "__main__":
    main(*sys.argv[1:])
