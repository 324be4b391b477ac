"""The content build, run as the build system runs it."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "build_content.py"


def svg(width, height, attributes=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" {attributes}/>'


class BuildContentTest(unittest.TestCase):
    def setUp(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source, self.out, self.cache = root / "source", root / "out", root / "cache"

    def write(self, files):
        for name, text in files.items():
            (self.source / name).parent.mkdir(parents=True, exist_ok=True)
            (self.source / name).write_text(text)

    def build(self, status=0):
        environment = {**os.environ, "TORVI_CONTENT_CACHE": str(self.cache)}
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
        bad = {"torn.svg": "<svg", "ui.atlas/thick.svg": svg(4, 4, 'data-border="3 0 3 0"'), "x.sound.json": "{"}
        self.write({**bad, "twin.png": "", "twin.svg": svg(1, 1), "good.txt": ""})
        for _ in range(2):
            messages = self.build(status=1)
            for name in [*bad, "twin.svg"]:
                self.assertIn(Path(name).name, messages)
        self.assertIn("good.txt", self.outputs())


if __name__ == "__main__":
    unittest.main()
