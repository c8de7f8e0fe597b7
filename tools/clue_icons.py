#!/usr/bin/python3
"""What every clue takes to the bar, read from the built assets as the game reads them.

    tools/clue_icons.py LEVEL out.png [--scale 2]   a contact sheet of a level's clue icons in the bar's cells
    tools/clue_icons.py --census [LEVEL...]         the clues that go to the bar as an opaque rectangle

A clue flies to the bar as its `icon`, or its `art` without one, shown in the cell's 98 x 64 box. Its picture
is an opaque rectangle when it is a JPEG, or a PNG whose four corner pixels are opaque: a box of the scene
rather than the thing alone. Such a cell is framed in red on the sheet.
"""

import argparse
import json
import sys
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

TOP = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOP / "tools/assets"))

from pipeline import yamlfile  # noqa: E402

CELL = 126, 128  # ui/GridItem: the cell, the icon's box and the label's, from the cell's top left
ICON_BOX = 14, 5, 98, 64
LABEL_BOX = -2, 68, 130, 60
LABEL_COLOUR = "#f6ecd2"
OPAQUE = 250


@dataclass
class Clue:
    place: str  # where the template gives it: file:line
    name: str
    label: str
    picture: str  # the sheet#id that it takes to the bar
    file: Path | None  # the built picture; None if there is none
    is_rectangle: bool = False


def clues_of(assets, level):
    """The clues of a level's template, in the order written, with their bar pictures."""
    path = assets / f"levels/{level}/level.yaml"
    found = []
    _walk(assets, path, yamlfile.load(path), None, False, found)
    for clue in found:
        clue.is_rectangle = clue.file is not None and _is_rectangle(clue.file)
    return found


def _walk(assets, path, node, sheet, is_clue_list, found):
    if isinstance(node, list):
        for item in node:
            _walk(assets, path, item, sheet, False, found)
        return
    if not isinstance(node, dict):
        return
    sheet = _resolve(assets, path, node["sheet"]) if isinstance(node.get("sheet"), str) else sheet
    for key, value in node.items():
        if not isinstance(value, dict):
            _walk(assets, path, value, sheet, False, found)
            continue
        uses = value.get("use", [])
        uses = uses if isinstance(uses, list) else [uses]
        if is_clue_list or "levels/shared/clue" in uses:
            found.append(_clue(assets, path, node.lines.get(key, node.line), key.lstrip("/"), value, sheet))
        _walk(assets, path, value, sheet, key == "clues", found)


def _clue(assets, path, line, name, entry, sheet):
    sheet = _resolve(assets, path, entry["sheet"]) if isinstance(entry.get("sheet"), str) else sheet
    icon_node = entry.get("/icon") if isinstance(entry.get("/icon"), dict) else {}
    own = icon_node.get("Image", {}).get("sprite")
    reference = own or entry.get("icon") or entry.get("art")
    place = f"{path.relative_to(assets)}:{line}"
    label = str(entry.get("label", ""))
    if not isinstance(reference, str):
        return Clue(place, name, label, "(none)", None)
    where, _, identifier = reference.rpartition("#")
    sheet_path = _resolve(assets, path, where) if where else sheet
    index = assets / f"{sheet_path}.sheet.json"
    pictures = json.loads(index.read_text(encoding="utf-8"))["pictures"] if index.is_file() else {}
    file = assets / pictures[identifier]["file"] if identifier in pictures else None
    return Clue(place, name, label, f"{sheet_path}#{identifier}", file)


def _resolve(assets, path, name):
    """A template's name for an asset, as a path under the assets without its extension."""
    return (path.parent / name[2:]).relative_to(assets).as_posix() if name.startswith("./") else name


def _is_rectangle(file):
    if file.suffix == ".jpg":
        return True
    with Image.open(file) as image:
        image = image.convert("RGBA")
        corners = [(0, 0), (image.width - 1, 0), (0, image.height - 1), (image.width - 1, image.height - 1)]
        return all(image.getpixel(corner)[3] >= OPAQUE for corner in corners)


