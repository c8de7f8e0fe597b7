from project import ProjectTest

ORDERS = "pack: Nights\nmain: [30, 10, 20]\n2: [30, 20, 10]\n3: [20, 10, 30]\n4: [10, 30, 20]\n"


class TableTest(ProjectTest):
    def setUp(self):
        super().setUp()
        self.write("config/level_orders.yaml", ORDERS)
        self.add_level(30)
        self.add_level(20, "tips: Look up\ncover: [200, 0, 160, 90]")

    def add_level(self, number, extra=""):
        five = ", ".join(f"{language}: {language}{number}" for language in ("en", "zh", "tw", "jp", "kr"))
        self.write(
            f"levels/{number}/row.yaml", f"time: 300\ntitle: {{{five}}}\ncomplete: {{{five}}}\n{extra}"
        )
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

    def test_mistakes_are_reported_with_their_line(self):
        self.add_level(40)
        self.assert_errors({"levels/40/row.yaml:1": "not in config/level_orders.yaml"})
        self.add_level(40, "answer: {en: Run}")
        self.assert_errors({"levels/40/row.yaml:4": '"zh" is missing'})
        (self.source / "levels/40/row.yaml").unlink()
        self.write("config/level_orders.yaml", ORDERS.replace("[20, 10, 30]", "[20, 20, 30]"))
        self.assert_errors({"config/level_orders.yaml:4": "each level of the main order once"})
