import json

from project import ProjectTest

ORDERS = "pack: Nights\nmain: [30, 10, 20]\n2: [30, 20, 10]\n3: [20, 10, 30]\n4: [10, 30, 20]\n"
ONE_QUIET_SCENE = "scenes: {One: {SceneOne: {des: Nobody rows back.}, clues: {Oar: {remark: Bitten.}}}}\n"


class TableTest(ProjectTest):
    def setUp(self):
        super().setUp()
        self.write("config/level_orders.yaml", ORDERS)
        self.add_level(30)
        self.add_level(20, "tips: Look up\ncover: [200, 0, 160, 90]")

    def add_level(self, number, extra="", template=ONE_QUIET_SCENE):
        five = ", ".join(f"{language}: {language}{number}" for language in ("en", "zh", "tw", "jp", "kr"))
        self.write(f"levels/{number}/row.yaml", f"title: {{{five}}}\ncomplete: {{{five}}}\n{extra}")
        self.write(f"levels/{number}/level.yaml", template)
        halves = (
            '<rect width="400" height="300" fill="#f00"/><rect x="200" width="200" height="300" fill="#00f"/>'
        )
        self.write_sheet(f"levels/{number}/one", f'<g id="room" k:ink="none">{halves}</g>')

    def rows(self, variant=""):
        return self.json(f"config/Game_Level{variant}Cfg.json")[f"game_level{variant}"]

    def places(self, variant=""):
        return [(row["id"], row["prefabPath"], row["cfgIndex"]) for row in self.rows(variant)]

    def test_ids_follow_the_position_and_progress_follows_the_level(self):
        self.build()
        self.assertEqual(self.places(), [(1, "30", 0), (2, "20", 2)])
        self.assertEqual(self.places(3), [(1, "20", 2), (2, "30", 0)])
        before = self.rows()[1]
        self.add_level(10)
        self.build()
        self.assertEqual(self.rows()[2], before | {"id": 3})
        self.assertEqual(self.places(4), [(1, "10", 1), (2, "30", 0), (3, "20", 2)])
        self.assertEqual(self.json("config/Game_PackCfg.json")["game_pack"][0]["levelCount"], 3)

    def test_a_row_leads_to_its_texts_and_its_cover(self):
        self.build()
        row = self.rows()[1]
        table = self.json("config/Localization_Text_JpCfg.json")["localization_text_jp"]
        texts = {str(record["id"]): record["text"] for record in table}
        self.assertEqual(
            [texts[row[key]] for key in ("title", "des", "tipsInfo")], ["jp20", "jp20", "Look up"]
        )
        self.assert_near(self.pixel(f"levels/{row['imagePath']}/cover#picture", 100, 100), (0, 0, 255), 6)

    def test_the_countdown_follows_the_length_of_the_level(self):
        def words(count):
            return " ".join(["word"] * count)

        busy = "\n".join(
            [
                "scenes:",
                "  Search:",
                f"    SceneOne: {{des: {words(50)}}}",
                f"    lines: [{words(5)}, {words(5)}]",
                "    clues:",
                *(f"      Clue{n}: {{label: Clue, remark: {words(5)}}}" for n in range(8)),
                "    windows:",
                "      Drawer: {clues: {Ring: {remark: ~}}}",
                "  Read:",
                f"    closeUps: {{Letter: {{text: {words(10)}}}}}",
            ]
        )
        self.add_level(20, template=busy)  # 180 + 3 clues * 40 + 20 words, then 180: 500 s.
        self.add_level(10, template="GameLevel4001: {isLoadCfg: true}\nscenes: {One: {}, Two: {}}\n")
        rows = [{"scene": "scenes1", "itemType": "scenestext", "text1": words(85)}]
        self.write("levels/10/text.json", json.dumps(rows))  # 185 s, then 180 s.
        self.build()
        times = {row["prefabPath"]: row["time"] for row in self.rows()}
        self.assertEqual(times, {"30": 180, "10": 390, "20": 510})
        # The second order's table carries each level's own time; the others have no times.
        self.assertEqual({row["prefabPath"]: row["time"] for row in self.rows(2)}, times)
        self.assertNotIn("time", self.rows(3)[0])

    def test_mistakes_are_reported_with_their_line(self):
        self.add_level(40)
        self.assert_errors({"levels/40/row.yaml:1": "not in config/level_orders.yaml"})
        self.add_level(40, "answer: {en: Run}")
        self.assert_errors({"levels/40/row.yaml:3": '"zh" is missing'})
        self.write("config/level_orders.yaml", ORDERS.replace("]", ", 40]"))
        self.add_level(40, "time: 300")
        self.assert_errors({"levels/40/row.yaml:3": "worked out from level.yaml"})
        self.add_level(40, template="scenes: {}\n")
        self.assert_errors({"levels/40/level.yaml:1": "needs its scenes"})
        self.write("config/level_orders.yaml", ORDERS)
        for name in ("row", "level"):
            (self.source / f"levels/40/{name}.yaml").unlink()
        self.write("config/level_orders.yaml", ORDERS.replace("[20, 10, 30]", "[20, 20, 30]"))
        self.assert_errors({"config/level_orders.yaml:4": "each level of the main order once"})
