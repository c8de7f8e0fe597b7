"""Skies, trees, land and weather."""

import math

from .colour import SHADOW, mix, tone, vary
from .geometry import blob, corners, jagged, lerp, moved, polar, rounded, spindle, spline, steps, taper
from .materials import tuft
from .pen import macro

_HAZE = "#5f7f8c"
_UP = -math.pi / 2


@macro
def sky(pen):
    x, y, width, height = area = pen.box()
    random, zenith, horizon = pen.random, pen.colour("fill", "#101a2c"), pen.colour("horizon", _HAZE)
    stops = [(0, zenith, 1), (0.5, mix(zenith, horizon, 0.33), 1), (1, horizon, 1)]
    pen.shape(corners(*area), pen.linear((x, y), (x, y + height), stops))
    for _ in range(pen.count("stars", width * height / 11000)):
        down, size = random.random() ** 1.6 * 0.75, random.choice((1, 1, 1.3, 1.6, 2.3))
        pen.oval(
            (x + width * random.random(), y + height * down), size, size, "#e6eeea", (0.85 - down) * size / 2
        )
    light = pen.colour("moonlight", "#e4ecdf")
    if pen.has("moon"):
        _moon(pen, *pen.numbers("moon", 3), light)
    count = pen.count("clouds", 6)
    for index in range(count):
        down = 0.12 + 0.7 * (index + random.random()) / count
        body = mix(zenith, horizon, 0.1 + down * 0.45)
        centre = x + width * ((index * 0.618 + random.uniform(0.1, 0.3)) % 1), y + height * down
        _cloud(pen, centre, max(width, 600) * random.uniform(0.14, 0.26), body, mix(body, light, 0.22))
    pen.clip(corners(*area))


def _moon(pen, x, y, radius, colour):
    random = pen.random
    pen.haze((x, y), radius * 6, radius * 6, colour, 0.3)
    pen.haze((x, y), radius * 2, radius * 2, colour, 0.6)
    pen.oval(
        (x, y),
        radius,
        radius,
        pen.radial([(0.5, colour, 1), (1, tone(colour, -0.16), 1)], cx=0.4, cy=0.4, r=0.65),
    )
    for index in range(8):
        size = radius * random.uniform(0.07, 0.24)
        centre = polar((x, y), index * 2.4, (radius * 0.9 - size) * random.uniform(0.35, 1))
        pen.shape(rounded(blob(random, *centre, size, size * 0.9, 0.25, 7)), tone(colour, -0.4), 0.22)


def _cloud(pen, centre, reach, body, rim):
    random = pen.random
    puffs = []
    for t in steps(12):
        size = reach * (0.025 + 0.11 * math.sin(math.pi * t) ** 2) * random.uniform(0.55, 1.1)
        middle = centre[0] + reach * (t - 0.5) * 1.5, centre[1] - size * 0.55
        puffs.append(rounded(blob(random, *middle, size * 1.9 + reach * 0.04, size, 0.1, 8)))
    for down in (0, 0.05):
        start = centre[0] + reach * random.uniform(-0.3, 0.3)
        wisp = [(start + reach * (1 - t * 2) * 1.15, centre[1] + reach * down) for t in steps(10)]
        puffs.append(spindle(wisp, reach * 0.06))
    pen.shapes([moved(puff, -2, -5) for puff in puffs], rim, 0.6)
    fade = [(0, tone(body, 0.1), 0.95), (1, tone(body, -0.12), 0.8)]
    pen.shapes(puffs, pen.linear((0, centre[1] - reach * 0.2), (0, centre[1] + reach * 0.08), fade))


@macro
def tree(pen):
    (x, y), height, random = pen.point(), pen.size("height", 600), pen.random
    bark, outline = pen.colour("fill", "#2e2823"), pen.number("outline", 2.5)
    if pen.choice("kind", ("bare", "pine")) == "pine":
        pen.silhouette([taper([(x, y), (x, y - height / 2)], height * 0.05, height * 0.02)], bark, outline)
        needles = pen.colour("leaves", "#22352e")
        for index, tier in enumerate(_pine(random, x, y, height)):
            pen.shape(tier, tone(needles, index * 0.03 - 0.15), outline=outline)
        return
    girth = pen.size("girth", height * 0.085)
    limbs = _limbs(random, (x, y), _UP + math.radians(pen.number("lean", 0)), height * 0.33, girth, 5)
    roots = [
        taper(
            spline(
                [(x, y - girth), (x + side * girth * 0.55, y - girth * 0.22), (x + side * girth * 1.5, y + 5)]
            ),
            girth * 0.7,
        )
        for side in (-1, -0.4, 0.5, 1.1)
    ]
    pen.silhouette([taper(*limb) for limb in limbs] + roots, bark, outline)
    for spine, width, _ in limbs:
        for _ in range(int(width / 5) * (outline > 0)):
            across, start = random.uniform(-0.3, 0.3), random.randrange(len(spine) - 3)
            furrow = spindle(moved(spine[start : start + 4], across * width, 0), 2 + width * 0.05)
            pen.shape(furrow, tone(bark, 0.35 if across < -0.05 else -0.55), 0.7)
    if pen.has("leaves"):
        _foliage(pen, [spine[-1] for spine, width, _ in limbs if width < girth * 0.3], height, outline)


