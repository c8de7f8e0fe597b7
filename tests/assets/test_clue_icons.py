import json
import sys

from PIL import Image
from project import REPOSITORY, ProjectTest

sys.path.insert(0, str(REPOSITORY / "tools"))
import clue_icons  # noqa: E402

LEVEL = """use: levels/shared/level
scenes:
  One:
    sheet: ./one
    clues:
      Gate: {art: gate, noticed: true, label: Gate}
      Stain: {art: stain, icon: stain_icon, noticed: true, label: Stain}
      Cat: {box: [0, 0, 10, 10], icon: art/cat#head, label: Cat}
    windows:
      Drawer:
        clues:
          Key: {art: key, label: Key}
    /Shelf: {/Card: {use: levels/shared/clue, art: card, label: Card}}
"""


class ClueIconTest(ProjectTest):
    def picture(self, sheet, name, corner_alpha):
        image = Image.new("RGBA", (20, 10), (90, 60, 30, 255))
        image.putpixel((19, 9), (0, 0, 0, 255 if corner_alpha is None else corner_alpha))
        suffix = ".jpg" if corner_alpha is None else ".png"
        path = self.output / f"{sheet}/{name}{suffix}"
        path.parent.mkdir(parents=True, exist_ok=True)
        (image.convert("RGB") if suffix == ".jpg" else image).save(path)
        return {"file": f"{sheet}/{name}{suffix}", "rect": [0, 0, 20, 10]}

    def sheet(self, sheet, pictures):
        drawn = {name: self.picture(sheet, name, alpha) for name, alpha in pictures}
        index = {"size": [1920, 1080], "pictures": drawn}
        (self.output / f"{sheet}.sheet.json").write_text(json.dumps(index))

    def test_the_census_counts_what_each_clue_takes_to_the_bar(self):
        (self.output / "levels/9001").mkdir(parents=True)
        (self.output / "levels/9001/level.yaml").write_text(LEVEL)
        one = [("gate", None), ("stain", None), ("stain_icon", 0), ("key", 0), ("card", 255)]
        self.sheet("levels/9001/one", one)
        self.sheet("art/cat", [("head", 0)])
        clues = clue_icons.clues_of(self.output, "9001")
        self.assertEqual([clue.name for clue in clues], ["Gate", "Stain", "Cat", "Key", "Card"])
        self.assertEqual(
            [clue.picture for clue in clues],
            ["levels/9001/one#gate", "levels/9001/one#stain_icon", "art/cat#head", "levels/9001/one#key",
             "levels/9001/one#card"],
        )
        self.assertEqual([clue.is_rectangle for clue in clues], [True, False, False, False, True])
