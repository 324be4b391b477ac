"""The real game beside a copy of its content, in which a journey breaks files, and what a run of it holds in memory."""

import os
import shutil
import tempfile
from pathlib import Path

# It takes the build folder from the arguments.
from real_start_test import GAME, Game


def peak_memory(pid):
    """The most memory that the process has held, in bytes."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) << 10
    raise AssertionError("no peak memory")


def replaced(file, bytes_=None):
    """Removes `file`, writes `bytes_` in its place unless they are None, and gives what it held. The file is made anew,
    so that the built content behind a hard link is left as it is."""
    old = file.read_bytes()
    file.unlink()
    if bytes_ is not None:
        file.write_bytes(bytes_)
    return old


class ContentCopy:
    """The game beside a copy of its content in a new folder under `parent`, linked file by file where the file system
    allows. A file is broken in it through `replaced`."""

    def __init__(self, parent):
        self.folder = Path(tempfile.mkdtemp(dir=parent))

        def link(source, target):
            try:
                os.link(source, target)
            except OSError:
                shutil.copy2(source, target)

        link(GAME, self.folder / GAME.name)
        shutil.copytree(GAME.parent / "content", self.folder / "content", copy_function=link)

    def file(self, name):
        return self.folder / "content" / name

    def replace(self, name, bytes_):
        return replaced(self.file(name), bytes_)

    def start(self, scene=None, windowed=False, language="en_US.UTF-8"):
        """The game on a data folder of its own, so that no language or save of an earlier start carries over."""
        data = Path(tempfile.mkdtemp(prefix="data-", dir=self.folder))
        # The game's own options come after those that the runner gives.
        wrapper = ["env", f"LANG={language}", "sh", "-c", f'exec "$@" {"--scene " + scene if scene else ""}', "sh"]
        return Game(self.folder, data, windowed=windowed, wrapper=wrapper, game=self.folder / GAME.name)
