"""Renders SVG to PNG."""

import subprocess
from pathlib import Path


def render(svg, target_path):
    """Writes the SVG text as a PNG of the drawing's own size."""
    command = ["rsvg-convert", "--output", str(target_path)]
    result = subprocess.run(command, input=svg, capture_output=True, encoding="utf-8", check=False)
    if result.returncode != 0:
        raise ValueError(result.stderr.strip())


def build(source_path, target_path):
    render(Path(source_path).read_text(encoding="utf-8"), target_path)
