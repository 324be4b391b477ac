"""Packs a folder of picture descriptions into an atlas, for pictures that the game also asks for as sprites."""

import base64
from pathlib import Path
from xml.etree import ElementTree

from . import atlas, pictures

SUFFIX = ".picture.json"


def _sprite(path):
    document = pictures.document(path)
    width, height = (int(ElementTree.fromstring(document).get(side)) for side in ("width", "height"))
    # Embedded whole, so that the pictures' ids and styles stay apart.
    address = "data:image/svg+xml;base64," + base64.b64encode(document.encode()).decode()
    markup = f'<image width="{width}" height="{height}" href="{address}"/>'
    return atlas.Sprite(path.name.removesuffix(SUFFIX), markup, width, height, [])


def build(source_path, sheet_path, index_path):
    atlas.write([_sprite(path) for path in sorted(Path(source_path).glob("*" + SUFFIX))], "", sheet_path, index_path)
