#!/usr/bin/env python3
"""Fails if a source file includes from a layer built on its own, or reaches past the platform layer."""

import re
import sys
from pathlib import Path

# Each may include only from itself and those before it.
LAYERS = ["engine", "framework", "game", "services", "levelengine", "levels", "pages", "app"]

# The game manager starts the services.
EXCEPTIONS = {("game_manager.cpp", "services")}

PLATFORM = "engine/platform/"
PLATFORM_ONLY = re.compile(r"SDL|curl/|vorbis/|filesystem$|fstream$")
INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^>"]+)[>"]')


def fault(source, header):
    """Says why `source`, a path under src/, may not include `header`; None if it may."""
    layer, target = source.split("/")[0], header.split("/")[0]
    if layer not in LAYERS:
        return f"{layer} is not a layer"
    if ".." in header.split("/"):
        return "includes are named from src/"
    if PLATFORM_ONLY.match(header) and not source.startswith(PLATFORM):
        return f"only {PLATFORM} may include it"
    if header.startswith(PLATFORM) and not source.startswith((PLATFORM, "app/")):
        return "the platform is reached through the services handed to the run"
    if target in LAYERS[LAYERS.index(layer) + 1 :] and (Path(source).name, target) not in EXCEPTIONS:
        return f"{layer} may not include from {target}"
    return None


def faults(root):
    for path in sorted([*root.rglob("*.h"), *root.rglob("*.cpp")]):
        source = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if (include := INCLUDE.match(line)) and (why := fault(source, include[1])):
                yield f"src/{source}:{number}: {include[1]}: {why}"


if __name__ == "__main__":
    sys.exit("\n".join(faults(Path(__file__).resolve().parent.parent / "src")) or None)
