"""Makes the pictures of a sheet, through the cache, and writes them out with their index."""

import json
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from lxml import etree
from PIL import Image, ImageChops

from .. import files
from . import effects, jpeg, paint, png, typeface
from .sheet import DEFINITIONS, Shelf
from .svg import INK, K, numbers

_CODE = files.code_digest(effects, jpeg, paint, png)
_BEHIND = "#0b0d10"


@dataclass(frozen=True)
class Picture:
    file: Path  # in the cache
    rect: list  # x, y, width, height in sheet units


def build_sheet(workspace, name):
    shelf = Shelf(workspace.read)
    sheet = shelf.open(name)
    elements = sheet.pictures()
    pictures = render(shelf, sheet, elements)
    borders = {}
    for identifier, element in elements.items():
        if border := sheet.setting(element, "border"):
            with sheet.blaming(element):
                borders[identifier] = {"border": numbers(border, 4)}
    if pictures:
        _publish(workspace, sheet.name.with_suffix(""), sheet.view[2:], pictures, borders)


def build_cut(workspace, name, sheet_name, box, width):
    """Writes the sheet `name`, whose one picture is that box of another sheet's opening state."""
    shelf = Shelf(workspace.read)
    sheet = shelf.open(sheet_name)
    cut = _cut(render(shelf, sheet, opening(sheet)).values(), box, width / box[2])
    size = [width, round(width * box[3] / box[2])]
    _publish(workspace, name, size, {"picture": Picture(cut.file, [0, 0, *size])}, {})


def opening(sheet):
    """The elements that show when a scene opens."""
    pictures = sheet.pictures().items()
    return {
        key: element
        for key, element in pictures
        if element.tag != K + "cutout" and not sheet.is_later(element)
    }


def render(shelf, sheet, elements):
    """The pictures of these elements of a sheet, by id."""
    drawn = {key: element for key, element in elements.items() if element.tag != K + "cutout"}
    pictures = dict(zip(drawn, paint_all([shelf.drawing(sheet, element) for element in drawn.values()])))
    for key, picture in pictures.items():
        if picture is None:
            raise sheet.error(
                elements[key], f'"{key}" draws nothing inside the sheet; k:frame gives it a rectangle'
            )
    cutouts = {key: _cutout(sheet, element) for key, element in elements.items() if key not in drawn}
    if any(kind != "of" for kind, _ in cutouts.values()):
        shown = opening(sheet)
        known = pictures if shown.keys() <= pictures.keys() else render(shelf, sheet, shown)
        scene = [known[key] for key in shown]
    for key, (kind, value) in cutouts.items():
        if kind == "box":
            pictures[key] = _cut(scene, value, 1)
        elif kind == "of":
            pictures[key] = _cut_elements(shelf, sheet, elements[key], value)
        else:
            pictures[key] = _cut_shape(shelf, sheet, elements[key], value, scene)
    if "backdrop" in pictures:
        pictures["backdrop"] = _opaque(pictures["backdrop"])
    return {key: pictures[key] for key in elements}


def _opaque(picture):
    """A backdrop lies behind everything, so what little of it is clear would show only the dark behind the scene.
    Flat, it is stored as a JPEG, which decodes several times faster than a PNG."""
    if picture is None or picture.file.suffix != ".png":
        return picture

    def flatten():
        with Image.open(picture.file) as stored:
            image = Image.new("RGB", stored.size, _BEHIND)
            image.paste(stored, mask=stored.getchannel("A"))
        return image, picture.rect

    return _cached(("flat", picture.file.name, picture.rect), flatten)


def paint_all(drawings):
    typeface.install()
    with ThreadPoolExecutor(3) as pool:
        return list(pool.map(lambda drawing: _cached(_recipe(drawing), lambda: paint.paint(drawing)), drawings))


def _recipe(drawing):
    """What a drawing's picture depends on: its words also on the faces they are set in."""
    return (drawing, typeface.DIGEST) if "<text" in drawing.svg else drawing


def compose(pictures, box, scale=1):
    """That box of the sheet with these pictures in their places."""
    return _laid(pictures, box, scale, Image.new("RGB", _size(box, scale), _BEHIND))


def _laid(pictures, box, scale, result):
    x, y, width, height = box
    for picture in pictures:
        left, top, across, down = picture.rect
        if left < x + width and top < y + height and left + across > x and top + down > y:
            size = max(1, round(across * scale)), max(1, round(down * scale))
            with Image.open(picture.file) as stored:
                image = stored.convert("RGBA").resize(
                    size, Image.BILINEAR if size > stored.size else Image.LANCZOS
                )
            place = (round((left - x) * scale), round((top - y) * scale))
            if result.mode == "RGBA":
                result.alpha_composite(image, place)
            else:
                result.paste(image, place, image)
    return result


_CUTOUTS = {"x y width height": "box", "of": "of", "points": "shape", "d": "shape"}


def _cutout(sheet, element):
    """What a cut-out takes: a box of the scene, elements of the sheet, or a shape of the scene."""
    given = " ".join(sorted(key for key in element.keys() if key != "id"))
    forms = {" ".join(sorted(form.split())): form for form in _CUTOUTS}
    if given not in forms:
        choices = ", ".join(f'"{form}"' for form in _CUTOUTS)
        raise sheet.error(element, f'a cut-out takes one of {choices}, not "{given}"')
    kind = _CUTOUTS[forms[given]]
    with sheet.blaming(element):
        if kind == "box":
            box = numbers(" ".join(element.get(name) for name in ("x", "y", "width", "height")), 4)
            if min(box[2:]) < 1:
                raise ValueError("a cut-out needs a width and a height")
            return kind, box
        if kind == "of":
            return kind, _chosen(sheet, element)
        if "d" in element.keys():
            return kind, element.get("d")
        corners = numbers(element.get("points"))
        if len(corners) < 6 or len(corners) % 2:
            raise ValueError(f'points must be three or more pairs of numbers, not "{element.get("points")}"')
        pairs = [f"{x:g} {y:g}" for x, y in zip(corners[::2], corners[1::2])]
        return kind, "M" + " L".join(pairs) + " Z"


