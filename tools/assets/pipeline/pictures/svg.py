"""Small things that every part of the picture build needs to know about SVG."""

import math
import re

import numpy as np

NAMESPACE = "urn:kestrune"
K = "{" + NAMESPACE + "}"
INK = "#14110f"

_NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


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
