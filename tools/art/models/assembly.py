"""Builds each bone's meshes: makes shapes, finishes their surfaces, then places and copies them."""

import math
from random import Random
from typing import NamedTuple

from . import vectors as v
from .description import check_fields, look_up, numbers, reading, sides
from .mesh import Mesh, Vertex, weld_key
from .palette import WHITE, Palette, shade
from .shapes import ROUNDED, SHAPES, Brush, triple

# In drawing order: what blends comes after what is solid.
MATERIALS = ("toon", "flat", "glow", "sky", "veil", "light")
_LIT_BY_LAMPS = ("toon", "flat")
_LAMP_GLARE = 0.55
_MIRROR = ((-1, 0, 0), v.UP, v.FORWARD)
# Faces are lit as if they looked up a little, which keeps shadows off the eyes and the mouth.
_DRAWING_LEAN = (0, 0.6, 0.15)
_PLACING = ("at", "turn", "scale", "mirror", "repeat", "places", "scatter", "onto")
_STYLE = ("color", "material", "palette")
_SURFACE = ("facet", "rough", "vary", "inside", "lining", "cull", "lean")


class Style(NamedTuple):
    """What a group hands down to its members."""

    palette: Palette
    color: object = None
    material: str = "toon"
    kits: tuple = ()


class Lamp(NamedTuple):
    """A light that is painted into the vertex colours of its bone's parts."""

    position: tuple
    reach: float
    color: tuple

    def transformed(self, matrix, offset=v.ZERO):
        return self._replace(position=v.add(v.apply(matrix, self.position), offset))


def assemble(description, rig):
    """Returns {bone name: {material: [mesh of each shape]}}."""
    random = Random(0)
    palette = Palette(random)
    for name, (text, place) in description.palette.items():
        with reading(place):
            palette = palette.with_colors({name: text})
    assembler = _Assembler(description.kits, random)
    pieces = {}
    for name, (shapes, place) in description.parts:
        with reading(place):
            made = assembler.group(shapes, Style(palette), place)
            for bone, mirrored in sides(name):
                look_up(rig.bones, bone, "bone")
                pieces.setdefault(bone, []).extend(_transformed(made, _MIRROR) if mirrored else made)
    return {bone: _merged(made) for bone, made in pieces.items()}


class _Assembler:
    """Turns entries into lists of (material, mesh) pieces; a lamp is a piece without a material."""

    def __init__(self, kits, random):
        self._kits = kits
        self._random = random

    def group(self, entries, style, place):
        pieces = []
        for index, entry in enumerate(entries):
            with reading(f"{place}[{index}]"):
                pieces += self._entry(entry, style, f"{place}[{index}]")
        return pieces

    def _entry(self, entry, style, place):
        own = _matrix(entry.get("turn", v.ZERO), entry.get("scale", 1))
        pieces = []
        for matrix, offset in self._copies(entry):
            # Each copy is made afresh, so that random colours and roughness differ between them.
            made = self._content(entry, self._styled(entry, style), place)
            pieces += _transformed(made, v.compose(matrix, own), offset)
        pieces = _transformed(pieces, v.IDENTITY, numbers(entry["at"], 3)) if "at" in entry else pieces
        if entry.get("mirror"):
            pieces += _transformed(pieces, _MIRROR)
        if "onto" in entry:
            pieces = [(material, _wrapped(mesh, numbers(entry["onto"], 3))) for material, mesh in pieces]
        return pieces

    @staticmethod
    def _styled(entry, style):
        material = entry.get("material", "light" if "halo" in entry and style.material != "veil" else style.material)
        if material not in MATERIALS:
            raise ValueError(f"unknown material '{material}'")
        palette = style.palette.with_colors(entry["palette"]) if "palette" in entry else style.palette
        return Style(palette, entry.get("color", style.color), material, style.kits)

    def _content(self, entry, style, place):
        kind = next((key for key in entry if key in SHAPES or key in ("group", "use", "lamp")), None)
        if kind is None:
            raise ValueError(f"no known shape among {', '.join(entry)}")
        if kind in SHAPES:
            return [(style.material, self._shape(SHAPES[kind], entry, style))]
        check_fields(entry, (kind, *_PLACING, *_STYLE))
        if kind == "lamp":
            return [(None, Lamp(v.ZERO, float(entry[kind]), style.palette.parse(style.color)))]
        if kind == "group":
            return self.group(entry[kind], style, f"{place}/group")
        name = entry[kind]
        if name in style.kits:
            raise ValueError(f"kit '{name}' uses itself")
        shapes, kit_place = look_up(self._kits, name, "kit")
        return self.group(shapes, style._replace(kits=(*style.kits, name)), kit_place)

    def _shape(self, shape, entry, style):
        options = shape.__kwdefaults__
        check_fields(entry, (shape.__name__, *options, *_PLACING, *_STYLE, *_SURFACE))
        parse = style.palette.parse
        brush = Brush(parse(style.color) if isinstance(style.color, str) else WHITE, parse, self._random)
        mesh = shape(brush, entry[shape.__name__], **{key: entry[key] for key in options if key in entry})
        if not mesh.triangles:
            raise ValueError("the shape has no area")
        if isinstance(style.color, list):
            mesh = _graded(mesh, *map(parse, style.color))
        if "rough" in entry:
            mesh = self._roughened(mesh, entry["rough"])
        mesh = mesh.shaded(smooth=not entry.get("facet", shape not in ROUNDED))
        if "lean" in entry:
            lean = numbers(entry["lean"], 3)
            mesh = mesh.mapped(lambda vertex: vertex._replace(normal=v.unit(v.add(vertex.normal, lean))))
        if "vary" in entry:
            mesh = self._mottled(mesh, entry["vary"])
        if "cull" in entry:
            away = numbers(entry["cull"], 3)
            mesh = Mesh(t for t in mesh.triangles if any(v.dot(p.normal, away) < 0.5 for p in t))
        if "lining" in entry:
            lining = entry["lining"]
            color = None if lining is True else parse(lining)
            mesh.triangles += mesh.inside_out().painted(lambda vertex: color or vertex.color).triangles
        return mesh.inside_out() if entry.get("inside") else mesh

    def _roughened(self, mesh, amount):
        shifts = {}

        def shifted(vertex):
            shift = tuple(self._random.uniform(-amount, amount) for _ in range(3))
            shift = shifts.setdefault(weld_key(vertex.position), shift)
            return vertex._replace(position=v.add(vertex.position, shift))

        return mesh.mapped(shifted)

    def _mottled(self, mesh, amount):
        tones = [1 + self._random.uniform(-amount, amount) for _ in mesh.triangles]
        return Mesh(
            tuple(vertex._replace(color=shade(vertex.color, tone)) for vertex in triangle)
            for triangle, tone in zip(mesh.triangles, tones)
        )

    def _copies(self, entry):
        """The (matrix, offset) of each copy that an entry asks for."""
        if "places" in entry:
            rows = (numbers([*row, *(0, 1)[len(row) - 3:]], 5) for row in entry["places"])
            return [(_matrix((0, yaw, 0), size), (x, y, z)) for x, y, z, yaw, size in rows]
        if "repeat" in entry:
            return _repeated(**entry["repeat"])
        if "scatter" in entry:
            return _scattered(self._random, **entry["scatter"])
        return [(v.IDENTITY, v.ZERO)]


