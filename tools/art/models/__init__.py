"""Turns a model description (X.model.json) into a binary glTF file. The format is in docs/models.md."""

from pathlib import Path

from . import gltf
from .assembly import assemble
from .clips import bake_clips
from .description import Description, DescriptionError
from .rig import Rig

__all__ = ["DescriptionError", "build"]


def build(source_path, target_path):
    """Writes the model, or raises DescriptionError naming the file and the place that is wrong."""
    description = Description(Path(source_path))
    rig = Rig(description)
    meshes = assemble(description, rig)
    clips = bake_clips(description, rig)
    Path(target_path).write_bytes(gltf.encode(rig, meshes, clips, description.scale))
