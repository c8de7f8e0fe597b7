"""Small things that would be tedious to draw by hand."""

import math

from ..svg import INK
from .colour import LIGHT, SHADOW, mix, tone, vary
from .geometry import along, blob, corners, heading, jagged, lerp, moved, polar, ribbon, rounded
from .geometry import spaced, spindle, spline, steps, taper
from .materials import pebble
from .pen import macro

_BINDINGS = ("#6b2f2a", "#34495a", "#3f5540", "#7a6238", "#4a3a4f", "#59412e", "#2c2f33", "#9a8f74")


@macro
def cobweb(pen):
    hub, radius, random = pen.point(), pen.size("r", 180), pen.random
    colour, (first, last) = pen.colour("fill", "#cfd6cf"), pen.numbers("angles", 2, [0, 90])
    count = max(4, round(abs(last - first) / 21))
    angles = [
        math.radians(first + (last - first) * t + random.uniform(-4, 4) * (0 < t < 1)) for t in steps(count)
    ]
    tips = [polar(hub, angle, radius * random.uniform(0.82, 1.1)) for angle in angles]
    pen.lines([[hub, tip] for tip in tips], colour, 1.7, 0.6)
    for ring in steps(7)[1:]:
        knots = [lerp(hub, tip, ring * random.uniform(0.84, 0.92)) for tip in tips]
        for a, b in zip(knots, knots[1:]):
            thread = spline([a, lerp(lerp(a, b, 0.5), hub, 0.11), b], 4)
            if random.random() < 0.12 * ring:
                thread = spline([a, (a[0] + 4, a[1] + radius * 0.12), (a[0] - 2, a[1] + radius * 0.26)], 4)
            else:
                pen.shape([hub, *thread], colour, 0.025)
            pen.line(thread, colour, 1.3, random.uniform(0.3, 0.6))


@macro
def crack(pen):
    """Runs along `points`, or bursts from a point as in struck glass."""
    random, colour, width = pen.random, pen.colour("fill", INK), pen.size("width", 5)
    if pen.has("points"):
        points = pen.points("points")
        trunk = [point for a, b in zip(points, points[1:]) for point in jagged(random, a, b, 0.17, 4)[:-1]]
        reach, direction = math.dist(points[0], points[-1]), heading(points[0], points[-1])
        shapes = [taper(trunk, width, 0.5)]
        for t in (0.2, 0.4, 0.55, 0.75):
            start, turn = along(trunk, t), random.choice((-1, 1)) * random.uniform(0.5, 1.1)
            fork = jagged(random, start, polar(start, direction + turn, reach * random.uniform(0.12, 0.3)))
            shapes.append(taper(fork, width * (1 - t) * 0.8, 0.3))
    else:
        hub, radius = pen.point(), pen.size("r", 120)
        ends = [
            polar(hub, math.tau * t + random.uniform(-0.2, 0.2), radius * random.uniform(0.55, 1))
            for t in steps(11)[1:]
        ]
        rays = [jagged(random, hub, end, 0.06) for end in ends]
        shapes = [taper(ray, width * 0.6, 0.4) for ray in rays]
        for a, b in zip(rays, rays[1:] + rays[:1]):
            shapes += [
                taper([a[ring], b[ring]], width * 0.3, 0.8) for ring in (1, 3, 5) if random.random() < 0.7
            ]
    pen.shapes([moved(shape, 1.5, 1.5) for shape in shapes], LIGHT, 0.16)
    pen.shapes(shapes, colour)


