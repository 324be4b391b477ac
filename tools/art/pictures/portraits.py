"""The cast's portraits. Hair and clothes are shared parts; the face is drawn here, so that it can change its mood."""

from dataclasses import dataclass

from .canvas import GOLD, INK, Canvas, mix

LINE = "#2a1c38"


@dataclass(frozen=True)
class Sitter:
    """What the face routines need to know of one character. Places are in the portrait's 760 by 960."""

    head: tuple  # x, y, scale, tilt
    face: str
    skin: str
    iris: str
    brow: str
    accent: str
    gaze: int  # How far the features are turned towards the middle of the screen.
    eye_size: float = 1
    lid: float = 0  # 0 is wide open, 1 is shut.
    brow_y: int = -22
    brow_width: int = 6
    mouth_y: int = 94
    smirk: int = 0
    blush: float = 0.5
    reserved: bool = False  # Keeps the lips closed in every mood.
    lashes: bool = True
    hair_behind: bool = True
    eyes: tuple = (-1, 1)


CAST = {
    "Kaia": Sitter(
        (384, 330, 1.04, 4), "young", "#ffe0c8", "#f59a23", "#4e1420", "#ff7a45", gaze=6, brow_width=7, smirk=8,
    ),
    "Suvi": Sitter(
        (380, 410, 1.02, -4), "young", "#ffe6d6", "#3fbf74", "#4d3a8a", "#8f7be0", gaze=-3, eye_size=0.96, lid=0.32,
        reserved=True,
    ),
    "Bram": Sitter(
        (380, 270, 1, -2), "broad", "#a46a44", "#8a5526", "#ffffff", "#3f9fd0", gaze=-2, eye_size=0.68, lid=0.15,
        brow_y=-14, brow_width=17, mouth_y=106, smirk=6, blush=0.25, lashes=False, hair_behind=False,
    ),
    "Orin": Sitter(
        (380, 280, 1, -3), "long", "#f8e6e0", "#9a62e0", "#67638e", "#e8557a", gaze=0, eye_size=0.86, lid=0.42,
        brow_y=-10, mouth_y=106, blush=0, reserved=True, lashes=False, eyes=(-1,),
    ),
}


@dataclass(frozen=True)
class Mood:
    """What a feeling does. `slant` lowers the inner ends of brows and lids; `curve` lifts the lips' ends."""

    slant: int = 0
    lid: float = 0
    curve: int = 0
    mouth_width: int = 15
    mouth_open: int = 0


MOODS = {
    "calm": Mood(),
    "smile": Mood(slant=-3, lid=1, curve=9, mouth_width=21, mouth_open=30),
    "stern": Mood(slant=19, lid=0.16, curve=-9, mouth_width=19, mouth_open=17),
    "sad": Mood(slant=-13, lid=0.2, curve=-7, mouth_width=11),
}


def _eye(canvas, sitter, mood, side):
    """One eye around the origin, with its outer corner towards +x."""
    if mood.lid >= 1:
        canvas.path("M-28 12C-18-16 20-18 34 8l8 2-9 6C20-6-14-6-28 12z", LINE)
        return
    top = -30 + 40 * (sitter.lid + mood.lid)
    inner, outer = top + mood.slant * 0.7, top - mood.slant * 0.5
    lid = f"M-28 6C-22 {inner} 20 {outer} 32 {top * 0.15}"
    opening = lid + "C32 18 20 28 2 28S-24 20-28 6z"
    canvas.path(opening, "#fffdfa")
    with canvas.clipped("path", d=opening), canvas.group(1, 4, f"{side} 1"):
        x = sitter.gaze * 0.4
        dark, bright = mix(sitter.iris, LINE, 0.75), mix(sitter.iris, "#ffffd0", 0.6)
        canvas.ellipse(x, 0, 19, 25, canvas.gradient(dark, sitter.iris, bright), stroke=dark, stroke_width=2.5)
        canvas.ellipse(x, 0, 8, 12, dark)
        with canvas.group(-side, -4, f"{side} 1"):
            canvas.line(lid, LINE, 16, opacity=0.2)
        canvas.ellipse(x - 8, top * 0.4 + 3, 6.5, 7, "#ffffff")
        canvas.disc(x + 9, 13, 3, "#ffffff")
    corner = "l1 10 5-11 7-8-9 0" if sitter.lashes else "l5 4 0-9"
    canvas.path(f"{lid}{corner}C20 {outer - 11} -24 {inner - 9} -28 6z", LINE, stroke=LINE, stroke_width=2)
    canvas.line("M-6 29q16 2 27-5", LINE, 2.5, opacity=0.7)
    canvas.line(f"M-16 {inner * 0.7 - 11}Q4 {top * 0.8 - 16} 24 {outer * 0.7 - 12}", LINE, 2, opacity=0.35)


