"""The game's typeface, taken from the system."""

from fontTools.ttLib import TTFont

from . import files


def copy_with_lining_digits(workspace, name, target):
    """The face's default 1 looks like a small capital I, which a clock or a counter cannot afford."""
    font = TTFont(workspace.read_installed(name), recalcTimestamp=False, lazy=True)
    glyphs = set(font.getGlyphOrder())
    for table in font["cmap"].tables:
        for digit in map(ord, "0123456789"):
            lining = f"{table.cmap.get(digit)}.lf"
            if lining in glyphs:
                table.cmap[digit] = lining
    path = workspace.write(target)
    path.parent.mkdir(parents=True, exist_ok=True)
    font.save(path)


def copy(workspace, name, target):
    files.copy(workspace.read_installed(name), workspace.write(target))
