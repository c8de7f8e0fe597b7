"""What walls, floors and boxes are made of. Each function covers a plane, worn and a little uneven."""

import math
from dataclasses import dataclass

from .colour import LIGHT, SHADOW, mix, tone, vary
from .geometry import blob, corners, jagged, moved, polar, rounded, spindle, steps, taper

MATERIALS = {}


@dataclass(frozen=True)
class Finish:
    """A material with its colours, and how battered it is: 0 is new, 1 neglected, 3 ruined."""

    kind: str
    colour: str
    accent: str = None
    wear: float = 1

    def cover(self, plane):
        if self.kind not in MATERIALS:
            raise ValueError(f'unknown kind "{self.kind}"; there are {", ".join(MATERIALS)}')
        plane.fill(self.colour)
        MATERIALS[self.kind](plane, self)

    def spots(self, plane, spacing):
        """Where damage falls."""
        return plane.scatter(spacing / math.sqrt(self.wear)) if self.wear > 0 else []

    def is_damaged(self, plane, chance):
        return plane.random.random() < chance * self.wear


def material(function):
    MATERIALS[function.__name__] = function
    return function


@material
def plain(plane, finish):
    _blotch(plane, finish.colour, 170)


@material
def wood(plane, finish):
    if plane.width > plane.height:
        plane = plane.transposed()
    _grain(plane, finish.colour, 0, 0, plane.width, plane.height)


@material
def planks(plane, finish):
    random = plane.random
    columns, _, width, length = plane.grid(68, 520)
    for column in range(columns):
        x, y = column * width, -random.uniform(0, length) * (plane.height > 420)
        while y < plane.height:
            end = y + length * random.uniform(1, 1.4)
            _plank(plane, finish, x, max(y, 0), width, min(end, plane.height) - max(y, 0))
            y = end


@material
def boards(plane, finish):
    planks(plane.transposed(), finish)


def _plank(plane, finish, x, y, width, length):
    random = plane.random
    colour = vary(finish.colour, random, 0.075)
    plane.shape(corners(x, y, width, length), colour)
    _grain(plane, colour, x, y, width, length)
    plane.shape(corners(x + width * 0.88, y, width * 0.12, length), SHADOW, 0.13)
    plane.line([(x + 4, y + 5), (x + 4, y + length - 5)], tone(colour, 0.25), 1.8, 0.55)
    plane.shape(corners(x, y, width, length), "none", outline=2.8, ink=tone(finish.colour, -0.68))
    for across in (0.27, 0.73) * (length > 50):
        for down in (13, length - 13):
            plane.shape(blob(random, x + width * across, y + down, 2.6, 2.6, 0.1, 6), tone(colour, -0.65))
    if finish.is_damaged(plane, 0.22):
        start = x + width * random.uniform(0.25, 0.75)
        split = jagged(
            random, (start, y), (start + random.uniform(-6, 6), y + length * random.uniform(0.2, 0.45)), 0.04
        )
        plane.shape(taper(split, 6), tone(colour, -0.75))


def _grain(plane, colour, x, y, width, length):
    random = plane.random
    for _ in range(2 + int(width / 15)):
        across, phase = x + width * random.uniform(0.1, 0.9), random.uniform(0, 6)
        start, span = y + length * random.uniform(0, 0.45), length * random.uniform(0.25, 0.55)
        sway = min(width * 0.05, 4)
        streak = [(across + math.sin(phase + t * span / 45) * sway, start + span * t) for t in steps(9)]
        plane.shape(
            spindle(streak, random.uniform(1.5, 3.6)), tone(colour, random.choice((-0.4, -0.3, 0.22))), 0.6
        )
    if random.random() < 0.35 and length > 120 and width > 30:
        centre = x + width * random.uniform(0.35, 0.65), y + length * random.uniform(0.2, 0.8)
        plane.shape(
            rounded(blob(random, *centre, 10, 24, 0.12, 7), 1), colour, outline=1.4, ink=tone(colour, -0.3)
        )
        plane.shape(blob(random, *centre, 4, 9, 0.15, 8), tone(colour, -0.45))


@material
def tiles(plane, finish):
    _tiles(plane, finish, 66, lambda column, row: finish.colour)


@material
def checker(plane, finish):
    other = finish.accent or tone(finish.colour, -0.62)
    _tiles(plane, finish, 112, lambda column, row: (finish.colour, other)[(column + row) % 2])


