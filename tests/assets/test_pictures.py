import re
import subprocess
import sys

import numpy as np
from project import REPOSITORY, ProjectTest

from pipeline.pictures.macros.materials import MATERIALS
from pipeline.pictures.macros.pen import MACROS

LIBRARY = """<defs>
  <linearGradient id="paint"><stop stop-color="{}"/></linearGradient>
  <g id="card"><path d="M0 0h40v40H0z" fill="url(#paint)"/><path d="M40 0h40v40H40z" fill="currentColor"/></g>
</defs>"""


class PictureTest(ProjectTest):
    def test_pictures_are_cropped_scaled_and_stored_by_opacity(self):
        self.write_sheet(
            "scene",
            """<rect id="back" width="400" height="300" fill="#468"/>
            <rect id="button" x="50" y="60" width="30" height="20" rx="8" fill="#fff"
                  k:ink="none" k:scale="2" k:border="1 2 3 4"/>
            <circle id="framed" cx="-20" cy="10" r="5" fill="#f00" k:ink="none" k:frame="-40 0 60 20"/>
            <rect id="later" width="400" height="300" fill="#f00" k:later="1"/>
            <k:cutout id="icon" x="40" y="50" width="50" height="40"/>""",
        )
        self.build()
        self.assertEqual(self.entry("scene#back"), {"file": "scene/back.jpg", "rect": [0, 0, 400, 300]})
        button = {"file": "scene/button.png", "rect": [50, 60, 30, 20], "border": [1, 2, 3, 4]}
        self.assertEqual(self.entry("scene#button"), button)
        self.assertEqual(self.image("scene#button").size, (60, 40))
        self.assertEqual(self.pixel("scene#framed", -20, 10), (255, 0, 0, 255))
        self.assertEqual(
            self.pixel("scene#framed", -15, 10), (255, 0, 0, 0), "colour bleeds into clear pixels"
        )
        self.assert_near(self.pixel("scene#icon", 65, 70), (255, 255, 255), 8)
        self.assert_near(self.pixel("scene#icon", 43, 53), (0x44, 0x66, 0x88), 14)

    def test_painted_words_set_their_closing_marks_against_the_word_as_a_full_stop(self):
        words = ["Varga.", "Varga?", "birthday!"]
        self.write_sheet(
            "sign",
            "".join(
                f'<text id="w{index}" x="20" y="{100 * index + 80}" font-size="80" stroke="none">{text}</text>'
                for index, text in enumerate(words)
            ),
            "800 300",
        )
        self.build()

        def gap_before_the_mark(index):
            """In pixels, from the last letter's ink to the mark's."""
            inked = np.asarray(self.image(f"sign#w{index}"))[..., 3].max(axis=0) > 100
            starts = np.flatnonzero(inked[1:] & ~inked[:-1]) + 1
            ends = np.flatnonzero(inked[:-1] & ~inked[1:]) + 1
            return starts[-1] - ends[-1]

        full_stop = gap_before_the_mark(0)
        self.assertGreater(full_stop, 0)
        for index in (1, 2):
            self.assertLessEqual(gap_before_the_mark(index), full_stop + 1, words[index])

    def test_a_cutout_takes_elements_as_the_scene_draws_them_or_the_scene_inside_a_shape(self):
        self.write_sheet(
            "scene",
            """<g id="backdrop" k:stain="1" k:frame="0 -10 400 320"><rect y="-10" width="400" height="320" fill="#468"/>
              <g transform="translate(100 50)" fill="#c33"><rect id="gate" x="10" y="10" width="60" height="80"/>
                <circle id="sun" cx="200" cy="40" r="20" fill="#fd3"/></g></g>
            <rect id="box" x="250" y="200" width="50" height="50" fill="#3c3"/>
            <k:cutout id="gate-icon" of="gate"/>
            <k:cutout id="sun-and-box" of="box sun"/>
            <k:cutout id="patch" points="100 150  300 150  200 250"/>""",
        )
        self.build()
        self.assert_near(self.entry("scene#gate-icon")["rect"], (108, 58, 64, 84), 6)
        stained = self.pixel("scene#backdrop", 140, 100)
        self.assert_near(self.pixel("scene#gate-icon", 140, 100), stained, 2)
        self.assertLess(self.darkest("scene#gate-icon", range(106, 116), [100]), 60, "its own ink line")
        self.assertEqual(self.pixel("scene#gate-icon", 106, 56)[3], 0, "no sky round it")
        self.assert_near(self.pixel("scene#sun-and-box", 300, 90), self.pixel("scene#backdrop", 300, 90), 10)
        self.assert_near(self.pixel("scene#sun-and-box", 275, 225), self.pixel("scene#box", 275, 225), 2)
        self.assertEqual(self.pixel("scene#sun-and-box", 275, 150)[3], 0)
        self.assert_near(self.pixel("scene#patch", 200, 180), self.pixel("scene#backdrop", 200, 180), 8)
        self.assertLess(self.darkest("scene#patch", [200], range(146, 156)), 60, "inked along its edge")
        self.assertEqual(self.pixel("scene#patch", 120, 240)[3], 0, "clear outside the shape")

    def darkest(self, reference, xs, ys):
        """The darkest opaque colour in a little patch, wherever the wobble has put a line."""
        pixels = [self.pixel(reference, x, y) for x in xs for y in ys]
        return min(max(pixel[:3]) for pixel in pixels if pixel[3] > 200)

    def test_a_line_wobbles_alike_in_every_picture(self):
        edge = '<path d="M100 {}H300V{}H100z" stroke="none"/>'
        self.write_sheet(
            "scene", f'<g id="tall">{edge.format(0, 300)}</g><g id="short">{edge.format(90, 210)}</g>'
        )
        self.build()
        tall, short = (
            [self.pixel(f"scene#{name}", 100, y)[3] for y in range(100, 200)] for name in ("tall", "short")
        )
        self.assertEqual(tall, short)
        self.assertGreater(len(set(tall)), 10)

    def test_an_effect_keeps_the_order_and_the_transforms_around_it(self):
        self.write_sheet(
            "scene",
            """<g id="all" k:ink="none"><g transform="translate(100 100)" fill="#808080">
              <rect width="200" height="150" fill="#00f"/>
              <rect x="20" y="20" width="120" height="100" k:volume="1"/>
              <rect x="60" y="50" width="20" height="20" fill="#0f0"/></g></g>""",
        )
        self.build()
        self.assert_near(self.pixel("scene#all", 170, 160), (0, 255, 0), 8)
        self.assert_near(self.pixel("scene#all", 280, 230), (0, 0, 255), 8)
        self.assertGreater(self.pixel("scene#all", 124, 170)[0], 140)
        self.assertLess(self.pixel("scene#all", 236, 170)[0], 105)

    def test_on_lays_children_in_true_perspective(self):
        self.write_sheet(
            "scene",
            """<k:on id="wall" k:ink="none" wall="0 0 300 200" eye="400 150" size="10 10">
              <rect width="5" height="10" fill="#f00"/>
              <rect x="5" width="5" height="10" fill="#00f"/></k:on>""",
        )
        self.build()
        self.assert_near(self.entry("scene#wall")["rect"], (0, 0, 200, 300), 2)
        # The far edge is half as tall, so the middle of the wall is two thirds of the way across.
        self.assertEqual(
            [self.pixel("scene#wall", x, 150)[:3] for x in (128, 138)], [(255, 0, 0), (0, 0, 255)]
        )

    def test_every_macro_is_documented_by_an_example_that_draws(self):
        guide = (REPOSITORY / "docs/pictures.md").read_text(encoding="utf-8").split("## Macros")[1]
        examples = re.findall(r"<k:\w+[^>]*/>", guide)
        self.assertEqual({re.match(r"<k:(\w+)", example)[1] for example in examples} | {"on"}, MACROS.keys())
        examples += [
            f'<k:box x="90" y="700" width="300" height="200" kind="{kind}" wear="3"/>' for kind in MATERIALS
        ]
        body = "".join(
            f'<g id="p{index}" k:scale=".1">{example}</g>' for index, example in enumerate(examples)
        )
        self.write_sheet("scene", body, "1920 1080")
        self.build()
        for index, example in enumerate(examples):
            self.assertGreater(np.asarray(self.image(f"scene#p{index}")).std(axis=(0, 1)).max(), 0, example)

    def test_mistakes_are_reported_with_their_line(self):
        cases = {
            "<g id='a'><rect></g>": "mismatch",
            "<rect width='5' height='5'/>": "needs a plain id",
            "<rect id='../a' width='5' height='5'/>": "needs a plain id",
            "<g id='a'/><g id='a'/>": "used twice",
            "<g id='a'/>": "draws nothing",
            "<use id='a' href='nowhere#card'/>": "no sheet art/nowhere.svg",
            "<rect id='a' fill='url(#gone)'/>": "nothing with that id",
            "<g id='a'><use href='#a'/></g>": "contains itself",
            "<g id='a' k:shadw='1'/>": "unknown attribute k:shadw",
            "<k:tre id='a'/>": "unknown macro",
            "<k:tree id='a' hieght='9'/>": "has no hieght",
            "<k:surface id='a' points='1 2 3'/>": "expected 8 numbers",
            "<k:surface id='a' kind='jelly'/>": "unknown kind",
            "<k:cutout id='a' x='1' y='1' width='5' height='5' of='b'/>": "a cut-out takes one of",
            "<k:cutout id='a' width='5' height='0' x='1' y='1'/>": "needs a width and a height",
            "<k:cutout id='a' of='gone'/>": 'nothing with the id "gone"',
            "<defs><rect id='r'/></defs><k:cutout id='a' of='r'/>": "lies in a definition",
            "<k:cutout id='a' points='1 1 9 9'/>": "three or more pairs",
            "<k:cutout id='a' points='-50 -50 -40 -50 -40 -40'/>": "encloses nothing",
        }
        for index, body in enumerate(cases):
            self.write_sheet(f"s{index}", "\n\n" + body)
        self.assert_errors({f"s{index}.svg:3": words for index, words in enumerate(cases.values())})