@macro
def splat(pen):
    """Thrown at a wall, where it drips; with a smaller `ry`, a pool on the floor."""
    (x, y), radius, random = pen.point(), pen.size("r", 60), pen.random
    colour, squash = pen.colour("fill", "#7d171d"), pen.size("ry", radius) / radius
    is_pool = squash < 0.6
    shapes = [rounded(blob(random, 0, 0, radius * 0.85, radius * 0.85, 0.36, 15))]
    for _ in range(pen.count("spray", 7 if is_pool else 16)):
        angle, far, size = (
            random.uniform(0, math.tau),
            radius * random.uniform(0.9, 1.8),
            radius * random.uniform(0.025, 0.11),
        )
        shapes.append(rounded(blob(random, *polar((0, 0), angle, far), size, size, 0.2, 6), 1))
        if far < radius * 1.4 and not is_pool:
            arm = [polar((0, 0), angle, radius * 0.5 + (far - radius * 0.5) * t) for t in steps(5)]
            shapes.append(ribbon(arm, lambda t: size + radius * 0.35 * (1 - t) ** 3))
    for _ in range(pen.count("drips", 0 if is_pool else 4)):
        across, length = radius * random.uniform(-0.6, 0.6), radius * random.uniform(1.1, 3)
        width = 2 + radius * random.uniform(0.025, 0.06)
        shapes.append(
            ribbon([(across, length * t) for t in steps(10)], lambda t: width * (1 + 5 * (1 - t) ** 4))
        )
        shapes.append(rounded(blob(random, across, length, width * 0.95, width * 1.5, 0, 6), 1))
    core = rounded(blob(random, radius * 0.06, radius * 0.08, radius * 0.5, radius * 0.5, 0.3, 9))
    gleam = spindle([polar((0, 0), 3.5 + t, radius * 0.48) for t in steps(6)], radius * 0.09)
    for outlines, fill, opacity in (
        (shapes, colour, 0.94),
        ([core], tone(colour, -0.4), 0.5),
        ([gleam], LIGHT, 0.2),
    ):
        pen.shapes([[(x + u, y + v * squash) for u, v in outline] for outline in outlines], fill, opacity)


@macro
def books(pen):
    """They stand on the bottom of the box."""
    x, y, width, height = pen.box()
    random, right, shelf = pen.random, x + width, y + height
    tint, gaps = pen.has("fill") and pen.colour("fill", None), pen.number("gaps", 0.12)
    while right - x > height * 0.14:
        thick, tall = min(height * random.uniform(0.13, 0.27), right - x), height * random.uniform(0.7, 1)
        colour = vary(random.choice(_BINDINGS), random, 0.08)
        colour = mix(colour, tint, 0.6) if tint else colour
        lean = random.uniform(0.15, 0.35) if random.random() < gaps and right - x > height * 0.8 else 0
        x += math.sin(lean) * tall

        def placed(left, bottom, across, up):
            return [
                polar(polar((x, shelf), -lean, u * thick), -lean - math.pi / 2, v * tall)
                for u, v in corners(left, bottom, across, up)
            ]

        pen.shape(placed(0, 0, 1, 1), colour)
        pen.shape(placed(0.7, 0, 0.3, 1), SHADOW, 0.28)
        pen.shape(placed(0.16, 0.03, 0.14, 0.94), LIGHT, 0.1)
        pen.shapes(
            [placed(0, level, 1, 0.025) for level in random.sample((0.08, 0.14, 0.82, 0.89), 3)],
            "#c9a55c",
            0.65,
        )
        if random.random() < 0.55:
            pen.shape(placed(0.22, 0.52, 0.56, 0.2), random.choice(("#cfc4a4", SHADOW)), 0.6)
        pen.shape(placed(0, 0, 1, 1), "none", outline=min(3, 1 + height / 60))
        x += thick + height * random.uniform(0.05, 0.3) * (lean > 0)


@macro
def scribble(pen):
    """Handwriting that cannot quite be read."""
    x, y, width, height = pen.box()
    random, rows = pen.random, max(1, pen.count("lines", height / 26))
    size, words = height / rows * 0.3, []
    for row in range(rows):
        left, base = x + size * random.random(), y + height * (row + 0.68) / rows
        end = x + width * (random.uniform(0.4, 0.7) if row == rows - 1 > 0 else random.uniform(0.88, 1))
        while left < end - size * 2:
            word = [(left, base)]
            for _ in range(min(random.randint(2, 7), int((end - left) / size))):
                rise = size * random.choice((1, 1, 0.8, 0.7, 1, 2.1, 1.9, -1.1))
                loop, drift = random.choice((0, 0.3, 0.45)), base + random.uniform(-0.12, 0.12) * size
                letter = ((0.5 + loop, 0.75), (0.55 - loop * 0.3, 1), (0.5 - loop * 0.3, 0.3), (0.95, 0))
                word += [(left + u * size + v * rise * 0.3, drift - v * rise) for u, v in letter]
                left += size * 0.95
            words.append(spline(word, 3))
            left += size * random.uniform(0.9, 1.4)
    pen.lines(words, pen.colour("fill", "#2f2a26"), pen.size("weight", max(1.1, size * 0.2)), 0.88)


