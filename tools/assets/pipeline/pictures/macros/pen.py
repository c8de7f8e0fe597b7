"""What a macro works with: its attributes, a seeded source of chance, and SVG output."""

import random
import zlib

from lxml import etree

from ..svg import INK, K, numbers
from .colour import channels
from .geometry import clockwise, corners, lerp

MACROS = {}
_KEPT_ON_GROUP = {"id", "transform", "opacity", "clip-path", "mask", "filter", "color"}


def macro(function):
    MACROS[function.__name__] = function
    return function


class Pen:
    """Reading an attribute without a default makes it required; one that is never read is an error."""

    def __init__(self, element, place):
        self.place = place
        self._name = "k:" + element.tag[len(K) :]
        kept = {key: value for key, value in element.items() if key in _KEPT_ON_GROUP or key.startswith(K)}
        self._given = {key: value for key, value in element.items() if key not in kept}
        self._asked = set()
        self.group = etree.Element("g", kept)
        self.random = random.Random(self.text("seed", "") or repr(sorted(self._given.items())))

    def finish(self):
        if unknown := self._given.keys() - self._asked:
            raise ValueError(
                f"{self._name} has no {min(unknown)} here; it takes {', '.join(sorted(self._asked))}"
            )
        return self.group

    def has(self, name):
        self._asked.add(name)
        return name in self._given

    def text(self, name, default=None):
        if not self.has(name) and default is None:
            raise ValueError(f"{self._name} needs {name}")
        return self._given.get(name, default)

    def numbers(self, name, count, default=None):
        return default if default is not None and not self.has(name) else numbers(self.text(name), count)

    def number(self, name, default=None):
        return self.numbers(name, 1, None if default is None else [default])[0]

    def size(self, name, default=None):
        value = self.number(name, default)
        if value <= 0:
            raise ValueError(f"{name} must be above zero")
        return value

    def count(self, name, default):
        return round(self.number(name, default))

    def choice(self, name, options):
        """One of the options; the first by default."""
        value = self.text(name, next(iter(options)))
        if value not in options:
            raise ValueError(f'{name}="{value}" is not one of {", ".join(options)}')
        return value

    def colour(self, name, default):
        value = self.text(name, default)
        value = self.place.colour if value == "currentColor" else value
        channels(value)
        return value

    def point(self):
        return self.number("x", 0), self.number("y", 0)

    def points(self, name, at_least=2):
        values = numbers(self.text(name))
        if len(values) % 2 or len(values) < 2 * at_least:
            raise ValueError(f"{name} takes at least {at_least} pairs of numbers")
        return list(zip(values[::2], values[1::2]))

    def box(self):
        """x, y, width and height; by default, the rest of the sheet."""
        left, top, width, height = self.place.view
        x, y = self.number("x", left), self.number("y", top)
        return x, y, self.size("width", left + width - x), self.size("height", top + height - y)

    def eye(self):
        return tuple(self.numbers("eye", 2, self.place.local_eye()))

    def quad(self):
        """Four corners, clockwise from the top left, however they were given."""
        if self.has("points"):
            values = self.numbers("points", 8)
            return list(zip(values[::2], values[1::2]))
        if self.has("wall"):
            x, top, bottom, other = self.numbers("wall", 4)
            a, b, c, d = self._towards_eye((x, top), (x, bottom), 0, other)
            return [a, c, d, b] if x < other else [c, a, b, d]
        if self.has("floor"):
            y, left, right, other = self.numbers("floor", 4)
            a, b, c, d = self._towards_eye((left, y), (right, y), 1, other)
            return [a, b, d, c] if y < other else [c, d, b, a]
        return corners(*self.box())

    def _towards_eye(self, a, b, axis, stop):
        eye = self.eye()
        share = (stop - a[axis]) / (eye[axis] - a[axis])
        return a, b, lerp(a, eye, share), lerp(b, eye, share)

    def add(self, tag, parent=None, **attributes):
        values = {key.replace("_", "-"): _format(value) for key, value in attributes.items()}
        return etree.SubElement(self.group if parent is None else parent, tag, values)

    def shape(self, points, fill, opacity=1, outline=0, ink=INK):
        self.shapes([points], fill, opacity, outline, ink)

    def shapes(self, outlines, fill, opacity=1, outline=0, ink=INK):
        data = "".join(_path(clockwise(points)) + "z" for points in outlines)
        self.add(
            "path",
            d=data,
            fill=fill,
            fill_opacity=opacity,
            stroke=ink if outline else "none",
            stroke_width=outline,
        )

    def silhouette(self, outlines, fill, outline):
        """Overlapping shapes with one ink line round them all."""
        if outline:
            self.shapes(outlines, INK, outline=outline * 2)
        self.shapes(outlines, fill)

    def line(self, points, colour=INK, width=3, opacity=1):
        self.lines([points], colour, width, opacity)

    def lines(self, lines, colour=INK, width=3, opacity=1):
        data = "".join(map(_path, lines))
        self.add("path", d=data, fill="none", stroke=colour, stroke_width=width, stroke_opacity=opacity)

    def oval(self, centre, radius_x, radius_y, fill, opacity=1):
        x, y = centre
        self.add(
            "ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, fill_opacity=opacity, stroke="none"
        )

    def haze(self, centre, radius_x, radius_y, colour, opacity):
        """An oval that fades to nothing at its edge."""
        falloff = ((0, 1), (0.2, 0.8), (0.45, 0.4), (0.7, 0.12), (1, 0))
        self.oval(
            centre, radius_x, radius_y, self.radial([(at, colour, left) for at, left in falloff]), opacity
        )

    def linear(self, start, end, stops):
        """A fill. Each stop is (offset, colour, opacity)."""
        ends = dict(zip(("x1", "y1", "x2", "y2"), (*start, *end)))
        return self._gradient("linearGradient", stops, gradientUnits="userSpaceOnUse", **ends)

    def radial(self, stops, **attributes):
        return self._gradient("radialGradient", stops, **attributes)

    def blur(self, radius):
        """A filter."""
        node = self.add(
            "filter", x="-50%", y="-50%", width="200%", height="200%", color_interpolation_filters="sRGB"
        )
        self.add("feGaussianBlur", node, stdDeviation=radius)
        return self._reference(node)

    def clip(self, points):
        """Cuts all that has been drawn so far to an outline."""
        drawn = list(self.group)
        node = self.add("clipPath")
        self.add("path", node, d=_path(points) + "z")
        self.add("g", clip_path=self._reference(node)).extend(drawn)

    def _gradient(self, tag, stops, **attributes):
        node = self.add(tag, **attributes)
        for offset, colour, opacity in stops:
            self.add("stop", node, offset=offset, stop_color=colour, stop_opacity=opacity)
        return self._reference(node)

    @staticmethod
    def _reference(node):
        # Named after its content, so that two macros can only share an id when they mean the same.
        node.set("id", f"m{zlib.crc32(etree.tostring(node)):x}")
        return f"url(#{node.get('id')})"


def _format(value):
    return value if isinstance(value, str) else f"{value:.5g}"


def _path(points):
    return "M" + " ".join(f"{x:.1f} {y:.1f}" for x, y in points)
