"""Small pictures made of one shared part."""

from .canvas import INK, Canvas, mix


def monster(name):
    canvas = Canvas(400, 400, (-210, -210, 420, 420))
    canvas.use(name, class_="inked")
    return canvas


def status(glyph, colour, harmful=False):
    """A status effect's badge. Harmful ones differ in frame and arrow as well as in colour."""
    canvas = Canvas(56, 56, (-28, -28, 56, 56))
    frame = "#e8557a" if harmful else "#3fd0c0"
    ground = canvas.gradient(mix(INK, frame, 0.4), INK)
    canvas.path("M-17-26h34l9 9v34l-9 9h-34l-9-9v-34z", ground, stroke=frame, stroke_width=3)
    canvas.use(glyph, fill=canvas.gradient(mix(colour, "#ffffff", 0.6), colour))
    with canvas.group(17, 17, turn=180 if harmful else 0):
        canvas.path("M0-10 10 1H4v8h-8V1h-6z", frame, stroke=INK, stroke_width=2)
    return canvas
