"""The layers of a scene that stand still: Torvi and the country around it."""

import math

from . import weather
from .canvas import GOLD, mix
from .weather import HEIGHT, WIDTH

WALLS = ("#f6d8b0", "#e8a088", "#b8c8e0", "#f0c078", "#c8a8d0")
ROOFS = ("#c8503c", "#2f8a92", "#8f3558", "#3d4494")
FESTIVE = ("#ffc45e", "#3fd0c0", "#e8557a", "#f6ecd8", "#ff7a45")
LEAVES = ("#e8642f", "#c8404c", "#f2a33c")

TRUNK = "M-60 10Q-22-20-22-160T-30-380L-130-500-112-510-14-430-6-600H14L20-400 120-520 134-506 24-340Q14-40 64 10z"
FOLIAGE = "a34 30 0 0 1 20-46a46 40 0 0 1 76-18a40 36 0 0 1 56 34a26 24 0 0 1-6 42q-70 22-146-12z"


def _house(canvas, hour, x, y, scale, nearness, floors=2):
    """A gabled house, 100 wide before scaling, that stands on x, y."""
    random, shadow = canvas.random, hour.at(nearness)
    gloom = 0.62 if hour.stars > 30 else 0.3
    gloom += 0 if hour.lamps else 0.24
    wall, roof = (mix(random.choice(colours), shadow, gloom) for colours in (WALLS, ROOFS))
    eaves, peak = -floors * 48 - 10, random.uniform(44, 74)
    with canvas.group(x, y, scale):
        canvas.rect(random.choice((-36, 24)), eaves - peak, 13, peak, mix(roof, hour.dark, 0.4))
        canvas.path(f"M0 {eaves - peak}h30l44 {peak}V60H0z", mix(wall, hour.dark, 0.45))
        canvas.path(f"M0 {eaves - peak - 4}h34l48 {peak + 8}H50z", roof)
        canvas.path(f"M-50 60V{eaves}L0 {eaves - peak} 50 {eaves}V60z", canvas.gradient(wall, mix(wall, shadow, 0.5)))
        canvas.line(f"M-56 {eaves + 5}L0 {eaves - peak} 56 {eaves + 5}", mix(roof, hour.light, 0.15), 8)
        windows = [(column, eaves + 14 + floor * 48) for floor in range(floors) for column in (-23, 23)]
        for floor in range(floors):
            canvas.rect(-50, eaves + floor * 48 + 2, 100, 3, hour.dark, opacity=0.25)
        for left, top in [*windows, (0, eaves - 30)]:
            lit = hour.lamps and random.random() < 0.7
            if lit:
                canvas.glow(left, top + 12, 38, "#ff9a45", 0.5)
            pane = "#ffd98a" if lit else mix(wall, hour.dark, 0.6)
            canvas.path(f"M{left - 9} {top + 25}v-16a9 9 0 0 1 18 0v16z", pane)
            canvas.line(f"M{left} {top}v25m-9 -13h18", roof, 1.5)


def _tower(canvas, hour, x, y, scale=1):
    """The Great Lantern. Its flame is 330 above its foot."""
    stone, iron = mix("#f6ecd8", hour.at(0.5), 0.45 if hour.lamps else 0.8), hour.at(0.85)
    with canvas.group(x, y, scale):
        if hour.lamps:
            for turn in (84, 262):
                with canvas.group(0, -330, turn=turn):
                    for width in (60, 120, 190):
                        canvas.path(f"M-8 0H8L{width} 1500H{-width}z", canvas.gradient(("#ffe6a8", 0.26), (GOLD, 0)))
            canvas.use("halo", 0, -330, 4.2)
        canvas.path("M-62 40-36-270H36L62 40z", canvas.gradient(stone, mix(stone, iron, 0.4)))
        canvas.path("M-43-190H43l3 36H-46zM-51-90H51l3 36H-54z", mix("#c8503c", iron, 0.35 if hour.lamps else 0.8))
        canvas.path("M20 40 12-270H36L62 40z", hour.dark, opacity=0.35)
        canvas.path("M-40-290-50-364H50L40-290z", "#ffe09a" if hour.lamps else hour.at(0.4))
        canvas.path("M0-360 20-328 0-294-20-328z", "#ffffff" if hour.lamps else iron)
        canvas.line("M-40-290-50-364M40-290 50-364M-62-288v-16H62v16M0-410v-44", iron, 4)
        canvas.path("M-64-290H64L38-258H-38zM-68-360Q-20-380 0-424 20-380 68-360zM0-470l8 12-8 12-8-12z", iron)
        canvas.path("M-14-210v-20a7 7 0 0 1 14 0v20zM-16-110v-22a8 8 0 0 1 16 0v22z", GOLD if hour.lamps else iron)


