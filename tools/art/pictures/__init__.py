"""Draws a picture from its description: "draw" names a routine, and the other members are the routine's arguments.

The SVG files of every "_parts" folder beside or above the description hold drawings that routines use by id. A "_sprites"
folder there is the atlas whose sprites they may show.
"""

import json
from pathlib import Path

from .. import atlas, raster
from . import goods, guides, icons, portraits, scenes

ROUTINES = {
    "portrait": portraits.portrait,
    "card": portraits.card,
    "head": portraits.head,
    "thing": goods.thing,
    "command": goods.command,
    "monster": icons.monster,
    "status": icons.status,
    "ability": icons.ability,
    "grade": icons.grade,
    "scene": scenes.scene,
    "guide": guides.guide,
}


def document(source_path):
    """The picture as SVG."""
    source = Path(source_path).resolve()
    arguments = json.loads(source.read_text(encoding="utf-8"))
    canvas = ROUTINES[arguments.pop("draw")](**arguments)
    parts = [part for folder in source.parents for part in sorted(folder.glob("_parts/*.svg"))]
    sprites = next((folder / "_sprites" for folder in source.parents if (folder / "_sprites").is_dir()), None)
    shared = "".join(part.read_text(encoding="utf-8") for part in parts)
    return canvas.document(shared, lambda name: atlas.sprite_document(sprites, name))


def build(source_path, target_path):
    raster.render(document(source_path), target_path)
