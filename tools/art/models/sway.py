"""Secondary motion: hair, cloth and tails that trail behind the body and settle."""

from . import vectors as v
from .rig import Placement

_SPRING = 110.0
_DAMPING = 11.0
_GRAVITY = 9.0
_FLOOR = 0.04


class Sway:
    """Follows the tip of each loose bone as a weight on a damped spring, one frame at a time."""

    def __init__(self, step, wind):
        self._step = step
        self._wind = wind
        self._tips = {}

    def settle(self, bone, held):
        """Turns the bone from where the pose holds it toward where its tip has swung."""
        goal = held.point(bone.sway)
        tip, velocity = self._tips.get(bone.name, (goal, v.ZERO))
        # The modelled shape already hangs under gravity, so only a tilted bone feels any more of it.
        weight = v.times(v.sub(held.rotation[1], v.UP), _GRAVITY)
        force = v.add(v.times(v.sub(goal, tip), _SPRING * bone.stiffness), v.add(weight, self._wind))
        velocity = v.times(v.add(velocity, v.times(force, self._step)), 1 / (1 + _DAMPING * self._step))
        x, y, z = v.add(tip, v.times(velocity, self._step))
        direction = v.unit(v.sub((x, max(y, _FLOOR), z), held.position))
        self._tips[bone.name] = (v.add(held.position, v.times(direction, v.length(bone.sway))), velocity)
        turn = v.swing(v.unit(v.sub(goal, held.position)), direction)
        return Placement(held.position, v.compose(turn, held.rotation))
