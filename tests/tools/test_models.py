"""The model generator, checked through the files that it writes."""

import json
import math
import struct
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from art import models  # noqa: E402
from art.models import vectors as v  # noqa: E402

MESHES = ROOT / "content/Models/Meshes"
ATTACKS = ("Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Skill")
SHARED_CLIPS = ("Idle", "GoAhead", "BackAway", "Injured", "HitToSky", "Falling", "Rebound", "ReboundFalling",
                "Lying", "StandUp", "Victory")


class Model:
    """A description, built and read back."""

    def __init__(self, source):
        with tempfile.TemporaryDirectory() as folder:
            if not isinstance(source, Path):
                text, source = json.dumps(source), Path(folder, "sample.model.json")
                source.write_text(text)
            models.build(source, Path(folder, "out.glb"))
            data = Path(folder, "out.glb").read_bytes()
        (size,) = struct.unpack_from("<I", data, 12)
        self.document, self._binary = json.loads(data[20:20 + size]), data[28 + size:]
        self.nodes = self.document["nodes"]
        self.clips = {clip["name"]: clip for clip in self.document.get("animations", [])}

    def read(self, index):
        accessor = self.document["accessors"][index]
        view = self.document["bufferViews"][accessor["bufferView"]]
        layout = {"SCALAR": "<1", "VEC3": "<3", "VEC4": "<4"}[accessor["type"]]
        layout += "f" if accessor["componentType"] == 5126 else "I"
        return list(struct.iter_unpack(layout, self._binary[view["byteOffset"]:][:view["byteLength"]]))

    def triangles(self, attribute="POSITION"):
        for mesh in self.document["meshes"]:
            for primitive in mesh["primitives"]:
                values = self.read(primitive["attributes"][attribute])
                corners = [values[index] for (index,) in self.read(primitive["indices"])]
                yield from zip(corners[::3], corners[1::3], corners[2::3])

    def lineage(self, name):
        """The indices of the nodes from the root down to the named one."""
        chain = [[node["name"] for node in self.nodes].index(name)]
        while parents := [i for i, node in enumerate(self.nodes) if chain[0] in node.get("children", [])]:
            chain = parents + chain
        return chain

    def length(self, clip):
        return max(self.read(sampler["input"])[-1][0] for sampler in self.clips[clip]["samplers"])

    def position(self, name, clip, key):
        """Where a node is at the first (0) or last (-1) key of a clip."""
        nodes = [dict(node) for node in self.nodes]
        for channel in self.clips[clip]["channels"]:
            values = self.read(self.clips[clip]["samplers"][channel["sampler"]]["output"])
            nodes[channel["target"]["node"]][channel["target"]["path"]] = values[key]
        point = v.ZERO
        for index in reversed(self.lineage(name)):
            *axis, w = nodes[index].get("rotation", (0, 0, 0, 1))
            twice = v.times(v.cross(axis, point), 2)
            point = v.add(v.add(point, v.times(twice, w)), v.add(v.cross(axis, twice), nodes[index]["translation"]))
        return point


def made_of(*shapes):
    return {"parts": {"root": list(shapes)}}