@macro
def strands(pen):
    """Hair that grows from one line of points and ends near another, by way of a third."""
    guides = [
        spline(pen.points(name, 1)) for name in ("from", "via", "to") if name != "via" or pen.has("via")
    ]
    random, colour, wave = pen.random, pen.colour("fill", "#15171d"), pen.number("wave", 6)
    count, width = pen.count("count", 60), pen.size("width", 12)

    def strand(across, start, end):
        drift = random.gauss(0, 0.06)
        path = spline([along(guide, across + drift * index) for index, guide in enumerate(guides)], 12)
        phase, sideways = across * 3 + random.uniform(0, 1.6), heading(path[0], path[-1]) + math.pi / 2
        shares = [start + (end - start) * t for t in steps(16)]
        return [polar(along(path, t), sideways, math.sin(phase + t * 8) * wave * t) for t in shares]

    for index in range(count):
        lock, thick = strand(index * 0.618 % 1, 0, random.uniform(0.68, 1)), width * random.uniform(0.4, 1.2)
        pen.shape(
            ribbon(lock, lambda t: thick * min(1, 0.4 + t * 6) * (1 - t**2.5)), vary(colour, random, 0.14)
        )
    for _ in range(count // 3):
        start = random.uniform(0.04, 0.4)
        sheen = strand(random.random(), start, start + random.uniform(0.15, 0.35))
        pen.shape(spindle(sheen, 2.2), mix(colour, "#9fb0c0", 0.3), random.uniform(0.35, 0.8))
    pen.lines([strand(random.uniform(-0.1, 1.1), 0, 1) for _ in range(count // 5)], colour, 1.2)


@macro
def drape(pen):
    """Cloth that hangs from the first two corners, perhaps gathered at `tie`."""
    a, b, c, d = pen.quad()
    random, colour, ragged = pen.random, pen.colour("fill", "#6d2f33"), pen.number("ragged", 0)
    folds = max(1, pen.count("folds", max(3, max(math.dist(a, b), math.dist(c, d)) / 42)))
    rails = [(a, b), (lerp(a, d, 0.5), lerp(b, c, 0.5)), (d, c)]
    if pen.has("tie"):
        left, right, level = pen.numbers("tie", 3)
        tie = (left, level), (right, level)
        belly = [(lerp(top, knot, 0.3)[0], lerp(top, knot, 0.58)[1]) for top, knot in zip((a, b), tie)]
        rails = [(a, b), belly, tie, (d, c)]
    wander = [
        [(fold + random.uniform(-0.3, 0.3) * (0 < fold < folds)) / folds for fold in range(folds + 1)]
        for _ in rails
    ]

    def crease(fold, across):
        points = [
            lerp(*rail, row[fold] + (row[fold + 1] - row[fold]) * across) for rail, row in zip(rails, wander)
        ]
        sag = math.sin(math.pi * across) * min(math.dist(c, d) / folds * 0.3, 14)
        points[-1] = points[-1][0], points[-1][1] + sag - ragged * random.uniform(0, 70)
        return spline(points)

    creases = [crease(fold, across) for fold in range(folds) for across in (0, 0.18, 0.42, 0.72)] + [
        crease(folds - 1, 1)
    ]
    outline = creases[0] + [line[-1] for line in creases] + creases[-1][::-1]
    pen.shape(outline, colour)
    for index, (one, other) in enumerate(zip(creases, creases[1:])):
        pen.shape(
            one + other[::-1],
            tone(colour, (-0.06, 0.13, -0.04, -0.32)[index % 4] + random.uniform(-0.03, 0.03)),
        )
    for line in creases[4:-1:4]:
        pen.shape(spindle(line[random.randrange(4) :], 3.6), tone(colour, -0.7))
    gloom = [(0, SHADOW, 0.35), (0.2, SHADOW, 0), (0.7, SHADOW, 0), (1, SHADOW, 0.25)]
    pen.shape(outline, pen.linear(lerp(a, b, 0.5), lerp(c, d, 0.5), gloom), outline=pen.number("outline", 4))
    if pen.has("tie"):
        pen.shape(
            taper([(left - 4, level + 3), (right + 4, level - 3)], 13, 13),
            mix(colour, "#c9a55c", 0.7),
            outline=3,
        )


@macro
def rope(pen):
    line, width, colour = (
        spline(pen.points("points"), 12),
        pen.size("width", 12),
        pen.colour("fill", "#96805a"),
    )
    pen.line(line, INK, width + 6)
    pen.line(line, colour, width)
    knots = spaced(line, width * 0.8)
    turns = [(a, heading(a, b) + 0.9) for a, b in zip(knots, knots[1:])]
    twists = [[polar(a, angle, -width * 0.6), polar(a, angle, width * 0.6)] for a, angle in turns]
    pen.lines(twists, tone(colour, -0.55), width * 0.2)


@macro
def chain(pen):
    width, colour = pen.size("width", 18), pen.colour("fill", "#6d7475")
    joints = spaced(spline(pen.points("points"), 12), width * 1.2)
    links = list(zip(joints, joints[1:]))
    outlines = []
    for a, b in links[::2]:
        angle, radius = heading(a, b), width * 0.4
        ends = (lerp(a, b, 0.85), angle - math.pi / 2), (lerp(a, b, 0.15), angle + math.pi / 2)
        ring = [polar(centre, start + math.pi * t, radius) for centre, start in ends for t in steps(5)]
        outlines.append(ring + ring[:1])
    for lines, light in ((outlines, 0), ([[lerp(a, b, -0.1), lerp(a, b, 1.1)] for a, b in links[1::2]], 0.2)):
        pen.lines(lines, INK, width * 0.22 + 4)
        pen.lines(lines, tone(colour, light), width * 0.22)


@macro
def litter(pen):
    """Things strewn over the ground, larger towards the bottom of the box."""
    x, y, width, height = pen.box()
    random, colours = pen.random, {
        "stones": "#66655c",
        "leaves": "#7a5129",
        "papers": "#bdb59a",
        "glass": "#a9c6c9",
        "straw": "#a08a4c",
    }
    kind = pen.choice("kind", colours)
    colour, scale = pen.colour("fill", colours[kind]), pen.size("scale", 1)
    for down in sorted(random.random() for _ in range(pen.count("count", 14))):
        u, v, size = (
            x + width * random.random(),
            y + height * down,
            scale * (0.7 + down * 0.6) * random.uniform(0.7, 1.2),
        )
        if kind == "stones":
            pebble(pen, u, v, size * random.uniform(7, 20), colour)
            continue
        outline, marks = _STREWN[kind]
        turn = random.uniform(0, math.tau)

        def laid(points):
            turned = [polar(polar((0, 0), turn, a), turn + math.pi / 2, b) for a, b in points]
            return [(u + a * size, v + b * size * 0.45) for a, b in turned]

        pen.shape(moved(laid(outline), 2, 3), SHADOW, 0.3)
        pen.shape(
            laid(outline),
            vary(colour, random, 0.1),
            0.6 if kind == "glass" else 1,
            0 if kind == "straw" else 2,
        )
        pen.lines([laid(mark) for mark in marks], tone(colour, 0.6 if kind == "glass" else -0.5), 1.4)


# Each is an outline and the marks on it, seen from above.
_STREWN = {
    "leaves": (spindle([(40 * t - 20, 0) for t in steps(6)], 22), [[(-26, 0), (14, 0)]]),
    "papers": (corners(-32, -42, 64, 84), [[(-22, level), (20, level)] for level in (-26, -12, 2, 16)]),
    "glass": ([(-20, -8), (26, -2), (-6, 18)], [[(-12, -3), (10, 0)]]),
    "straw": (corners(-38, -2.5, 76, 5), []),
}
