"""Generates the level, pack and language tables, and the covers, from the levels' rows. A level's
countdown comes from its template (`timing`).

Saved progress is keyed by `cfgIndex`, a level's place in the main order, and text ids come from
the level's number, so neither moves when another level gets its folder. The game does not rebuild
its id index when it applies a variant, so `id` belongs to the position, the same in every table.
"""

from . import files, timing, yamlfile

PACK_ID = 10001
ORDERS_FILE = "config/level_orders.yaml"
LANGUAGES = ("en", "zh", "tw", "jp", "kr")
_TEXTS = ("title", "complete", "tips", "answer")  # A text's id is the level's number, then its place here.
_ALWAYS_TRANSLATED = ("title", "complete")
_VARIANTS = ("2", "3", "4")
_COVER_BOX = [200, 100, 1440, 810]
_COVER_WIDTH = 640


def build_tables(workspace, *levels):
    orders = _read_orders(workspace)
    rows = {int(level): _read_row(workspace, level) for level in levels}
    for number, row in rows.items():
        if number not in orders["main"]:
            raise row.error(f"level {number} is not in {ORDERS_FILE}")
    times = {number: timing.level_time(workspace, number) for number in rows}

    def write(name, member, records):
        files.write_json(workspace.write(f"config/{name}Cfg.json"), {member: records})

    for suffix, order in {"": orders["main"], **{variant: orders[variant] for variant in _VARIANTS}}.items():
        present = [number for number in order if number in rows]
        records = [
            _level_record(position + 1, orders["main"].index(number), number, rows[number], times[number])
            for position, number in enumerate(present)
        ]
        if suffix in ("3", "4"):
            for record in records:
                del record["time"], record["info"]
        write(f"Game_Level{suffix}", f"game_level{suffix}", records)
    pack = {
        "id": PACK_ID,
        "packName": orders["pack"],
        "imagePath": "",
        "unlockCount": 0,
        "levelCount": len(rows),
    }
    write("Game_Pack", "game_pack", [pack])
    for language in LANGUAGES:
        write(
            f"Localization_Text_{language.title()}",
            f"localization_text_{language}",
            _text_records(rows, language),
        )
    write("Localization_Text", "localization_text", _text_records(rows, "en"))


def build_cover(workspace, level, first_sheet):
    from .pictures.build import build_cut

    row = _read_row(workspace, level)
    box, sheet = row.get("cover", _COVER_BOX), row.get("coverSheet", first_sheet)
    is_box = isinstance(box, list) and len(box) == 4 and all(isinstance(value, (int, float)) for value in box)
    if not is_box or min(box[2:]) < 1:
        raise row.error("cover takes [x, y, width, height]", "cover")
    if not workspace.read(f"levels/{level}/{sheet}.svg").is_file():
        raise row.error(f"there is no {sheet}.svg to cut the cover from", "coverSheet")
    build_cut(workspace, f"levels/{level}/cover", f"levels/{level}/{sheet}.svg", box, _COVER_WIDTH)


def _read_orders(workspace):
    orders = yamlfile.load(workspace.read(ORDERS_FILE))
    orders.allow({"pack", "main", *_VARIANTS})
    orders.need("pack", str)
    levels = sorted(set(map(str, orders.need("main", list))))
    for name in ("main", *_VARIANTS):
        if sorted(map(str, orders.need(name, list))) != levels:
            raise orders.error(f'order "{name}" must name each level of the main order once', name)
    return orders


def _read_row(workspace, level):
    row = yamlfile.load(workspace.read(f"levels/{level}/row.yaml"))
    if "time" in row:
        raise row.error("the countdown is worked out from level.yaml; see docs/level-rows.md", "time")
    row.allow({"cover", "coverSheet", *_TEXTS})
    for name in _TEXTS:
        if name in _ALWAYS_TRANSLATED or not isinstance(row.get(name, ""), str):
            translations = row.need(name, yamlfile.Map)
            translations.allow(LANGUAGES)
            for language in LANGUAGES:
                translations.need(language, str)
    return row


def _text_id(number, name):
    return number * 10 + _TEXTS.index(name)


def _level_record(identifier, index, number, row, time):
    ids = {name: str(_text_id(number, name)) if name in row else "" for name in _TEXTS}
    return {
        "id": identifier,
        "packId": PACK_ID,
        "cfgIndex": index,
        "prefabPath": str(number),
        "failDes": "",
        "tipsType": 0,
        "imagePath": str(number),
        "title": ids["title"],
        "des": ids["title"],
        "completeDes": ids["complete"],
        "tipsInfo": ids["tips"],
        "answerInfo": ids["answer"],
        "time": time,
        "info": "",
    }


def _text_records(rows, language):
    return [
        {
            "id": _text_id(number, name),
            "text": row[name] if isinstance(row[name], str) else row[name][language],
        }
        for number, row in rows.items()
        for name in _TEXTS
        if name in row
    ]
