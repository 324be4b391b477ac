"""Writes a rig, its meshes and its clips as binary glTF."""

import json
import struct

from . import vectors as v
from .assembly import MATERIALS
from .clips import DEFAULT_FACE
from .mesh import Mesh, blocks

_FLOAT, _UNSIGNED_INT = 5126, 5125
_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4"}
_BLENDED = ("veil", "light")
# Materials whose triangles may be drawn in any order and that have no outline, whose hull would tear where a shape is
# cut: their large meshes go in blocks, which the game leaves out when it does not see them.
_IN_BLOCKS = ("flat", "glow", "sky", "light")
_BLOCK = 128
_TOLERANCE = 1e-4


class _Buffer:
    """The binary chunk, with an accessor for each distinct array put into it."""

    def __init__(self):
        self.data, self.views, self.accessors = bytearray(), [], []
        self._known = {}

    def add(self, rows, component=_FLOAT, bounded=False):
        code = "f" if component == _FLOAT else "I"
        width = len(rows[0])
        data = struct.pack(f"<{len(rows) * width}{code}", *(n for row in rows for n in row))
        key = (data, width, component, bounded)
        if key not in self._known:
            self._known[key] = len(self.accessors)
            accessor = {"bufferView": len(self.views), "componentType": component, "count": len(rows),
                        "type": _TYPES[width]}
            if bounded:
                columns = list(zip(*struct.iter_unpack(f"<{width}{code}", data)))
                accessor.update(min=list(map(min, columns)), max=list(map(max, columns)))
            self.accessors.append(accessor)
            self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(data)})
            self.data += data
        return self._known[key]


def _primitive(buffer, mesh, material, scale):
    shared, indices = {}, []
    for position, normal, color in mesh.vertices():
        vertex = (
            tuple(round(n * scale, 5) for n in position),
            tuple(round(n, 4) for n in normal),
            tuple(round(v.clamp(n), 3) for n in color),
        )
        indices.append((shared.setdefault(vertex, len(shared)),))
    positions, normals, colors = zip(*shared)
    attributes = {"POSITION": buffer.add(positions, bounded=True), "NORMAL": buffer.add(normals),
                  "COLOR_0": buffer.add(colors)}
    return {"attributes": attributes, "indices": buffer.add(indices, _UNSIGNED_INT), "material": material}


def _holds(track, value):
    return all(abs(a - b) < _TOLERANCE for _, sample in track for a, b in zip(sample, value))


def _animations(buffer, rig, clips, scale):
    """Every clip drives the same properties, so that none keeps a value from the clip before."""
    rest = {}
    for name, bone in rig.bones.items():
        rest.update({(name, "translation"): bone.at, (name, "rotation"): (0, 0, 0, 1),
                     (name, "scale"): bone.scale(DEFAULT_FACE)})
    driven = [key for key, value in rest.items() if not all(_holds(clip.tracks[key], value) for clip in clips)]
    for clip in clips:
        samplers, channels = [], []
        for name, path in driven or [("root", "rotation")]:
            track = clip.tracks[name, path]
            times, values = zip(*([track[0], track[-1]] if _holds(track, track[0][1]) else track))
            if path == "translation":
                values = [v.times(value, scale) for value in values]
            channels.append({"sampler": len(samplers), "target": {"node": list(rig.bones).index(name), "path": path}})
            samplers.append({"input": buffer.add([(time,) for time in times], bounded=True),
                             "output": buffer.add(values), "interpolation": "LINEAR"})
        yield {"name": clip.name, "samplers": samplers, "channels": channels,
               "extras": {"loop": clip.loop, "strikes": clip.strikes}}


def _chunk(kind, data, padding):
    data = bytes(data) + padding * (-len(data) % 4)
    return struct.pack("<I4s", len(data), kind) + data


def encode(rig, meshes, clips, scale):
    buffer, nodes, gltf_meshes = _Buffer(), [], []
    materials = [name for name in MATERIALS if any(name in own for own in meshes.values())]
    for index, (name, bone) in enumerate(rig.bones.items()):
        nodes.append({"name": bone.node, "translation": v.times(bone.at, scale), "scale": bone.scale(DEFAULT_FACE)})
        if bone.parent:
            nodes[list(rig.bones).index(bone.parent.name)].setdefault("children", []).append(index)
        if meshes.get(name):
            nodes[index]["mesh"] = len(gltf_meshes)
            gltf_meshes.append({"primitives": [
                _primitive(buffer, mesh, materials.index(material), scale)
                for material, shapes in meshes[name].items()
                for mesh in (blocks(shapes, _BLOCK) if material in _IN_BLOCKS else [Mesh.joined(shapes)])
            ]})
    document = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [list(rig.bones).index("root")]}],
        "nodes": nodes,
        "meshes": gltf_meshes,
        "materials": [{"name": name, "alphaMode": "BLEND" if name in _BLENDED else "OPAQUE"} for name in materials],
        "animations": list(_animations(buffer, rig, clips, scale)),
        "accessors": buffer.accessors,
        "bufferViews": buffer.views,
        "buffers": [{"byteLength": len(buffer.data)}],
    }
    text = json.dumps({key: value for key, value in document.items() if value != []}, separators=(",", ":"))
    body = _chunk(b"JSON", text.encode(), b" ") + _chunk(b"BIN\0", buffer.data, b"\0")
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body
