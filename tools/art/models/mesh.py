"""Triangle meshes with a colour at each vertex."""

from typing import NamedTuple

from . import vectors as v


class Vertex(NamedTuple):
    position: tuple
    normal: tuple
    color: tuple


class Mesh:
    """Triangles as triples of vertices. The front is where cross(b - a, c - a) points."""

    def __init__(self, triangles=()):
        self.triangles = list(triangles)

    def polygon(self, corners):
        """Adds a convex polygon of (position, colour) corners, leaving out slivers of no area."""
        first = corners[0]
        for second, third in zip(corners[1:], corners[2:]):
            area = v.cross(v.sub(second[0], first[0]), v.sub(third[0], first[0]))
            if v.length(area) > v.EPSILON:
                normal = v.unit(area)
                self.triangles.append(tuple(Vertex(p, normal, c) for p, c in (first, second, third)))

    def loft(self, rings):
        """Skins rows of corners. Seen from the front, rows run to the left and stack upward."""
        for lower, upper in zip(rings, rings[1:]):
            for i in range(len(lower) - 1):
                self.polygon([lower[i], lower[i + 1], upper[i + 1], upper[i]])
        return self

    @staticmethod
    def joined(meshes):
        return Mesh(triangle for mesh in meshes for triangle in mesh.triangles)

    def vertices(self):
        return (vertex for triangle in self.triangles for vertex in triangle)

    def mapped(self, change):
        return Mesh((change(a), change(b), change(c)) for a, b, c in self.triangles)

    def painted(self, color_of):
        return self.mapped(lambda vertex: Vertex(vertex.position, vertex.normal, color_of(vertex)))

    def inside_out(self):
        turned = self.mapped(lambda p: Vertex(p.position, v.times(p.normal, -1), p.color))
        return Mesh(triangle[::-1] for triangle in turned.triangles)

    def transformed(self, matrix, offset=v.ZERO):
        x, y, z = matrix
        handedness = 1 if v.dot(v.cross(x, y), z) > 0 else -1
        normals = tuple(v.times(v.cross(a, b), handedness) for a, b in ((y, z), (z, x), (x, y)))
        moved = self.mapped(lambda p: Vertex(
            v.add(v.apply(matrix, p.position), offset), v.unit(v.apply(normals, p.normal)), p.color))
        return moved if handedness > 0 else Mesh(triangle[::-1] for triangle in moved.triangles)

    def shaded(self, smooth):
        """Recomputes the normals: one for each face, or one for each point where faces meet."""
        facets = Mesh()
        for triangle in self.triangles:
            facets.polygon([(vertex.position, vertex.color) for vertex in triangle])
        if not smooth:
            return facets
        sums = {}
        for triangle in facets.triangles:
            for i, corner in enumerate(triangle):
                edges = [v.unit(v.sub(triangle[i - k].position, corner.position)) for k in (1, 2)]
                # Weighting by the corner's width keeps the way a quad was split from showing.
                weighted = v.times(corner.normal, v.length(v.sub(*edges)))
                key = weld_key(corner.position)
                sums[key] = v.add(sums.get(key, v.ZERO), weighted)
        return facets.mapped(lambda p: Vertex(p.position, v.unit(sums[weld_key(p.position)], p.normal), p.color))


def blocks(meshes, size):
    """Gathers meshes into blocks of at most `size` triangles that lie together, so that a view can leave out those it
    does not see. A larger mesh is cut up on its own. Each cut halves the triangles across the longest side of the
    centres; within a block, triangles keep their order."""

    def centre(triangles):
        corners = [vertex.position for triangle in triangles for vertex in triangle]
        return tuple((min(column) + max(column)) / 2 for column in zip(*corners))

    def cut(items):
        """Items are (place in the order, triangles), each kept whole."""
        if len(items) == 1 or sum(len(item) for _, item in items) <= size:
            return [Mesh(triangle for _, item in sorted(items, key=lambda i: i[0]) for triangle in item)]
        centres = [centre(item) for _, item in items]
        axis = max(range(3), key=lambda k: max(c[k] for c in centres) - min(c[k] for c in centres))
        items = [item for _, item in sorted(zip(centres, items), key=lambda pair: (pair[0][axis], pair[1][0]))]
        half, count, index = sum(len(item) for _, item in items) / 2, 0, 0
        while count + len(items[index][1]) < half and index < len(items) - 2:
            count += len(items[index][1])
            index += 1
        return cut(items[:index + 1]) + cut(items[index + 1:])

    small = [(order, mesh.triangles) for order, mesh in enumerate(meshes) if len(mesh.triangles) <= size]
    large = [list(enumerate([triangle] for triangle in mesh.triangles))
             for mesh in meshes if len(mesh.triangles) > size]
    return [block for items in (small, *large) if items for block in cut(items)]


def weld_key(position):
    """Equal for positions that differ only by rounding."""
    return (round(position[0], 5), round(position[1], 5), round(position[2], 5))