def contact_sheet(assets, level, clues, out, scale):
    """The level's clues in cells of the bar, at its size times `scale`, four across."""
    slot = Image.open(assets / "levels/shared/interface/filled_cell.png").convert("RGBA")
    font = ImageFont.truetype(str(assets / "fonts/text.ttf"), round(22 * scale))
    small = ImageFont.truetype(str(assets / "fonts/text.ttf"), round(11 * scale))
    across, gap = 4, 10
    width, height = (round(side * scale) for side in CELL)
    cell_height = height + round(30 * scale)
    rows = (len(clues) + across - 1) // across
    sheet = Image.new("RGBA", (across * (width + gap) + gap, rows * (cell_height + gap) + gap), "#0b0d10")
    draw = ImageDraw.Draw(sheet)
    for index, clue in enumerate(clues):
        left = gap + index % across * (width + gap)
        top = gap + index // across * (cell_height + gap)
        sheet.alpha_composite(slot.resize((width, height), Image.LANCZOS), (left, top))
        if clue.file:
            with Image.open(clue.file) as picture:
                icon = _fitted(picture.convert("RGBA"), [side * scale for side in ICON_BOX[2:]])
            x, y, box_width, box_height = (value * scale for value in ICON_BOX)
            place = left + x + (box_width - icon.width) / 2, top + y + (box_height - icon.height) / 2
            sheet.alpha_composite(icon, tuple(round(value) for value in place))
        x, y, box_width, box_height = (value * scale for value in LABEL_BOX)
        words = _wrapped(clue.label, font, draw, box_width)
        spacing = -4 * scale
        _, above, _, below = draw.multiline_textbbox((0, 0), words, font=font, spacing=spacing)
        draw.multiline_text(
            (left + x + box_width / 2, top + y + (box_height - below - above) / 2),
            words,
            font=font,
            fill=LABEL_COLOUR,
            anchor="ma",
            align="center",
            spacing=spacing,
        )
        note = f"{clue.name}{'  RECTANGLE' if clue.is_rectangle else ''}{'' if clue.file else '  NO PICTURE'}"
        draw.text((left + 2 * scale, top + height + 6 * scale), note, font=small,
                  fill="#ff5a4a" if clue.is_rectangle or not clue.file else "#9a9488")
        if clue.is_rectangle or not clue.file:
            frame = left, top, left + width - 1, top + height - 1
            draw.rectangle(frame, outline="#ff3b30", width=round(3 * scale))
    sheet.convert("RGB").save(out)


def _fitted(picture, box):
    """As `preserveAspect` shows it: as large as fits in the box, centred."""
    ratio = min(box[0] / picture.width, box[1] / picture.height)
    size = max(1, round(picture.width * ratio)), max(1, round(picture.height * ratio))
    return picture.resize(size, Image.LANCZOS)


def _wrapped(text, font, draw, width):
    lines = [""]
    for word in text.split():
        trial = f"{lines[-1]} {word}".strip()
        if draw.textlength(trial, font=font) <= width or not lines[-1]:
            lines[-1] = trial
        else:
            lines.append(word)
    return "\n".join(lines)


def census(assets, levels):
    total = rectangles = 0
    for level in levels:
        clues = clues_of(assets, level)
        flat = [clue for clue in clues if clue.is_rectangle]
        missing = [clue for clue in clues if not clue.file]
        total, rectangles = total + len(clues), rectangles + len(flat)
        names = ", ".join(clue.name for clue in flat)
        print(f"{level}  {len(flat):3} of {len(clues):3}  {names}")
        for clue in missing:
            print(f"{level}  {clue.place}: {clue.name} has no built picture {clue.picture}")
    share = rectangles / total if total else 0
    print(f"all  {rectangles} of {total} clues go to the bar as an opaque rectangle ({share:.1%})")


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("level", nargs="*")
    parser.add_argument("--census", action="store_true", help="count the rectangles of these levels or of all")
    parser.add_argument("--scale", type=float, default=1, help="times the bar's size on the screen")
    parser.add_argument("--assets", type=Path, default=TOP / "build/assets", help="the built assets")
    arguments = parser.parse_args()
    assets = arguments.assets.resolve()
    if arguments.census:
        built = sorted(path.parent.name for path in (assets / "levels").glob("*/level.yaml"))
        census(assets, arguments.level or [level for level in built if level.isdigit()])
        return
    if len(arguments.level) != 2:
        parser.error("give a level and the PNG to write, or --census")
    level, out = arguments.level
    clues = clues_of(assets, level)
    contact_sheet(assets, level, clues, out, arguments.scale)
    for clue in clues:
        if clue.is_rectangle or not clue.file:
            fault = "is a rectangle" if clue.file else "has no picture"
            print(f"{clue.place}: {clue.name} ({clue.picture}) {fault}")


if __name__ == "__main__":
    main()
