"""The battle's tutorial pictures: a piece of the HUD, built from its own sprites, with numbered notes beside it."""

from . import portraits
from .canvas import GOLD, INK, Canvas

PAPER, MUTED, LINE, PANEL = "#f6ecd8", "#9aa6c9", "#5a6ba3", "#1f2a4d"
EMBER, ROSE, LEAF, TEAL = "#ff7a45", "#e8557a", "#7bd66b", "#3fd0c0"
SP, FULL_SP = "#ffd84a", "#ff5540"

WIDTH, HEIGHT = 1400, 700
STAGE_X, STAGE_Y, STAGE_WIDTH, STAGE_HEIGHT = 24, 116, 700, 540
NOTES_X, LINE_PITCH = 784, 40


class Guide(Canvas):
    """A canvas that knows the pieces of the HUD. Each is placed by its centre."""

    def __init__(self, font):
        super().__init__(WIDTH, HEIGHT)
        self.font = font

    def write(self, words, x, y, size, colour=PAPER, anchor="middle", bold=True, edged=False):
        edge = {"stroke": INK, "stroke_width": 7, "stroke_linejoin": "round", "paint_order": "stroke"} if edged else {}
        self.text(words, x=x, y=y + size * 0.36, fill=colour, font_family=self.font, font_size=size,
                  font_weight="bold" if bold else "normal", text_anchor=anchor, **edge)

    def plate(self, x, y, width, height, fill=PANEL):
        self.path(_chamfered(x - width / 2, y - height / 2, width, height), fill, stroke=LINE, stroke_width=2)

    def gauge(self, x, y, width, colour, fill, height=24):
        left, top = x - width / 2, y - height / 2
        self.path(_chamfered(left, top, width, height, 5), "#0d1226", stroke=LINE, stroke_width=2)
        self.path(_chamfered(left + 3, top + 3, (width - 6) * fill, height - 6, 3), colour)

    def switch(self, x, y, icon, caption):
        self.sprite("button_round", x, y, 120)
        self.sprite(icon, x, y, 60)
        self.write(caption, x, y + 82, 26, edged=True)

    def party_button(self, x, y, spirit):
        with self.group(x, y, 1.2):
            self.plate(50, 22, 344, 104)
            for name, row, colour, fill in ("HP", 3, LEAF, 0.8), ("SP", 41, FULL_SP if spirit == 1 else SP, spirit):
                self.write(name, -18, row, 22)
                self.gauge(104, row, 200, colour, fill)
            self.sprite("touxiangdi", -132, 0, 176)
            self.inset(portraits.card("Kaia", "round"), -132, 0, 152)
            if spirit == 1:
                self.sprite("skill_halo", -132, 0, 224)
            self.sprite("jineng_di_2", -194, 58, 68)
            self.write("3", -194, 57, 32, edged=True)

    def target_bar(self, y, name, fill):
        """Returns the x of a share of its gauge."""
        left, width = 50, 600
        self.plate(350, y, 650, 124)
        self.sprite("icon_target", 68, y - 28, 34)
        self.write(name, 96, y - 28, 32, anchor="start")
        self.write(f"{round(2400 * fill)}/2400", 650, y - 26, 28, anchor="end")
        self.gauge(350, y + 18, width, ROSE, fill, 30)
        return lambda share: left + width * share

    def monster(self, name, x, y, scale):
        self.ellipse(x, y + 190 * scale, 130 * scale, 24 * scale, INK, opacity=0.5)
        self.use(name, x, y, scale, class_="inked")

    def pointer(self, x, y):
        with self.group(x, y, 1.5):
            self.add("circle", r=13, fill="none", stroke="#fff", stroke_width=2, opacity=0.8)
            self.path("M0 0V38l9-8 7 15 7-3-7-15h12z", "#fff", stroke=INK, stroke_width=2.5, stroke_linejoin="round")

    def badge(self, number, x, y, towards=None):
        if towards:
            self.line(f"M{x} {y}L{towards[0]} {towards[1]}", TEAL, 3)
            self.disc(*towards, 5, TEAL)
        self.disc(x, y, 23, TEAL, stroke=INK, stroke_width=4)
        self.write(str(number), x, y, 30, INK)


def _chamfered(x, y, width, height, cut=12):
    across, down = width - 2 * cut, height - 2 * cut
    return f"M{x + cut} {y}h{across}l{cut} {cut}v{down}l{-cut} {cut}h{-across}l{-cut} {-cut}v{-down}z"


