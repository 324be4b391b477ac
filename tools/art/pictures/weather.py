"""The layers of a scene that are made of air, water and light."""

import math
from dataclasses import dataclass

from .canvas import GOLD, mix

WIDTH, HEIGHT = 2520, 1080


@dataclass(frozen=True)
class Hour:
    """The colours of a time of day."""

    sky: tuple  # From the zenith to the horizon.
    light: str  # What the tops of clouds catch.
    haze: str  # What distant things fade into.
    dark: str  # The nearest shadows.
    stars: int = 0
    lamps: bool = True

    def at(self, nearness):
        """The colour of land, from 0 at the horizon to 1 in the foreground."""
        return mix(self.haze, self.dark, nearness)


HOURS = {
    "dusk": Hour(("#151b48", "#35327a", "#8a4a90", "#f0787a", "#ffc27e"), "#ffc9a0", "#9a62a0", "#1a1638", 160),
    "night": Hour(("#0b1030", "#151f52", "#25397c", "#3f62a4"), "#a9bdf0", "#46589c", "#0e1230", 320),
    "hush": Hour(("#0d0f22", "#1d2140", "#3a3e60", "#6f7394"), "#b4b7cf", "#585c80", "#101226", 70, lamps=False),
    "autumn": Hour(("#10142f", "#232552", "#4a3466", "#94506a"), "#ffb070", "#5e406c", "#17122c", 90),
    "teal": Hour(("#08162c", "#0f3450", "#1c6c7c", "#58c4b4"), "#b0f5e0", "#2f8a92", "#081a2c", 180),
    "dawn": Hour(("#34408a", "#8272b8", "#f0a0a8", "#ffe0a0"), "#fff0cc", "#c890b4", "#2c2654", 25),
    "morning": Hour(("#3a7cd0", "#6cb0e8", "#b8e2f4", "#fff2d4"), "#ffffff", "#98b8e0", "#2c3c6c"),
}


def sky(canvas, hour, moon=None, sun=None, horizon=760):
    """`moon` and `sun` are x, y and radius."""
    canvas.rect(0, 0, WIDTH, HEIGHT, hour.sky[-1])
    canvas.rect(0, 0, WIDTH, horizon, canvas.gradient(*hour.sky))
    uniform = canvas.random.uniform
    for index in range(hour.stars):
        x, height = uniform(0, WIDTH), uniform(0, 1) ** 1.4
        size = uniform(0.3, 0.6) if index % 14 == 0 else uniform(0.1, 0.22)
        canvas.use("twinkle", x, height * horizon * 0.8, size, fill="#fff6dc", opacity=1 - height * 0.8)
    for x, y, radius in filter(None, (moon, sun)):
        canvas.glow(x, y, radius * 7, hour.light, 0.8 if sun else 0.45)
        canvas.disc(x, y, radius, "#fff8e0")
    if moon:
        with canvas.group(*moon[:2], moon[2] / 100, fill=hour.haze, opacity=0.16):
            for crater in ((-34, -30, 26), (30, 22, 32), (-28, 48, 14), (36, -46, 12)):
                canvas.disc(*crater, "inherit")
    for _ in range(14):
        x, y, length = uniform(-200, WIDTH), uniform(0.35, 0.9) * horizon, uniform(260, 640)
        wisp = f"M{x} {y}q{length * 0.3} -12 {length * 0.4} -24t{length * 0.25} 6t{length * 0.35} 18z"
        canvas.path(wisp, canvas.gradient((hour.light, 0.34), (hour.light, 0.04)))


