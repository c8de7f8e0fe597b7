"""Elements such as `<k:room/>` that expand to plain SVG. docs/pictures.md shows each."""


def expand(element, eye, view):
    raise ValueError("unknown macro")


def holder(group):
    return group
