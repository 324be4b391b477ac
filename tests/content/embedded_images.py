#!/usr/bin/env python3
"""Checks that every built picture has the size that its source declares, and that every image that it embeds shows in
it: drawn without that image, the picture must come out different. A renderer that cannot load an embedded image leaves
it out without a word, and so does one that meets an image it cannot read. Atlases that embed whole pictures are left
to the check of their cells.

Usage: embedded_images.py SOURCE OUT [SOURCE OUT...], each a content folder and the folder that the build made of it.
"""

import re
import struct
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import build_content  # noqa: E402
from art import pictures, raster  # noqa: E402

IMAGE = re.compile(r"<image\b[^>]*>")
ROOT = re.compile(r"<svg\b[^>]*>")
READERS = {"raster": lambda path: path.read_text(encoding="utf-8"), "pictures": pictures.document}


def documents(source, out):
    """(built picture, its SVG) of each picture that is drawn from one document."""
    for job in build_content.find_jobs(source, {recipe: [] for recipe in build_content.RECIPES}):
        if job.generator in READERS:
            yield out / job.outputs[0], READERS[job.generator](job.source)


def declared_size(svg):
    """The width and height in pixels that the document's root asks for, or None when it gives them otherwise."""
    root = ROOT.search(svg)
    sides = [re.search(rf'\s{side}="(\d+)(?:px)?"', root[0]) if root else None for side in ("width", "height")]
    return tuple(int(side[1]) for side in sides) if all(sides) else None


def drawn(svg):
    with tempfile.TemporaryDirectory() as scratch:
        target = Path(scratch, "drawn.png")
        raster.render(svg, target)
        return target.read_bytes()


def problems(picture, svg):
    """What is wrong with the built picture, which the SVG describes."""
    built = picture.read_bytes()
    size, declared = struct.unpack(">II", built[16:24]), declared_size(svg)
    if declared and size != declared:
        return [f"{picture}: {size[0]}x{size[1]}, not the {declared[0]}x{declared[1]} that its source declares"]
    if not IMAGE.search(svg):
        return []
    if drawn(svg) != built:
        return [f"{picture}: not what the renderer draws of its source now"]
    found = []
    for number, image in enumerate(IMAGE.finditer(svg), 1):
        if drawn(svg[: image.start()] + svg[image.end() :]) == built:
            place = re.sub(r'\s*href="[^"]*"', "", image[0])
            found.append(f"{picture}: its image {number}, {place}, does not show")
    return found


def main(arguments):
    if not arguments or len(arguments) % 2:
        sys.exit(__doc__)
    found = [
        document
        for pair in zip(arguments[::2], arguments[1::2])
        for document in documents(*(Path(folder).resolve() for folder in pair))
    ]
    with ProcessPoolExecutor() as pool:
        reports = [report for reports in pool.map(problems, *zip(*found)) for report in reports] if found else []
    print("\n".join(reports) or f"{len(found)} pictures have their size and show each image that they embed")
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