def clouds(canvas, hour, y, rows=3, size=40, nearness=0):
    """Banks of the sea of cloud, each lower, larger and darker than the one behind it."""
    uniform = canvas.random.uniform
    for row in range(rows):
        near = nearness + row * 0.11
        x, phase, outline = -uniform(60, 200), uniform(0, 6), ""
        while x < WIDTH + size * 4:
            radius = size * uniform(0.5, 1.7)
            x += radius * 1.7
            outline += f"A{radius * 1.1} {radius * 0.85} 0 0 1 {x} {y + size * 0.8 * math.sin(x / size / 5 + phase)}"
        crest, foot = mix(hour.light, hour.haze, min(1, near * 1.5)), hour.at(near * 0.9)
        with canvas.clipped("path", d=f"M-200 {HEIGHT}V{y}{outline}V{HEIGHT}z"):
            canvas.rect(0, y, WIDTH, HEIGHT, foot)
            canvas.rect(0, y - size * 2, WIDTH, size * 4.5, canvas.gradient(crest, mix(crest, foot, 0.3), foot))
        canvas.line(f"M-200 {y}{outline}", hour.light, 3, opacity=0.35 - near * 0.3)
        y += size * 1.3
        size *= 1.35


def mist(canvas, hour, y, depth=120, strength=0.4):
    for x in range(0, WIDTH + 1, 280):
        canvas.glow(x, y + canvas.random.uniform(-depth, depth) / 2, 560, hour.light, strength, depth / 560)


def sea(canvas, hour, y, glitter=1260):
    """Open water, with a path of light below the x of `glitter`."""
    canvas.rect(0, y, WIDTH, HEIGHT - y, canvas.gradient(hour.sky[-2], mix(hour.sky[0], "#2f9fc4", 0.4), hour.sky[0]))
    canvas.glow(glitter, y + 40, 600, hour.light, 0.6, 0.3)
    for index in range(260):
        depth = canvas.random.random() ** 1.6
        x = canvas.random.gauss(glitter, 60 + depth * 200) if index % 2 else canvas.random.uniform(0, WIDTH)
        length = canvas.random.uniform(10, 30) * (1 + depth * 3)
        shine = 0.7 if index % 2 else 0.2
        canvas.ellipse(x, y + depth * (HEIGHT - y), length, 1 + depth * 2, hour.light, opacity=shine)


def drift(canvas, _hour, name, count, area=(0, 0, WIDTH, HEIGHT), sizes=(0.3, 1), tilt=10, colour=GOLD):
    """Copies of a part scattered over an area (left, top, right, bottom), most of them small and far."""
    uniform = canvas.random.uniform
    for _ in range(count):
        size = sizes[0] + (sizes[1] - sizes[0]) * uniform(0, 1) ** 3
        canvas.use(name, uniform(*area[0::2]), uniform(*area[1::2]), size, uniform(-tilt, tilt), fill=colour)


def swarm(canvas, _hour, curve, count, spread, size=1):
    """Golden moths that stream along a cubic curve of four points, fanning out as they go."""
    random = canvas.random
    for index in range(count):
        t = index / count
        weights = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t**3
        x, y = (sum(w * p for w, p in zip(weights, axis)) + random.gauss(0, spread * (t + 0.1)) for axis in zip(*curve))
        scale = size * (0.15 + random.random() ** 3 * (0.4 + t))
        if index % 3 == 0:
            canvas.glow(x, y, 60 + scale * 70, GOLD, 0.3)
        wings = f"{scale * random.uniform(0.5, 1)} {scale}"
        canvas.use("moth", x, y, wings, random.uniform(-50, 50), fill=mix(GOLD, "#fffbe8", random.random()))


def fireworks(canvas, _hour, bursts):
    """Each burst is x, y, radius and colour."""
    for x, y, radius, colour in bursts:
        canvas.glow(x, y, radius * 1.7, colour, 0.4)
        for ray in range(44):
            with canvas.group(x, y, radius / 100 * (1, 0.58)[ray % 2] * canvas.random.uniform(0.9, 1), ray * 360 / 44):
                canvas.path("M30 0 92-2.2Q98 0 92 2.2z", colour)
                canvas.disc(104, 0, 2, "#fff6dc")
