#!/usr/bin/env python3
"""Checks that every built picture has the size that its source declares, that every image that it embeds shows in it,
and that every cell of an atlas of sprites shows its sprite. Drawn without an image, the picture must come out
different, since a renderer that cannot load an embedded image leaves it out without a word, and so does one that meets
an image it cannot read. A cell must look like its sprite drawn alone, up to the rounding at the edges of shapes.
Atlases that embed whole pictures are left to the check of their cells.

Usage: embedded_images.py SOURCE OUT [SOURCE OUT...], each a content folder and the folder that the build made of it.
"""

import json
import re
import struct
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import build_content  # noqa: E402
from art import atlas, pictures, png, raster  # noqa: E402

IMAGE = re.compile(r"<image\b[^>]*>")
ROOT = re.compile(r"<svg\b[^>]*>")
# A cell differs from its sprite when more than this share of its pixels differ by more than this in a channel.
STRAY_PIXELS, STRAY_STEP = 0.01, 32
READERS = {"raster": lambda path: path.read_text(encoding="utf-8"), "pictures": pictures.document}


def documents(source, out):
    """(built picture, its SVG) of each picture that is drawn from one document."""
    for job in build_content.find_jobs(source, {recipe: [] for recipe in build_content.RECIPES}):
        if job.generator in READERS:
            yield out / job.outputs[0], READERS[job.generator](job.source)


def sheets(source, out):
    """(built sheet, its index, its sprites' sources) of each atlas of sprites."""
    for job in build_content.find_jobs(source, {recipe: [] for recipe in build_content.RECIPES}):
        if job.generator == "atlas":
            yield *(out / output for output in job.outputs), job.source


def cell_problems(sheet, index, folder):
    """What is wrong with the cells of a built sheet, whose sprites the folder holds."""
    picture, places = png.decode(sheet.read_bytes()), json.loads(index.read_text(encoding="utf-8"))["sprites"]
    shared, found = atlas._shared(folder), []
    for sprite in map(atlas._read_sprite, sorted(folder.glob("[!_]*.svg"))):
        size = f'width="{sprite.width}" height="{sprite.height}"'
        alone = f'<svg xmlns="http://www.w3.org/2000/svg" {size}><defs>{shared}</defs>{sprite.markup}</svg>'
        x, y, width, height = places.get(sprite.name, {}).get("rect", (0, 0, 0, 0))
        cell = picture.region(x, y, width, height)
        drawing = png.decode(drawn(alone)).region(0, 0, sprite.width, sprite.height)
        stray = sum(max(abs(a - b) for a, b in zip(here, there)) > STRAY_STEP for here, there in zip(cell, drawing))
        if len(cell) != len(drawing) or stray > STRAY_PIXELS * len(cell):
            found.append(f"{sheet}: the cell of {sprite.name}, {width}x{height} at {x},{y}, does not show it")
    return found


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
    folders = [[Path(folder).resolve() for folder in pair] for pair in zip(arguments[::2], arguments[1::2])]
    found = [document for pair in folders for document in documents(*pair)]
    atlases = [sheet for pair in folders for sheet in sheets(*pair)]
    with ProcessPoolExecutor() as pool:
        reports = [report for reports in pool.map(problems, *zip(*found)) for report in reports] if found else []
        if atlases:
            reports += [report for reports in pool.map(cell_problems, *zip(*atlases)) for report in reports]
    print(
        "\n".join(reports)
        or f"{len(found)} pictures have their size and show each image that they embed, and the cells of "
        f"{len(atlases)} atlases show their sprites"
    )
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
