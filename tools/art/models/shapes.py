"""The shape vocabulary. Each function makes a mesh about the origin from one entry of a description.

A shape's keyword arguments are the fields it takes, so its signature is also its schema.
"""

from typing import Callable, NamedTuple

from . import vectors as v
from .description import numbers
from .mesh import Mesh
from .palette import shade


class Brush(NamedTuple):
    """What a shape needs beside its own fields."""

    color: tuple
    parse: Callable
    random: object

    def rows(self, rows, count, steps=1):
        """Reads rows of `count` numbers and an optional colour, which holds for the later rows too."""
        color, parsed = self.color, []
        for row in rows:
            if isinstance(row[-1], str):
                color, row = self.parse(row[-1]), row[:-1]
            parsed.append((*numbers(row, count), *color))
        if len(parsed) < 2:
            raise ValueError("needs at least two rows")
        return [(*row[:count], row[count:]) for row in v.spline(parsed, steps)]


def triple(value):
    return numbers(value if isinstance(value, list) else [value] * 3, 3)


def lathe(brush, profile, *, sides=10, arc=(0, 360), smooth=1, hem=0, pleat=0, crest=0):
    """Turns [radius, y] rows, listed upward, about the y axis; angle 0 is forward.

    For cloth, `hem` cuts the lowest row into points and `pleat` folds it in and out.
    `crest` lifts the highest row by random amounts, for a skyline.
    """
    start, end = numbers(arc, 2)
    rows = brush.rows(profile, 2, smooth)
    peaks = [brush.random.random() * crest for _ in range(sides)]
    rings = []
    for index, (radius, y, color) in enumerate(rows):
        nearness = 1 - index / (len(rows) - 1)
        ring = []
        for side in range(sides + 1):
            angle, odd = start + (end - start) * side / sides, side % 2
            reach = radius * (1 + pleat * odd * nearness)
            height = y - hem * odd * (index == 0) + peaks[side % sides] * (index == len(rows) - 1)
            ring.append(((reach * v.sin(angle), height, reach * v.cos(angle)), color))
        rings.append(ring)
    return Mesh().loft(rings)


def ball(brush, radii, *, sides=8, rings=5, span=(-90, 90), arc=(0, 360), hem=0):
    """An ellipsoid, or the part of one between the latitudes `span`."""
    low, high = numbers(span, 2)
    latitudes = [low + (high - low) * ring / rings for ring in range(rings + 1)]
    sphere = lathe(brush, [[v.cos(a), v.sin(a)] for a in latitudes], sides=sides, arc=arc, hem=hem)
    return sphere.transformed(tuple(map(v.times, v.IDENTITY, triple(radii))))


def hoop(brush, radii, *, sides=12, arc=(0, 360)):
    """A ring lying flat: [radius, thickness]."""
    radius, thickness = numbers(radii, 2)
    profile = [[radius + thickness * v.cos(a), thickness * v.sin(a)] for a in range(0, 361, 90)]
    return lathe(brush, profile, sides=sides, arc=arc)


def _sweep(path, sides, flat, facing):
    """Skins (centre, radius, colour) rows and caps both ends; `facing` gives the flattened direction."""
    rings = []
    for index, (centre, radius, color) in enumerate(path):
        along = v.unit(v.sub(path[min(index + 1, len(path) - 1)][0], path[max(index - 1, 0)][0]))
        thin = v.across(facing(centre), along)
        section = (v.times(v.cross(along, thin), radius), along, v.times(thin, radius * flat))
        angles = [360 * side / sides for side in range(sides + 1)]
        rings.append([(v.add(centre, v.apply(section, (v.sin(a), 0, v.cos(a)))), color) for a in angles])
    mesh = Mesh().loft(rings)
    mesh.polygon(rings[0][:0:-1])
    mesh.polygon(rings[-1][1:])
    return mesh


def tube(brush, path, *, sides=6, flat=1, facing=(0.01, 0.02, 1), smooth=1):
    """A limb, blade, ribbon or branch along [x, y, z, radius] rows, flattened toward `facing`."""
    rows = [(row[:3], max(row[3], 0), row[4]) for row in brush.rows(path, 4, smooth)]
    return _sweep(rows, sides, flat, lambda centre: numbers(facing, 3))


def lock(brush, path, *, flat=0.45, smooth=2):
    """A lock of hair lying on a head at the origin: [bearing, latitude, distance, half width] rows."""
    rows = [
        (v.apply(v.euler(-latitude, bearing, 0), (0, 0, distance)), max(width, 0), color)
        for bearing, latitude, distance, width, color in brush.rows(path, 4, smooth)
    ]
    return _sweep(rows, 3, flat, lambda centre: centre)


def box(brush, size, *, taper=(1, 1)):
    """A box standing on the origin; `taper` scales its top in x and z."""
    width, height, depth = triple(size)
    corners = ((1, 1), (1, -1), (-1, -1), (-1, 1), (1, 1))
    bottom, top = (
        [((x * sx * width / 2, y, z * sz * depth / 2), brush.color) for x, z in corners]
        for y, (sx, sz) in ((0, (1, 1)), (height, numbers(taper, 2)))
    )
    mesh = Mesh().loft([bottom, top])
    mesh.polygon(bottom[:0:-1])
    mesh.polygon(top[1:])
    return mesh


