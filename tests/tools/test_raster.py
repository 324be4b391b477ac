"""The renderer's proof, against stand-ins that lack one part each, and the reader of what it draws."""

import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from art import MissingTool, png, raster  # noqa: E402

RENDERER, LISTER = shutil.which("rsvg-convert"), shutil.which("fc-list")


class ProofTest(unittest.TestCase):
    def stand_ins(self, **scripts):
        """A folder that holds a script for each program named, and links to the real programs otherwise."""
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, real in (("rsvg-convert", RENDERER), ("fc-list", LISTER)):
            script = scripts.get(name.replace("-", "_"), f'exec {real} "$@"')
            if script is not None:
                (folder / name).write_text(f"#!/bin/sh\nPATH=/usr/bin:/bin\n{script.replace('REAL', real)}\n")
                (folder / name).chmod(0o755)
        return folder

    def test_names_what_is_missing_and_its_package(self):
        through, fonts = '| REAL "$@"', "install fonts-noto-cjk"
        cases = [
            ({"rsvg_convert": None}, "rsvg-convert is missing: install librsvg2-bin"),
            ({"fc_list": None}, "fc-list is missing: install fontconfig"),
            ({"fc_list": "true"}, f"the font Noto Sans CJK SC Regular is missing: {fonts}"),
            ({"rsvg_convert": f"sed 's/url(#[^)]*)/#888/g' {through}"}, "rsvg-convert draws no gradients"),
            ({"rsvg_convert": f"sed 's/<image[^>]*>//g' {through}"}, "an SVG embeds: install librsvg2-common"),
            ({"rsvg_convert": f"sed 's/字//g' {through}"}, f"draws no text in Noto Sans CJK SC: {fonts}"),
            ({"rsvg_convert": 'echo "no\ndisplay" >&2; exit 3'}, "fails: no display: reinstall librsvg2-bin"),
        ]
        for scripts, message in cases:
            with self.subTest(message), mock.patch.dict(os.environ, {"PATH": str(self.stand_ins(**scripts))}):
                with self.assertRaisesRegex(MissingTool, message):
                    raster.prove()

    def test_what_it_proved_follows_the_renderer(self):
        with mock.patch.dict(os.environ, {"PATH": str(self.stand_ins())}):
            first = raster.prove()
            self.assertEqual(raster.prove(), first)
        with mock.patch.dict(os.environ, {"PATH": str(self.stand_ins(rsvg_convert='exec REAL --zoom=1.01 "$@"'))}):
            self.assertNotEqual(raster.prove(), first)

    def test_a_picture_may_name_only_the_proven_fonts(self):
        for font in ("sans-serif", "'Nowhere Sans', Noto Sans CJK SC"):
            with self.subTest(font), self.assertRaisesRegex(ValueError, "is not one of those that the build proves"):
                raster.render(f'<svg xmlns="http://www.w3.org/2000/svg"><text font-family="{font}">A</text></svg>', "-")


class ReadTest(unittest.TestCase):
    def test_reads_every_pixel_of_an_opaque_and_of_a_translucent_picture(self):
        for opacity in (255, 128):
            svg = (
                '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><linearGradient id="g" x2="64" y2="64"'
                ' gradientUnits="userSpaceOnUse"><stop stop-color="#000"/><stop offset="1" stop-color="#f00"/>'
                f'</linearGradient><rect width="64" height="64" fill="url(#g)" opacity="{opacity / 255}"/></svg>'
            )
            drawn = subprocess.run([RENDERER], input=svg.encode(), capture_output=True, check=True).stdout
            image = png.decode(drawn)
            with self.subTest(opacity=opacity):
                self.assertEqual((image.width, image.height), (64, 64))
                for y in range(64):
                    for x, (red, green, blue, alpha) in enumerate(image.region(0, y, 64, 1)):
                        self.assertLessEqual(abs(red - 255 * (x + y + 1) / 128), 1.5, (x, y))
                        self.assertEqual((green, blue, alpha), (0, 0, opacity), (x, y))

    def test_reads_each_filter_and_writes_the_same_pixels_with_the_quick_ones(self):
        # Few values, so that the last filter's guesses often tie.
        width, channels, values = 16, 4, random.Random(7)
        pixels = [bytes(values.randrange(0, 256, 37) for _ in range(width * channels)) for _ in range(11)]

        def predicted(kind, row, i):
            """What the filter guesses for byte i of a row, as the format defines it."""
            left = pixels[row][i - channels] if i >= channels else 0
            up = pixels[row - 1][i] if row else 0
            corner = pixels[row - 1][i - channels] if row and i >= channels else 0
            guess = left + up - corner
            nearest = min((abs(guess - left), left), (abs(guess - up), up), (abs(guess - corner), corner),
                          key=lambda pair: pair[0])
            return [0, left, up, (left + up) // 2, nearest[1]][kind]

        # Each filter undoes rows below those that other filters undid.
        kinds = [4, 0, 1, 2, 3, 4, 2, 0, 3, 1, 4]
        stream = b"".join(bytes([kind]) + bytes((pixels[row][i] - predicted(kind, row, i)) % 256
                                                for i in range(width * channels)) for row, kind in enumerate(kinds))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        picture = png.SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(pixels), 8, 6, 0, 0, 0))
        picture += chunk(b"tEXt", b"Note\0kept") + chunk(b"IDAT", zlib.compress(stream)) + chunk(b"IEND", b"")
        again = png.recompress(picture)
        for name, data in (("as written", picture), ("recompressed", again)):
            with self.subTest(name):
                self.assertEqual(png.decode(data).pixels, b"".join(pixels))
        chunks = dict(png._chunks(again))
        self.assertEqual(chunks[b"tEXt"], b"Note\0kept")
        stride = width * channels + 1
        rows = zlib.decompress(chunks[b"IDAT"])
        self.assertEqual({rows[i] for i in range(0, len(rows), stride)} - {png.NONE, png.SUB}, set())


if __name__ == "__main__":
    unittest.main()
