"""Things with depth: surfaces, rooms, boxes and stairs, and flat drawings laid on them."""

from dataclasses import replace

import numpy as np

from ..svg import INK, K, project
from .colour import SHADOW, channels, mix, tone, vary
from .geometry import blob, corners, lerp
from .materials import Finish, bevel
from .pen import macro
from .plane import FOCAL_LENGTH, Plane, true_size

_ROOM_HEIGHT = 650  # Pieces have their natural size on a wall this high.
_BRASS = "#b8964e"


@macro
def surface(pen):
    quad, scale = pen.quad(), pen.size("scale", 1)
    size = [side / scale for side in true_size(quad)]
    _finish(pen, "plaster", "#76806c").cover(
        Plane(pen, quad, size, (pen.count("cols", 0), pen.count("rows", 0)))
    )
    pen.shape(quad, "none", outline=pen.number("outline", 4))


@macro
def on(pen):
    """Children are drawn with the nearest affine map; painting then bends them the rest of the way."""
    quad = pen.quad()
    flat = corners(*pen.numbers("box", 4)) if pen.has("box") else corners(0, 0, *pen.numbers("size", 2))
    fit = np.linalg.lstsq(np.column_stack([flat, np.ones(4)]), np.array(quad), rcond=None)[0]
    pen.add("g", transform="matrix({} {} {} {} {} {})".format(*fit.round(5).flat))
    both = project(np.vstack([fit.T, [0, 0, 1]]), flat) + quad
    pen.group.set(K + "warp", " ".join(f"{x:.1f} {y:.1f}" for x, y in project(pen.place.to_sheet, both)))


@macro
def room(pen):
    eye = pen.eye()
    walls, floor, ceiling, depth_size, height = (_corner_shell if pen.has("corner") else _box_shell)(pen, eye)
    scale = pen.size("scale", min(height / _ROOM_HEIGHT, 1.15))
    wall_finish, _ = _described(pen, "walls", "plaster #76806c")
    defaults = {"floor": "planks #57483a", "ceiling": "plain " + tone(wall_finish.colour, -0.42)}
    for name, quad in (("ceiling", ceiling), ("floor", floor)):
        plane = Plane(pen, quad, [side / scale for side in depth_size])
        _described(pen, name, defaults[name])[0].cover(plane)
        for side in (0, 1, 3):
            plane.darken_edge(side, 170, 0.5)
    for quad, width, shade in walls:
        _wall(pen, Plane(pen, quad, (width / scale, height / scale)), wall_finish, scale, shade)
    for quad, _, _ in walls:
        pen.shape(quad, "none", outline=5)


def _box_shell(pen, eye):
    """The walls as (corners, true width, shade), the floor, the ceiling, their true size, and the height."""
    x, y, width, height = pen.numbers("back", 4)
    back = a, b, c, d = corners(x, y, width, height)
    if not (x < eye[0] < x + width and y < eye[1] < y + height):
        raise ValueError("the eye must be inside the back wall")
    sheet = corners(*pen.place.view)
    growth = max(
        (far[axis] - eye[axis]) / (near[axis] - eye[axis])
        for far, near in zip(sheet, back)
        for axis in (0, 1)
    )
    growth = min(max(growth, 1) * 1.05, 30)
    e, f, g, h = (lerp(eye, corner, growth) for corner in back)
    depth = FOCAL_LENGTH * (1 - 1 / growth)
    walls = [([e, a, d, h], depth, 0.3), ([b, f, g, c], depth, 0.2), (back, width, 0)]
    return walls, [d, c, g, h], [a, b, f, e], (width, depth), height


def _corner_shell(pen, eye):
    x, top, bottom = pen.numbers("corner", 3)
    if not top < eye[1] < bottom:
        raise ValueError("the eye must be between the top and the bottom of the corner")
    length, distance = 1350, 2000

    def level(y):
        """The far, right, near and left corners of the floor or the ceiling."""
        plan = [
            (across * length * 0.707, near * length * 0.707)
            for across, near in ((0, 0), (1, 1), (0, 2), (-1, 1))
        ]
        return [lerp((x, eye[1]), (x + across, y), distance / (distance - near)) for across, near in plan]

    up, down = level(top), level(bottom)
    walls = [([up[3], up[0], down[0], down[3]], length, 0.24), ([up[0], up[1], down[1], down[0]], length, 0)]
    return walls, down, up, (length, length), bottom - top