def _basics(canvas, auto):
    canvas.party_button(370, 190, 0.45)
    canvas.pointer(246, 226)
    canvas.badge(1, 350, 70, (280, 116))
    canvas.badge(2, 96, 380, (126, 296))
    canvas.switch(500, 410, "icon_auto", auto)
    canvas.badge(3, 370, 410, (436, 410))


def _target(canvas, enemy, target):
    canvas.target_bar(84, enemy, 0.7)
    canvas.monster("Mothling", 580, 290, 0.46)
    canvas.ellipse(380, 432, 108, 26, EMBER, fill_opacity=0.25, stroke=EMBER, stroke_width=6)
    canvas.monster("Wisp", 380, 316, 0.6)
    with canvas.group(380, 180, turn=180):
        canvas.sprite("target_arrow", 0, 0, 52)
    canvas.switch(110, 400, "icon_target", target)
    canvas.pointer(150, 388)
    canvas.badge(1, 540, 484, (470, 452))
    canvas.badge(2, 110, 270, (110, 336))
    canvas.badge(3, 230, 200, (230, 122))


def _launch_points(canvas, enemy):
    place = canvas.target_bar(84, enemy, 0.5)
    canvas.monster("Gloomhound", 350, 384, 0.7)
    canvas.glow(place(0.55), 126, 56, GOLD)
    for number, (share, sprite) in enumerate(((0.2, "launch_point"), (0.55, "launch_point"), (0.85, "launch_point_spent"))):
        canvas.badge(number + 1, place(share), 216, (place(share), 160))
        canvas.sprite(sprite, place(share), 126, 56)


def _skill(canvas, skill):
    canvas.party_button(370, 390, 1)
    canvas.write(skill, 212, 264, 36, GOLD, edged=True)
    canvas.sprite("target_arrow", 212, 210, 66)
    canvas.line("M270 390C330 310 330 200 318 96", "#fff", 6, stroke_dasharray="2 16")
    canvas.pointer(316, 76)
    canvas.badge(1, 600, 290, (600, 436))
    canvas.badge(2, 440, 180, (332, 180))


def _rewards(canvas, attack, heal):
    for grade in range(5):
        canvas.sprite(f"grade_{grade}", 130 + 118 * grade, 104, 88 + 10 * grade)
    canvas.badge(1, 46, 104)
    for row, (icon, name, level) in enumerate((("icon_sword", attack, "Lv1"), ("icon_star", heal, ""))):
        y = 280 + 140 * row
        canvas.plate(380, y, 580, 92, "#2e3d6b")
        canvas.sprite(icon, 140, y, 48)
        canvas.write(name, 184, y, 30, anchor="start")
        canvas.write(level, 560, y, 34, GOLD, anchor="end")
        canvas.sprite("button_round_primary", 618, y, 76)
        canvas.line(f"M604 {y}h28M618 {y - 14}v28", INK, 5)
        canvas.badge(row + 2, 46, y)
    canvas.pointer(640, 302)


TOPICS = {"basics": _basics, "target": _target, "launch points": _launch_points, "skill": _skill, "rewards": _rewards}


def guide(topic, font, title, captions, notes):
    """`captions` are the words that the topic's piece of the HUD shows. A note is a list of lines, its heading first."""
    canvas = Guide(font)
    canvas.write(title, WIDTH / 2, 44, 48, GOLD)
    canvas.sprite("divider", WIDTH / 2, 92, 420)

    dusk = canvas.gradient("#2a2f63", "#5b4778", "#8a5a72", "#3a3358")
    with canvas.group(STAGE_X, STAGE_Y):
        canvas.path(_chamfered(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 18), dusk, stroke=LINE, stroke_width=2)
        TOPICS[topic](canvas, **captions)

    gap = (STAGE_HEIGHT - LINE_PITCH * sum(map(len, notes))) / (len(notes) + 1)
    y = STAGE_Y + gap + LINE_PITCH / 2
    for number, (heading, *lines) in enumerate(notes, 1):
        canvas.badge(number, NOTES_X, y - 4)
        canvas.write(heading, NOTES_X + 40, y - 4, 33, GOLD, anchor="start")
        for line in lines:
            y += LINE_PITCH
            canvas.write(line, NOTES_X + 40, y, 27, anchor="start", bold=False)
        y += LINE_PITCH + gap
    return canvas