def _limbs(random, start, angle, length, width, depth):
    """A crooked limb and all that grows from it, each as (spine, width at its foot, width at its tip)."""
    spine = [start]
    for _ in range(5):
        angle += random.uniform(-0.3, 0.3) * (1.25 - depth * 0.14) + (_UP - angle) * 0.04
        spine.append(polar(spine[-1], angle, length / 5))
    tip = width * 0.7 if depth else 0.4
    limbs = [(spine, width, tip)]
    if depth:
        side = random.choice((-1, 1))
        growths = [(4.7, side * 0.35, 0.72, 1), (4.4, -side * 0.7, 0.66, 0.75), (2.8, side * 1.1, 0.55, 0.45)]
        for at, turn, shorter, thinner in growths[: 2 + (random.random() < 0.6)]:
            fork = lerp(spine[int(at)], spine[int(at) + 1], at % 1)
            direction, reach = angle + turn * random.uniform(0.7, 1.3), length * shorter * random.uniform(
                0.85, 1.15
            )
            limbs += _limbs(
                random, fork, direction, reach, tip * thinner, max(depth - 1 - (thinner < 0.5), 0)
            )
    return limbs


def _foliage(pen, tips, height, outline):
    random, colour = pen.random, pen.colour("leaves", None)
    tips = random.sample(tips, min(len(tips), 60))
    for layer, (size, light) in enumerate(((0.085, -0.3), (0.06, 0), (0.032, 0.16))):
        reach = height * size
        clumps = [
            blob(random, x - layer * 7, y - layer * 9, reach, reach * 0.7, 0.25, 22)
            for x, y in tips[layer * 14 :]
        ]
        pen.silhouette(clumps, tone(colour, light), outline * (layer == 0))


def _pine(random, x, y, height):
    tiers = []
    for t in steps(8):
        base, reach = y - height * (0.1 + 0.76 * t), height * (0.2 - 0.165 * t) * random.uniform(0.85, 1.15)
        hem = [
            (x + reach * (1 - 2 * across), base - height * 0.035 * (index % 2 + random.uniform(-0.4, 0.4)))
            for index, across in enumerate(steps(10))
        ]
        waist = base - height * 0.07
        tiers.append(
            [
                (x - reach * 0.45, waist),
                (x, base - height * (0.2 - 0.06 * t)),
                (x + reach * 0.45, waist),
                *hem,
            ]
        )
    return tiers


@macro
def forest(pen):
    """Ranks of trees that stand on the bottom of the box, paler the farther they are."""
    x, y, width, height = pen.box()
    random, near, haze = pen.random, pen.colour("fill", "#111a1d"), pen.colour("haze", _HAZE)
    kind, ranks, ground = pen.choice("kind", ("pine", "bare", "mixed")), pen.count("layers", 3), y + height
    for rank in range(ranks):
        colour = mix(near, haze, 0.62 * (ranks - 1 - rank) / ranks)
        shapes, across = [], x + random.uniform(0, height * 0.1)
        while across < x + width:
            tall = height * random.uniform(0.6, 1) * (0.75 + 0.25 * (rank + 1) / ranks)
            if kind == "pine" or (kind == "mixed" and random.random() < 0.55):
                shapes += [
                    *_pine(random, across, ground, tall),
                    corners(across - tall / 70, ground - tall / 3, tall / 35, tall / 3),
                ]
            else:
                shapes += [
                    taper(*limb)
                    for limb in _limbs(random, (across, ground), _UP, tall * 0.38, tall * 0.05, 4)
                ]
            across += height * random.uniform(0.1, 0.26) * (1 + rank * 0.7)
        foot = mix(colour, haze, 0.4 * (rank < ranks - 1))
        pen.shapes(shapes, pen.linear((x, y + height * 0.45), (x, ground), [(0, colour, 1), (1, foot, 1)]))


@macro
def hills(pen):
    x, y, width, height = pen.box()
    random, near, haze = pen.random, pen.colour("fill", "#1b2629"), pen.colour("haze", _HAZE)
    ranks, roughness = pen.count("layers", 3), pen.number("rough", 0)
    for rank in range(ranks):
        top, span = y + height * 0.6 * rank / ranks, max(2, round(width / 300))
        peaks = [(x + width * t, top + height * random.uniform(0, 0.45)) for t in steps(span)]
        ridge = spline(peaks)
        if roughness:
            ridge = [
                point for a, b in zip(peaks, peaks[1:]) for point in jagged(random, a, b, 0.16 * roughness, 4)
            ]
        colour = mix(near, haze, 0.7 * (ranks - 1 - rank) / ranks)
        mist = [(0, colour, 1), (1, mix(colour, haze, 0.5 * (rank < ranks - 1)), 1)]
        pen.shape(
            [*ridge, (x + width, y + height), (x, y + height)], pen.linear((x, top), (x, y + height), mist)
        )