def town(canvas, hour, x, y, scale=1):
    """Torvi on its rock, seen from afar. x, y is the middle of its lowest street."""
    uniform = canvas.random.uniform
    with canvas.group(x, y, scale):
        canvas.path("M-420 0-230-120-90-200H110L250-110 440 0z", hour.at(0.55))
        _tower(canvas, hour, 10, -200)
        for row, reach in enumerate((130, 240, 340, 420)):
            for left in range(-reach, reach, 56):
                street = -168 + row * 56 + uniform(-12, 8) * (row < 3)
                floors = canvas.random.randint(1, 2)
                _house(canvas, hour, left + 20, street, uniform(0.4, 0.52), 0.45 + row * 0.1, floors)
        east_face = "L462 70 420 110 440 200 410 250 470 350 500 480"
        rock = f"M-470 0H480{east_face}H-520L-470 330-420 280-440 190-410 110-450 60z"
        canvas.path(rock, canvas.gradient(hour.at(0.85), hour.at(0.6), hour.at(0.2)))
        facets = "M-450 60l130-30-30 130-40 40-10-100zM-220 40l110 10-50 150-20 160-50-170zM40 50l90-10-10 130-60 130z"
        canvas.path(facets, hour.light, opacity=0.09)
        canvas.path(f"M260 30H472{east_face}H300L230 300 290 170z", hour.dark, opacity=0.3)
        for left in range(-440, 450, 22):
            canvas.ellipse(left, 26, 24, uniform(8, 34), mix(hour.at(0.8), "#3f9a6a", 0.22))
        for left, street in ((-330, 130), (-280, 150), (150, 120), (205, 104), (-40, 190)):
            _house(canvas, hour, left, street - 24, 0.4, 0.8, 1)
            canvas.path(f"M{left - 34} {street}h76l-14 16-26 26-22-24z", hour.at(0.9))
        canvas.path("M-640 0H560v12H480v26H-470V12H-640z", hour.at(0.8))
        canvas.line("M-620 8-440 80M-540 8l30 44M550 8 450 66", hour.at(0.8), 7)
        for left in range(-620, 560, 78):
            canvas.line(f"M{left} 0v-22", hour.at(0.9), 3)
            if hour.lamps:
                canvas.use("sky-lantern", left, -26, 0.4)


