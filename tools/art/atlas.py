"""Packs a folder of SVG sprites into one sheet and an index of their places.

Definitions in files whose names start with "_" can be used by every sprite of the folder.
"""

import json
import re
from dataclasses import dataclass
from pathlib import Path
from xml.etree import ElementTree

from . import raster

SHEET_WIDTH = 1024
PADDING = 2

ElementTree.register_namespace("", "http://www.w3.org/2000/svg")


@dataclass
class Sprite:
    """One drawing, and its place on the sheet once packed."""

    name: str
    markup: str
    width: int
    height: int
    border: list
    x: int = 0
    y: int = 0


def _read_sprite(path):
    try:
        root = ElementTree.parse(path).getroot()
        width, height = int(root.get("width", "")), int(root.get("height", ""))
        border = [int(side) for side in root.get("data-border", "").split()]
        if not 0 < width <= SHEET_WIDTH - 2 * PADDING or height <= 0:
            raise ValueError("the size does not fit the sheet")
        if border and (len(border) != 4 or border[0] + border[2] > width or border[1] + border[3] > height):
            raise ValueError("data-border must be four sides that fit the sprite")
    except (ElementTree.ParseError, ValueError) as error:
        raise ValueError(f"{path.name}: {error}") from error

    # The sprites share one document, so each one's own ids get its name in front.
    markup = ElementTree.tostring(root, encoding="unicode")
    for name in {element.get("id") for element in root.iter()} - {None}:
        markup = re.sub(rf'(id="|href="#|url\(#){re.escape(name)}(?=[")])', rf"\g<1>{path.stem}.{name}", markup)
    return Sprite(path.stem, markup, width, height, border)


def _pack(sprites):
    """Places the sprites on shelves, tallest first, and returns the height of the sheet."""
    x = top = bottom = 0
    for sprite in sorted(sprites, key=lambda sprite: -sprite.height):
        if x + sprite.width + 2 * PADDING > SHEET_WIDTH:
            x, top = 0, bottom
        sprite.x, sprite.y = x + PADDING, top + PADDING
        x += sprite.width + 2 * PADDING
        bottom = max(bottom, top + sprite.height + 2 * PADDING)
    return bottom


def _spans(start, length):
    """(place on the sheet, place in the sprite, length) of the pixel before a sprite, itself, and the pixel after."""
    return (start - 1, 0, 1), (start, 0, length), (start + length, length - 1, 1)


def _draw(sprite):
    """Draws the sprite with its outermost pixels repeated around it, so that filtering never fades its edges."""
    windows = (
        f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="{u} {v} {width} {height}">'
        f'<use href="#sprite-{sprite.name}"/></svg>'
        for x, u, width in _spans(sprite.x, sprite.width)
        for y, v, height in _spans(sprite.y, sprite.height)
    )
    return f'<defs><g id="sprite-{sprite.name}">{sprite.markup}</g></defs>' + "".join(windows)


def _shared(folder):
    return "".join(path.read_text(encoding="utf-8") for path in sorted(folder.glob("_*.svg")))


def sprite_document(folder, name):
    """One sprite as an SVG of its own, for a picture that shows it."""
    sprite = _read_sprite(folder / f"{name}.svg")
    # An embedded drawing is rasterised at its own size, so it is made large enough to be shown enlarged.
    size = f'width="{sprite.width * 2}" height="{sprite.height * 2}" viewBox="0 0 {sprite.width} {sprite.height}"'
    return f'<svg xmlns="http://www.w3.org/2000/svg" {size}><defs>{_shared(folder)}</defs>{sprite.markup}</svg>'


def write(sprites, shared, sheet_path, index_path):
    if not sprites:
        raise ValueError("the atlas has no sprites")
    height = _pack(sprites)
    raster.render(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET_WIDTH}" height="{height}">'
        f'<defs>{shared}</defs>{"".join(map(_draw, sprites))}</svg>',
        sheet_path,
    )

    index = {}
    for sprite in sprites:
        index[sprite.name] = {"rect": [sprite.x, sprite.y, sprite.width, sprite.height]}
        if sprite.border:
            index[sprite.name]["border"] = sprite.border
    Path(index_path).write_text(json.dumps({"sprites": index}), encoding="utf-8")


def build(source_path, sheet_path, index_path):
    folder = Path(source_path)
    write([_read_sprite(path) for path in sorted(folder.glob("[!_]*.svg"))], _shared(folder), sheet_path, index_path)
