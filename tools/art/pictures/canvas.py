"""A thin writer of SVG. Keyword arguments become attributes, with "_" standing for "-"."""

import base64
import random
import re
from contextlib import contextmanager
from xml.sax.saxutils import escape

INK = "#141a33"
GOLD = "#ffc45e"


def _attributes(values):
    return "".join(f' {name.rstrip("_").replace("_", "-")}="{value}"' for name, value in values.items())


def _transform(x, y, scale, turn):
    return f"translate({x} {y}) rotate({turn}) scale({scale})"


def mix(first, second, amount):
    """The colour that lies `amount` of the way from one "#rrggbb" to another."""
    channels = zip(bytes.fromhex(first[1:]), bytes.fromhex(second[1:]))
    return "#" + bytes(round(a + (b - a) * amount) for a, b in channels).hex()


class Canvas:
    """A picture being drawn, back to front. `view` is the part of the drawing that fills it: x, y, width, height."""

    def __init__(self, width, height, view=None):
        self.size = width, height
        self.view = view or (0, 0, width, height)
        self.random = random.Random(1)  # Scattered things fall in the same places in every build.
        self._markup = []
        self._definitions = {}
        self._insets = []

    def add(self, tag, **attributes):
        self._markup.append(f"<{tag}{_attributes(attributes)}/>")

    def path(self, outline, fill, **attributes):
        self.add("path", d=outline, fill=fill, **attributes)

    def line(self, outline, colour, width, **attributes):
        self.path(outline, "none", stroke=colour, stroke_width=width, **{"stroke_linecap": "round", **attributes})

    def rect(self, x, y, width, height, fill, **attributes):
        self.add("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)

    def ellipse(self, x, y, rx, ry, fill, **attributes):
        self.add("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)

    def disc(self, x, y, radius, fill, **attributes):
        self.ellipse(x, y, radius, radius, fill, **attributes)

    def glow(self, x, y, radius, colour, strength=1, flatten=1):
        falloff = self.gradient(*((colour, alpha) for alpha in (1, 0.5, 0.2, 0.06, 0)), kind="radialGradient")
        self.ellipse(x, y, radius, radius * flatten, falloff, opacity=strength)

    def use(self, part, x=0, y=0, scale=1, turn=0, **attributes):
        self.add("use", href="#" + part, transform=_transform(x, y, scale, turn), **attributes)

    def text(self, words, **attributes):
        self._markup.append(f"<text{_attributes(attributes)}>{escape(words)}</text>")

    def inset(self, drawing, x, y, size):
        """Fits another canvas into a square around x, y. It stays a document of its own, so no ids clash."""
        self.add("image", href=f"inset:{len(self._insets)}", x=x - size / 2, y=y - size / 2, width=size, height=size)
        self._insets.append(drawing)

    def sprite(self, name, x, y, size):
        """The same for a sprite of the atlas."""
        self.inset(name, x, y, size)

    @contextmanager
    def group(self, x=0, y=0, scale=1, turn=0, **attributes):
        self._markup.append(f'<g transform="{_transform(x, y, scale, turn)}"{_attributes(attributes)}>')
        yield
        self._markup.append("</g>")

    def gradient(self, *stops, kind="linearGradient"):
        """A paint that runs evenly through its stops, top to bottom. A stop is a colour or (colour, opacity)."""
        markup = ""
        for index, stop in enumerate(stops):
            colour, opacity = (stop, 1) if isinstance(stop, str) else stop
            markup += f'<stop offset="{index / (len(stops) - 1)}" stop-color="{colour}" stop-opacity="{opacity}"/>'
        return self._define(kind, ' x2="0" y2="1"' if kind == "linearGradient" else "", markup)

    def clipped(self, tag, **attributes):
        """A group that shows only inside the given shape."""
        return self.group(clip_path=self._define("clipPath", "", f"<{tag}{_attributes(attributes)}/>"))

    def _define(self, tag, attributes, children):
        name = self._definitions.setdefault((tag, attributes, children), f"defined-{len(self._definitions)}")
        return f"url(#{name})"

    def document(self, parts, sprite_document=None):
        """The finished SVG, with the shared `parts` as definitions. `sprite_document` gives a sprite's SVG by name."""

        def embed(match):
            drawing = self._insets[int(match[1])]
            inner = drawing.document(parts) if isinstance(drawing, Canvas) else sprite_document(drawing)
            return f'href="data:image/svg+xml;base64,{base64.b64encode(inner.encode()).decode()}"'

        definitions = parts + "".join(
            f'<{tag} id="{name}"{attributes}>{children}</{tag}>'
            for (tag, attributes, children), name in self._definitions.items()
        )
        body = re.sub(r'href="inset:(\d+)"', embed, "".join(self._markup))
        # The renderer would leave an unknown part out without a word.
        missing = set(re.findall(r'href="#([^"]+)"', body)) - set(re.findall(r' id="([^"]+)"', definitions))
        if missing:
            raise ValueError(f"no part is named {', '.join(sorted(missing))}")
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.size[0]}" height="{self.size[1]}" '
            f'viewBox="{" ".join(map(str, self.view))}"><defs>{definitions}</defs>{body}</svg>'
        )