def _chosen(sheet, element):
    """The elements that `of` names, by the top-level picture that holds them, in the order they are drawn."""
    names = element.get("of").split()
    if not names:
        raise ValueError('"of" names no element')
    chosen = []
    for name in names:
        found = sheet.by_id.get(name)
        if found is None:
            raise ValueError(f'"of": the sheet has nothing with the id "{name}"')
        path = [found, *found.iterancestors()]
        if found.tag == K + "cutout" or any(part.tag in DEFINITIONS for part in path):
            raise ValueError(f'"of": "{name}" is a cut-out, or lies in a definition that the scene draws only by <use>')
        chosen.append(found)
    order = {part: index for index, part in enumerate(sheet.root.iter())}
    by_top = {}
    for found in sorted(set(chosen), key=order.get):
        top = next(part for part in (found, *found.iterancestors()) if part.getparent() is sheet.root)
        by_top.setdefault(top, set()).add(found)
    return by_top


def _cut_elements(shelf, sheet, cutout, by_top):
    """The chosen elements drawn alone, as they are drawn in the scene, on transparency."""
    wholes = paint_all([shelf.drawing(sheet, top) for top in by_top])
    drawings = []
    for (top, chosen), whole in zip(by_top.items(), wholes):
        scale = numbers(sheet.setting(top, "scale", "1"), 1)[0]
        is_backdrop = whole and _area(whole.rect) * scale**2 > paint._BACKDROP_SHARE * 1920 * 1080
        drawings.append(shelf.drawing(sheet, top, chosen, is_backdrop))
    pieces = [piece for piece in paint_all(drawings) if piece is not None]
    if not pieces:
        raise sheet.error(cutout, f'"{cutout.get("id")}": what "of" names draws nothing inside the sheet')
    if len(pieces) == 1:
        return pieces[0]
    scale = max(drawing.scale for drawing in drawings)
    recipe = "pieces", [(piece.file.name, piece.rect) for piece in pieces], scale
    return _cached(recipe, lambda: _lay_together(pieces, scale))


def _lay_together(pieces, scale):
    left, top = (min(piece.rect[axis] for piece in pieces) for axis in (0, 1))
    right, bottom = (max(piece.rect[axis] + piece.rect[axis + 2] for piece in pieces) for axis in (0, 1))
    box = [left, top, right - left, bottom - top]
    return _laid(pieces, box, scale, Image.new("RGBA", _size(box, scale))), box


def _cut_shape(shelf, sheet, cutout, path, scene):
    """The scene inside a shape, on transparency, with a line of ink along its edge."""
    edge = etree.Element("path", {"d": path, "fill": "#fff", "stroke": INK, "stroke-width": "4"})
    edge.attrib.update({K + name: "0" for name in ("volume", "stain", "shadow")})
    edge.sourceline = cutout.sourceline
    (outline,) = paint_all([shelf.drawing(sheet, edge)])
    if outline is None:
        raise sheet.error(cutout, f'"{cutout.get("id")}": its shape encloses nothing inside the sheet')

    def cut():
        with Image.open(outline.file) as stored:
            shape = stored.convert("RGBA")
        scale = shape.width / outline.rect[2]
        inside = compose(scene, outline.rect, scale).resize(shape.size)
        image = ImageChops.multiply(inside, shape.convert("RGB")).convert("RGBA")
        image.putalpha(shape.getchannel("A"))
        return image, outline.rect

    recipe = "shape", [(picture.file.name, picture.rect) for picture in scene], outline.file.name
    return _cached(recipe, cut)


def _size(box, scale):
    return max(1, round(box[2] * scale)), max(1, round(box[3] * scale))


def _area(rect):
    return rect[2] * rect[3]


def _cut(pictures, box, scale):
    recipe = [(picture.file.name, picture.rect) for picture in pictures], box, scale
    return _cached(recipe, lambda: (compose(pictures, box, scale), list(box)))


def _cached(recipe, make):
    key = files.digest(_CODE, recipe)
    index = files.cache_path(key, ".json")
    if index.exists():
        suffix, rect = json.loads(index.read_text())
        if index.with_suffix(suffix).exists():
            return Picture(index.with_suffix(suffix), rect)
    if (made := make()) is None:
        return None
    image, rect = made
    suffix = ".jpg" if image.mode == "RGB" else ".png"
    with files.replacing(index.with_suffix(suffix)) as temporary:
        (jpeg if suffix == ".jpg" else png).save(image, temporary)
    files.write_json(index, [suffix, rect])
    return Picture(index.with_suffix(suffix), rect)


def _publish(workspace, name, size, pictures, extras):
    index = {}
    for identifier, picture in pictures.items():
        file = f"{name}/{identifier}{picture.file.suffix}"
        files.link(picture.file, workspace.write(file))
        index[identifier] = {"file": file, "rect": picture.rect, **extras.get(identifier, {})}
    files.write_json(workspace.write(f"{name}.sheet.json"), {"size": list(size), "pictures": index})
