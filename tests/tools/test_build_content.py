"""The content build, run as the build system runs it."""

import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "build_content.py"
IMAGE_CHECK = ROOT / "tests" / "content" / "embedded_images.py"
RENDERER = shutil.which("rsvg-convert")


def svg(width, height, attributes="", inside=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" {attributes}>{inside}</svg>'


def embedding(document):
    return f'<image width="8" height="8" href="data:image/svg+xml;base64,{base64.b64encode(document.encode()).decode()}"/>'


RED = svg(8, 8, inside='<rect width="8" height="8" fill="#ff0000"/>')


class BuildContentTest(unittest.TestCase):
    def setUp(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source, self.out, self.cache = root / "source", root / "out", root / "cache"

    def write(self, files):
        for name, text in files.items():
            (self.source / name).parent.mkdir(parents=True, exist_ok=True)
            (self.source / name).write_text(text)

    def renderer(self, script):
        """Puts a stand-in for the renderer first on the path, which may pass its input on to the real one."""
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "rsvg-convert").write_text(f"#!/bin/sh\n{script.replace('REAL', RENDERER)}\n")
        (folder / "rsvg-convert").chmod(0o755)
        return {"PATH": f"{folder}:{os.environ['PATH']}"}

    def build(self, status=0, **environment):
        environment = {**os.environ, "TORVI_CONTENT_CACHE": str(self.cache), **environment}
        command = [sys.executable, SCRIPT, self.source, self.out]
        result = subprocess.run(command, env=environment, capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stdout + result.stderr

    def outputs(self):
        return {str(path.relative_to(self.out)): path.stat().st_mtime_ns for path in self.out.rglob("[!.]*.*")}

    def picture_size(self, name):
        return struct.unpack(">II", (self.out / name).read_bytes()[16:24])

    def test_follows_the_source_and_leaves_the_rest_alone(self):
        self.write({"a/dot.svg": svg(3, 5), "a/_part.svg": svg(1, 1), "b/table.json": "[]"})
        self.build()
        first = self.outputs()
        self.assertEqual(set(first), {"a/dot.png", "b/table.json"})
        self.assertEqual(self.build(), "")
        self.assertEqual(self.outputs(), first)

        self.write({"a/dot.svg": svg(7, 5)})
        (self.source / "b/table.json").unlink()
        (self.out / "foreign.txt").touch()
        self.build()
        self.assertEqual(self.picture_size("a/dot.png"), (7, 5))
        self.assertEqual(set(self.outputs()), {"a/dot.png", "foreign.txt"})

    def test_the_cache_is_keyed_by_contents_including_shared_parts(self):
        self.write({"a/dot.svg": svg(3, 5), "_part.svg": "one"})
        self.build()
        (cached,) = self.cache.iterdir()
        cached.write_text("from the cache")
        self.write({"a/dot.svg": svg(3, 5)})
        self.build()
        self.assertEqual((self.out / "a/dot.png").read_text(), "from the cache")

        self.write({"_part.svg": "two"})
        self.build()
        self.assertEqual(self.picture_size("a/dot.png"), (3, 5))

    def test_atlas_sprites_keep_their_size_and_border_and_do_not_touch(self):
        self.write({"ui.atlas/wide.svg": svg(900, 40, 'data-border="1 2 3 4"'), "ui.atlas/low.svg": svg(200, 10)})
        self.build()
        sprites = json.loads((self.out / "ui.atlas.json").read_text())["sprites"]
        wide, low = sprites["wide"]["rect"], sprites["low"]["rect"]
        self.assertEqual((wide[2:], low[2:]), ([900, 40], [200, 10]))
        self.assertEqual([sprites[name].get("border") for name in ("wide", "low")], [[1, 2, 3, 4], None])
        self.assertGreater(low[1], wide[1] + wide[3])
        self.assertGreater(self.picture_size("ui.atlas.png")[1], low[1] + low[3])

    def test_every_bad_source_is_named_on_every_build(self):
        bad = {
            "torn.svg": "<svg",
            "ui.atlas/thick.svg": svg(4, 4, 'data-border="3 0 3 0"'),
            "x.sound.json": "{",
            "sign.svg": svg(9, 9, inside='<text font-family="Nowhere Sans">A</text>'),
        }
        self.write({**bad, "twin.png": "", "twin.svg": svg(1, 1), "good.txt": ""})
        for _ in range(2):
            messages = self.build(status=1)
            for name in [*bad, "twin.svg"]:
                self.assertIn(Path(name).name, messages)
        self.assertIn("good.txt", self.outputs())


    def test_a_renderer_that_drops_embedded_images_stops_the_build_before_it_draws(self):
        self.write({"dot.svg": svg(3, 5), "table.json": "[]"})
        messages = self.build(status=1, **self.renderer("sed 's/<image[^>]*>//g' | REAL \"$@\""))
        self.assertEqual(
            messages.splitlines(), ["error: rsvg-convert leaves out the pictures that an SVG embeds: install librsvg2-common"]
        )
        self.assertFalse(self.out.exists())

    def test_what_a_changed_renderer_draws_replaces_what_the_old_one_drew(self):
        self.write({"dot.svg": svg(3, 5)})
        self.build()
        clear = (self.out / "dot.png").read_bytes()
        self.build(**self.renderer('exec REAL --background-color=red "$@"'))
        self.assertNotEqual((self.out / "dot.png").read_bytes(), clear)
        self.build()
        self.assertEqual((self.out / "dot.png").read_bytes(), clear)

    def test_the_image_check_names_each_embedded_image_that_does_not_show(self):
        self.write({"shows.svg": svg(8, 8, inside=embedding(RED)), "torn.svg": svg(8, 8, inside=embedding("<svg"))})
        self.build()
        command = [sys.executable, IMAGE_CHECK, self.source, self.out]
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.partition(":")[0] for line in result.stdout.splitlines()], [str(self.out / "torn.png")])

    def test_the_image_check_names_each_atlas_cell_that_does_not_show_its_sprite(self):
        block = '<rect width="8" height="8" fill="#ff0000"/><circle cx="4" cy="4" r="2" fill="#0000ff"/>'
        self.write({"ui.atlas/half.svg": svg(8, 8, inside=block), "ui.atlas/whole.svg": svg(6, 6, inside=block)})
        # Sprites of eight pixels come out shifted by four, which leaves half of their cell blank.
        self.build(**self.renderer('sed \'s/viewBox="0 0 8 8"/viewBox="4 0 8 8"/\' | REAL "$@"'))
        command = [sys.executable, IMAGE_CHECK, self.source, self.out]
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        shift = f"{self.out / 'ui.atlas.png'}: the cell of half, 8x8 at 2,2, does not show it"
        self.assertEqual(result.stdout.splitlines(), [shift])

    def test_the_image_check_names_each_picture_drawn_at_another_size_than_its_source_declares(self):
        self.write({"dot.svg": svg(3, 5), "shows.svg": svg(8, 8, inside=embedding(RED))})
        # Drawing pictures twice as large, and the probe, which goes to the standard output, as it should be.
        self.build(**self.renderer('case "$*" in *--output*) exec REAL --zoom=2 "$@" ;; *) exec REAL "$@" ;; esac'))
        command = [sys.executable, IMAGE_CHECK, self.source, self.out]
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{self.out / 'dot.png'}: 6x10, not the 3x5 that its source declares", result.stdout)
        self.assertIn(f"{self.out / 'shows.png'}: 16x16, not the 8x8 that its source declares", result.stdout)


if __name__ == "__main__":
    unittest.main()
