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


def ability(glyph, colour):
    """The round badge of an expedition ability."""
    canvas = Canvas(112, 112, (-28, -28, 56, 56))
    canvas.disc(0, 0, 26, canvas.gradient(mix(INK, colour, 0.45), INK), stroke=colour, stroke_width=2.5)
    canvas.use(glyph, fill=canvas.gradient(mix(colour, "#ffffff", 0.7), colour))
    return canvas


GRADE_COLOURS = {"S": "#ffc45e", "A": "#ff8a9e", "B": "#b9a3f0", "C": "#3fd0c0", "D": "#7bd66b", "E": "#9aa6c9"}


def grade(letters):
    """An ability's grade, such as "SS+", in the colour of its first letter."""
    canvas = Canvas(192, 96, (-48, -24, 96, 48))
    colour = GRADE_COLOURS[letters[0]]
    style = "font: bold 42px Noto Serif CJK JP, serif; text-anchor: middle; paint-order: stroke; stroke-linejoin: round"
    paint = canvas.gradient(mix(colour, "#ffffff", 0.8), colour, colour)
    canvas.text(letters, y=16, style=style, fill=paint, stroke=INK, stroke_width=6)
    return canvas
