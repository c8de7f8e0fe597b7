"""Pictures of sheets for the people who draw them."""

import math
from pathlib import Path

from lxml import etree
from PIL import Image, ImageDraw, ImageFont

from ..jobs import FONTS
from . import build
from .sheet import DEFINITIONS, Shelf
from .svg import K

_ASSETS = Path(__file__).resolve().parents[4] / "assets"
_TAPPABLE = (170, 100, 1640, 980)
_CELL = 240
_LABEL_HEIGHT = 40


def scene(path, only, show_later):
    shelf, sheet = _open(path)
    elements = build.opening(sheet)
    if only:
        elements = _chosen(sheet, sheet.pictures(), only)
    elif show_later:
        elements = {key: element for key, element in sheet.pictures().items() if element.tag != K + "cutout"}
    return build.compose(build.render(shelf, sheet, elements).values(), sheet.view)


def with_grid(image):
    pen = ImageDraw.Draw(image, "RGBA")
    font = ImageFont.truetype(FONTS["fallback"], 18)
    for x in range(0, image.width, 100):
        pen.line((x, 0, x, image.height), "#ffffff38")
        pen.text((x + 3, 2), str(x), "yellow", font)
    for y in range(100, image.height, 100):
        pen.line((0, y, image.width, y), "#ffffff38")
        pen.text((3, y), str(y), "yellow", font)
    if image.size == (1920, 1080):
        pen.rectangle(_TAPPABLE, outline="#40ff80", width=2)
    return image


def tile(images):
    """Several scenes on one page, as wide as the first."""
    columns = math.ceil(math.sqrt(len(images)))
    size = images[0].width // columns, images[0].height // columns
    return _grid([image.resize(size, Image.LANCZOS) for image in images], columns)


def library(paths, only):
    """Every drawing in the defs of these sheets, with its id, its size and a cross at its origin."""
    labels, drawings = [], []
    for path in paths:
        shelf, sheet = _open(path)
        found = {
            element.get("id"): element
            for element in sheet.root.iterfind("defs/*[@id]")
            if element.tag == "symbol" or element.tag not in DEFINITIONS
        }
        sheet.view = (-1400, -1400, 2800, 2800)
        for identifier in _chosen(sheet, found, only) if only else found:
            labels.append(identifier)
            use = etree.Element("use", href="#" + identifier)
            drawings.append(shelf.drawing(sheet, use))
    cells = [_cell(label, picture) for label, picture in zip(labels, build.paint_all(drawings))]
    return _grid(cells or [_cell("no drawings", None)], max(8, math.ceil(math.sqrt(len(cells) * 1.6))))


def _open(path):
    path = path.resolve()
    root = next(
        (folder for folder in path.parents if (folder / "art").is_dir() and folder.name == "assets"), _ASSETS
    )
    shelf = Shelf(lambda name: root / name)
    return shelf, shelf.open(path.relative_to(root) if path.is_relative_to(root) else path)


def _chosen(sheet, elements, identifiers):
    for identifier in identifiers:
        if identifier not in elements:
            raise sheet.error(sheet.root, f'there is no drawing "{identifier}"')
    return {key: element for key, element in elements.items() if key in identifiers}


def _cell(label, picture):
    cell = Image.new("RGB", (_CELL, _CELL + _LABEL_HEIGHT), "#59625c")
    pen = ImageDraw.Draw(cell)
    pen.rectangle((0, 0, *cell.size), outline="#3a413d")
    font = ImageFont.truetype(FONTS["fallback"], 18)
    pen.text((_CELL / 2, _CELL + 6), label, "white", font, "mm")
    if picture:
        x, y, width, height = picture.rect
        scale = min(1.5, (_CELL - 20) / max(width, height))
        with Image.open(picture.file) as stored:
            image = stored.convert("RGBA").resize(
                (math.ceil(width * scale), math.ceil(height * scale)), Image.LANCZOS
            )
        left, top = (_CELL - image.width) // 2, (_CELL - image.height) // 2
        cell.paste(image, (left, top), image)
        pen.text((left - x * scale, top - y * scale), "+", "#40ff80", font, "mm")
        pen.text((_CELL / 2, _CELL + 27), f"{width:.0f} x {height:.0f}", "#c4cbc0", font, "mm")
    return cell


def _grid(cells, columns):
    width, height = cells[0].size
    page = Image.new("RGB", (width * min(columns, len(cells)), height * math.ceil(len(cells) / columns)))
    for index, cell in enumerate(cells):
        page.paste(cell, (index % columns * width, index // columns * height))
    return page
