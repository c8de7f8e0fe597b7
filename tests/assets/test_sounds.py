import subprocess

import numpy as np
from project import ProjectTest

RATE = 44100


class SoundTest(ProjectTest):
    def decode(self, name):
        command = ["sox", self.output / f"{name}.ogg", "-t", "f32", "-", "remix", "1"]
        return np.frombuffer(subprocess.run(command, capture_output=True, check=True).stdout, np.float32)

    def assert_pitch(self, sound, hertz):
        self.assertAlmostEqual(np.abs(np.fft.rfft(sound)).argmax() * RATE / len(sound), hertz, delta=3)

    def test_a_level_varies_a_stock_sound(self):
        self.write("audio/sounds.yaml", "chime: {play: sine, notes: A4 . A5*2, step: 0.5}")
        self.write("levels/1/sounds.yaml", "1035: {like: chime}\nchime: {like: chime, shift: -12, length: 4}")
        self.build()
        sound = self.decode("levels/1/1035")
        self.assertAlmostEqual(len(sound) / RATE, 4, places=2)
        self.assert_pitch(sound[:RATE], 220)
        self.assertLess(np.abs(sound[int(RATE * 1.1) : int(RATE * 1.9)]).max(), 0.001)
        self.assert_pitch(sound[2 * RATE :], 440)

    def test_loops_have_no_seam_and_nothing_clips(self):
        self.write(
            "audio/sounds.yaml",
            """
            tune:
              loop: 2
              reverb: 0.5
              layers: [{play: sine, pitch: 55.3}, {play: sine, notes: . A2*2, step: 0.3}]
            varied: {like: tune, shift: -2, lowpass: 300}
            loud: {play: noise, drive: 10, lowpass: 5000, volume: 50}""",
        )
        self.build()
        for name in ("tune", "varied"):
            loop = self.decode("audio/" + name)
            self.assertEqual(len(loop), 2 * RATE)
            self.assertLess(abs(loop[0] - loop[-1]), np.abs(loop).max() / 15)
            self.assertGreater(
                min(np.abs(end).max() for end in (loop[:900], loop[-900:])), np.abs(loop).max() / 10
            )
        self.assertTrue(0.6 < np.abs(self.decode("audio/loud")).max() < 0.99)

    def test_mistakes_are_reported_with_their_line(self):
        cases = {
            "a: {play: kazoo}": "unknown instrument",
            "a: {play: sine, pich: 3}": 'unknown key "pich"',
            "a: {play: sine, notes: H4}": "neither a frequency nor a note",
            "a: {play: sine, notes: . .}": "no sound",
            "a: {like: nothing}": 'no sound "nothing"',
            "a: {layers: [{play: sine, length: -1}]}": "a time must be",
            "fine: {play: saw}": "given twice",
            "../a: {play: sine}": "name of a file",
        }
        for index, line in enumerate(cases):
            self.write(f"s{index}/sounds.yaml", "fine: {play: sine}\n" + line)
        self.write("audio/sounds.yaml", "a: {like: a}")
        expected = {f"s{index}/sounds.yaml:2": words for index, words in enumerate(cases.values())}
        self.assert_errors(expected | {"audio/sounds.yaml:1": "like itself"})
