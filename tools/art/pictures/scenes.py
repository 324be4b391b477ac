"""Wide scenes, painted back to front from a list of layers in the light of one hour.

A layer is ["name", {arguments}], and names one of the `LAYERS`.
"""

from . import places, weather
from .canvas import INK, Canvas
from .weather import HEIGHT, HOURS, WIDTH


def part(canvas, _hour, name, x, y, scale=1, **attributes):
    canvas.use(name, x, y, scale, **attributes)


def monster(canvas, _hour, name, x, y, scale, opacity=1):
    canvas.use(name, x, y, scale, opacity=opacity, class_="distant")


def glow(canvas, hour, x, y, radius, colour=None, **options):
    canvas.glow(x, y, radius, colour or hour.light, **options)


def party(canvas, _hour, x, y, scale=1, who=("Bram", "Kaia", "Suvi")):
    """The cast side by side, seen from behind."""
    with canvas.group(x, y, scale):
        for index, name in enumerate(who):
            offset = (index - (len(who) - 1) / 2) * 190 - (50 if name == "Bram" else 0)
            canvas.glow(offset, 0, 120, "#080a1c", 0.8, 0.16)
            canvas.use(name + "-afar", offset)


LAYERS = {
    layer.__name__: layer
    for layer in (
        *(part, monster, glow, party),
        *(weather.sky, weather.clouds, weather.mist, weather.sea, weather.drift, weather.swarm, weather.fireworks),
        *(places.town, places.ledge, places.harbour, places.forest, places.trees, places.canal, places.ridge),
        *(places.lantern_room, places.crossroads),
    )
}


def scene(hour, layers, scale=1):
    canvas = Canvas(round(WIDTH * scale), round(HEIGHT * scale), (0, 0, WIDTH, HEIGHT))
    for name, *arguments in layers:
        LAYERS[name](canvas, HOURS[hour], **(arguments[0] if arguments else {}))
    vignette = canvas.gradient((INK, 0), (INK, 0), (INK, 0.12), (INK, 0.6), kind="radialGradient")
    canvas.ellipse(WIDTH / 2, HEIGHT / 2, WIDTH * 0.72, HEIGHT * 0.9, vignette)
    return canvas
