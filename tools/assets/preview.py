#!/usr/bin/python3
"""Composes a sheet as the game would show it, or lays out the drawings of library sheets."""

import argparse
import sys
from pathlib import Path

from pipeline.errors import SourceError
from pipeline.pictures import preview


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sheets", type=Path, nargs="+", metavar="sheet.svg", help="several are tiled")
    parser.add_argument("output", type=Path, metavar="out.png")
    parser.add_argument("--all", action="store_true", help="also show what is marked k:later")
    parser.add_argument("--only", type=lambda text: text.split(","), metavar="ID,ID", help="show only these")
    parser.add_argument(
        "--grid", action="store_true", help="overlay coordinates and the area that can be tapped"
    )
    parser.add_argument("--library", action="store_true", help="lay out every drawing in the defs, labelled")
    options = parser.parse_args()
    try:
        if options.library:
            image = preview.library(options.sheets, options.only)
        else:
            scenes = [preview.scene(path, options.only, options.all) for path in options.sheets]
            image = preview.tile([preview.with_grid(scene) for scene in scenes] if options.grid else scenes)
    except SourceError as error:
        return str(error)
    image.convert("RGB").save(options.output, compress_level=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