def _wall(pen, plane, finish, scale, shade):
    finish.cover(plane)
    trim = pen.text("trim", mix(tone(finish.colour, -0.35), "#4a3727", 0.55))
    if pen.has("dado"):
        dado, height = _described(pen, "dado", "")
        height = min(height / scale or plane.height * 0.36, plane.height)
        dado.cover(plane.part(0, plane.height - height, plane.width, height))
        _moulding(plane, plane.height - height - 8, 14, tone(dado.colour, -0.1))
    if trim != "none" and (
        pen.has("trim") or finish.kind not in ("bricks", "stones", "concrete", "metal", "earth")
    ):
        _moulding(plane, plane.height - 30, 30, trim)
        _moulding(plane, 0, 18, trim)
    plane.fill(SHADOW, shade)
    for side, reach, opacity in ((0, 240, 0.5), (1, 150, 0.36), (2, 130, 0.3), (3, 150, 0.36)):
        plane.darken_edge(side, reach, opacity)


def _moulding(plane, top, height, colour):
    plane.shape(corners(0, top + height, plane.width, 8), SHADOW, 0.25)
    plane.shape(corners(0, top, plane.width, height), colour, outline=2.6, ink=INK)
    plane.shape(corners(0, top + 2.5, plane.width, height * 0.22), tone(colour, 0.25))


@macro
def box(pen):
    x, y, width, height = pen.box()
    eye, finish = pen.eye(), _finish(pen, "plain", "#6b5238")
    depth, legs, lip = pen.size("depth", min(width, 200)), pen.number("legs", 0), pen.number("top", 0)
    if legs:
        _legs(pen, (x, y + height, width, legs), depth, eye, finish)
    front = _solid(pen, (x, y, width, height), depth, eye, finish)
    if pen.has("shelves"):
        _hollow(pen, (x, y, width, height), depth, eye, finish, pen.count("shelves", 1))
    for name in ("drawers", "doors"):
        if pen.has(name):
            _fronts(front, finish.colour, name, *pen.numbers(name, 2))
    if lip:
        _solid(
            pen,
            (x - lip * 0.7, y - lip, width + lip * 1.4, lip),
            depth + lip,
            eye,
            replace(finish, kind="wood"),
        )


@macro
def stairs(pen):
    """The box is the lowest riser; the flight climbs away from it."""
    x, y, width, rise = pen.box()
    eye, finish, tread = pen.eye(), _finish(pen, "wood", "#5c4936"), pen.size("depth", 70)
    count, gloom = pen.count("steps", 8), pen.number("gloom", 0.6)
    for step in reversed(range(count)):
        shrink = FOCAL_LENGTH / (FOCAL_LENGTH + tread * step)
        corner = lerp(eye, (x, y - rise * step), shrink)
        shaded = replace(finish, colour=tone(finish.colour, -gloom * step / count))
        support = Finish("plain", shaded.colour)
        _solid(pen, (*corner, width * shrink, rise * (step + 1) * shrink), tread * shrink, eye, support)
        front = _solid(pen, (*corner, width * shrink, rise * shrink), tread * shrink, eye, shaded)
        front.darken_edge(0, front.height * 0.8, 0.55)
        _moulding(front, 0, front.height * 0.2, tone(shaded.colour, 0.12))