def _brow(canvas, sitter, mood):
    slant, width = mood.slant, sitter.brow_width
    arch = abs(slant) * 0.7 - 9
    outline = f"M26 {slant}Q52 {arch - width} 82 {2 - slant / 2}Q52 {arch + width} 26 {slant + width * 0.6}z"
    canvas.path(outline, sitter.brow, stroke_width=width // 8 * 1.5)


def _mouth(canvas, sitter, mood):
    width, curve = mood.mouth_width, mood.curve + (sitter.smirk if mood == MOODS["calm"] else 0)
    lip = f"M{-width} {-curve / 2}Q0 {curve} {width} {-curve / 2}"
    if sitter.reserved or not mood.mouth_open:
        canvas.line(lip, "#6e2c3a", 3.5)
        return
    depth = mood.mouth_open
    opening = f"{lip}C{width} {depth} {-width} {depth} {-width} {-curve / 2}z"
    canvas.path(opening, "#8f2c44", stroke="#5a2034", stroke_width=3, stroke_linejoin="round")
    with canvas.clipped("path", d=opening):
        canvas.ellipse(0, depth * 0.8, width * 0.7, depth * 0.35, "#f58a8f")
        canvas.line(lip, "#ffffff", 8)


def _face(canvas, name, sitter, mood):
    face = "face-" + sitter.face
    for side in (-1, 1):
        canvas.use("ear", scale=f"{side} 1", fill=sitter.skin)
    canvas.use(face, fill=sitter.skin)
    with canvas.clipped("use", href="#" + face):
        canvas.use(name + "-fringe", 4, 16, fill=mix(sitter.skin, "#a8405e", 0.3), stroke="none")
    with canvas.group(sitter.gaze, stroke="none"):
        for side in sitter.eyes:
            canvas.glow(side * 64, 72, 46, "#ff6f7a", sitter.blush, 0.55)
            with canvas.group(side * 51, 28, f"{side * sitter.eye_size} {sitter.eye_size}"):
                _eye(canvas, sitter, mood, side)
        canvas.line(f"M2 {sitter.mouth_y - 36}l-4 9 4 2", mix(sitter.skin, "#8f2c44", 0.5), 3)


def draw_figure(canvas, who, mood="calm"):
    sitter, feeling, name = CAST[who], MOODS[mood], who.lower()
    with canvas.group(class_="inked"):
        with canvas.group(*sitter.head):
            if sitter.hair_behind:
                canvas.use(name + "-back")
            canvas.use("neck", scale="2 1" if sitter.face == "broad" else 1, fill=sitter.skin)
        canvas.use(name + "-body")
        with canvas.group(*sitter.head):
            _face(canvas, name, sitter, feeling)
            canvas.use(name + "-front")
            # Brows and mouth go over hair and beard, where they can always be read.
            with canvas.group(sitter.gaze, sitter.mouth_y):
                _mouth(canvas, sitter, feeling)
            for side in sitter.eyes:
                with canvas.group(sitter.gaze, sitter.brow_y, f"{side} 1"):
                    _brow(canvas, sitter, feeling)


def portrait(who, mood="calm"):
    canvas = Canvas(760, 960)
    draw_figure(canvas, who, mood)
    return canvas


# Each frame's size, the scale of the figure in it, and how far down the face sits.
FRAMES = {
    "tall": (340, 620, 0.7, 0.36),
    "middle": (280, 360, 0.62, 0.42),
    "small": (160, 160, 0.46, 0.47),
    "round": (152, 152, 0.44, 0.47),
}


def _framed(frame, accent, draw):
    """A card on a ground of that colour. `draw` is given the canvas and the place of the face."""
    width, height, _, face_height = FRAMES[frame]
    canvas = Canvas(width, height)
    cut = width // 16
    if frame == "round":
        outline = f"M0 {height / 2}a1 1 0 0 1 {width} 0a1 1 0 0 1 {-width} 0z"
    else:
        outline = f"M{cut} 0H{width - cut}l{cut} {cut}V{height - cut}l{-cut} {cut}H{cut}L0 {height - cut}V{cut}z"
    x, y = width / 2, height * face_height
    with canvas.clipped("path", d=outline):
        canvas.rect(0, 0, width, height, canvas.gradient(mix(accent, INK, 0.55), INK))
        canvas.glow(x, y, width * 1.1, accent, 0.9)
        for _ in range(height // 20):
            place = canvas.random.uniform(0, width), canvas.random.uniform(0, height)
            canvas.use("twinkle", *place, canvas.random.uniform(0.15, 0.5), fill=GOLD, opacity=0.7)
        draw(canvas, x, y)
        if height > width:
            canvas.rect(0, height * 0.68, width, height * 0.32, canvas.gradient((INK, 0), (INK, 0.8), INK))
        if frame != "round":
            canvas.line(outline, GOLD, 5)
    return canvas


def card(who, frame):
    """The portrait cropped around the face, on a ground of the character's colour."""
    sitter, scale = CAST[who], FRAMES[frame][2]

    def draw(canvas, x, y):
        with canvas.group(x - sitter.head[0] * scale, y - sitter.head[1] * scale, scale):
            draw_figure(canvas, who)

    return _framed(frame, sitter.accent, draw)


def head(part, colour, face=(0, 0), scale=0.5):
    """A small card of any shared drawing, cropped around its point `face`."""

    def draw(canvas, x, y):
        canvas.use(part, x - face[0] * scale, y - face[1] * scale, scale, class_="inked")

    return _framed("small", colour, draw)
