"""The faces that painted words are set in: the system's, with the marks closed up as in the game's own text."""

import os
from pathlib import Path

from fontTools.ttLib import TTFont

from .. import files, fonts

_SYSTEM = Path("/usr/share/fonts/truetype/vollkorn")
# Part of the key of every drawing with words in it.
DIGEST = files.code_digest(fonts)


def install():
    """Has the painter find these faces in place of the system's. Call it before anything is painted."""
    settings = files.cache_path(DIGEST, ".fonts.conf")
    folder = settings.with_suffix("").with_suffix(".faces")
    if not settings.exists():
        for face in sorted(_SYSTEM.glob("*.ttf")):
            font = TTFont(face, recalcTimestamp=False)
            fonts.close_up_marks(font)
            with files.replacing(folder / face.name) as temporary:
                font.save(temporary)
        with files.replacing(settings) as temporary:
            temporary.write_text(_settings(folder), encoding="utf-8")
    os.environ["FONTCONFIG_FILE"] = str(settings)


def _settings(folder):
    return f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{folder}</dir>
  <cachedir>{folder}/cache</cachedir>
  <selectfont><rejectfont><glob>{_SYSTEM}/*</glob></rejectfont></selectfont>
</fontconfig>
"""
