"""The game's typeface, taken from the system."""

from fontTools.ttLib import TTFont

from . import files

# Vollkorn sets these apart from the word before them, as French printers do: after "a", a question mark's ink
# starts three quarters of a space away. In English they stand against the word, as a full stop does.
CLOSING_MARKS = "?!‽"


def copy_with_lining_digits(workspace, name, target):
    """The face's default 1 looks like a small capital I, which a clock or a counter cannot afford."""
    font = TTFont(workspace.read_installed(name), recalcTimestamp=False)
    glyphs = set(font.getGlyphOrder())
    for table in font["cmap"].tables:
        for digit in map(ord, "0123456789"):
            lining = f"{table.cmap.get(digit)}.lf"
            if lining in glyphs:
                table.cmap[digit] = lining
    close_up_marks(font)
    path = workspace.write(target)
    path.parent.mkdir(parents=True, exist_ok=True)
    font.save(path)


def close_up_marks(font):
    """Gives the closing marks the full stop's left side bearing, and narrows them by as much."""
    characters, widths, outlines = font.getBestCmap(), font["hmtx"], font["glyf"]
    bearing = widths[characters[ord(".")]][1]
    for mark in CLOSING_MARKS:
        name = characters.get(ord(mark))
        if name is None or widths[name][1] <= bearing:
            continue
        advance, left = widths[name]
        shift = left - bearing
        glyph = outlines[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x -= shift
        else:
            glyph.coordinates.translate((-shift, 0))
        glyph.recalcBounds(outlines)
        widths[name] = advance - shift, bearing


def copy(workspace, name, target):
    files.copy(workspace.read_installed(name), workspace.write(target))
