"""Starts the real game on data folders that are damaged, already in use or filling up, on content that cannot be read,
and with a terminal that is closed or gone: real_start_test.py BUILD_FOLDER

Needs an X display, for the story menu's notice and for the box of a second start, and root for the cases that mount a
small file system or run the game as the plain user "nobody"; without root those are skipped.
"""

import fcntl
import os
import pty
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
from contextlib import closing, suppress
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import x_screen  # noqa: E402
from plain_user import PLAIN_USER, reachable_by  # noqa: E402

BUILD = Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/release").resolve()
GAME = BUILD / "torvi"
SCREENS = BUILD.parent / "screens"
PATIENCE = 120
# How long a refused second game takes to end, box and all, on a signal to end.
ENDED_AT_ONCE = 1.0
# What the game logs once its title is ready, and as the story menu opens.
TITLE_READY, MENU_OPEN = b"DataValue:Finished", b"EnterMainMenu"
# Where the notice's OK button lies in a window of 800x450, and how it looks: orange, where the menu is dark.
NOTICE_BUTTON = (360, 282, 440, 300)


def is_orange(pixel):
    red, green, blue = pixel
    return red > 200 and 140 < green < 220 and blue < 140


def is_dark(pixel):
    return max(pixel) < 80


class Game:
    """The real game in a process of its own, with its standard error in a file."""

    def __init__(self, folder, data, windowed=False, wrapper=(), game=GAME):
        self.data, self.errors = data, folder / f"errors-{time.monotonic_ns()}"
        video = {} if windowed else {"SDL_VIDEODRIVER": "offscreen"}
        environment = {**os.environ, **video, "SDL_AUDIODRIVER": "none", "TORVI_LOG": "info", "LANG": "en_US.UTF-8"}
        with open(self.errors, "wb") as errors:
            self.process = subprocess.Popen([*wrapper, game, "--data-dir", data, "--size", "800x450"],
                                            stderr=errors, env=environment)

    def said(self):
        return self.errors.read_bytes()

    def wait_for(self, text, action=None):
        end = time.monotonic() + PATIENCE
        while text not in self.said():
            assert self.process.poll() is None, f"it ended before {text}:\n{self.said().decode()[-2000:]}"
            assert time.monotonic() < end, f"waited in vain for {text}"
            if action:
                action()
            time.sleep(0.25)

    def end(self, signal_number=15):
        self.process.send_signal(signal_number)
        return self.process.wait(PATIENCE)

    def window(self):
        return windows(f"--pid={self.process.pid}", "^Torvi$")[-1:] or [None]

    def tap(self, x, y):
        # Moved beside the point first, as a click falls where the window last saw the pointer.
        window = self.window()[0]
        if window:
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x + 1), str(y + 1), "mousemove",
                            "--window", window, str(x), str(y), "click", "1"], capture_output=True)


def windows(*criteria):
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *criteria[:-1], "--name", criteria[-1]],
                           capture_output=True, text=True)
    return found.stdout.split()


def open_in(pid, folder):
    """The files below the folder that the process has open, with the flags of their descriptors."""
    opened = {}
    for descriptor in Path(f"/proc/{pid}/fd").iterdir():
        try:
            target = Path(os.readlink(descriptor))
            flags = (Path(f"/proc/{pid}/fdinfo") / descriptor.name).read_text().split("flags:")[1].split()[0]
        except (OSError, IndexError):
            continue
        if target.is_relative_to(folder):
            opened[str(target.relative_to(folder))] = int(flags, 8)
    return opened


def contents(folder):
    """Every file below the folder and its bytes, folders as None."""
    return {str(path.relative_to(folder)): None if path.is_dir() else path.read_bytes() for path in folder.rglob("*")}


def games_on(folder):
    """The processes of games on the data folder, of their boxes' too, as those have the game's command line."""
    found = set()
    for process in Path("/proc").iterdir():
        with suppress(OSError):
            line = (process / "cmdline").read_bytes().split(b"\0")
            if process.name.isdigit() and bytes(folder) in line and line[0].endswith(b"torvi"):
                found.add(int(process.name))
    return found


def end_unless_ended(pid):
    """Kills a child that is still running, and reaps it."""
    with suppress(ChildProcessError):
        if os.waitpid(pid, os.WNOHANG) == (0, 0):
            os.kill(pid, 9)
            os.waitpid(pid, 0)


