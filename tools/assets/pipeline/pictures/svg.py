"""Small things that every part of the picture build needs to know about SVG."""

import math
import re
from dataclasses import dataclass, field, replace

import numpy as np

NAMESPACE = "urn:kestrune"
K = "{" + NAMESPACE + "}"
INK = "#14110f"

_NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


@dataclass(frozen=True)
class Place:
    """What an element inherits from its sheet and its ancestors."""

    view: tuple
    eye: list  # where level lines meet, in sheet coordinates
    colour: str  # what `currentColor` stands for
    to_sheet: np.ndarray = field(default_factory=lambda: np.identity(3))

    def inside(self, element):
        transform, colour = element.get("transform"), element.get("color", "currentColor")
        place = replace(self, to_sheet=self.to_sheet @ matrix(transform)) if transform else self
        return place if colour == "currentColor" else replace(place, colour=colour)

    def local_eye(self):
        return project(np.linalg.pinv(self.to_sheet), [self.eye])[0]


def numbers(text, count=None):
    found = [float(number) for number in _NUMBER.findall(text)]
    if count is not None and len(found) != count:
        raise ValueError(f'expected {count} number{"s" * (count != 1)}, not "{text}"')
    return found


def matrix(transform):
    """The 3 x 3 matrix of a `transform` attribute."""
    result = np.identity(3)
    for name, arguments in re.findall(r"(\w+)\s*\(([^)]*)\)", transform):
        try:
            a, b, c, d, e, f = _TRANSFORMS[name](*numbers(arguments))
        except (KeyError, TypeError):
            raise ValueError(f'bad transform "{name}({arguments})"') from None
        result = result @ np.array([[a, c, e], [b, d, f], [0, 0, 1]])
    return result


def homography(source, target):
    """The perspective matrix that takes four points to four others."""
    rows = []
    for (u, v), (x, y) in zip(source, target):
        rows += [[u, v, 1, 0, 0, 0, -u * x, -v * x], [0, 0, 0, u, v, 1, -u * y, -v * y]]
    try:
        return np.append(np.linalg.solve(rows, np.ravel(target)), 1).reshape(3, 3)
    except np.linalg.LinAlgError:
        raise ValueError("the four corners enclose nothing") from None


def project(transform, points):
    mapped = np.column_stack([points, np.ones(len(points))]) @ transform.T
    return [tuple(point) for point in (mapped[:, :2] / mapped[:, 2:]).tolist()]


def _rotation(degrees, x=0, y=0):
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return cos, sin, -sin, cos, x - x * cos + y * sin, y - x * sin - y * cos


_TRANSFORMS = {
    "matrix": lambda a, b, c, d, e, f: (a, b, c, d, e, f),
    "translate": lambda x, y=0: (1, 0, 0, 1, x, y),
    "scale": lambda x, y=None: (x, 0, 0, x if y is None else y, 0, 0),
    "rotate": _rotation,
    "skewX": lambda degrees: (1, 0, math.tan(math.radians(degrees)), 1, 0, 0),
    "skewY": lambda degrees: (1, math.tan(math.radians(degrees)), 0, 1, 0, 0),
}
