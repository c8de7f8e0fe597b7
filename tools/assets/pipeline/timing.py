"""A level's countdown, from what its template asks of a player who comes to it for the first time.

Each scene has three minutes, enough to search a picture for six clues and to read eighty words. A
busier picture takes longer to search, and a longer text longer to read, so each clue beyond six adds
40 seconds and each word beyond eighty one second. The sum is rounded up to a whole half-minute.
docs/level-rows.md states the rule; the game's scripted waits stay far below it.
"""

import json
import math

from . import yamlfile
from .errors import SourceError

SCENE_SECONDS = 180
CLUES_IN_A_SCENE = 6
SECONDS_A_CLUE = 40
WORDS_IN_A_SCENE = 80
SECONDS_A_WORD = 1
ROUNDING = 30

_SHOWN_WORDS = ("des", "remark", "text")  # The opening line, a clue's remark, and any text, a close-up's say.
_CLUE = "levels/shared/clue"
_TEXT_FILE_WORDS = {"scenestext": "text1", "clue": "text2", "specialtext": "text1"}


def level_time(workspace, level):
    """The countdown of a level, in seconds."""
    template = yamlfile.load(workspace.read(f"levels/{level}/level.yaml"))
    scenes = template.get("scenes")
    if not isinstance(scenes, yamlfile.Map) or not scenes:
        raise template.error("a level needs its scenes to be timed", "scenes")
    host = template.get("GameLevel4001")
    from_text_file = isinstance(host, dict) and host.get("isLoadCfg") is True
    words_of_text_file = _text_file_words(workspace, level) if from_text_file else {}
    seconds = 0
    for position, scene in enumerate(scenes.values(), start=1):
        words = words_of_text_file.get(f"scenes{position}", 0) if from_text_file else _words(scene)
        seconds += scene_time(_clue_count(scene), words)
    return math.ceil(seconds / ROUNDING) * ROUNDING


def scene_time(clues, words):
    return (
        SCENE_SECONDS
        + SECONDS_A_CLUE * max(0, clues - CLUES_IN_A_SCENE)
        + SECONDS_A_WORD * max(0, words - WORDS_IN_A_SCENE)
    )


def _sum_over(node, entry):
    """Sums `entry(key, value)` over the entries of every mapping at the top of a template tree."""
    if isinstance(node, list):
        return sum(_sum_over(each, entry) for each in node)
    if not isinstance(node, dict):
        return 0
    return sum(entry(key, value) for key, value in node.items())


def _clue_count(node):
    return _sum_over(node, _clues_in)


def _clues_in(key, value):
    if key == "clues" and isinstance(value, dict):
        return len(value) + sum(map(_clue_count, value.values()))
    return (isinstance(value, dict) and value.get("use") == _CLUE) + _clue_count(value)


def _words(node):
    return _sum_over(node, _words_in)


def _words_in(key, value):
    if key in _SHOWN_WORDS or key == "lines":
        return _count_words(value)
    return _words(value)


def _count_words(value):
    if isinstance(value, list):
        return sum(map(_count_words, value))
    return len(value.split()) if isinstance(value, str) else 0


def _text_file_words(workspace, level):
    path = workspace.read(f"levels/{level}/text.json")
    try:
        rows = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        line = getattr(error, "lineno", 1)
        raise SourceError(path, line, f"the level's words cannot be read: {error}") from None
    if not isinstance(rows, list) or not all(isinstance(row, dict) for row in rows):
        raise SourceError(path, 1, "expected a list of rows")
    words = {}
    for row in rows:
        field = _TEXT_FILE_WORDS.get(row.get("itemType"))
        if field:
            scene = row.get("scene")
            words[scene] = words.get(scene, 0) + _count_words(row.get(field, ""))
    return words
