"""Bones, and how a pose's numbers become their places and rotations."""

import math
from dataclasses import dataclass
from typing import NamedTuple

from . import vectors as v
from .description import check_fields, look_up, numbers, reading, sides

CHANNELS = 7
# What each channel is multiplied by on the left side.
_MIRRORED = {
    None: (1, -1, -1, -1, 1, 1, 1),  # pitch, yaw, roll, x, y, z, stretch
    "leg": (-1, 1, 1, 1, -1, 1, 1),  # x, y, z, pitch, yaw
    "arm": (1, -1, 1, 1, -1, -1, 1),  # lift, bearing, reach, tilt, yaw, twist, grip
}
_ELBOW_FLARE = 0.5
_HIDDEN = (0.001, 0.001, 0.001)


class Placement(NamedTuple):
    position: tuple
    rotation: tuple

    def point(self, local):
        return v.add(self.position, v.apply(self.rotation, local))

    def relative_to(self, parent):
        undo = v.inverse(parent.rotation)
        return Placement(v.apply(undo, v.sub(self.position, parent.position)), v.compose(undo, self.rotation))


ORIGIN = Placement(v.ZERO, v.IDENTITY)


@dataclass
class Bone:
    """One node of the model. docs/models.md explains the fields."""

    name: str
    node: str
    parent: "Bone | None"
    at: tuple
    mirrored: bool
    limb: "str | None"
    grip: "tuple | None"
    sway: "tuple | None"
    stiffness: float
    wave: "tuple | None"
    period: float
    phase: float
    spin: "tuple | None"
    faces: "list | None"

    def channels(self, values, mirrored):
        """Pads a pose's numbers for this bone, and mirrors them if they were written for the right."""
        padded = numbers([*values, *[0] * (CHANNELS - len(values))], CHANNELS)
        return tuple(n * sign for n, sign in zip(padded, _MIRRORED[self.limb])) if mirrored else padded

    def scale(self, face, stretch=0):
        if self.faces is not None and face not in self.faces:
            return _HIDDEN
        girth = 1 / math.sqrt(1 + stretch)
        return (girth, 1 + stretch, girth)


class Rig:
    """The bones of a model, parents first. A model that lists none has the one bone "root"."""

    _FIELDS = ("node", "parent", "at", "limb", "grip", "sway", "stiffness", "wave", "period", "phase", "spin", "faces")

    def __init__(self, description):
        self.bones = {}
        if "root" not in description.bones:
            self._add("root", False, {})
        for name, (fields, place) in description.bones.items():
            with reading(place):
                check_fields(fields, self._FIELDS)
                for side_name, mirrored in sides(name):
                    self._add(side_name, mirrored, fields)

    def _add(self, name, mirrored, fields):
        def vector(key, default=None):
            if key not in fields:
                return default
            x, y, z = numbers(fields[key], 3)
            return (-x if mirrored else x, y, z)

        def sided(text):
            return text.replace("*", "L" if mirrored else "R")

        parent = None if name == "root" else look_up(self.bones, sided(fields.get("parent", "root")), "parent bone")
        limb = fields.get("limb")
        look_up(_MIRRORED, limb, "limb")
        if limb and not (parent and parent.parent and parent.parent.parent):
            raise ValueError("a limb needs two bones between it and the body")
        bone = Bone(
            name, sided(fields.get("node", name)), parent, vector("at", v.ZERO), mirrored, limb,
            numbers(fields["grip"], 3) if mirrored and "grip" in fields else None,
            vector("sway"), float(fields.get("stiffness", 1)), None, float(fields.get("period", 1)),
            float(fields.get("phase", 0)), vector("spin"), fields.get("faces"))
        if "wave" in fields:
            bone.wave = bone.channels(fields["wave"], mirrored)
        self.bones[name] = bone

    def rest_position(self, bone):
        return v.add(self.rest_position(bone.parent), bone.at) if bone.parent else bone.at

    def place(self, pose, settle):
        """Where every bone is in the model's space. `settle(bone, placement)` may move a loose bone."""
        placed = {}
        for name, bone in self.bones.items():
            channels = pose.get(name)
            parent = placed[bone.parent.name] if bone.parent else ORIGIN
            if channels is None:
                placed[name] = Placement(parent.point(bone.at), parent.rotation)
            elif bone.limb:
                aim = self._aim_arm if bone.limb == "arm" else self._aim_leg
                _bend_limb(bone, placed, *aim(bone, channels, placed))
            else:
                rotation = v.compose(parent.rotation, v.euler(*channels[:3]))
                placed[name] = Placement(parent.point(v.add(bone.at, channels[3:6])), rotation)
            if bone.sway:
                placed[name] = settle(bone, placed[name])
        return placed

    # Hands and feet are aimed in the root's space, so a lean or a crouch leaves them where they
    # were, and a flip of the root takes them along.

    def _aim_leg(self, foot, channels, placed):
        x, y, z, pitch, yaw = channels[:5]
        root = placed["root"]
        rest = v.sub(self.rest_position(foot), self.bones["root"].at)
        end = Placement(root.point(v.add(rest, (x, y, z))), v.compose(root.rotation, v.euler(pitch, yaw, 0)))
        return end, v.apply(root.rotation, v.euler(0, yaw, 0)[0]), -1

    def _aim_arm(self, hand, channels, placed):
        lift, bearing, reach, tilt, yaw, twist, grip = channels
        root = placed["root"].rotation
        side, up, forward = v.compose(root, v.euler(-lift, bearing, 0))
        span = v.length(hand.at) + v.length(hand.parent.at)
        position = v.add(placed[hand.parent.parent.name].position, v.times(up, -reach * span))
        rotation = v.compose(root, v.compose(v.euler(tilt, yaw, 0), v.euler(0, twist, 0)))
        if hand.grip:
            position = v.mix(position, placed[hand.name[:-1] + "R"].point(hand.grip), v.clamp(grip))
        flare = -_ELBOW_FLARE if hand.mirrored else _ELBOW_FLARE
        return Placement(position, rotation), v.add(side, v.times(forward, flare)), 1


def _bend_limb(end, placed, goal, hinge, direction):
    """Bends the two bones above `end` about `hinge`, so that it comes as near to `goal` as it can."""
    lower, upper = end.parent, end.parent.parent
    start = placed[upper.name].position
    first, second = v.length(lower.at), v.length(end.at)
    along = v.unit(v.sub(goal.position, start))
    distance = v.clamp(math.dist(goal.position, start), abs(first - second) + 0.01, first + second)
    hinge = v.across(hinge, along)
    ahead = (first**2 - second**2 + distance**2) / (2 * distance)
    aside = direction * math.sqrt(max(0, first**2 - ahead**2))
    joint = v.add(start, v.add(v.times(along, ahead), v.times(v.cross(hinge, along), aside)))
    finish = v.add(start, v.times(along, distance))
    for bone, child, head, tail in ((upper, lower, start, joint), (lower, end, joint, finish)):
        rest = v.frame(v.unit(v.times(child.at, -1)), v.RIGHT)
        placed[bone.name] = Placement(head, v.compose(v.frame(v.unit(v.sub(head, tail)), hinge), v.inverse(rest)))
    placed[end.name] = Placement(finish, goal.rotation)
