#!/usr/bin/env python3
"""Checks that every image that a built picture embeds shows in it: drawn without that image, the picture must come out
different. A renderer that cannot load an embedded image leaves it out without a word, and so does one that meets an
image it cannot read. Atlases that embed whole pictures are left to the check of their cells.

Usage: embedded_images.py SOURCE OUT [SOURCE OUT...], each a content folder and the folder that the build made of it.
"""

import re
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import build_content  # noqa: E402
from art import pictures, raster  # noqa: E402

IMAGE = re.compile(r"<image\b[^>]*>")
READERS = {"raster": lambda path: path.read_text(encoding="utf-8"), "pictures": pictures.document}


def documents(source, out):
    """(built picture, its SVG) of each picture that is drawn from one document that embeds images."""
    for job in build_content.find_jobs(source, {recipe: [] for recipe in build_content.RECIPES}):
        if job.generator in READERS:
            svg = READERS[job.generator](job.source)
            if IMAGE.search(svg):
                yield out / job.outputs[0], svg


def drawn(svg):
    with tempfile.TemporaryDirectory() as scratch:
        target = Path(scratch, "drawn.png")
        raster.render(svg, target)
        return target.read_bytes()


def problems(picture, svg):
    """What is wrong with the built picture, which the SVG describes."""
    built = picture.read_bytes()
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
    print("\n".join(reports) or f"{len(found)} pictures show each image that they embed")
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
