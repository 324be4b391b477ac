"""Starts the real game on a copy of its content in which one file other than a picture or a model is broken where the
title or the developers' battle reads it, and checks what the player is told and where play goes on:
real_broken_files_test.py BUILD_FOLDER

Needs an X display for the pictures of the box that a battle which cannot be fought leaves on the story menu.
"""

import json
import os
import shutil
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import x_screen  # noqa: E402
# It takes the build folder from the arguments.
from content_copy import ContentCopy, peak_memory, replaced  # noqa: E402
from real_start_test import MENU_OPEN, PATIENCE, SCREENS, TITLE_READY  # noqa: E402

# What the game logs as the developers' battle opens, and as a box opens on a screen.
BATTLE_OPEN, BOX_OPEN = b"SymbolName:StageStart", b"the player is told "
# Room for the few hundred bytes of any value that a line may quote, and for the game's own record of a new save,
# which runs to 1.5 KB; far less than the values below.
LONGEST_LINE = 4000
MEBIBYTE = 1 << 20
# Over what the sound battle takes in its first seconds, for a battle that loads the story menu's scene instead.
MEMORY_ROOM = 1.25
SOUND_BATTLE_SECONDS = 5


def cut_in_half(file):
    old = replaced(file)
    file.write_bytes(old[: len(old) // 2])


def broken_json(file):
    old = replaced(file)
    file.write_bytes(old[: len(old) // 3])


def fifo(file):
    replaced(file)
    os.mkfifo(file)


def link_to_zeros(file):
    replaced(file)
    file.symlink_to("/dev/zero")


def sparse(size):
    def damage(file):
        replaced(file)
        with open(file, "wb") as out:
            out.truncate(size)
    return damage


def long_cell(size):
    def damage(file):
        rows = json.loads(replaced(file))
        rows[0]["CharaTitle"] = "x" * size
        file.write_text(json.dumps(rows, ensure_ascii=False))
    return damage


def long_family(size):
    def damage(file):
        replaced(file, json.dumps({"family": "F" * size}).encode())
    return damage


class BrokenContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix="torvi-content-"))
        cls.sound_battle = None

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def copy_of_game(self):
        copy = ContentCopy(self.work)
        self.addCleanup(shutil.rmtree, copy.folder)
        return copy

    def start(self, copy, scene=None, windowed=False, language="en_US.UTF-8"):
        game = copy.start(scene, windowed, language)
        self.addCleanup(lambda: game.process.poll() is None and game.end(9))
        return game

    def memory_of_sound_battle(self):
        """What the developers' battle takes on the content as it is built."""
        if BrokenContent.sound_battle is None:
            game = self.start(self.copy_of_game(), "Demo")
            game.wait_for(BATTLE_OPEN)
            time.sleep(SOUND_BATTLE_SECONDS)
            BrokenContent.sound_battle = peak_memory(game.process.pid)
            self.assertEqual(game.end(), 0)
        return BrokenContent.sound_battle

    def test_a_broken_file_is_one_line_that_names_it_and_play_goes_on_or_back_or_ends_there(self):
        music, animator = "Audios/bgm_battle.wav", "Animators/Fighter.animator.json"
        characters, font = "Datas/Character/Character.json", "Fonts/common.font.json"
        # What each broken file is told as; then where play goes: on into the battle, back to the story menu with a
        # box that names the file, or, for a file that the start needs, to the end of the game with that line.
        cases = (
            ("music cut in half", music, cut_in_half, "Demo", b"its chunk \"data\" claims", "on"),
            ("music of 2 GB", music, sparse(2 << 30), "Demo", b"it is larger than its kind allows", "on"),
            ("the animator broken", animator, broken_json, "Demo", b"parse error", "back"),
            ("the characters broken", characters, broken_json, "Demo", b"parse error", "back"),
            ("a cell of 50 MB", characters, long_cell(50 * MEBIBYTE), "Demo", b"larger than its kind allows", "back"),
            ("a font that is a FIFO", font, fifo, None, b"it is not a regular file", "end"),
            ("the theme a link to /dev/zero", "theme.json", link_to_zeros, None, b"it is not a regular file", "end"),
            ("a font family of 1 MB", font, long_family(MEBIBYTE), None, b"(1048576 bytes)\" is not installed", "end"),
        )
        for what, name, damage, scene, reason, way in cases:
            with self.subTest(what):
                copy = self.copy_of_game()
                damage(copy.file(name))
                started = time.monotonic()
                game = self.start(copy, scene)
                if way == "end":
                    self.assertEqual(game.process.wait(PATIENCE), 1)
                    # At once: nothing waits on the file or reads all of it.
                    self.assertLess(time.monotonic() - started, 10)
                    last = game.said().splitlines()[-1]
                    self.assertTrue(last.startswith(b"torvi: ") and name.encode() in last and reason in last, last)
                    errors = [line for line in game.said().splitlines() if line.startswith(b"error:")]
                else:
                    game.wait_for(BATTLE_OPEN if way == "on" else BOX_OPEN)
                    self.assertLess(peak_memory(game.process.pid), MEMORY_ROOM * self.memory_of_sound_battle())
                    self.assertEqual(game.end(), 0)
                    errors = [line for line in game.said().splitlines() if line.startswith(b"error:")]
                    # Told once, with its reason, and nothing else goes wrong.
                    self.assertEqual(len(errors), 1, errors)
                    self.assertIn(reason, errors[0])
                    said = game.said()
                    if way == "on":
                        self.assertNotIn(BOX_OPEN, said)
                    else:
                        self.assertIn(MENU_OPEN, said)
                        self.assertIn(b'told "This battle cannot be fought, since the game\'s file %s is damaged.'
                                      % name.encode(), said)
                        self.assertNotIn(BATTLE_OPEN, said)
                self.assertEqual([line for line in errors if name.encode() in line], errors[:1])
                self.assertLess(max(map(len, game.said().splitlines())), LONGEST_LINE)

    def test_a_long_value_is_quoted_in_part(self):
        copy = self.copy_of_game()
        long_cell(MEBIBYTE)(copy.file("Datas/Character/Character.json"))
        game = self.start(copy)
        game.wait_for(TITLE_READY)
        self.assertEqual(game.end(), 0)
        for said in (game.said(), (game.data / "torvi.log").read_bytes()):
            self.assertLess(max(map(len, said.splitlines())), LONGEST_LINE)
        self.assertIn(b"\xe2\x80\xa6 (", game.said())

    def test_the_box_of_a_battle_that_cannot_be_fought_is_drawn_over_the_story_menu_in_each_language(self):
        copy = self.copy_of_game()
        broken_json(copy.file("Animators/Fighter.animator.json"))
        SCREENS.mkdir(parents=True, exist_ok=True)
        for language, code in (("en_US.UTF-8", "en"), ("zh_CN.UTF-8", "chs"), ("ja_JP.UTF-8", "jp")):
            with self.subTest(code):
                game = self.start(copy, "Demo", windowed=True, language=language)
                game.wait_for(BOX_OPEN)
                # The box's frame lands a few frames after it is told of.
                time.sleep(1)
                picture = x_screen.grab(game.window()[0])
                picture.save(SCREENS / f"content_abandoned_battle_{code}.png")
                whole = (0, 0, picture.width, picture.height)
                # The menu and the box are drawn: light text, on anything but a black screen.
                self.assertLess(picture.count(whole, lambda pixel: max(pixel) < 16), picture.width * picture.height // 2)
                self.assertGreater(picture.count(whole, lambda pixel: min(pixel) > 200), 500)
                self.assertEqual(game.end(), 0)


if __name__ == "__main__":
    unittest.main()
