"""Vectors as 3-tuples, and rotations as the three columns of their matrix. Angles are in degrees."""

import math

ZERO = (0.0, 0.0, 0.0)
RIGHT, UP, FORWARD = (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)
IDENTITY = (RIGHT, UP, FORWARD)
EPSILON = 1e-9


def sin(degrees):
    return math.sin(math.radians(degrees))


def cos(degrees):
    return math.cos(math.radians(degrees))


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def times(a, factor):
    return (a[0] * factor, a[1] * factor, a[2] * factor)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def unit(a, fallback=UP):
    size = length(a)
    return times(a, 1 / size) if size > EPSILON else fallback


def across(a, axis):
    """The unit vector nearest to `a` that is square to the unit vector `axis`."""
    fallback = unit(cross(axis, RIGHT), FORWARD)
    return unit(sub(a, times(axis, dot(a, axis))), fallback)


def mix(a, b, share):
    """Blends two sequences of any equal length."""
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def apply(matrix, v):
    x, y, z = matrix
    return (
        x[0] * v[0] + y[0] * v[1] + z[0] * v[2],
        x[1] * v[0] + y[1] * v[1] + z[1] * v[2],
        x[2] * v[0] + y[2] * v[1] + z[2] * v[2],
    )


def compose(outer, inner):
    return (apply(outer, inner[0]), apply(outer, inner[1]), apply(outer, inner[2]))


def inverse(rotation):
    return tuple(zip(*rotation))


def euler(pitch, yaw, roll):
    """Rolls, then pitches (the top tips forward), then yaws (forward turns to the right)."""
    sp, cp, sy, cy, sr, cr = sin(pitch), cos(pitch), sin(yaw), cos(yaw), sin(roll), cos(roll)
    x, y, z = (cy, 0.0, -sy), (sy * sp, cp, cy * sp), (sy * cp, -sp, cy * cp)
    return (add(times(x, cr), times(y, sr)), sub(times(y, cr), times(x, sr)), z)


def frame(up, right):
    """The rotation whose y axis is the unit vector `up` and whose x axis is nearest to `right`."""
    x = across(right, up)
    return (x, up, cross(x, up))


def swing(start, end):
    """The shortest rotation that takes one unit vector to another."""
    axis = across(cross(start, end), start)
    return compose(frame(end, axis), inverse(frame(start, axis)))


def quaternion(rotation):
    """The rotation as (x, y, z, w)."""
    (xx, xy, xz), (yx, yy, yz), (zx, zy, zz) = rotation
    # Each row is the quaternion times one of its components; the largest is the most exact.
    rows = (
        (1 + xx - yy - zz, xy + yx, zx + xz, yz - zy),
        (xy + yx, 1 - xx + yy - zz, yz + zy, zx - xz),
        (zx + xz, yz + zy, 1 - xx - yy + zz, xy - yx),
        (yz - zy, zx - xz, xy - yx, 1 + xx + yy + zz),
    )
    best = rows[max(range(4), key=lambda i: rows[i][i])]
    size = math.hypot(*best)
    return tuple(component / size for component in best)


def spline(points, steps, closed=False):
    """Puts `steps` Catmull-Rom segments between neighbouring points of any dimension."""
    count = len(points)

    def point(index):
        return points[index % count if closed else max(0, min(count - 1, index))]

    curve = []
    for index in range(count if closed else count - 1):
        controls = list(zip(*(point(index + offset) for offset in (-1, 0, 1, 2))))
        for step in range(steps):
            t = step / steps
            curve.append(tuple(
                b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2
                for a, b, c, d in controls
            ))
    return curve if closed else [*curve, tuple(points[-1])]