def _tiles(plane, finish, side, colour_at):
    random = plane.random
    columns, rows, width, height = plane.grid(side, side)
    plane.fill(tone(finish.colour, -0.52))
    for row in range(rows):
        for column in range(columns):
            x, y, colour = column * width, row * height, vary(colour_at(column, row), random, 0.05)
            outline = corners(x + 1.6, y + 1.6, width - 3.2, height - 3.2)
            if finish.is_damaged(plane, 0.045):
                plane.shape(outline, mix(tone(colour, -0.4), "#4a4238", 0.5))
                outline = [
                    outline[0],
                    *jagged(random, (x + width * 0.8, y + 2), (x + 2, y + height * 0.9), 0.2, 2),
                ]
                plane.shape(outline, colour, outline=1.5, ink=tone(colour, -0.6))
                continue
            plane.shape(outline, colour)
            shine = [(x + 7, y + height * random.uniform(0.2, 0.5)), (x + 7, y + 7)]
            plane.line(
                [*shine, (x + width * random.uniform(0.3, 0.8), y + 7)],
                LIGHT,
                2.2,
                random.uniform(0.04, 0.22),
            )
            plane.shape(corners(x + 1.6, y + height - 7, width - 3.2, 5.4), SHADOW, 0.12)
            if finish.is_damaged(plane, 0.09):
                ends = (x + width * random.random(), y), (x + width * random.random(), y + height)
                plane.line(jagged(random, *ends, 0.2, 2), tone(colour, -0.6), 1.6)


@material
def bricks(plane, finish):
    plane.fill(finish.accent or mix(tone(finish.colour, -0.58), "#39362f", 0.35))
    for box in _courses(plane, 84, 33, 0):
        _block(plane, finish, box, 3, 0.1)


@material
def stones(plane, finish):
    _masonry(plane, finish, 125, 72, 15)


@material
def cobbles(plane, finish):
    _masonry(plane, finish, 62, 50, 17)


@material
def slabs(plane, finish):
    _masonry(plane, finish, 210, 150, 7)


def _masonry(plane, finish, width, height, roundness):
    plane.fill(finish.accent or tone(finish.colour, -0.66))
    for box in _courses(plane, width, height, 0.38):
        _block(plane, finish, box, roundness, 0.085)


def _courses(plane, piece_width, piece_height, unevenness):
    random = plane.random
    _, rows, width, height = plane.grid(piece_width, piece_height)
    levels = [
        0,
        *(height * (row + random.uniform(-0.5, 0.5) * unevenness) for row in range(1, rows)),
        plane.height,
    ]
    for row, (top, bottom) in enumerate(zip(levels, levels[1:])):
        x = -width * (row % 2 / 2 + random.uniform(0, unevenness))
        while x < plane.width - 1:
            length = width * (1 + random.uniform(-unevenness, unevenness))
            yield x, top, length, bottom - top
            x += length


def _block(plane, finish, box, roundness, spread):
    random = plane.random
    left, top, right, bottom = box[0] + 2, box[1] + 2, box[0] + box[2] - 2, box[1] + box[3] - 2
    a, b, c, d, e, f, g, h = (min(roundness * random.uniform(0.35, 1.4), box[3] * 0.45) for _ in range(8))
    outline = [(left, bottom - a), (left, top + b), (left + c, top), (right - d, top)]
    outline += [(right, top + e), (right, bottom - f), (right - g, bottom), (left + h, bottom)]
    colour = vary(finish.colour, random, spread)
    if finish.is_damaged(plane, 0.035):
        colour = tone(colour, -0.35)
    plane.shape(outline, colour)
    lip = 3 + roundness * 0.4
    plane.shape(outline[4:] + moved(outline[:3:-1], -lip * 0.5, -lip), SHADOW, 0.2)
    plane.line(moved(outline[1:4], 2, 3), tone(colour, 0.28), 2, random.uniform(0.2, 0.7))
    for _ in range(int(box[2] * box[3] / 3500 + random.random())):
        pit = blob(
            random, random.uniform(left + 9, right - 9), random.uniform(top + 8, bottom - 8), 5, 2.6, 0.5, 5
        )
        plane.shape(pit, SHADOW, 0.2)
    if finish.is_damaged(plane, 0.08):
        ends = (random.uniform(left, right), top), ((left + right) / 2, bottom)
        plane.line(jagged(random, *ends, 0.2, 2), tone(colour, -0.62), 1.8)


@material
def shingles(plane, finish):
    random = plane.random
    for x, y, width, height in reversed(list(_courses(plane, 52, 38, 0.06))):
        drop = height * random.uniform(1, 1.18)
        edge = [(x + width * (1 - t), y + drop - 12 + math.sin(math.pi * t) ** 0.6 * 14) for t in steps(6)]
        plane.shape(moved(edge, 0, 8) + edge[::-1], SHADOW, 0.3)
        colour = vary(finish.colour, random, 0.1)
        plane.shape([(x, y - 14), (x + width, y - 14), *edge], colour, outline=2.2, ink=tone(colour, -0.65))