def _grass(canvas, colour, ground, left=0, right=WIDTH):
    """Tufts along the ground, a function of x."""
    uniform, blades = canvas.random.uniform, ""
    for _ in range((right - left) // 7):
        x, height = uniform(left, right), 8 + 40 * uniform(0, 1) ** 3
        lean = height * 0.4
        blades += f"M{x} {ground(x) + 6}q0 {lean - height} {-lean} {-height - 6}q12 {lean} {7 + lean} {height + 6}z"
    canvas.path(blades, colour)


def _land(canvas, ground, fill):
    canvas.path(f"M0 {HEIGHT}" + "".join(f"L{x} {ground(x)}" for x in range(0, WIDTH + 1, 20)) + f"V{HEIGHT}z", fill)


def ledge(canvas, hour, x, y, reach=700, green=0):
    """A grassy brow in the foreground, highest at x, y."""

    def ground(at):
        return y + min(400, 200 * abs((at - x) / reach) ** 2.6)

    turf = mix(hour.at(0.9), "#4fa860", green)
    _land(canvas, ground, canvas.gradient(turf, hour.dark, hour.dark))
    _grass(canvas, turf, ground)


def _garland(canvas, hour, left, right, y, sag):
    """A rope of pennants and lanterns."""
    canvas.line(f"M{left} {y}Q{(left + right) / 2} {y + sag * 2} {right} {y}", hour.dark, 3)
    count = (right - left) // 56
    for index in range(1, count):
        t = index / count
        slope = math.degrees(math.atan2(4 * sag * (1 - 2 * t), right - left))
        x, hook = left + (right - left) * t, y + 4 * sag * t * (1 - t)
        if index % 4 == 0:
            canvas.use("lantern", x, hook + 34, 0.5)
        else:
            with canvas.group(x, hook, turn=slope):
                canvas.path("M-20 0H20L0 48z", mix(FESTIVE[index % len(FESTIVE)], hour.dark, 0.2))


def _lamp_post(canvas, hour, x, y, scale):
    with canvas.group(x, y, scale):
        canvas.glow(50, 0, 260, "#ff9a45", 0.45, 0.2)
        canvas.line("M0 0V-300C0-360 60-360 60-322", hour.dark, 10)
        canvas.path("M-18 4-9-50H9L18 4z", hour.dark)
        canvas.use("halo", 60, -280, 1.9)
        canvas.use("lantern", 60, -284, 0.6)


def _paving(canvas, hour, y):
    """A floor of flagstones that runs from y to the viewer."""
    canvas.rect(0, y, WIDTH, HEIGHT - y, canvas.gradient(hour.at(0.5), hour.at(0.95)))
    size = 10
    while y < HEIGHT:
        for x in range(-canvas.random.randrange(size * 6), WIDTH, size * 6):
            shine = canvas.random.uniform(0.03, 0.14)
            canvas.rect(x, y + 2, size * 5.7, size * 0.8, hour.light, rx=size * 0.35, opacity=shine)
        y, size = y + size, round(size * 1.22)


def harbour(canvas, hour):
    """The quay on festival night."""
    weather.clouds(canvas, hour, 690, 3, 26)
    town(canvas, hour, 1290, 660, 0.74)
    weather.clouds(canvas, hour, 790, 1, 40, 0.15)
    _paving(canvas, hour, 850)
    canvas.line("M0 790H2520M0 822H2520", hour.at(0.85), 7)
    canvas.line("M0 816H2520", hour.at(0.85), 74, stroke_dasharray="12 70", stroke_linecap="butt")
    for side in (-1, 1):
        for step in range(4):
            x, floors = WIDTH / 2 + side * (600 + step * 200), (2, 3, 2, 3)[step]
            _house(canvas, hour, x, 790 + step * 22, 1.6 + step * 0.42, 0.8, floors)
        _lamp_post(canvas, hour, WIDTH / 2 + side * 450 - 30, 910, 0.9)
    for rope in ((-60, 1000, 40, 170), (1560, 2580, 30, 190), (560, 1960, -30, 110)):
        _garland(canvas, hour, *rope)


def _tree(canvas, hour, x, y, scale, nearness):
    random, bark = canvas.random, hour.at(nearness)
    with canvas.group(x, y, f"{scale * random.choice((-1, 1))} {scale}", random.uniform(-4, 4)):
        canvas.path(TRUNK, bark)
        canvas.line("M-30-20Q-14-120-18-330", hour.light, 3, opacity=0.16)
        for tier in range(3):
            leaf = mix(mix(random.choice(LEAVES), hour.haze, 0.25), bark, 0.78 - tier * 0.17 * nearness)
            for _ in range(9):
                left, top = random.uniform(-190, 190), random.uniform(-580, -460) - tier * 50
                canvas.path(f"M{left - 80} {top}{FOLIAGE}", leaf)


def trees(canvas, hour, places, y=1060, scale=1.75, nearness=1):
    for x in places:
        _tree(canvas, hour, x, y, scale, nearness)


def forest(canvas, hour):
    """A clearing of the lamp-lit wood."""
    for row, nearness in enumerate((0.12, 0.38, 0.66)):
        y, step, gap = 720 + row * 50, 170 + row * 90, 100 + row * 190

        def ground(x, y=y):
            return y + 16 * math.sin(x / 230 + y)

        spots = [x + canvas.random.uniform(-50, 50) for x in range(0, WIDTH + step, step) if abs(x - WIDTH / 2) > gap]
        trees(canvas, hour, spots, y + 16, 0.7 + row * 0.3, nearness)
        _land(canvas, ground, canvas.gradient(hour.at(nearness), hour.at(nearness + 0.3)))
        _grass(canvas, hour.at(nearness), ground)
        weather.mist(canvas, hour, y - 20, 90, 0.12)
    canvas.glow(WIDTH / 2, 900, 800, "#ff9a45", 0.4, 0.2)
    for _ in range(260):
        x, y = canvas.random.uniform(0, WIDTH), canvas.random.uniform(850, HEIGHT)
        canvas.ellipse(x, y, (y - 760) / 18, (y - 760) / 60, canvas.random.choice(LEAVES), opacity=0.35)
    for x, y, scale in ((1020, 790, 0.45), (1560, 810, 0.6), (700, 880, 1), (1860, 900, 1.1)):
        _lamp_post(canvas, hour, x, y, scale)
    trees(canvas, hour, (130, 430, 2160, 2450))
    weather.drift(canvas, hour, "halo", 60, (0, 300, WIDTH, 950), (0.06, 0.25))


def _arcade(canvas, hour, left, y, span, height, count, nearness):
    """A row of arches that stands in water at y, with its reflection."""
    uniform, ivy = canvas.random.uniform, mix("#2f9a74", hour.at(nearness), 0.6)
    radius, pier = span * 0.39, span * 0.11
    arch = f"h{pier}v{radius * 1.4 - height}a{radius} {radius} 0 0 1 {radius * 2} 0v{height - radius * 1.4}h{pier}"
    for flip, opacity in ((-0.55, 0.4), (1, 1)):
        with canvas.group(left, y, f"1 {flip}", opacity=opacity):
            stone = canvas.gradient(hour.at(nearness + 0.1), hour.at(nearness - 0.1))
            canvas.path(f"M0 0{arch * count}V{-height}H0z", stone)
            blocks = {"stroke_dasharray": f"{span / 12} 4", "stroke_linecap": "butt"}
            canvas.line(f"M0 0{arch * count}", hour.light, span / 22, opacity=0.14, **blocks)
            canvas.rect(-8, -height - span / 16, span * count + 16, span / 16, hour.at(nearness + 0.15))
            for index in range(count):
                x, keystone = span * (index + 0.5), radius * 0.4 - height
                canvas.line(f"M{x} {keystone}v{span / 5}", hour.dark, 2)
                canvas.use("lantern", x, keystone + span * 0.28, span / 800)
                for _ in range(7):
                    strand = f"M{x + uniform(-span, span) / 2} {-height}v{uniform(0.1, 0.5) * span}"
                    canvas.line(strand, ivy, span / 45, stroke_dasharray=f"1 {span / 40}")


def canal(canvas, hour):
    """The drowned quarter."""
    for x in range(40, WIDTH, 120):
        _house(canvas, hour, x, 640 + canvas.random.uniform(0, 50), 1, 0.1, canvas.random.randint(2, 4))
    weather.mist(canvas, hour, 680, 160, 0.25)
    weather.sea(canvas, hour, 720)
    _arcade(canvas, hour, -20, 745, 256, 250, 10, 0.5)
    _arcade(canvas, hour, -300, 900, 540, 740, 2, 0.85)
    _arcade(canvas, hour, 1740, 900, 540, 740, 2, 0.85)
    weather.mist(canvas, hour, 780, 60, 0.15)
    weather.drift(canvas, hour, "sky-lantern", 36, (100, 790, WIDTH - 100, 1040), (0.5, 1.6))


def _windmill(canvas, hour, x, y, scale, nearness):
    timber = hour.at(nearness + 0.15)
    with canvas.group(x, y, scale):
        canvas.path("M-64 30-38-200H38L64 30z", mix(timber, hour.light, 0.35))
        canvas.path("M20 30 12-200H38L64 30zM-50-196Q-30-256 0-264 30-256 50-196z", timber)
        canvas.path("M-24 10v-40a13 13 0 0 1 26 0v40zM-16-96v-18a8 8 0 0 1 16 0v18z", GOLD)
        turn = canvas.random.uniform(10, 80)
        for sail in range(4):
            with canvas.group(0, -210, turn=turn + sail * 90):
                canvas.path("M4-36H42L52-200H4z", mix("#fff0dc", timber, 0.25))
                canvas.line("M0 0V-206M0-36H42L52-200H0M0-77H44M0-118H47M0-159H49", timber, 4)


def ridge(canvas, hour):
    """Windmills on hills that rise out of the cloud."""
    weather.clouds(canvas, hour, 640, 2, 26)
    hills = ((1500, 600, 520, 0.25, 0.5), (620, 660, 700, 0.5, 0.95), (1960, 760, 900, 0.75, 1.5))
    for crest, y, reach, nearness, scale in hills:

        def ground(x, crest=crest, y=y, reach=reach):
            return y + 330 * (1 - math.exp(-(((x - crest) / reach) ** 2) * 2))

        for offset, size in ((reach * 0.42, 0.6), (0, 1)):
            _windmill(canvas, hour, crest + offset, ground(crest + offset), scale * size, nearness)
        _land(canvas, ground, canvas.gradient(mix(hour.at(nearness), "#6fb070", 0.3), hour.at(nearness)))
        weather.clouds(canvas, hour, y + 190, 1, 36 + nearness * 30, nearness * 0.2)
    ledge(canvas, hour, 900, 940, 1500, 0.25)


def crossroads(canvas, hour):
    """Where the road parts: down to the canals on the left, up the ridge on the right."""
    weather.clouds(canvas, hour, 600, 2, 26)
    canvas.glow(700, 700, 700, "#3fd0c0", 0.8, 0.4)
    _arcade(canvas, weather.HOURS["teal"], 100, 760, 150, 170, 7, 0.45)
    weather.mist(canvas, weather.HOURS["teal"], 790, 60, 0.2)
    _tower(canvas, weather.HOURS["hush"], 2130, 330, 0.5)
    for x, y, scale in ((1660, 500, 0.55), (1880, 390, 0.45)):
        _windmill(canvas, hour, x, y, scale, 0.5)
    hill = "M1000 860C1400 720 1600 400 2130 320Q2360 320 2520 400V1080H1000z"
    canvas.path(hill, canvas.gradient(hour.at(0.4), hour.at(0.8)))
    canvas.path("M0 900Q700 850 1260 770T2520 800V1080H0z", canvas.gradient(hour.at(0.75), hour.dark))
    road = "M940 1080Q1160 900 1060 860T640 850L760 826Q1140 800 1260 826C1500 740 1640 640 1600 590S1800 440 2080 345"
    road += "C1820 460 1630 540 1660 590 1720 700 1400 820 1420 900T1620 1080z"
    canvas.path(road, canvas.gradient((hour.light, 0.5), (hour.light, 0.25), (GOLD, 0.2)))
    trees(canvas, hour, (60, 380, 2600))


def lantern_room(canvas, hour):
    """The top of the tower: open arches around the cold Lantern."""
    weather.clouds(canvas, hour, 680, 2, 30)
    bay = "M{} 800V330Q{} 130 {} 60q190 70 190 270V800z"
    bays = "".join(bay.format(x, x, x + 190) for x in range(-310, WIDTH, 460))
    canvas.path(f"M-400 0H2920V820H-400z{bays}", canvas.gradient(hour.dark, hour.at(0.7)), fill_rule="evenodd")
    canvas.line(bays, "#b97a34", 7, opacity=0.6)
    canvas.line("M0 730H2520", hour.at(0.8), 12)
    canvas.line("M0 770H2520", hour.at(0.8), 80, stroke_dasharray="10 36", stroke_linecap="butt")
    _paving(canvas, hour, 800)
    for radius in (480, 700, 740):
        canvas.ellipse(WIDTH / 2, 900, radius, radius * 0.12, "none", stroke=GOLD, stroke_width=3, opacity=0.3)
    brass = canvas.gradient("#c98f44", "#6b4028")
    with canvas.group(WIDTH / 2, 420):
        for turn, flatten in ((-18, 0.3), (24, 0.42), (0, 1)):
            with canvas.group(turn=turn):
                canvas.ellipse(0, 0, 360, 360 * flatten, "none", stroke=brass, stroke_width=9)
        canvas.path("M-190-170H190L130 220H-130z", canvas.gradient((hour.light, 0.5), (hour.haze, 0.7)))
        canvas.path("M-130-170h50L-110 220h-20l-20-130z", "#ffffff", opacity=0.14)
        canvas.line("M-190-170-130 220M190-170 130 220M-70-170-48 220M70-170 48 220M0-300V-420", brass, 12)
        canvas.path("M-230-160Q-70-210-30-310H30Q70-210 230-160z", brass)
        canvas.path("M-160 210H160v36L60 290V380l130 40v30H-190V420L-60 380V290L-160 246z", brass)
        canvas.path("M0-60 56 40 0 140-56 40z", hour.at(0.75), stroke="#ff7a45", stroke_width=3)
    for x in range(-350, WIDTH, 460):
        if abs(x - WIDTH / 2) > 300:
            canvas.path(f"M{x - 28} 200h56V520l-28-30-28 30z", "#8f3558")
            canvas.use("twinkle", x, 420, 1, fill=GOLD)
