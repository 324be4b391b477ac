"""Generators that turn the short descriptions in the content folder into pictures, sounds and models.

Each generator offers `build(source_path, *target_paths)` and raises an exception when its source is bad. A module that
runs an outside program offers `prove()`, which raises MissingTool when the program cannot do its job.
"""


class MissingTool(Exception):
    """This machine cannot make the content as it is meant to be. The message names what is missing and where from."""