@material
def plaster(plane, finish):
    _blotch(plane, finish.colour, 120)
    for x, y in finish.spots(plane, 640):
        _bare_patch(plane, finish, x, y)
    _cracks(plane, finish, 430)
    for x, y in finish.spots(plane, 330):
        for _ in range(4):
            flake = blob(
                plane.random, x + plane.random.gauss(0, 22), y + plane.random.gauss(0, 26), 7, 5, 0.6, 6
            )
            plane.shape(flake, tone(finish.colour, plane.random.choice((-0.2, 0.15))), 0.8)


def _bare_patch(plane, finish, x, y):
    """Plaster that has come away from the brick."""
    random = plane.random
    size = random.uniform(0.75, 1.25)
    hole = blob(random, x, y, 92 * size, 58 * size, 0.22, 17)
    plane.shape(moved(hole, 2, 4), tone(finish.colour, 0.2))
    plane.shape(hole, tone(finish.colour, -0.3), outline=2, ink=tone(finish.colour, -0.6))
    brick = mix(finish.accent or "#6b4434", tone(finish.colour, -0.35), 0.35)
    for across, down in ((-1, 0), (0, 0), (-0.5, -1), (-0.5, 1), (0.5, random.choice((-1, 1)))):
        box = x + across * 54 * size, y + (down - 0.5) * 24 * size, (51 - 26 * (across > 0)) * size, 21 * size
        plane.shape(corners(*box), vary(brick, random, 0.1), outline=1.5, ink=tone(brick, -0.5))


@material
def concrete(plane, finish):
    _blotch(plane, finish.colour, 100)
    columns, rows, width, height = plane.grid(400, 330)
    for column in range(columns):
        for row in range(rows):
            slab = corners(column * width, row * height, width, height)
            plane.shape(slab, SHADOW, plane.random.uniform(0, 0.1), 2, tone(finish.colour, -0.4))
    _speckle(plane, finish.colour, 48, 2.6)
    _cracks(plane, finish, 380)


@material
def stripes(plane, finish):
    columns, _, width, _ = plane.grid(74, 1)
    accent = finish.accent or tone(finish.colour, -0.17)
    for column in range(columns):
        plane.shape(
            corners((column + 0.1) * width, 0, width * 0.42, plane.height), vary(accent, plane.random, 0.025)
        )
        plane.shape(corners((column + 0.78) * width, 0, 2.5, plane.height), accent, 0.7)
    _peel(plane, finish)


@material
def wallpaper(plane, finish):
    random = plane.random
    columns, rows, width, height = plane.grid(92, 116)
    accent = finish.accent or tone(finish.colour, -0.28)
    petals = random.choice(_MOTIFS)
    for column in range(columns):
        plane.line([(column * width, 0), (column * width, plane.height)], accent, 1.6, 0.5)
        for row in range(-1, rows):
            x, y = (column + 0.5) * width, (row + 0.5 + column % 2 / 2) * height
            motif = [_petal((x, y), width / 92, side, *petal) for petal in petals for side in (-1, 1)]
            motif.append(blob(random, x, y + height / 2, 4, 6, 0, 4))
            plane.pen.shapes([plane.project(petal) for petal in motif], accent, random.uniform(0.55, 0.95))
    _peel(plane, finish)


# Petals as (degrees from upright, length, curl in radians); each is drawn with its mirror image.
_MOTIFS = (
    ((0, 44, 0), (30, 46, 2.8), (150, 26, -2.4), (180, 22, 0)),
    ((0, 24, 0), (60, 22, 0), (120, 22, 0), (180, 24, 0)),
    ((38, 44, -2.4), (0, 20, 0), (120, 34, 2.6), (180, 30, 0)),
)


def _petal(point, scale, side, degrees, length, curl):
    spine = [point]
    for t in steps(5)[1:]:
        angle = side * (math.radians(degrees) + curl * t * t) - math.pi / 2
        spine.append(polar(spine[-1], angle, length * scale / 5))
    return spindle(spine, 11 * scale)


