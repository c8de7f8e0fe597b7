"""A flat rectangle seen in perspective. Materials draw on it as if it faced them."""

import math

from ..svg import homography
from .colour import SHADOW
from .geometry import corners, heading, lerp, polar

FOCAL_LENGTH = 1500


class Plane:
    """Whatever is drawn is kept inside (0, 0) to `size`. `counts` fixes the columns and rows of pieces."""

    def __init__(self, pen, quad, size, counts=(0, 0)):
        self.pen, self.random, self.quad, self.counts = pen, pen.random, quad, counts
        self.width, self.height = size
        self._matrix = homography(corners(0, 0, *size), quad).ravel().tolist()

    def transposed(self):
        a, b, c, d = self.quad
        return Plane(self.pen, [a, d, c, b], (self.height, self.width), self.counts[::-1])

    def part(self, x, y, width, height):
        return Plane(self.pen, self.project(corners(x, y, width, height)), (width, height))

    def project(self, points):
        a, b, c, d, e, f, g, h, _ = self._matrix
        result = []
        for u, v in points:
            u, v = min(max(u, 0), self.width), min(max(v, 0), self.height)
            weight = g * u + h * v + 1
            result.append(((a * u + b * v + c) / weight, (d * u + e * v + f) / weight))
        return result

    def grid(self, piece_width, piece_height):
        """Columns, rows, and the size of a piece: near the one asked for, but fitting exactly."""
        columns = self.counts[0] or max(1, round(self.width / piece_width))
        rows = self.counts[1] or max(1, round(self.height / piece_height))
        return columns, rows, self.width / columns, self.height / rows

    def scatter(self, spacing):
        """Random points, one to a square of that side on average."""
        count = int(self.width * self.height / spacing**2 + self.random.random())
        return [
            (self.random.uniform(0, self.width), self.random.uniform(0, self.height)) for _ in range(count)
        ]

    def magnification(self, point):
        u, v = min(max(point[0], 0), self.width - 1), min(max(point[1], 0), self.height - 1)
        here, across, down = self.project([(u, v), (u + 1, v), (u, v + 1)])
        return min(max(math.dist(here, across), math.dist(here, down)), 3)

    def fill(self, colour, opacity=1):
        self.pen.shape(self.quad, colour, opacity)

    def shape(self, points, colour, opacity=1, outline=0, ink=SHADOW):
        self.pen.shape(self.project(points), colour, opacity, outline and self._weight(points, outline), ink)

    def line(self, points, colour, width=2, opacity=1):
        self.pen.line(self.project(points), colour, self._weight(points, width), opacity)

    def darken_edge(self, side, reach, opacity):
        """Shadow that gathers along one side: 0 is the top, and so on clockwise."""
        width, height = self.width, self.height
        strips = (0, 0, width, reach), (width - reach, 0, reach, height), (0, height - reach, width, reach)
        strip = self.project(corners(*(*strips, (0, 0, reach, height))[side]))
        a, b, *inner = strip[side:] + strip[:side]
        normal = heading(a, b) + math.pi / 2
        depths = [(x - a[0]) * math.cos(normal) + (y - a[1]) * math.sin(normal) for x, y in inner]
        middle = lerp(a, b, 0.5)
        stops = [(0, SHADOW, opacity), (0.35, SHADOW, opacity * 0.38), (1, SHADOW, 0)]
        self.pen.shape(strip, self.pen.linear(middle, polar(middle, normal, min(depths, key=abs)), stops))

    def _weight(self, points, width):
        return width * self.magnification(points[len(points) // 2]) ** 0.6


def true_size(quad):
    """How large a rectangle would be if it faced us, judged by how its opposite sides differ."""
    top, right, bottom, left = (max(math.dist(a, b), 1) for a, b in zip(quad, quad[1:] + quad[:1]))

    def side(one, other, near, far):
        depth = min(FOCAL_LENGTH * abs(near - far) / (near + far) * 2, (one + other) * 2)
        return math.hypot((one + other) / 2, depth)

    return side(top, bottom, left, right), side(left, right, top, bottom)
