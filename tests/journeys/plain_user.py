"""What the journeys need to run the game as a plain user."""

import shutil
import subprocess

# Runs a command as the plain user, with no way round a file's mode.
PLAIN_USER = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


def reachable_by(runner, game_path, work):
    """The game, copied with its content where the plain user can reach it when its own folder is private, as a
    project in root's home is."""
    content = game_path.parent / "content"
    if subprocess.run([*runner, "test", "-r", content / "project.json"]).returncode == 0:
        return game_path
    copy = work / "game"
    if not copy.exists():
        copy.mkdir()
        shutil.copy2(game_path, copy)
        shutil.copytree(content, copy / "content")
    return copy / game_path.name