def _peel(plane, finish):
    random = plane.random
    _blotch(plane, finish.colour, 190)
    for x, y in finish.spots(plane, 560):
        y *= random.choice((0, 0.7))
        width, length = random.uniform(40, 85), random.uniform(70, 170)
        left, right = (x + width * 0.2, y + length), (x + width * 0.85, y + length * 0.85)
        torn = jagged(random, (x, y), left, 0.1) + jagged(random, right, (x + width, y - 10), 0.1)
        backing, ink = mix(finish.colour, "#a59a7e", 0.5), tone(finish.colour, -0.6)
        plane.shape(torn, tone(backing, -0.25), outline=1.6, ink=ink)
        flap = [left, right, (x + width * 0.8, y + length * 1.1), (x + width * 0.5, y + length * 1.38)]
        plane.shape(moved(flap, 6, 8), SHADOW, 0.3)
        plane.shape(flap, tone(backing, 0.18), outline=2, ink=ink)


@material
def panels(plane, finish):
    columns, rows, width, height = plane.grid(165, 300)
    margin = min(width, height) * 0.14
    for column in range(columns):
        for row in range(rows):
            box = column * width + margin, row * height + margin, width - 2 * margin, height - 2 * margin
            colour = vary(finish.colour, plane.random, 0.04)
            plane.shape(corners(*box), tone(colour, -0.08))
            _grain(plane, colour, *box)
            bevel(plane, box, margin * 0.45, colour)


def bevel(plane, box, width, colour):
    """The moulding round a sunken panel."""
    outer, inner = corners(*box), corners(
        box[0] + width, box[1] + width, box[2] - 2 * width, box[3] - 2 * width
    )
    for side, amount in enumerate((-0.45, 0.08, 0.2, -0.3)):
        following = (side + 1) % 4
        plane.shape([outer[side], outer[following], inner[following], inner[side]], tone(colour, amount))
    plane.shape(outer, "none", outline=2.2, ink=tone(colour, -0.68))


@material
def metal(plane, finish):
    random = plane.random
    columns, rows, width, height = plane.grid(230, 290)
    rust = finish.accent or "#6e3d22"
    for column in range(columns):
        for row in range(rows):
            x, y, colour = column * width, row * height, vary(finish.colour, random, 0.05)
            plane.shape(corners(x, y, width, height), colour, outline=3, ink=tone(colour, -0.65))
            sheen = [(0.35, 0), (0.6, 0), (0.3, 1), (0.05, 1)]
            plane.shape([(x + width * u, y + height * v) for u, v in sheen], LIGHT, 0.04)
            plane.line(
                [(x + 4, y + height - 5), (x + 4, y + 4), (x + width - 5, y + 4)], tone(colour, 0.3), 2, 0.5
            )
            for down in steps(max(1, round(height / 70))):
                for across in (13, width - 13):
                    u, v = x + across, y + 13 + (height - 26) * down
                    if finish.is_damaged(plane, 0.3):
                        plane.shape(taper([(u, v), (u, v + random.uniform(25, 90))], 10, 1), rust, 0.5)
                    plane.shape(blob(random, u, v, 4, 4, 0, 7), tone(colour, 0.2), outline=1.5)
    for x, y in finish.spots(plane, 260):
        for size in (42, 26, 13):
            plane.shape(blob(random, x, y, size, size * 0.7, 0.45, 14), rust, 0.22)


@material
def padded(plane, finish):
    plane.fill(tone(finish.colour, -0.5))
    columns, rows, width, height = plane.grid(125, 125)
    for column in range(columns):
        for row in range(rows):
            x, y, colour = column * width, row * height, vary(finish.colour, plane.random, 0.04)
            for inset, amount in ((0.012, -0.22), (0.06, -0.08), (0.15, 0.04)):
                a, b = inset, 1 - inset * 1.5
                edge = [(a, a), (0.5, a), (b, a), (b, 0.5), (b, b), (0.5, b), (a, b), (a, 0.5)]
                plane.shape(rounded([(x + width * u, y + height * v) for u, v in edge]), tone(colour, amount))
            plane.shape(blob(plane.random, x, y, 7, 7, 0, 8), tone(colour, -0.3), outline=2)


@material
def carpet(plane, finish):
    accent = finish.accent or mix(finish.colour, "#c9a55c", 0.4)
    margin = min(plane.width, plane.height, 420) * 0.06
    for inset, colour in (
        (1, accent),
        (1.4, tone(finish.colour, -0.35)),
        (2.6, accent),
        (2.85, finish.colour),
    ):
        edge = margin * inset
        plane.shape(corners(edge, edge, plane.width - 2 * edge, plane.height - 2 * edge), colour)
    field = plane.part(margin * 3.3, margin * 3.3, plane.width - margin * 6.6, plane.height - margin * 6.6)
    field.counts = plane.counts
    columns, rows, width, height = field.grid(130, 130)
    for column in range(columns):
        for row in range(rows):
            for size, colour in ((0.48, tone(finish.colour, -0.3)), (0.3, accent), (0.2, finish.colour)):
                centre = (column + 0.5) * width, (row + 0.5) * height
                field.shape(blob(plane.random, *centre, width * size, height * size, 0, 4), colour, 0.8)
    _blotch(plane, finish.colour, 110)


