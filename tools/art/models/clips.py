"""Bakes key poses into clips: easing, leaps and spins, idle waves and secondary motion."""

from typing import NamedTuple

from . import vectors as v
from .description import check_fields, look_up, numbers, reading, sides
from .rig import CHANNELS, ORIGIN
from .sway import Sway

DEFAULT_FACE = "calm"
_FRAME_RATE = 40
_MOST_FRAMES = 120
_SETTLING_FRAMES = 30
_INSTANT = 0.001
_REST = (0,) * CHANNELS

# How a key is approached. "hit" also marks the key as an instant at which a blow lands.
EASINGS = {
    "smooth": lambda t: t * t * (3 - 2 * t),
    "linear": lambda t: t,
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) ** 3,
    "overshoot": lambda t: 1 + 2.7 * (t - 1) ** 3 + 1.7 * (t - 1) ** 2,
    "hit": lambda t: t**1.6,
}


class Key(NamedTuple):
    time: float
    pose: dict
    face: str
    easing: str


class Clip(NamedTuple):
    name: str
    loop: bool
    strikes: list
    tracks: dict  # (bone name, "translation" | "rotation" | "scale") -> [(time, value)]


def bake_clips(description, rig):
    clips = []
    for name, (fields, place) in description.clips.items():
        with reading(place):
            clips.append(_Motion(fields, place, description.poses, rig).bake(name))
    return clips


class _Motion:
    """One clip of a description, which can be asked for its pose at any time."""

    def __init__(self, fields, place, poses, rig):
        check_fields(fields, ("keys", "loop", "leaps", "spins", "wind", "waves"))
        self._poses, self._rig = poses, rig
        self._loop = bool(fields.get("loop"))
        self._leaps = [numbers(leap, 3) for leap in fields.get("leaps", [])]
        self._spins = [numbers(spin, 5) for spin in fields.get("spins", [])]
        self._wind = numbers(fields.get("wind", v.ZERO), 3)
        self._waves = float(fields.get("waves", 1))
        self._keys = []
        for index, row in enumerate(fields["keys"]):
            with reading(f"{place}/keys[{index}]"):
                self._keys.append(self._key(row))
        if len(self._keys) < 2:
            raise ValueError("needs at least two keys")
        self._length = self._keys[-1].time

    def _key(self, row):
        time, *layers = row
        if (time <= self._keys[-1].time) if self._keys else (time != 0):
            raise ValueError("key times must start at 0 and rise")
        easing = layers.pop() if layers and isinstance(layers[-1], str) and layers[-1] in EASINGS else "smooth"
        pose = {}
        for layer in (["stance"] if "stance" in self._poses else []) + layers:
            self._overlay(pose, layer, ())
        return Key(time, pose, pose.pop("face", DEFAULT_FACE), easing)

    def _overlay(self, pose, layer, trail):
        if isinstance(layer, str):
            if layer in trail:
                raise ValueError(f"pose '{layer}' is like itself")
            fields, place = look_up(self._poses, layer, "pose")
            with reading(place):
                self._overlay(pose, fields, (*trail, layer))
            return
        for name, values in layer.items():
            if name == "like":
                self._overlay(pose, values, trail)
            elif name == "face":
                pose[name] = values
            else:
                for bone, mirrored in sides(name):
                    pose[bone] = look_up(self._rig.bones, bone, "bone").channels(values, mirrored)

    def _pose_at(self, time):
        before, after = next(pair for pair in zip(self._keys, self._keys[1:]) if time <= pair[1].time + v.EPSILON)
        share = EASINGS[after.easing](v.clamp((time - before.time) / (after.time - before.time)))
        pose = {
            name: v.mix(before.pose.get(name, _REST), after.pose.get(name, _REST), share)
            for name in {**before.pose, **after.pose}
        }

        def add(name, channels, amount):
            padded = (*channels, *_REST)
            pose[name] = tuple(n + extra * amount for n, extra in zip(pose.get(name, _REST), padded))

        for start, end, height in self._leaps:
            along = v.clamp((time - start) / (end - start))
            add("root", (0, 0, 0, 0, height), 4 * along * (1 - along))
        for start, end, *turn in self._spins:
            add("root", turn, EASINGS["smooth"](v.clamp((time - start) / (end - start))))
        for name, bone in self._rig.bones.items():
            # A loop must hold a whole number of cycles, or it would jump as it starts again.
            cycles = max(1, round(self._length / bone.period)) if self._loop else self._length / bone.period
            progress = cycles * time / self._length
            if bone.wave:
                add(name, bone.wave, self._waves * v.sin(360 * (progress - bone.phase)))
            if bone.spin and self._waves:
                add(name, bone.spin, progress)
        return pose

    def _times(self):
        count = max(1, min(_MOST_FRAMES, round(self._length * _FRAME_RATE)))
        return [self._length * frame / count for frame in range(count + 1)]

    def bake(self, name):
        times = self._times()
        poses = [self._pose_at(time) for time in times]
        sway = Sway(min(times[1], 1 / _FRAME_RATE), self._wind)
        for pose in poses[:-1] if self._loop else poses[:1] * _SETTLING_FRAMES:
            self._rig.place(pose, sway.settle)
        tracks = {}
        for time, pose in zip(times, poses):
            placed = self._rig.place(pose, sway.settle)
            for bone in self._rig.bones.values():
                local = placed[bone.name].relative_to(placed[bone.parent.name] if bone.parent else ORIGIN)
                stretch = 0 if bone.limb else pose.get(bone.name, _REST)[6]
                values = (local.position, v.quaternion(local.rotation), bone.scale(DEFAULT_FACE, stretch))
                for path, value in zip(("translation", "rotation", "scale"), values):
                    tracks.setdefault((bone.name, path), []).append((time, value))
        for bone in self._rig.bones.values():
            _keep_to_short_arcs(tracks[bone.name, "rotation"])
            if bone.faces is not None:
                tracks[bone.name, "scale"] = self._face_track(bone)
        return Clip(name, self._loop, [key.time for key in self._keys if key.easing == "hit"], tracks)

    def _face_track(self, bone):
        """Faces switch at once, halfway between keys: a blend would show neither of the two."""
        track = [(0, bone.scale(self._keys[0].face))]
        for before, after in zip(self._keys, self._keys[1:]):
            if bone.scale(before.face) != bone.scale(after.face):
                middle = (before.time + after.time) / 2
                track += [(middle, bone.scale(before.face)), (middle + _INSTANT, bone.scale(after.face))]
        return [*track, (self._length, track[-1][1])]


def _keep_to_short_arcs(track):
    for index in range(1, len(track)):
        time, rotation = track[index]
        if sum(a * b for a, b in zip(rotation, track[index - 1][1])) < 0:
            track[index] = (time, tuple(-n for n in rotation))