def _solid(pen, rectangle, depth, eye, finish):
    """Draws the faces of a box that can be seen from the eye, and returns the front one."""
    x, y, width, height = rectangle
    front = a, b, c, d = corners(*rectangle)
    e, f, g, h = _receded(front, depth, eye)
    faces = (
        (eye[0] < x - 1, [e, a, d, h], (depth, height), -0.24),
        (eye[0] > x + width + 1, [b, f, g, c], (depth, height), -0.38),
        (eye[1] < y - 1, [e, f, b, a], (width, depth), 0.2),
        (eye[1] > y + height + 1, [d, c, g, h], (width, depth), -0.5),
        (True, front, (width, height), 0),
    )
    scale = pen.size("scale", 1)
    for is_seen, quad, size, light in faces:
        if is_seen:
            plane = Plane(pen, quad, (size[0] / scale, size[1] / scale))
            replace(finish, colour=tone(finish.colour, light)).cover(plane)
            pen.shape(quad, "none", outline=4)
    if height > 40:
        plane.darken_edge(2, plane.height * 0.7, 0.3)
    pen.line([(x + 5, y + 4.5), (x + width - 5, y + 4.5)], tone(finish.colour, 0.35), 2, 0.6)
    return plane


def _receded(points, depth, eye):
    return [lerp(eye, point, FOCAL_LENGTH / (FOCAL_LENGTH + depth)) for point in points]


def _legs(pen, rectangle, depth, eye, finish):
    x, y, width, height = rectangle
    side = min(max(width * 0.055, 12), 26)
    feet = [(x, y + height), (x + width, y + height)]
    pen.shape(feet + _receded(feet, depth, eye)[::-1], SHADOW, 0.35)
    for back, light in ((depth - side, -0.45), (0, -0.12)):
        for left in (x + side * 0.4, x + width - side * 1.4):
            (a, b), (c, d) = _receded([(left, y), (left + side, y + height)], back, eye)
            _solid(pen, (a, b, c - a, d - b), side, eye, Finish("plain", tone(finish.colour, light)))


def _hollow(pen, rectangle, depth, eye, finish, count):
    x, y, width, height = rectangle
    board = 12
    pitch = (height - board) / max(count, 1)
    for shelf in range(count):
        left, top, right, bottom = (
            x + board,
            y + board + shelf * pitch,
            x + width - board,
            y + (shelf + 1) * pitch,
        )
        opening = corners(left, top, right - left, bottom - top)
        back = [
            (min(max(u, left), right), min(max(v, top), bottom)) for u, v in _receded(opening, depth, eye)
        ]
        pen.shape(opening, tone(finish.colour, -0.66))
        for side, light in enumerate((-0.76, -0.42, -0.15, -0.54)):
            following = (side + 1) % 4
            pen.shape(
                [opening[side], opening[following], back[following], back[side]], tone(finish.colour, light)
            )
        Plane(pen, opening, (1, 1)).darken_edge(0, 0.6, 0.6)
        pen.shape(opening, "none", outline=3)


def _fronts(plane, colour, kind, columns, rows):
    gap = 10
    width, height = (plane.width - gap) / columns - gap, (plane.height - gap) / rows - gap
    for column in range(int(columns)):
        for row in range(int(rows)):
            x, y = gap + column * (width + gap), gap + row * (height + gap)
            plane.shape(corners(x, y, width, height), vary(colour, plane.random, 0.05), 0.7, 3, INK)
            inset = min(width, height) * 0.16
            bevel(plane, (x + inset, y + inset, width - 2 * inset, height - 2 * inset), inset * 0.3, colour)
            if kind == "drawers":
                handle = blob(plane.random, x + width / 2, y + height / 2, min(width * 0.14, 20), 5.5, 0)
            else:
                across = inset / 2 if column % 2 else width - inset / 2
                handle = blob(plane.random, x + across, y + height / 2, 5, 10, 0)
            plane.shape(handle, _BRASS, outline=2.4, ink=INK)


def _finish(pen, kind, colour):
    accent = pen.colour("accent", None) if pen.has("accent") else None
    return Finish(pen.text("kind", kind), pen.colour("fill", colour), accent, pen.number("wear", 1))


def _described(pen, name, default):
    """Reads "kind #colour [#accent] [height]"."""
    words = pen.text(name, default).split()
    colours = [word for word in words if word.startswith("#") and channels(word)]
    heights = [float(word) for word in words if word[0].isdigit()]
    if not 1 <= len(colours) <= 2:
        raise ValueError(f'{name} takes "kind #colour", and perhaps a second colour')
    kind = words[0] if words[0].isalpha() else "plain"
    return Finish(kind, *colours, wear=pen.number("wear", 1)), sum(heights)