@material
def earth(plane, finish):
    random = plane.random
    _blotch(plane, finish.colour, 90)
    _speckle(plane, finish.colour, 46, 3.5)
    for x, y in plane.scatter(150):
        rut = jagged(random, (x, y), (x + random.uniform(50, 150), y + random.uniform(-14, 14)), 0.12)
        plane.shape(spindle(rut, 6), tone(finish.colour, -0.45), 0.7)
    for point in plane.scatter(170):
        (x, y), size = plane.project([point])[0], plane.magnification(point) * random.uniform(4, 12)
        pebble(plane.pen, x, y, size, finish.accent or mix(finish.colour, "#77776e", 0.45))


def pebble(pen, x, y, size, colour):
    pen.oval((x + size * 0.3, y + size * 0.4), size * 1.3, size * 0.4, SHADOW, 0.35)
    outline = blob(pen.random, x, y, size, size * 0.62, 0.22, 7)
    pen.shape(outline, vary(colour, pen.random, 0.1), outline=min(1 + size / 10, 3.5))
    pen.shape([*outline[4:], (x, y)], LIGHT, 0.13)


@material
def grass(plane, finish):
    _blotch(plane, finish.colour, 100)
    for point in sorted(plane.scatter(52), key=lambda point: point[1]):
        colour = tone(finish.colour, plane.random.choice((-0.42, -0.25, -0.2, 0.14, 0.24)))
        tuft(
            plane.pen,
            plane.project([point])[0],
            plane.magnification(point) * plane.random.uniform(12, 26),
            colour,
        )


def tuft(pen, root, height, colour):
    blades = []
    for spread in steps(4):
        lean, tall = (spread - 0.45) * 1.1 + pen.random.uniform(-0.2, 0.2), height * pen.random.uniform(
            0.55, 1.1
        )
        x = root[0] + (spread - 0.5) * height * 0.35
        blades.append(
            taper([(x + lean * tall * t * t, root[1] - tall * t) for t in steps(4)], 1.5 + height * 0.07)
        )
    pen.shapes(blades, colour)


@material
def water(plane, finish):
    random = plane.random
    glint = finish.accent or tone(finish.colour, 0.55)
    top, bottom = plane.project([(plane.width / 2, 0), (plane.width / 2, plane.height)])
    plane.fill(plane.pen.linear(top, bottom, [(0, glint, 0.3), (0.45, finish.colour, 0), (1, SHADOW, 0.4)]))
    for spacing, length, width, colour, opacity in ((120, 330, 22, SHADOW, 0.14), (85, 130, 6, glint, 0.45)):
        for x, y in plane.scatter(spacing):
            span, phase = length * random.uniform(0.3, 1), random.uniform(0, 6)
            ripple = [(x + span * (t - 0.5), y + math.sin(phase + t * span / 22) * 3) for t in steps(10)]
            plane.shape(spindle(ripple, width), colour, opacity * random.uniform(0.4, 1))


def _blotch(plane, colour, spacing):
    random = plane.random
    for x, y in plane.scatter(spacing):
        size = spacing * random.uniform(0.3, 0.9)
        patch = rounded(blob(random, x, y, size, size * random.uniform(0.5, 1), 0.45, 11), 1)
        plane.shape(patch, tone(colour, random.choice((-0.5, -0.4, 0.3))), random.uniform(0.03, 0.075))


def _speckle(plane, colour, spacing, size):
    for x, y in plane.scatter(spacing):
        speck = blob(plane.random, x, y, size, size * 0.8, 0.6, 5)
        plane.shape(speck, tone(colour, plane.random.choice((-0.45, -0.3, 0.25))), 0.6)


def _cracks(plane, finish, spacing):
    random = plane.random
    for x, y in finish.spots(plane, spacing):
        edge = 0 if y < plane.height / 2 else plane.height
        tip = x + random.uniform(-70, 70), edge + math.copysign(random.uniform(90, 230), y - edge)
        trunk = jagged(random, (x, edge), tip, 0.2, 4)
        fork = jagged(random, trunk[7], polar(trunk[11], random.choice((0, math.pi)), 55))
        for line, width in ((trunk, 4), (fork, 2.6)):
            plane.shape(taper(line, width, 0.6), tone(finish.colour, -0.68))
