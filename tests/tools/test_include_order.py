"""Headers include only folders at or below their own, in the order of the layers in docs/architecture.md."""

import re
import unittest
from pathlib import Path

SOURCES = Path(__file__).resolve().parents[2] / "src"
# Lowest first. Of two on one line of the table, the first is the lower.
LAYERS = ["engine", "framework", "data", "battle", "battle_view", "story", "online", "controllers", "world",
          "screens/character", "screens/features", "home_room", "debug", "protobuf_channel", "app"]
INCLUDE = re.compile(r'#include "([^"]+)"')


def layer(path):
    found = [i for i, name in enumerate(LAYERS) if path == name or path.startswith(name + "/")]
    return found[-1] if found else None


class IncludeOrderTest(unittest.TestCase):
    def test_headers_include_downward_only(self):
        upward = []
        for header in SOURCES.rglob("*.h"):
            own = layer(header.relative_to(SOURCES).as_posix())
            for number, line in enumerate(header.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                other = layer(match.group(1)) if match else None
                if own is not None and other is not None and other > own:
                    upward.append(f"{header.relative_to(SOURCES)}:{number} includes {match.group(1)}")
        self.assertEqual(upward, [])

    def test_every_folder_has_a_layer(self):
        folders = {path.relative_to(SOURCES).parts[0] for path in SOURCES.iterdir() if path.is_dir()}
        folders |= {f"screens/{path.name}" for path in (SOURCES / "screens").iterdir() if path.is_dir()}
        folders.discard("screens")
        self.assertEqual(sorted(folder for folder in folders if layer(folder) is None), [])


if __name__ == "__main__":
    unittest.main()
