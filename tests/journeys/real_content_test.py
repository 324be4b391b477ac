"""Starts the real game on a copy of its content in which a picture or a model is broken: real_content_test.py BUILD

A picture that the title draws and a fighter's model in the battle `Demo` are replaced in turn. Each broken file is
told in one line that names it and says what is wrong, the title or the battle comes all the same, the game's memory
stays near that of a sound run, and SIGTERM ends it at once.
"""

import json
import shutil
import struct
import sys
import tempfile
import time
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
# It takes the build folder from the arguments.
from content_copy import ContentCopy, peak_memory  # noqa: E402
from real_start_test import TITLE_READY  # noqa: E402

BATTLE_READY = b"StageStart"
PICTURE, MODEL = "Imgs/Title/backdrop.png", "Models/Meshes/Fighters/Kaia.glb"
# How much more memory at its peak a run with a broken file may take than one without.
MOST_MORE_MEMORY = 50 << 20
# How long the game goes on after it is ready, so that it draws what it loaded.
DRAWING = 2
# SIGTERM ends the game within this.
AT_ONCE = 5

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def header(width, height, depth=8, colour=2):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))


def black_picture(side, colour=2, channels=3):
    """A sound picture of `side` by `side` black pixels, whose stream inflates a thousandfold."""
    squeeze, row = zlib.compressobj(9), bytes(1 + side * channels)
    stream = b"".join(squeeze.compress(row) for _ in range(side)) + squeeze.flush()
    return SIGNATURE + header(side, side, colour=colour) + chunk(b"IDAT", stream) + chunk(b"IEND", b"")


def broken_pictures():
    """What is wrong with each, the file, and any memory that it may take beyond the usual."""
    large = black_picture(8192)
    end = len(large) - 12
    stream_start = len(SIGNATURE) + 25 + 8
    middle = (stream_start + end - 4) // 2
    wrong_sum = large[:middle] + bytes([large[middle] ^ 1]) + large[middle + 1:]
    stream = bytearray(large[stream_start:end - 4])
    stream[len(stream) // 2] ^= 0x55
    yield "no PNG header at byte 0", b"This is no picture."
    yield "chunk tEXt at byte 33 runs past the end of the file", \
        SIGNATURE + header(8, 8) + struct.pack(">I", 0x100000) + b"tEXtabc"
    yield "chunk IDAT at byte 33 runs past the end of the file", large[:-100]
    yield "chunk IDAT at byte 33 has a wrong checksum", wrong_sum
    yield "unknown critical chunk DUSK", large[:end] + chunk(b"DUSK", b"x") + large[end:]
    # Whole but for its stream, which only inflating it finds out: that costs the memory of its pixels, once, as a
    # sound picture of that size would.
    yield "does not inflate to 8192 by 8192 pixels", large[:stream_start - 8] + chunk(b"IDAT", bytes(stream)) + \
        large[end:], 8192 * 8192 * 4
    yield "too few bytes for 8192 by 8192 pixels", \
        SIGNATURE + header(8192, 8192) + chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b"")


def binary_gltf(description, binary):
    description += b" " * (-len(description) % 4)
    binary += bytes(-len(binary) % 4)
    body = struct.pack("<I", len(description)) + b"JSON" + description + struct.pack("<I", len(binary)) + b"BIN\0" + \
        binary
    return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body


def broken_models(sound):
    """What is wrong with each, or None where the game takes it, and the file."""
    length = struct.unpack_from("<I", sound, 12)[0]
    text, binary = sound[20:20 + length].rstrip(b" "), sound[28 + length:]
    deep = 20_000
    yield "nested deeper than 128 levels", binary_gltf(b'{"extras": ' + b"[" * deep + b"]" * deep + b", " + text[1:],
                                                       binary)
    # A picture of 16384 a side in a megabyte, which the game has no use for.
    picture = black_picture(16384, colour=0, channels=1)
    description = json.loads(text)
    description["bufferViews"].append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(picture)})
    description["images"] = [{"bufferView": len(description["bufferViews"]) - 1, "mimeType": "image/png"}]
    description["buffers"][0]["byteLength"] = len(binary) + len(picture)
    yield None, binary_gltf(json.dumps(description).encode(), binary + picture)
    # A buffer of 15 MB in Base64.
    description = json.loads(text)
    description["buffers"].append({"uri": "data:application/octet-stream;base64," + "A" * (20 << 20),
                                   "byteLength": 15 << 20})
    yield "more than the 4194304 that a model may have", binary_gltf(json.dumps(description).encode(), binary)


class BrokenContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp())
        cls.copy = ContentCopy(cls.folder)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def play(self, name, file, ready, scene=None):
        """Runs the game with `file` in place of the content file `name` until it has drawn what is `ready`, and ends
        it. Gives its standard error and its peak memory."""
        sound = self.copy.replace(name, file)
        self.addCleanup(self.copy.replace, name, sound)
        game = self.copy.start(scene)
        self.addCleanup(lambda: game.process.poll() is None and game.end(9))
        game.wait_for(ready)
        time.sleep(DRAWING)
        memory = peak_memory(game.process.pid)
        asked = time.monotonic()
        self.assertEqual(game.end(), 0)
        self.assertLess(time.monotonic() - asked, AT_ONCE)
        return game.said(), memory

    def check_each(self, name, cases, ready, scene=None):
        sound = self.copy.file(name).read_bytes()
        said, usual = self.play(name, sound, ready, scene)
        self.assertNotIn(name.encode(), said)
        for reason, file, *pixels in cases:
            with self.subTest(reason or "taken"):
                said, memory = self.play(name, file, ready, scene)
                told = [line for line in said.splitlines() if name.encode() in line]
                self.assertEqual([reason.encode() in line for line in told], [True] if reason else [], told)
                most = usual + MOST_MORE_MEMORY + sum(pixels)
                self.assertLess(memory, most, f"{memory >> 20} MB where {usual >> 20} MB is usual")
                print(f"{reason or 'taken'}: {memory >> 20} MB at its peak, where {usual >> 20} MB is usual",
                      file=sys.stderr)

    def test_a_broken_picture_of_the_title_is_one_line_and_the_title_comes(self):
        self.check_each(PICTURE, broken_pictures(), TITLE_READY)

    def test_a_broken_model_of_a_fighter_is_one_line_and_the_battle_comes(self):
        sound = self.copy.file(MODEL).read_bytes()
        self.check_each(MODEL, broken_models(sound), BATTLE_READY, scene="Demo")


if __name__ == "__main__":
    unittest.main()
