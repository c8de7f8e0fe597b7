"""Elements such as `<k:room/>` that expand to plain SVG. docs/pictures.md shows each."""

from ..svg import K
from . import details, light, outdoors, solids
from .pen import MACROS, Pen

__all__ = ["details", "expand", "light", "outdoors", "solids"]


def expand(element, place):
    """The group that a macro element stands for."""
    name = element.tag[len(K) :]
    if name not in MACROS:
        raise ValueError(f"unknown macro k:{name}; there are {', '.join(sorted(MACROS))}")
    if len(element) and name != "on":
        raise ValueError(f"k:{name} takes no children")
    pen = Pen(element, place)
    MACROS[name](pen)
    return pen.finish()
