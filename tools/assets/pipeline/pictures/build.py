"""Makes the pictures of a sheet, through the cache, and writes them out with their index."""

import json
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

from .. import files
from . import effects, jpeg, paint, png
from .sheet import Shelf
from .svg import K, numbers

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
    if len(drawn) < len(elements):
        shown = opening(sheet)
        known = pictures if shown.keys() <= pictures.keys() else render(shelf, sheet, shown)
        scene = [known[key] for key in shown]
        for key in elements.keys() - drawn.keys():
            pictures[key] = _cut(scene, _cutout_box(sheet, elements[key]), 1)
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
    with ThreadPoolExecutor(3) as pool:
        return list(pool.map(lambda drawing: _cached(drawing, lambda: paint.paint(drawing)), drawings))


def compose(pictures, box, scale=1):
    """That box of the sheet with these pictures in their places."""
    x, y, width, height = box
    result = Image.new("RGB", (round(width * scale), round(height * scale)), _BEHIND)
    for picture in pictures:
        left, top, across, down = picture.rect
        if left < x + width and top < y + height and left + across > x and top + down > y:
            size = max(1, round(across * scale)), max(1, round(down * scale))
            with Image.open(picture.file) as stored:
                image = stored.convert("RGBA").resize(
                    size, Image.BILINEAR if size > stored.size else Image.LANCZOS
                )
            result.paste(image, (round((left - x) * scale), round((top - y) * scale)), image)
    return result


def _cutout_box(sheet, element):
    with sheet.blaming(element):
        box = numbers(" ".join(element.get(name, "") for name in ("x", "y", "width", "height")), 4)
        if min(box[2:]) < 1:
            raise ValueError("a cut-out needs a width and a height")
    return box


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
