"""The sources of sound. Each takes a `Note` and gives as many samples as the note has pitches."""

from dataclasses import dataclass

import numpy as np

from .signal import RATE, drift, lowpass, normalised, resonate, times

VOWELS = {
    "a": (780, 1220, 2650),
    "e": (520, 1850, 2550),
    "i": (310, 2300, 3000),
    "o": (480, 840, 2600),
    "u": (330, 720, 2450),
    "m": (250, 420, 2200),
    "h": (620, 1450, 2600),
    "s": (4200, 6000, 7800),
}


@dataclass(frozen=True)
class Note:
    pitch: np.ndarray  # hertz, at each sample
    random: np.random.RandomState
    decay: float  # seconds in which a struck thing dies away
    vowels: str
    throat: float  # scales the formants: above 1 is a child, below it a giant
    breath: float

    def cycles(self, ratio=1):
        return np.cumsum(self.pitch * ratio) / RATE

    def noise(self):
        return self.random.standard_normal(len(self.pitch))

    def drift(self, per_second):
        return drift(self.random, len(self.pitch), per_second)


def _partials(note, partials):
    """Each is (multiple of the pitch, strength, share of the decay time; None lasts)."""
    turn, seconds = 2 * np.pi * note.cycles(), times(len(note.pitch))
    total = np.zeros(len(turn))
    for ratio, strength, life in partials:
        if ratio * note.pitch.max() < RATE * 0.45:
            total += (
                strength * np.sin(turn * ratio) * (np.exp(-6 * seconds / (note.decay * life)) if life else 1)
            )
    return total


def _saw(note, ratio=1, offset=0):
    """The step is smoothed over a sample on each side, which keeps it from aliasing."""
    phase, step = (note.cycles(ratio) + offset) % 1, note.pitch * ratio / RATE
    return 2 * phase - 1 + (1 - phase / step).clip(0) ** 2 - (1 - (1 - phase) / step).clip(0) ** 2


def _struck(partials, thud=0):
    def play(note):
        tone = _partials(note, partials)
        if thud:
            tone += (
                thud
                * normalised(lowpass(note.noise(), [note.pitch[0] * 9]))
                * np.exp(-times(len(tone)) * 130)
            )
        return tone

    return play


def _held(*strengths):
    return lambda note: _partials(
        note, [(index + 1, value, None) for index, value in enumerate(strengths) if value]
    )


def _strings(note):
    players = (
        _saw(note, 1 + detune + note.drift(5) * 0.002, note.random.rand()) for detune in (-0.004, 0, 0.0045)
    )
    return lowpass(sum(players), [700 + note.pitch[0] * 2.5])


def _flute(note):
    return _held(1, 0.22, 0.08)(note) + 0.1 * normalised(
        resonate(note.noise(), [([note.pitch[0] * 2], 3, 1)])
    )


def _drum(note):
    seconds = times(len(note.pitch))
    return np.sin(2 * np.pi * note.cycles(1 + 1.3 * np.exp(-seconds * 38))) * np.exp(
        -6 * seconds / note.decay
    )


def _crackle(note):
    """The pitch is the number of pops a second."""
    pops = (note.random.rand(len(note.pitch)) < note.pitch / RATE) * note.noise()
    return np.convolve(pops, note.random.standard_normal(160) * np.exp(-np.arange(160) / 28))[: len(pops)]


def _creak(note):
    """Wood that sticks and slips; the pitch is the number of slips a second."""
    slips = np.diff(np.floor(note.cycles(1 + note.drift(16) * 0.2)), prepend=0) * (1 + note.drift(30) * 0.6)
    return resonate(slips, [([hertz * note.throat], 14, 1) for hertz in (430, 790, 1270, 2100)])


def _formants(note, source):
    tracks = zip(*(VOWELS[vowel] for vowel in note.vowels))
    peaks = zip(tracks, (4, 7, 9), (1, 0.9, 0.5))
    return resonate(source, [([hertz * note.throat for hertz in track], *shape) for track, *shape in peaks])


def _voice(note):
    cords = _saw(note, 1 + note.drift(9) * 0.012 + note.drift(70) * 0.008) * (1 + note.drift(25) * 0.15)
    return normalised(_formants(note, cords)) + note.breath * _whisper(note)


def _whisper(note):
    return normalised(_formants(note, note.noise()))


def _choir(note):
    singers = (
        _saw(note, 1 + detune + note.drift(6) * 0.007, note.random.rand()) for detune in (-0.006, 0, 0.006)
    )
    return _formants(note, sum(singers) + note.noise() * 0.12)


# Things that are hit and die away, with the seconds that takes unless the recipe says otherwise.
STRUCK = {
    "bell": (
        _struck(
            [
                (0.5, 0.5, 1),
                (1, 1, 0.8),
                (1.004, 0.4, 0.8),
                (1.19, 0.55, 0.6),
                (1.5, 0.3, 0.45),
                (2, 0.6, 0.4),
                (2.66, 0.3, 0.25),
                (4.07, 0.2, 0.14),
            ],
            0.3,
        ),
        4,
    ),
    "musicbox": (_struck([(1, 1, 1), (2.002, 0.16, 0.6), (4.01, 0.08, 0.25), (6.27, 0.14, 0.1)], 0.05), 2.4),
    "glass": (
        _struck([(1, 1, 1), (1.003, 0.5, 1), (2.32, 0.45, 0.5), (4.25, 0.25, 0.3), (6.63, 0.12, 0.15)]),
        1.6,
    ),
    "metal": (
        _struck(
            [
                (1, 1, 1),
                (1.47, 0.8, 0.8),
                (2.09, 0.8, 0.7),
                (2.56, 0.6, 0.5),
                (3.71, 0.6, 0.4),
                (5.43, 0.4, 0.3),
                (7.9, 0.3, 0.2),
            ],
            1.5,
        ),
        1.2,
    ),
    "piano": (
        _struck(
            [(n * (1 + n * n / 6000), (0.6 + 0.4 * (n % 2)) / n**1.2, n**-0.6) for n in range(1, 10)]
            + [(1.0015, 0.4, 1.1)],
            0.1,
        ),
        4,
    ),
    "pluck": (_struck([(n, np.sin(n * 0.6) / n, n**-0.7) for n in range(1, 13)], 0.1), 1.5),
    "marimba": (_struck([(1, 1, 1), (3.98, 0.35, 0.25), (9.2, 0.1, 0.08)], 0.15), 0.8),
    "wood": (_struck([(1, 1, 1), (1.58, 0.7, 0.7), (2.45, 0.5, 0.5), (3.9, 0.3, 0.3)], 1.6), 0.16),
    "drum": (_drum, 0.5),
}

HELD = {
    "sine": _held(1),
    "triangle": _held(1, 0, -1 / 9, 0, 1 / 25, 0, -1 / 49),
    "saw": _saw,
    "square": lambda note: _saw(note) - _saw(note, offset=0.5),
    "organ": _held(1, 0.7, 0.35, 0.4, 0, 0.18, 0, 0.14),
    "reed": _held(1, 0.1, 0.6, 0.12, 0.35, 0.05, 0.16, 0, 0.06),
    "flute": _flute,
    "strings": _strings,
    "noise": Note.noise,
    "rumble": lambda note: lowpass(note.noise(), [note.pitch[0]]) * (1 + note.drift(7) * 0.7),
    "crackle": _crackle,
    "creak": _creak,
    "voice": _voice,
    "whisper": _whisper,
    "choir": _choir,
}
