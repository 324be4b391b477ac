"""Icons of the things that a player of the online mode owns."""

from .canvas import GOLD, INK, Canvas, mix

PAPER = "#f6ecd8"
SPARKLES = ((-72, -62, 0.8), (76, -30, 0.55), (-80, 30, 0.5))


def _icon(colour):
    canvas = Canvas(128, 128, (-104, -106, 208, 208))
    canvas.glow(0, 0, 104, colour, 0.8)
    return canvas


def thing(part, colour, sparkles=0):
    """One of the shared drawings in that colour. Sparkles tell the finer grades of one thing apart."""
    canvas = _icon(colour)
    canvas.use(part, class_="inked", fill=colour)
    for x, y, scale in SPARKLES[:sparkles]:
        canvas.use("twinkle", x, y, scale, fill=PAPER)
    return canvas


def command(glyph, colour, slot=0):
    """A command card. Its pips count the attack that it belongs to; a skill card has a star instead."""
    canvas = _icon(colour)
    with canvas.group(turn=-7, class_="inked"):
        canvas.path("M-54-84H54l12 12V72L54 84H-54L-66 72V-72z", PAPER if slot else GOLD)
        face = "M-48-72h96l6 6V42H-54V-66z"
        canvas.path(face, canvas.gradient(mix(colour, INK, 0.8), mix(colour, INK, 0.3)), stroke_width=3)
        canvas.use(glyph, 0, -15, 2.3, fill=canvas.gradient(mix(colour, "#ffffff", 0.8), colour), stroke_width=1.4)
        for pip in range(slot):
            canvas.path(f"M{(pip - (slot - 1) / 2) * 23} 50l10 13-10 13-10-13z", mix(colour, INK, 0.3), stroke="none")
        if not slot:
            canvas.use("star", 0, 60, 0.75, fill=PAPER)
    return canvas