def _turn(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def _ears(outline):
    """Cuts a simple anticlockwise polygon into triangles."""
    points = list(outline)
    while len(points) > 2:
        for i in range(len(points)):
            a, b, c = ear = points[i - 2], points[i - 1], points[i]
            covered = (min(_turn(a, b, p), _turn(b, c, p), _turn(c, a, p)) >= 0 for p in points if p not in ear)
            if _turn(a, b, c) >= 0 and not any(covered):
                yield ear
                del points[i - 1]
                break
        else:
            raise ValueError("the outline crosses itself")


def slab(brush, outline, *, depth=0, smooth=1):
    """An [x, y] outline extruded along z. Without depth it is one face, looking forward."""
    points = v.spline([numbers(point, 2) for point in outline], smooth, closed=True)
    if sum(_turn((0, 0), a, b) for a, b in zip(points, points[1:] + points[:1])) < 0:
        points.reverse()

    def layer(corners, z):
        return [((x, y, z), brush.color) for x, y in corners]

    mesh = Mesh()
    for ear in _ears(points):
        mesh.polygon(layer(ear, depth / 2))
        if depth:
            mesh.polygon(layer(ear[::-1], -depth / 2))
    return mesh.loft([layer(points + points[:1], z) for z in (-depth / 2, depth / 2)])


def star(brush, radii, *, points=5, depth=0):
    """A star, or with many blunt points a cog: [outer radius, inner radius]."""
    radii = numbers(radii, 2)
    angles = [180 * i / points for i in range(2 * points)]
    outline = [[radii[i % 2] * v.sin(a), radii[i % 2] * v.cos(a)] for i, a in enumerate(angles)]
    return slab(brush, outline, depth=depth)


def disc(brush, radii, *, sides=10, rim=None):
    """An ellipse looking forward, shading from its colour in the middle to `rim`."""
    width, height = numbers(radii if isinstance(radii, list) else [radii] * 2, 2)
    edge = brush.parse(rim) if rim else brush.color
    angles = [360 * side / sides for side in range(sides + 1)]
    mesh = Mesh()
    mesh.polygon([(v.ZERO, brush.color), *(((width * v.cos(a), height * v.sin(a), 0), edge) for a in angles)])
    return mesh


def halo(brush, radius, *, sides=10):
    """A soft glow that looks back along z, where a scene's camera stands."""
    alpha = brush.color[3]
    rings = [
        [((radius * reach * v.sin(360 * side / sides), radius * reach * v.cos(360 * side / sides), 0),
          (*brush.color[:3], alpha * strength)) for side in range(sides + 1)]
        for reach, strength in ((1, 0), (0.42, 0.3), (0, 1))
    ]
    return Mesh().loft(rings)


def stroke(brush, path, *, smooth=1):
    """A drawn line looking forward, along [x, y, half width] rows."""
    rows = brush.rows(path, 3, smooth)
    edges = ([], [])
    for index, (x, y, width, color) in enumerate(rows):
        before, after = rows[max(index - 1, 0)], rows[min(index + 1, len(rows) - 1)]
        aside = v.unit((before[1] - after[1], after[0] - before[0], 0))
        for edge, sign in zip(edges, (-1, 1)):
            edge.append((v.add((x, y, 0), v.times(aside, sign * max(width, 0))), color))
    return Mesh().loft(edges)


def ground(brush, size, *, cells=(1, 1), patches=None, wander=0):
    """A level [width, depth] sheet. Its points stray by `wander` cells and pick from `patches`."""
    (width, depth), (columns, rows) = numbers(size, 2), numbers(cells, 2)

    def point(column, row):
        x, z = (n + brush.random.uniform(-wander, wander) for n in (column, row))
        color = brush.parse(patches) if patches else brush.color
        return (width * (x / columns - 0.5), 0, depth * (0.5 - z / rows)), color

    return Mesh().loft([[point(column, row) for column in range(columns + 1)] for row in range(rows + 1)])


def paving(brush, size, *, cells=(1, 1), patches=None, joint=0.78, around=False):
    """Level stones or planks in staggered courses, each darkening to `joint` at one corner.

    With `around`, the courses are rings and the size is [inner radius, outer radius].
    """
    (first, second), (columns, rows) = numbers(size, 2), numbers(cells, 2)

    def point(column, row):
        if around:
            radius, angle = second + (first - second) * row / rows, 360 * column / columns
            return (radius * v.sin(angle), 0, radius * v.cos(angle))
        return (first * (v.clamp(column / columns) - 0.5), 0, second * (0.5 - row / rows))

    mesh = Mesh()
    corners = ((0, 0, 1), (1, 0, (1 + joint) / 2), (1, 1, joint), (0, 1, 1))
    for row in range(rows):
        stagger = 0 if around else brush.random.uniform(0.1, 0.9)
        for column in range(columns + (not around)):
            color = brush.parse(patches) if patches else brush.color
            mesh.polygon([(point(column + x - stagger, row + z), shade(color, tone)) for x, z, tone in corners])
    return mesh


SHAPES = {shape.__name__: shape for shape in (
    lathe, ball, hoop, tube, lock, box, slab, star, disc, halo, stroke, ground, paving)}
ROUNDED = (lathe, ball, hoop, tube, lock)
