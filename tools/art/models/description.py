"""Reads a description and the shared files it includes, remembering where each entry came from."""

import json
from contextlib import contextmanager
from typing import Any, NamedTuple


class DescriptionError(ValueError):
    """A fault in a description. The message starts with the file and the place in it."""


class Entry(NamedTuple):
    value: Any
    place: str


@contextmanager
def reading(place):
    """Reports whatever a malformed value causes inside the block as a fault at `place`."""
    try:
        yield
    except DescriptionError:
        raise
    except KeyError as error:
        raise DescriptionError(f"{place}: {error} is missing") from error
    except (ArithmeticError, AttributeError, IndexError, OSError, TypeError, ValueError) as error:
        raise DescriptionError(f"{place}: {error}") from error


def check_fields(fields, allowed):
    for name in fields:
        if name not in allowed:
            raise ValueError(f"unknown field '{name}'")


def look_up(table, name, kind):
    if name not in table:
        raise ValueError(f"unknown {kind} '{name}'")
    return table[name]


def numbers(values, count):
    """Checks a list of exactly `count` numbers."""
    if not isinstance(values, (list, tuple)) or len(values) != count or not all(
        isinstance(value, (int, float)) for value in values
    ):
        raise ValueError(f"expected {count} numbers, found {json.dumps(values)}")
    return tuple(values)


def sides(name):
    """Expands "arm.*" into the right arm and its mirror image, as (name, mirrored) pairs."""
    if name.endswith(".*"):
        return [(name[:-1] + "R", False), (name[:-1] + "L", True)]
    return [(name, False)]


class Description:
    """A description merged with its includes.

    A later file replaces colours, kits, poses and clips of the same name, changes single fields of
    a bone, and adds to a bone's parts.
    """

    _REPLACED = ("palette", "kits", "poses", "clips")

    def __init__(self, path):
        self.scale = 1.0
        self.palette, self.kits, self.poses, self.clips, self.bones = {}, {}, {}, {}, {}
        self.parts = []
        self._merge(path, ())

    def _merge(self, path, includers):
        with reading(str(path)):
            if path.resolve() in includers:
                raise ValueError("includes itself")
            document = json.loads(path.read_text(encoding="utf-8"))
            check_fields(document, ("about", "include", "scale", "bones", "parts", *self._REPLACED))
            for name in document.get("include", []):
                if not (path.parent / name).is_file():
                    raise ValueError(f"include: there is no file '{name}'")
                self._merge(path.parent / name, (*includers, path.resolve()))
            self.scale = float(document.get("scale", self.scale))
            for section in self._REPLACED:
                for name, value in document.get(section, {}).items():
                    getattr(self, section)[name] = Entry(value, f"{path}: {section}/{name}")
            for name, fields in document.get("bones", {}).items():
                self._merge_bone(name, fields, f"{path}: bones/{name}")
            for name, shapes in document.get("parts", {}).items():
                self.parts.append((name, Entry(shapes, f"{path}: parts/{name}")))

    def _merge_bone(self, name, fields, place):
        with reading(place):
            inherited = self.bones[name].value if name in self.bones else {}
            self.bones[name] = Entry({**inherited, **fields}, place)