def _repeated(count, move=v.ZERO, turn=v.ZERO, out=v.ZERO, sag=0):
    """Copies that each move and turn one step more. `out` shifts a copy before it is turned, which
    makes rings; `sag` hangs the row like a rope."""
    for index in range(count):
        rotation = v.euler(*v.times(numbers(turn, 3), index))
        along = (index + 0.5) / count
        offset = v.add(v.times(numbers(move, 3), index), v.apply(rotation, numbers(out, 3)))
        yield rotation, v.add(offset, (0, -4 * sag * along * (1 - along), 0))


def _scattered(random, count, within, size=(1, 1), turn=v.ZERO):
    """Copies at random in a box of half sizes `within`, turned by up to `turn` either way."""
    for _ in range(count):
        angles, offset = (tuple(random.uniform(-n, n) for n in numbers(limits, 3)) for limits in (turn, within))
        yield _matrix(angles, random.uniform(*size)), offset


def _matrix(turn, scale):
    return tuple(map(v.times, v.euler(*numbers(turn, 3)), triple(scale)))


def _transformed(pieces, matrix, offset=v.ZERO):
    if matrix == v.IDENTITY and offset == v.ZERO:
        return pieces
    return [(material, piece.transformed(matrix, offset)) for material, piece in pieces]


def _graded(mesh, bottom, top):
    heights = [vertex.position[1] for vertex in mesh.vertices()]
    low, high = min(heights), max(heights)
    return mesh.painted(lambda vertex: v.mix(bottom, top, (vertex.position[1] - low) / (high - low)))


def _wrapped(mesh, radii):
    """Lays a drawing on the front of an ellipsoid; its z becomes its height above the surface."""

    def laid(vertex):
        x, y, lift = vertex.position
        z = radii[2] * math.sqrt(max(0, 1 - (x / radii[0]) ** 2 - (y / radii[1]) ** 2))
        normal = v.unit(tuple(n / radius**2 for n, radius in zip((x, y, z), radii)))
        return Vertex(v.add((x, y, z), v.times(normal, lift)), v.unit(v.add(normal, _DRAWING_LEAN)), vertex.color)

    return mesh.mapped(laid)


def _lamplit(vertex, lamps):
    color = vertex.color
    for lamp in lamps:
        nearness = 1 - math.dist(lamp.position, vertex.position) / lamp.reach
        if nearness > 0:
            # Blending toward a fully lit colour keeps the lamp's hue, where adding would burn to white.
            lit = [light * (_LAMP_GLARE + own) for own, light in zip(vertex.color, lamp.color[:3])]
            color = v.mix(color, (*lit, color[3]), nearness * nearness * lamp.color[3])
    return color


def _merged(pieces):
    """{material: the meshes of its shapes}, lit by the lamps among the pieces."""
    lamps = [piece for material, piece in pieces if material is None]
    meshes = {}
    for name in MATERIALS:
        own = [piece for material, piece in pieces if material == name and piece.triangles]
        if lamps and name in _LIT_BY_LAMPS:
            own = [piece.painted(lambda vertex: _lamplit(vertex, lamps)) for piece in own]
        if own:
            meshes[name] = own
    return meshes
