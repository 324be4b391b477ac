"""Renders SVG to PNG, and proves beforehand that the renderer and the fonts on this machine can do what the pictures
rely on. A renderer that lacks a part leaves what needs it out without a word, so nothing else would tell.
"""

import base64
import hashlib
import os
import re
import subprocess
import zlib
from pathlib import Path

from . import MissingTool, png

RENDERER, RENDERER_PACKAGE = "rsvg-convert", "librsvg2-bin"
FONT_LISTER, FONT_LISTER_PACKAGE = "fc-list", "fontconfig"

# The fonts that pictures may name, with the package that brings each. A picture that named another would look different
# on each machine, as the renderer falls back on whatever font is there.
FONTS = dict.fromkeys(("Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Serif CJK JP"), "fonts-noto-cjk")
WEIGHTS = ("Regular", "Bold")

CELL = 24  # The probe draws each thing it tries in a square cell of its own, in a row.


def _run(command, package, stdin=None):
    try:
        result = subprocess.run(command, input=stdin, capture_output=True, check=False)
    except FileNotFoundError:
        raise MissingTool(f"{command[0]} is missing: install {package}") from None
    if result.returncode != 0:
        said = " ".join(result.stderr.decode(errors="replace").split())
        raise MissingTool(f"{command[0]} fails: {said}: reinstall {package}")
    return result.stdout


def _named_fonts(svg):
    """The first family of each font list in the document and in those it embeds: the font that the picture means."""
    first = r"""["']?([^,;}"']+)"""
    names = re.findall(r"""font-family(?:="|:\s*)""" + first, svg) + re.findall(r"font:[^;}]*?\dpx\s+" + first, svg)
    embedded = re.findall(r"data:image/svg\+xml;base64,([A-Za-z0-9+/=]+)", svg)
    inner = (_named_fonts(base64.b64decode(document).decode()) for document in embedded)
    return {name.strip() for name in names}.union(*inner)


def render(svg, target_path):
    """Writes the SVG text as a PNG of the drawing's own size, in the form that the game decodes quickest."""
    unknown = _named_fonts(svg) - FONTS.keys()
    if unknown:
        raise ValueError(f"the font {', '.join(sorted(unknown))} is not one of those that the build proves")
    command = [RENDERER, "--output", str(target_path)]
    result = subprocess.run(command, input=svg, capture_output=True, encoding="utf-8", check=False)
    if result.returncode != 0:
        raise ValueError(result.stderr.strip())
    target = Path(target_path)
    target.write_bytes(png.recompress(target.read_bytes()))


def _probe_document():
    """A row of cells: a gradient from red to blue, an embedded drawing in green, then a character in each font."""
    square = f'width="{CELL}" height="{CELL}"'
    green = f'<svg xmlns="http://www.w3.org/2000/svg" {square}><rect {square} fill="#0f0"/></svg>'
    text = f'y="{CELL - 4}" font-size="{CELL - 6}"'
    cells = [
        '<linearGradient id="fade" x2="0" y2="1"><stop stop-color="#f00"/><stop offset="1" stop-color="#00f"/>'
        f'</linearGradient><rect {square} fill="url(#fade)"/>',
        f'<image x="{CELL}" {square} href="data:image/svg+xml;base64,{base64.b64encode(green.encode()).decode()}"/>',
        *(f'<text x="{cell * CELL + 2}" {text} font-family="{font}">字</text>' for cell, font in enumerate(FONTS, 2)),
    ]
    return f'<svg xmlns="http://www.w3.org/2000/svg" height="{CELL}" width="{CELL * len(cells)}">{"".join(cells)}</svg>'


def _font_faces():
    """Each face that fontconfig knows, by family and style, with its file."""
    listing = _run([FONT_LISTER, "--format", "%{family}|%{style}|%{file}\n"], FONT_LISTER_PACKAGE).decode()
    faces = {}
    for line in listing.splitlines():
        families, styles, file = line.split("|", 2)
        for family in families.split(","):
            for style in styles.split(","):
                faces.setdefault((family, style), file)
    return faces


def prove():
    """Draws a probe and checks each part of it. Returns what was found, which changes whenever the renderer or a font
    does; raises MissingTool for the first thing that is missing."""
    # Another version of zlib may pack the same pixels into other bytes.
    found = [_run([RENDERER, "--version"], RENDERER_PACKAGE), zlib.ZLIB_RUNTIME_VERSION.encode()]
    faces = _font_faces()
    for font, package in FONTS.items():
        for weight in WEIGHTS:
            file = faces.get((font, weight))
            if file is None:
                raise MissingTool(f"the font {font} {weight} is missing: install {package}")
            status = os.stat(file)
            found.append(f"{font} {weight} {file} {status.st_size} {status.st_mtime_ns}".encode())

    drawn = _run([RENDERER], RENDERER_PACKAGE, _probe_document().encode())
    probe = png.decode(drawn)

    def pixel(cell, x, y):
        return probe.region(cell * CELL + x, y, 1, 1)[0]

    top, bottom = pixel(0, CELL // 2, 1), pixel(0, CELL // 2, CELL - 2)
    if not (top[0] > top[2] and bottom[2] > bottom[0]):
        raise MissingTool(f"{RENDERER} draws no gradients: reinstall {RENDERER_PACKAGE}")
    if pixel(1, CELL // 2, CELL // 2) != (0, 255, 0, 255):
        raise MissingTool(f"{RENDERER} leaves out the pictures that an SVG embeds: install librsvg2-common")
    for index, (font, package) in enumerate(FONTS.items(), 2):
        if not any(alpha for *_, alpha in probe.region(index * CELL, 0, CELL, CELL)):
            raise MissingTool(f"{RENDERER} draws no text in {font}: install {package}")
    found.append(drawn)
    return hashlib.sha256(b"\0".join(found)).digest()


def build(source_path, target_path):
    render(Path(source_path).read_text(encoding="utf-8"), target_path)