class Start(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.data = self.folder / "data"
        self.data.mkdir()

    def start(self, windowed=False):
        game = Game(self.folder, self.data, windowed)
        self.addCleanup(lambda: game.process.poll() is None and game.end(9))
        return game

    def open_menu(self):
        game = self.start(windowed=True)
        game.wait_for(TITLE_READY)
        game.wait_for(MENU_OPEN, lambda: game.tap(400, 225))
        return game

    def notice_shown(self, game, name):
        """Whether the notice's button is drawn within a few seconds of the menu's opening; the last picture is kept."""
        end = time.monotonic() + 5
        while True:
            picture = x_screen.grab(game.window()[0])
            shown = picture.count(NOTICE_BUTTON, is_orange) > 0.8 * 80 * 18
            if shown or time.monotonic() > end:
                SCREENS.mkdir(parents=True, exist_ok=True)
                picture.save(SCREENS / f"start_{name}.png")
                return shown
            time.sleep(0.25)

    def test_a_damaged_key_is_told_at_the_story_menu_and_set_aside_without_making_another(self):
        key = self.data / "device.key"
        for what, damage, damaged in (
            ("a key of 7 bytes", lambda: key.write_bytes(b"k" * 7), True),
            ("a key of 33 bytes", lambda: key.write_bytes(b"k" * 33), True),
            ("a folder", lambda: (key / "inside").mkdir(parents=True), True),
            ("a sound key", lambda: key.write_bytes(b"k" * 32), False),
        ):
            with self.subTest(what):
                for path in self.data.iterdir():
                    subprocess.run(["rm", "-rf", path], check=True)
                damage()
                before = contents(self.data)
                game = self.open_menu()
                self.assertEqual(self.notice_shown(game, "damaged_key" if damaged else "sound_key"), damaged)
                self.assertEqual(game.end(), 0)
                after = contents(self.data)
                if damaged:
                    self.assertNotIn("device.key", after)
                    self.assertEqual({name: after[name.replace("device.key", "device.key.unreadable-1")]
                                      for name in before}, before)
                    self.assertEqual(game.said().count(b"device.key"), 2, "an error and where it is kept")
                else:
                    self.assertEqual(after["device.key"], before["device.key"])
                    self.assertNotIn(b"device.key", game.said())

    def test_a_folder_in_place_of_the_device_id_is_set_aside_once(self):
        (self.data / "device-id").mkdir()
        ids = []
        for start in range(2):
            game = self.start()
            game.wait_for(TITLE_READY)
            self.assertEqual(game.end(), 0)
            log = (self.data / "torvi.log").read_text()
            self.assertNotIn("error:", log)
            self.assertEqual(log.count("device-id"), 2 if start == 0 else 0, log)
            ids.append((self.data / "device-id").read_text())
        self.assertTrue((self.data / "device-id.unreadable-1").is_dir())
        self.assertEqual(ids[1], ids[0])
        self.assertRegex(ids[0], "^[0-9a-f]{32}$")

    def test_what_stands_in_place_of_the_folders_files_is_set_aside_never_followed_or_waited_on(self):
        outside = self.folder / "outside"
        key, device, lock, log = (self.data / name for name in ("device.key", "device-id", "torvi.lock", "torvi.log"))
        previous = self.data / "torvi.previous.log"

        def fifos():
            for path in (key, device, lock, log):
                os.mkfifo(path)

        def sockets():
            for path in (key, device, lock):
                listener = socket.socket(socket.AF_UNIX)
                self.addCleanup(listener.close)
                listener.bind(bytes(path))

        def links(lock_target):
            for path, target, planted in ((log, "log", b"the player's own notes\n"), (key, "key", b"k" * 32),
                                          (device, "id", b"0123456789abcdef0123456789abcdef")):
                (outside / target).write_bytes(planted)
                path.symlink_to(outside / target)
            lock.symlink_to(outside / lock_target)
            (previous / "inside").mkdir(parents=True)

        def kept(path, reason):
            return b"%s: %s" % (bytes(path), reason), b"it is kept as %s.unreadable-1" % bytes(path)

        not_regular, link = b"it is not a regular file", b"it is a link"
        for what, plant, aside_is, told in (
            ("FIFOs", fifos, Path.is_fifo,
             [*kept(key, not_regular), *kept(device, not_regular), *kept(lock, not_regular)]),
            ("sockets", sockets, Path.is_socket,
             [*kept(key, not_regular), *kept(device, not_regular), *kept(lock, not_regular)]),
            ("links to files outside, the lock's leading nowhere, and the previous log a folder",
             lambda: links("made"), Path.is_symlink,
             [*kept(key, link), *kept(device, link), *kept(lock, link),
              b"%s is a folder, so it is kept as %s.unreadable-1" % (bytes(previous), bytes(previous))]),
            ("links to files outside, the lock's to one", lambda: links("lock"), Path.is_symlink,
             [*kept(key, link), *kept(device, link), *kept(lock, link)]),
        ):
            with self.subTest(what):
                for path in (self.data, outside):
                    shutil.rmtree(path, ignore_errors=True)
                    path.mkdir()
                if what.endswith("to one"):
                    (outside / "lock").write_bytes(b"")
                plant()
                untouched = {path.name: (path.read_bytes(), path.stat().st_mtime_ns) for path in outside.iterdir()}
                game = self.start()
                game.wait_for(TITLE_READY)
                if (outside / "lock").exists():
                    with open(outside / "lock", "rb") as other:
                        fcntl.flock(other, fcntl.LOCK_EX | fcntl.LOCK_NB)
                self.assertEqual(game.end(), 0)
                self.assertEqual({path.name: (path.read_bytes(), path.stat().st_mtime_ns)
                                  for path in outside.iterdir()}, untouched)
                said = game.said()
                for line in told:
                    self.assertEqual(said.count(line), 1, (line, said.decode()[-3000:]))
                # The game has files of its own in their places, and what stood there is kept as it was.
                for path in (log, lock, device):
                    self.assertTrue(path.is_file() and not path.is_symlink(), path)
                self.assertIn(TITLE_READY, log.read_bytes())
                self.assertRegex(device.read_text(), "^[0-9a-f]{32}$")
                for path in (key, device, lock):
                    aside = Path(f"{path}.unreadable-1")
                    self.assertTrue(aside_is(aside), aside)

    def test_a_refused_second_game_ends_at_once_with_its_box_on_a_signal_to_end(self):
        first = self.start()
        first.wait_for(TITLE_READY)
        # Ended in order, or killed outright, which the box's process learns of from the system.
        for signal_number, status in ((signal.SIGTERM, 1), (signal.SIGINT, 1), (signal.SIGHUP, 1),
                                      (signal.SIGKILL, -signal.SIGKILL)):
            with self.subTest(signal.Signals(signal_number).name):
                second = self.start(windowed=True)
                end = time.monotonic() + PATIENCE
                while not windows("^Torvi$"):
                    self.assertIsNone(second.process.poll(), second.said())
                    self.assertLess(time.monotonic(), end, "no box showed")
                    time.sleep(0.1)
                sent = time.monotonic()
                second.process.send_signal(signal_number)
                self.assertEqual(second.process.wait(ENDED_AT_ONCE), status)
                # Nothing of it is left: not the box, nor any process that showed it.
                while (left := (windows("^Torvi$"), games_on(self.data) - {first.process.pid})) != ([], set()):
                    self.assertLess(time.monotonic() - sent, ENDED_AT_ONCE, left)
                    time.sleep(0.05)
        self.assertIsNone(first.process.poll())

    def test_a_second_start_on_a_folder_in_use_says_so_and_touches_nothing(self):
        with closing(sqlite3.connect(self.data / "preferences.sqlite")) as store, store:
            store.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY, value)")
            store.execute("INSERT INTO preferences VALUES ('Marker', 'kept')")
        first = self.start()
        first.wait_for(TITLE_READY)
        log = self.data / "torvi.log"
        held, logged = contents(self.data), log.stat().st_ino
        # A program that the game starts, and that outlives it, must not keep the folder's files open, its lock above all.
        opened = open_in(first.process.pid, self.data)
        self.assertIn("torvi.lock", opened)
        self.assertIn("torvi.log", opened)
        self.assertEqual([name for name, flags in opened.items() if not flags & os.O_CLOEXEC], [])

        line = b"torvi: another game of Torvi is running on the data folder %s: " % bytes(self.data)
        second = self.start()
        self.assertEqual(second.process.wait(PATIENCE), 1)
        self.assertTrue(second.said().startswith(line) and second.said().count(b"\n") == 1, second.said())

        # With a window to show, it also says so in a box, and ends as that is closed.
        second = self.start(windowed=True)
        end = time.monotonic() + PATIENCE
        while not (box := windows("^Torvi$")):
            self.assertIsNone(second.process.poll(), second.said())
            self.assertLess(time.monotonic(), end, "no box showed")
            time.sleep(0.25)
        time.sleep(0.5)
        picture = x_screen.grab(box[-1])
        SCREENS.mkdir(parents=True, exist_ok=True)
        picture.save(SCREENS / "start_second_game.png")
        # Light lines of text on a dark box.
        whole = (0, 0, picture.width, picture.height)
        self.assertGreater(picture.count(whole, is_dark), picture.width * picture.height // 2)
        self.assertGreater(picture.count((0, 0, picture.width, picture.height // 2), lambda pixel: min(pixel) > 150), 500)
        self.assertIsNone(second.process.poll())
        subprocess.run(["xdotool", "key", "--window", box[-1], "Return"], check=True)
        self.assertEqual(second.process.wait(PATIENCE), 1)
        self.assertTrue(second.said().startswith(line) and second.said().count(b"\n") == 1, second.said())

        now = contents(self.data)
        self.assertEqual(log.stat().st_ino, logged)
        self.assertTrue(now.pop("torvi.log").startswith(held.pop("torvi.log")))
        self.assertEqual(now, held)

        # A game that was killed holds nothing.
        first.end(9)
        third = self.start()
        third.wait_for(TITLE_READY)
        self.assertEqual(third.end(), 0)

    def test_a_terminal_that_is_closed_or_gone_neither_ends_the_game_nor_lands_in_its_files(self):
        environment = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "none", "TORVI_LOG": "info"}
        command = [GAME, "--data-dir", self.data, "--size", "800x450"]
        log = self.data / "torvi.log"
        for what, wrapper, streams in (
            ("closed", ["sh", "-c", 'exec "$@" <&- >&- 2>&-', "sh"], {}),
            ("pipes whose reader has gone", [], {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE}),
        ):
            with self.subTest(what):
                for path in self.data.iterdir():
                    path.unlink()
                process = subprocess.Popen([*wrapper, *command], env=environment, **streams)
                self.addCleanup(lambda process=process: process.poll() is None and process.kill())
                for stream in (process.stdout, process.stderr):
                    if stream:
                        stream.close()
                end = time.monotonic() + PATIENCE
                while not (log.exists() and TITLE_READY in log.read_bytes()):
                    self.assertIsNone(process.poll(), log.exists() and log.read_text()[-2000:])
                    self.assertLess(time.monotonic(), end, "the title never came")
                    time.sleep(0.25)
                standard = [Path(os.readlink(f"/proc/{process.pid}/fd/{number}")) for number in range(3)]
                self.assertEqual([path for path in standard if path.is_relative_to(self.data)], [])
                process.terminate()
                self.assertEqual(process.wait(PATIENCE), 0)
                # Every line once, and nothing in the lock.
                self.assertEqual(log.read_bytes().count(TITLE_READY), 1)
                self.assertEqual((self.data / "torvi.lock").read_bytes(), b"")

    def test_a_terminal_that_is_closed_ends_the_game_in_order(self):
        environment = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "none", "LANG": "en_US.UTF-8"}
        log = self.data / "torvi.log"
        pid, terminal = pty.fork()
        if pid == 0:
            os.execve(GAME, [GAME, "--data-dir", self.data, "--size", "800x450"], environment)
        self.addCleanup(end_unless_ended, pid)
        end = time.monotonic() + PATIENCE
        while not (log.exists() and TITLE_READY in log.read_bytes()):
            self.assertEqual(os.waitpid(pid, os.WNOHANG), (0, 0), "it ended before its title")
            self.assertLess(time.monotonic(), end, "the title never came")
            time.sleep(0.25)
        logged = log.read_bytes()
        # Closing the terminal's side hangs it up.
        os.close(terminal)
        _, status = os.waitpid(pid, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertTrue(log.read_bytes().startswith(logged) and log.read_bytes().endswith(b"\n"))

    def test_a_help_or_a_version_that_cannot_be_written_is_a_failure_and_one_that_is_not_read_is_none(self):
        full = b"torvi: cannot write to the standard output: No space left on device\n"
        for option, output, status, said in (("--help", "full", 1, full), ("--version", "full", 1, full),
                                              ("--help", "gone", 0, b"")):
            with self.subTest(option=option, output=output), open("/dev/full", "wb") as device:
                process = subprocess.Popen([GAME, option], stdout=device if output == "full" else subprocess.PIPE,
                                           stderr=subprocess.PIPE)
                if process.stdout:
                    process.stdout.close()
                self.assertEqual((process.wait(PATIENCE), process.stderr.read()), (status, said))
                process.stderr.close()

    def data_of_plain_user(self, needs):
        """Gives the data folder to the plain user and returns the runner of that user; skips the test unless it runs
        as root, which it needs for `needs`."""
        if os.geteuid() != 0:
            self.skipTest(f"{needs} needs root")
        self.folder.chmod(0o755)
        shutil.chown(self.data, "nobody")
        return PLAIN_USER

    def test_a_lock_that_its_user_may_not_open_still_keeps_a_second_game_out(self):
        runner = self.data_of_plain_user("a lock of another user's")
        lock, log = self.data / "torvi.lock", self.data / "torvi.log"
        game = reachable_by(runner, GAME, self.folder)
        # The plain user's game twice, and the lock's owner first, as an earlier start by root leaves it.
        for what, first_runner in (("the plain user's first", runner), ("the lock's owner first", [])):
            with self.subTest(what):
                for path in self.data.iterdir():
                    path.unlink()
                lock.touch(mode=0)
                first = Game(self.folder, self.data, wrapper=first_runner, game=game)
                self.addCleanup(lambda first=first: first.process.poll() is None and first.end(9))
                first.wait_for(TITLE_READY)
                logged = log.stat().st_ino
                second = Game(self.folder, self.data, wrapper=runner, game=game)
                self.addCleanup(lambda second=second: second.process.poll() is None and second.end(9))
                self.assertEqual(second.process.wait(PATIENCE), 1)
                self.assertIn(b"another game of Torvi is running", second.said())
                # The running game's log stays where it is.
                self.assertEqual(log.stat().st_ino, logged)
                self.assertFalse((self.data / "torvi.previous.log").exists())
                self.assertEqual(first.end(), 0)
                self.assertEqual((lock.stat().st_uid, lock.stat().st_mode & 0o777), (0, 0))

    def test_a_folder_that_its_user_may_not_list_keeps_a_second_game_out_with_a_fifo_for_its_lock(self):
        runner = self.data_of_plain_user("a folder that its user may not list")
        lock = self.data / "torvi.lock"
        os.mkfifo(lock)
        self.data.chmod(0o300)
        game = reachable_by(runner, GAME, self.folder)
        first = Game(self.folder, self.data, wrapper=runner, game=game)
        self.addCleanup(lambda: first.process.poll() is None and first.end(9))
        first.wait_for(TITLE_READY)
        second = Game(self.folder, self.data, wrapper=runner, game=game)
        self.addCleanup(lambda: second.process.poll() is None and second.end(9))
        self.assertEqual(second.process.wait(PATIENCE), 1)
        self.assertIn(b"another game of Torvi is running", second.said())
        self.assertEqual(first.end(), 0)
        self.assertEqual(first.said().count(b"cannot lock %s: it is not a regular file, so it is kept as %s.unreadable-1"
                                            % (bytes(lock), bytes(lock))), 1, first.said().decode()[-3000:])
        self.assertTrue(Path(f"{lock}.unreadable-1").is_fifo())
        self.assertTrue(lock.is_file())

    def test_a_content_file_that_cannot_be_read_is_named_with_the_reason(self):
        runner = self.data_of_plain_user("a file that its user may not read")
        copy = self.folder / "game"
        copy.mkdir()
        shutil.copy2(GAME, copy)
        for what, name, damage, reason in (
            ("a sound that may not be read", "Audios/click.wav", lambda file: file.chmod(0), "Permission denied"),
            ("a folder in place of a sound", "Audios/click.wav", lambda file: (file.unlink(), file.mkdir()),
             "it is a folder"),
            ("a picture that the title needs and may not read", "Imgs/Title/backdrop.png", lambda file: file.chmod(0),
             "Permission denied"),
        ):
            with self.subTest(what):
                shutil.rmtree(copy / "content", ignore_errors=True)
                shutil.copytree(GAME.parent / "content", copy / "content")
                damage(copy / "content" / name)
                game = Game(self.folder, self.data, wrapper=runner, game=copy / GAME.name)
                self.addCleanup(lambda game=game: game.process.poll() is None and game.end(9))
                told = b"error: cannot read the content file %s: %s" % (bytes(copy / "content" / name), reason.encode())
                if name.startswith("Audios/"):
                    # It plays on, as without the file.
                    game.wait_for(TITLE_READY)
                    self.assertEqual(game.end(), 0)
                else:
                    # The line that ends the game gives the reason too, not only that the picture is missing.
                    self.assertEqual(game.process.wait(PATIENCE), 1)
                    last = game.said().splitlines()[-1]
                    self.assertTrue(last.startswith(b"torvi: ") and last.endswith(
                        b"since the content file %s cannot be read: %s" % (bytes(copy / "content" / name),
                                                                           reason.encode())), last)
                self.assertEqual([line for line in game.said().splitlines() if name.encode() in line][:1], [told])
                self.assertEqual(game.said().count(told), 1)

    def test_a_log_on_a_disk_that_fills_up_is_told_of_once_and_goes_on_in_whole_lines_once_there_is_room(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small file system needs root")
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", self.data], check=True)
        self.addCleanup(subprocess.run, ["umount", "--lazy", self.data], check=True)
        game = self.start(windowed=True)
        game.wait_for(TITLE_READY)
        log, filler = self.data / "torvi.log", self.data / "filler"
        logged = log.read_bytes()
        # Full to the byte.
        with open(filler, "wb", buffering=0) as file:
            for block in (4096, 1):
                with suppress(OSError):
                    while True:
                        file.write(bytes(block))
        # Opening the menu, and each tap after, writes lines to the log, and its store.
        lost = b"warning: lines of the log are lost, since %s cannot be written: No space left on device" % bytes(log)
        game.wait_for(MENU_OPEN, lambda: game.tap(400, 225))
        game.wait_for(lost, lambda: game.tap(400, 225))
        full = log.read_bytes()
        filler.unlink()
        self.assertEqual(game.end(), 0)
        self.assertEqual([line for line in game.said().splitlines() if b"lines of the log are lost" in line], [lost])
        # Whole lines, each one that the terminal was shown too, and none glued to what a full disk cut short.
        kept = log.read_bytes()
        self.assertTrue(kept.startswith(logged) and kept.startswith(full) and kept.endswith(b"\n"))
        shown = set(game.said().splitlines())
        self.assertEqual([line for line in kept.splitlines() if line not in shown], [])

    def test_a_folder_that_cannot_be_written_is_a_start_like_any_other(self):
        # A folder of its own that is mounted read-only, which binds root as well; the key is written before that.
        for what, key, errors in (("nothing", "", []), ("a key of 7 bytes", "kkkkkkk", [b"device.key"])):
            with self.subTest(what):
                prepare = f'printf "{key}" >"$0/device.key" && ' if key else ""
                script = f'mount -t tmpfs tmpfs "$0" && {prepare}mount -o remount,ro "$0" && exec "$@"'
                mount = ["unshare", "--mount", "sh", "-c", script, self.data]
                probe = subprocess.run([*mount, "true"], capture_output=True)
                if probe.returncode != 0:
                    self.skipTest(f"no mount of its own: {probe.stderr.decode()}")
                game = Game(self.folder, self.data, wrapper=mount)
                self.addCleanup(lambda game=game: game.process.poll() is None and game.end(9))
                game.wait_for(TITLE_READY)
                self.assertEqual(game.end(), 0)
                # A damaged key that stays where it is is told of once, and the start goes on.
                said = [line for line in game.said().splitlines() if line.startswith(b"error:")]
                self.assertEqual([next((word for word in errors if word in line), line) for line in said], errors)
                self.assertNotIn(b"another game", game.said())


if __name__ == "__main__":
    unittest.main()
