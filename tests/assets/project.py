"""A throwaway assets folder, with a cache of its own, for tests of the asset build."""

import json
import os
import sys
import tempfile
import unittest
import warnings
from pathlib import Path
from unittest import mock

from PIL import Image

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "tools/assets"))

from pipeline import jobs  # noqa: E402


class ProjectTest(unittest.TestCase):
    def setUp(self):
        warnings.simplefilter("ignore", ImportWarning)  # PyGObject raises one in every worker.
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source, self.output, self.cache = root / "assets", root / "built", root / "cache"
        self.enterContext(mock.patch.dict(os.environ, XDG_CACHE_HOME=str(self.cache)))

    def write(self, name, text):
        path = self.source / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def write_sheet(self, name, body, size="400 300"):
        self.write(name + ".svg", f'<svg viewBox="0 0 {size}">{body}</svg>')

    def build(self):
        report = jobs.build(self.source, self.output)
        self.assertEqual(report.errors, [])
        return report.built

    def assert_errors(self, expected):
        """Builds, and expects for each "file:line" an error that holds its words, and no other."""
        errors = dict(error.split(": error: ", 1) for error in jobs.build(self.source, self.output).errors)
        self.assertEqual(errors.keys(), {f"{self.source}/{place}" for place in expected}, errors)
        for place, words in expected.items():
            self.assertIn(words, errors[f"{self.source}/{place}"])

    def json(self, name):
        return json.loads((self.output / name).read_text(encoding="utf-8"))

    def entry(self, reference):
        sheet, identifier = reference.split("#")
        return self.json(sheet + ".sheet.json")["pictures"][identifier]

    def image(self, reference):
        with Image.open(self.output / self.entry(reference)["file"]) as image:
            return image.convert("RGBA")

    def pixel(self, reference, x, y):
        """The colour of a picture at a point of its sheet."""
        (left, top, width, _), image = self.entry(reference)["rect"], self.image(reference)
        return image.getpixel(((x - left) * image.width / width, (y - top) * image.width / width))

    def assert_near(self, actual, expected, tolerance):
        self.assertTrue(
            all(abs(a - b) <= tolerance for a, b in zip(actual, expected)), f"{actual} is not {expected}"
        )
