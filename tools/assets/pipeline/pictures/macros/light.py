"""Light and dark, laid over a scene."""

import math

from .colour import SHADOW, tone
from .geometry import corners, lerp, spindle, spline, steps
from .pen import macro

_LAMP = "#ffd98a"


@macro
def glow(pen):
    centre, radius = pen.point(), pen.size("r", 300)
    colour, strength = pen.colour("fill", _LAMP), pen.number("strength", 0.5)
    tall = pen.size("ry", radius)
    pen.haze(centre, radius, tall, colour, strength)
    pen.haze(centre, radius * 0.25, tall * 0.25, tone(colour, 0.5), strength * 0.6)


@macro
def beam(pen):
    """Light spreads from the first two corners to the last two."""
    a, b, c, d = pen.quad()
    random, colour, strength = pen.random, pen.colour("fill", _LAMP), pen.number("strength", 0.35)
    stops = [(0, colour, strength), (0.5, colour, strength * 0.42), (1, colour, 0)]
    fade = pen.linear(lerp(a, b, 0.5), lerp(c, d, 0.5), stops)
    first = len(pen.group)
    pen.shape([a, b, c, d], fade, 0.75)
    for _ in range(7):
        start = random.uniform(0, 0.85)
        end = start + random.uniform(0.03, 0.15)
        pen.shape([lerp(a, b, start), lerp(a, b, end), lerp(d, c, end), lerp(d, c, start)], fade, 0.3)
    rays = pen.group[first:]
    pen.add("g", filter=pen.blur(pen.size("soft", 9))).extend(rays)
    for _ in range(pen.count("dust", 30)):
        across, size = random.random(), random.uniform(1.2, 2.8)
        mote = lerp(lerp(a, b, across), lerp(d, c, across), random.uniform(0.1, 0.8))
        pen.oval(mote, size, size, tone(colour, 0.5), random.uniform(0.15, 0.5))


@macro
def vignette(pen):
    left, top, width, height = pen.place.view
    x, y = pen.number("x", left + width * 0.47), pen.number("y", top + height * 0.48)
    colour, strength = pen.colour("fill", "#05080c"), pen.number("strength", 0.85)
    stops = [(0.3 + 0.7 * t, colour, strength * t * t * (3 - 2 * t)) for t in steps(8)]
    fill = pen.radial(
        stops, cx=(x - left) / width, cy=(y - top) / height, r=pen.size("r", width * 0.72) / width
    )
    pen.shape(corners(left, top, width, height), fill)


@macro
def shade(pen):
    """A soft pool round a point, or darkness that fades across a quad from one of its sides."""
    colour, strength = pen.colour("fill", SHADOW), pen.number("strength", 0.6)
    if pen.has("r"):
        radius = pen.size("r")
        stops = [(0.35 + 0.65 * t, colour, 1 - t * t * (3 - 2 * t)) for t in steps(5)]
        pen.oval(pen.point(), radius, pen.size("ry", radius * 0.2), pen.radial(stops), strength)
        return
    quad, sides = pen.quad(), ("top", "right", "bottom", "left")
    side = sides.index(pen.choice("from", sides))
    a, b, c, d = quad[side:] + quad[:side]
    stops = [(t, colour, strength * (1 - t) ** 1.6) for t in steps(5)]
    pen.shape(quad, pen.linear(lerp(a, b, 0.5), lerp(c, d, 0.5), stops))


@macro
def flame(pen):
    (x, y), width, height = pen.point(), pen.size("width", 120), pen.size("height", 160)
    random, colour = pen.random, pen.colour("fill", "#d9582b")
    pen.haze((x, y - height * 0.35), width + height * 0.4, height, tone(colour, 0.3), 0.4)
    count = max(1, round(width / height * 7))
    for size, fill in ((1, colour), (0.7, tone(colour, 0.55)), (0.4, "#fff0b8")):
        tongues = []
        for index in range(count):
            across = (index + 0.5) / count - 0.5
            tall = height * size * (1 - abs(across) * 1.1) * random.uniform(0.75, 1.05)
            root, phase = x + across * width * size * 0.8, random.uniform(0, 6)
            spine = [
                (root + math.sin(phase + t * 6) * tall * 0.08 * t, y - tall * t**1.7) for t in steps(5)
            ]
            tongues.append(spindle(spline(spine, 3), width * size * min(1, 1.9 / count)))
        pen.shapes(tongues, fill)
