"""Colours as descriptions write them."""

import re

from .description import look_up

WHITE = (1.0, 1.0, 1.0, 1.0)
_COLOR = re.compile(r"(#[0-9a-f]{6}|\w+)(?:\*([\d.]+))?(?:@([\d.]+))?")


def shade(color, factor):
    return (color[0] * factor, color[1] * factor, color[2] * factor, color[3])


class Palette:
    """Named colours. A colour is "#rrggbb" or a name, then "*brightness" and "@alpha" if wanted;
    "a|b|c" picks one at random."""

    def __init__(self, random, colors=None):
        self._random = random
        self._colors = colors or {}

    def with_colors(self, texts):
        """A copy with more names, each of which may use those before it."""
        palette = Palette(self._random, dict(self._colors))
        for name, text in texts.items():
            palette._colors[name] = palette.parse(text)
        return palette

    def parse(self, text):
        match = _COLOR.fullmatch(self._random.choice(text.split("|")))
        if not match:
            raise ValueError(f"'{text}' is not a colour")
        name, brightness, alpha = match.groups()
        if name.startswith("#"):
            color = (*(channel / 255 for channel in bytes.fromhex(name[1:])), 1.0)
        else:
            color = look_up(self._colors, name, "colour")
        color = shade(color, float(brightness or 1))
        return (*color[:3], float(alpha)) if alpha else color
