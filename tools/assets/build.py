#!/usr/bin/python3
"""Turns the sources under assets/ into the files that the game loads."""

import argparse
import sys
from pathlib import Path

from pipeline.jobs import build


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, default=Path("assets"))
    parser.add_argument("--output", type=Path, default=Path("build/assets"))
    options = parser.parse_args()
    if not options.source.is_dir():
        parser.error(f"{options.source} is not a folder")
    report = build(options.source, options.output)
    for error in report.errors:
        print(error, file=sys.stderr)
    if report.built:
        print(f"assets: built {len(report.built)}, failed {len(report.errors)}")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main())