class IncrementalTest(ProjectTest):
    def setUp(self):
        super().setUp()
        self.write_sheet("art/props", LIBRARY.format("#f00"))
        self.write_sheet("rooms/two", '<circle id="ball" cx="50" cy="50" r="20"/>')
        self.write_sheet(
            "rooms/one",
            """<linearGradient id="paint"><stop stop-color="#fff"/></linearGradient>
            <use id="card" href="props#card" x="100" color="#00f" k:ink="none"/>
            <use id="ball" href="./two#ball"/>""",
        )

    def test_a_change_repaints_only_what_uses_it(self):
        self.build()
        self.assert_near(self.pixel("rooms/one#card", 120, 20), (255, 0, 0), 4)
        self.assert_near(self.pixel("rooms/one#card", 160, 20), (0, 0, 255), 4)
        self.assertEqual(self.build(), [])
        cached = set(self.cache.rglob("*.??g"))
        self.write_sheet("art/props", LIBRARY.format("#00ff00"))
        self.assertEqual(self.build(), ["build_sheet art/props.svg", "build_sheet rooms/one.svg"])
        self.assert_near(self.pixel("rooms/one#card", 120, 20), (0, 255, 0), 4)
        self.assertEqual(len(set(self.cache.rglob("*.??g")) - cached), 1)

    def test_lost_output_returns_a_failure_persists_and_stale_output_goes(self):
        self.build()
        (self.output / "rooms/two/ball.png").unlink()
        self.assertEqual(self.build(), ["build_sheet rooms/two.svg"])
        (self.source / "rooms/two.svg").unlink()
        for _ in range(2):
            self.assert_errors({"rooms/one.svg:3": "no sheet rooms/two.svg"})
        (self.source / "rooms/one.svg").unlink()
        self.build()
        self.assertFalse((self.output / "rooms").exists())

    def test_two_builds_at_once_do_the_work_once(self):
        command = [
            sys.executable,
            REPOSITORY / "tools/assets/build.py",
            "--source",
            self.source,
            "--output",
            self.output,
        ]
        builds = [subprocess.Popen(command, stdout=subprocess.PIPE) for _ in range(2)]
        self.assertEqual(sorted(bool(build.communicate()[0]) for build in builds), [False, True])
        self.assertEqual([build.returncode for build in builds], [0, 0])
        self.assertEqual(self.build(), [])