class ShapeTest(unittest.TestCase):
    def test_solids_are_closed_and_face_outward_also_when_mirrored(self):
        cases = (
            ({"box": [1, 2, 3]}, 6),
            ({"ball": 1, "sides": 4, "rings": 2}, 4 / 3),
            ({"lathe": [[0, 0], [1, 0], [0, 3]], "sides": 4}, 2),
            ({"tube": [[0, 0, 0, 1], [0, -2, 0, 1]], "sides": 4}, 4),
            ({"slab": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 1}, 3),
        )
        for shape, volume in cases:
            with self.subTest(shape):
                model = Model(made_of({**shape, "at": [5, 1, 2], "turn": [20, 30, 40], "mirror": True}))
                enclosed = sum(v.dot(a, v.cross(b, c)) for a, b, c in model.triangles()) / 6
                self.assertAlmostEqual(enclosed, 2 * volume, places=2)
                for (a, b, c), normals in zip(model.triangles(), model.triangles("NORMAL")):
                    self.assertGreater(v.dot(v.cross(v.sub(b, a), v.sub(c, a)), normals[0]), 0)

    def test_sheets_face_the_way_they_are_seen_from(self):
        cases = (
            ({"disc": 1}, v.FORWARD),
            ({"stroke": [[1, 0, 0.1], [0, 1, 0.1]]}, v.FORWARD),
            ({"halo": 1}, (0, 0, -1)),
            ({"ground": [2, 2]}, v.UP),
            ({"paving": [2, 2], "cells": [2, 2]}, v.UP),
            ({"paving": [1, 2], "cells": [6, 2], "around": True}, v.UP),
        )
        for shape, front in cases:
            with self.subTest(shape):
                for a, b, c in Model(made_of(shape)).triangles():
                    self.assertGreater(v.dot(v.cross(v.sub(b, a), v.sub(c, a)), front), 0)

    def test_a_large_mesh_comes_in_blocks_that_lie_apart_unless_its_order_or_outline_matters(self):
        paving = {"paving": [40, 10], "cells": [40, 10]}
        cases = (("flat", 7), ("sky", 7), ("toon", 1), ("veil", 1))
        for material, fewest in cases:
            with self.subTest(material):
                far_box = {"box": 1, "at": [0, 0, 30], "material": material}
                model = Model(made_of({**paving, "material": material}, far_box))
                primitives = model.document["meshes"][0]["primitives"]
                self.assertGreaterEqual(len(primitives), fewest)
                self.assertEqual(len(list(model.triangles())), 832)
                if len(primitives) == 1:
                    continue
                boxes = [model.document["accessors"][primitive["attributes"]["POSITION"]] for primitive in primitives]
                # The blocks of the paving hardly overlap, and the box far off is a block of its own.
                far = [box for box in boxes if box["min"][2] >= 29]
                self.assertEqual(len(far), 1)
                covered = sum((box["max"][0] - box["min"][0]) * (box["max"][2] - box["min"][2]) for box in boxes)
                self.assertLess(covered - 1, 1.2 * 40 * 10)

    def test_a_bad_description_names_the_file_and_the_place(self):
        cases = (
            (made_of({"box": 1}, {"blob": 1}), "parts/root[1]: no known shape"),
            (made_of({"group": [{"box": 1, "colour": "#ffffff"}]}), "parts/root[0]/group[0]: unknown field 'colour'"),
            (made_of({"box": 1, "color": "puce"}), "parts/root[0]: unknown colour 'puce'"),
            (made_of({"box": [1, 2]}), "parts/root[0]: expected 3 numbers"),
            ({"kits": {"a": [{"use": "a"}]}, **made_of({"use": "a"})}, "kits/a[0]: kit 'a' uses itself"),
            ({"bones": {"arm": {"parent": "torso"}}}, "bones/arm: unknown parent bone 'torso'"),
            ({"clips": {"Idle": {"keys": [[0], [1, "sit"]]}}}, "clips/Idle/keys[1]: unknown pose 'sit'"),
            ({"clips": {"Idle": {"keys": [[0], [0]]}}}, "clips/Idle/keys[1]: key times must"),
            ({"include": ["sample.model.json"]}, "includes itself"),
        )
        for description, message in cases:
            with self.subTest(message):
                with self.assertRaises(models.DescriptionError) as caught:
                    Model(description)
                self.assertIn(f"sample.model.json: {message}", str(caught.exception))


class FighterTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.fighters = {path.name: Model(path) for path in (MESHES / "Fighters").glob("*.model.json")}
        cls.kaia = cls.fighters["Kaia.model.json"]

    def test_every_fighter_has_what_the_battle_needs(self):
        for name, model in self.fighters.items():
            with self.subTest(name):
                spine = [model.nodes[index]["name"] for index in model.lineage("Bip001 Spine1")]
                self.assertEqual(spine, ["Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1"])
                needed = {"Bip001 Head", "Bip001 R Hand", "Bip001 L Hand", "WeaponBase", "WeaponTip"}
                self.assertLessEqual(needed, {node["name"] for node in model.nodes})
                self.assertCountEqual(model.clips, ATTACKS + SHARED_CLIPS)
                self.assertEqual([clip for clip in model.clips if model.clips[clip]["extras"]["loop"]], ["Idle"])
                for clip in SHARED_CLIPS:
                    self.assertAlmostEqual(model.length(clip), self.kaia.length(clip), msg=clip)
                for clip in ATTACKS:
                    self.assertTrue(model.clips[clip]["extras"]["strikes"], clip)
                self.assertLess(len(list(model.triangles())), 3000)

    def test_moves_end_where_the_idle_begins(self):
        for name, model in self.fighters.items():
            home = model.position("Bip001 Head", "Idle", 0)
            for clip in (*ATTACKS, "Idle", "GoAhead", "BackAway", "Injured", "StandUp"):
                with self.subTest(fighter=name, clip=clip):
                    self.assertLess(math.dist(model.position("Bip001 Head", clip, -1), home), 0.15)

    def test_feet_stay_on_the_ground_when_the_knees_bend(self):
        for foot in ("foot.R", "foot.L"):
            self.assertAlmostEqual(self.kaia.position(foot, "Idle", 0)[1], 0.09, places=3)