@macro
def skyline(pen):
    x, y, width, height = pen.box()
    random, near, haze = pen.random, pen.colour("fill", "#141a22"), pen.colour("haze", _HAZE)
    lit, unit = pen.number("lit", 0.1), height / 26
    for colour, tallest in ((mix(near, haze, 0.4), 0.92), (near, 0.68)):
        left = x
        while left < x + width - 3 * unit:
            columns, rows = (
                min(random.randint(3, 7), int((x + width - left) / unit) - 1),
                random.uniform(0.4, 1) * tallest,
            )
            across, top = (columns + 0.6) * unit, y + height * (1 - rows)
            roof = [(left + across * random.choice((0, 0.5, 1)), top - unit * random.choice((0, 0, 1.8)))]
            pen.shape(
                [(left, top), *roof, (left + across, top), (left + across, y + height), (left, y + height)],
                colour,
            )
            pen.shape(
                corners(left + across * random.uniform(0.1, 0.8), top - unit * 1.6, unit * 0.4, unit * 2),
                colour,
            )
            for column in range(columns):
                for row in range(int(height * rows / unit / 1.6) - 1):
                    pane = corners(
                        left + (column + 0.55) * unit, top + (row * 1.6 + 1) * unit, unit * 0.5, unit * 0.8
                    )
                    is_lit = random.random() < lit
                    pen.shape(
                        pane, "#e8b95a" if is_lit else haze, random.uniform(0.4, 0.9) if is_lit else 0.12
                    )
            left += across + unit * random.uniform(-0.2, 0.8)


@macro
def grass(pen):
    """A fringe of blades that stands on the bottom of the box."""
    x, y, width, height = pen.box()
    random, colour = pen.random, pen.colour("fill", "#33452f")
    for light, tallest in ((-0.4, 1), (-0.12, 0.8), (0.14, 0.55)):
        for _ in range(1 + int(width / height * 2.4 * pen.number("density", 1))):
            root = x + width * random.random(), y + height + random.uniform(-2, 4)
            tuft(
                pen, root, height * tallest * random.uniform(0.5, 1), vary(tone(colour, light), random, 0.08)
            )


@macro
def fog(pen):
    x, y, width, height = pen.box()
    random, colour, strength = pen.random, pen.colour("fill", "#a9bfc2"), pen.number("strength", 0.4)
    pen.haze((x + width / 2, y + height / 2), width * 0.75, height / 2, colour, strength * 0.6)
    for t in steps(13):
        centre = x + width * t, y + height * random.uniform(0.3, 0.7)
        reach = width * random.uniform(0.12, 0.28), height * random.uniform(0.1, 0.3)
        pen.haze(centre, *reach, colour, strength * random.uniform(0.4, 0.9))


@macro
def rain(pen):
    x, y, width, height = area = pen.box()
    random, colour = pen.random, pen.colour("fill", "#b5ccd6")
    angle, count = math.radians(90 + pen.number("slant", 12)), width * height / 9000 * pen.number(
        "density", 1
    )
    for share, length, weight, opacity in ((1.6, 34, 1.2, 0.2), (0.7, 62, 1.8, 0.28), (0.2, 105, 2.4, 0.36)):
        starts = [
            (x + width * random.random(), y + (height + length) * random.random() - length)
            for _ in range(int(count * share))
        ]
        pen.lines(
            [[start, polar(start, angle, length * random.uniform(0.6, 1.2))] for start in starts],
            colour,
            weight,
            opacity,
        )
    pen.clip(corners(*area))


@macro
def fence(pen):
    """Pickets along a line on the ground; `heights` gives theirs at its two ends."""
    (start, end), random = pen.points("points")[:2], pen.random
    first, last = pen.numbers("heights", 2, [pen.size("height", 180)] * 2)
    is_iron = pen.choice("kind", ("wood", "iron")) == "iron"
    colour = pen.colour("fill", "#23282b" if is_iron else "#6a5c49")
    for level in (0.25, 0.72):
        rail = [(start[0], start[1] - first * level), (end[0], end[1] - last * level)]
        thickness = 0.03 if is_iron else 0.07
        pen.shape(taper(rail, first * thickness, last * thickness), tone(colour, -0.3), outline=2.5)
    for t in steps(max(1, pen.count("count", math.dist(start, end) / (first + last) * 8))):
        share = t * first / (t * first + (1 - t) * last)  # Even spacing, seen in perspective.
        (x, y), tall = lerp(start, end, share), (first + (last - first) * share) * random.uniform(0.94, 1.04)
        half = (
            [(0.015, 0), (0.015, 0.87), (0.045, 0.89), (0, 1.03)]
            if is_iron
            else [(0.075, 0), (0.08, 0.9), (0, 1)]
        )
        lean = random.gauss(0, 0.012 if is_iron else 0.035)
        left, right = (
            [(x + (side * u + lean * v) * tall, y - v * tall) for u, v in half] for side in (-1, 1)
        )
        pen.shape(left + right[::-1], vary(colour, random, 0.1), outline=2 if is_iron else 3)
        pen.shape(right + [lerp(right[0], left[0], 0.3)], SHADOW, 0.22)
