"""Turns a recipe into samples. A recipe plays an instrument, mixes layers, or is like another recipe."""

import contextlib
import itertools
import re
from dataclasses import dataclass, replace

import numpy as np

from . import signal
from .instruments import HELD, STRUCK, VOWELS, Note

_COMMON = {"length", "shift", "seed", "step", "loop", "volume", "gain", "at", "repeat", "shape", "tremolo"}
_COMMON |= {"drive", "lowpass", "highpass", "band", "echo", "reverb", "reverse"}
_PLAYING = {
    "pitch",
    "notes",
    "attack",
    "release",
    "decay",
    "vibrato",
    "vowels",
    "throat",
    "breath",
    "syllables",
}
KEYS = {"play": _COMMON | _PLAYING | {"play"}, "layers": _COMMON | {"layers"}, "like": _COMMON | {"like"}}

_LONGEST = 180
_BED_OVERLAP = 1.0
_PEAK = 0.7  # Leaves room for the encoder's overshoot.
_EFFECT_LEVEL, _LOOP_LEVEL = 0.2, 0.06
_SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


@dataclass(frozen=True)
class _Setting:
    """What a recipe inherits from those around it."""

    seed: int = 1
    transpose: float = 1
    stretch: float = 1
    step: float = 0.25
    loop: float = 0

    def random(self):
        return np.random.RandomState(self.seed % 2**32)


def render(recipe):
    """Finished samples, a column to a channel. Each `like` must hold its recipe, not a name."""
    with _blaming(recipe):
        sound = _render(recipe, _Setting())
        if not sound.any():
            raise ValueError("this makes no sound")
        if _is_loop(recipe):
            channels, level = _widened(sound), _LOOP_LEVEL
            loudness = np.sqrt(np.mean(channels**2))
        else:
            sound = sound[: max(len(signal.trimmed(sound)), signal.samples(recipe.get("length", 0)))]
            channels, level = signal.faded(sound, 0.001, 0.01)[:, None], _EFFECT_LEVEL
            loudness = _loudest_moment(sound)
        return channels * min(level * recipe.get("volume", 1) / loudness, _PEAK / np.abs(channels).max())


def _is_loop(recipe):
    return "loop" in recipe or ("like" in recipe and _is_loop(recipe["like"]))


def _loudest_moment(sound):
    span = min(len(sound), signal.samples(0.2))
    energy = np.cumsum(np.append(0, sound**2))
    return np.sqrt((energy[span:] - energy[:-span]).max() / span)


def _widened(sound):
    side = signal.folded(signal.reverberation(sound, 0.4, np.random.RandomState(0)), len(sound)) * 0.3
    return np.column_stack([sound + side, sound - side])


@contextlib.contextmanager
def _blaming(recipe):
    try:
        with np.errstate(divide="raise", invalid="raise"):
            yield
    except (ValueError, TypeError, ArithmeticError) as error:
        raise recipe.error(str(error)) from None


def _render(recipe, outer):
    with _blaming(recipe):
        setting = replace(
            outer,
            seed=outer.seed + 7919 * int(recipe.get("seed", 0)),
            transpose=outer.transpose * 2 ** (recipe.get("shift", 0) / 12),
            step=recipe.get("step", outer.step),
            loop=recipe.get("loop", outer.loop),
        )
        if not all(0 < recipe.get(key, 1) <= _LONGEST for key in ("length", "loop", "step", "decay")):
            raise ValueError(f"a time must be between 0 and {_LONGEST} seconds")
        sound = _play(recipe, setting) if "play" in recipe else _fit(recipe, setting)
        sound = _arrange(_colour(sound, recipe, setting), recipe, setting)
        if _is_loop(recipe) and not outer.loop:
            period = signal.samples(setting.loop * setting.stretch) if setting.loop else len(sound)
            sound = signal.folded(sound, period)
        return sound


def _fit(recipe, setting):
    """Layers or a likeness, played slower or faster if that is needed to last `length`."""
    sound = _combine(recipe, setting)
    if "length" not in recipe:
        return sound
    count = signal.samples(recipe["length"] * setting.stretch)
    sound = _combine(recipe, replace(setting, stretch=setting.stretch * count / len(signal.trimmed(sound))))
    return np.pad(sound, (0, count))[:count]


def _combine(recipe, setting):
    if "like" in recipe:
        return _render(recipe["like"], replace(setting, loop=0))
    seeds = itertools.count(setting.seed * 31)
    return signal.mixed((0, _render(layer, replace(setting, seed=next(seeds)))) for layer in recipe["layers"])


def _play(recipe, setting):
    pitch = _frequencies(recipe.get("pitch", 220), setting)
    if "notes" in recipe:
        return _tune(recipe, setting, pitch)
    if "syllables" in recipe:
        return _speech(recipe, setting, pitch)
    if setting.loop and recipe["play"] in HELD and not {"length", "decay"} & recipe.keys():
        # A bed lasts for the whole loop, and its end is cross-faded with its start.
        sound = _note(recipe, setting, pitch, setting.loop + _BED_OVERLAP)
        overlap = _BED_OVERLAP * setting.stretch
        return sound * np.sqrt(signal.faded(np.ones(len(sound)), overlap, overlap))
    return _note(recipe, setting, pitch, recipe.get("length"))


def _note(recipe, setting, pitch, seconds):
    name = recipe["play"]
    if name not in STRUCK and name not in HELD:
        raise ValueError(f'unknown instrument "{name}"; there are {", ".join([*STRUCK, *HELD])}')
    instrument, decay = STRUCK.get(name) or (HELD[name], None)
    decay = recipe.get("decay", decay)
    count = signal.samples((seconds or decay or 1) * setting.stretch)
    vowels = recipe.get("vowels", "a")
    if not vowels or set(vowels) - VOWELS.keys():
        raise ValueError(f"vowels are made of {' '.join(VOWELS)}")
    rate, depth = recipe.get("vibrato", (0, 0))
    pitches = signal.glide(pitch, count) * 2 ** (np.sin(2 * np.pi * rate * signal.times(count)) * depth / 12)
    throat = recipe.get("throat", 1) * setting.transpose**0.35
    sound = instrument(
        Note(
            pitches,
            setting.random(),
            (decay or 1) * setting.stretch,
            vowels,
            throat,
            recipe.get("breath", 0.15),
        )
    )
    if decay and name in HELD:
        sound = sound * np.exp(-6 * signal.times(count) / (decay * setting.stretch))
    attack, release = recipe.get("attack", 0.001 if decay else 0.01), recipe.get("release", 0.03)
    return signal.faded(
        sound, attack * setting.stretch, min(release * setting.stretch, count / signal.RATE / 2)
    )


def _tune(recipe, setting, usual_pitch):
    """Plays `notes`, over and over if it is part of a loop."""
    events, period = _score(recipe["notes"], setting.step)
    rings_on = recipe["play"] in STRUCK or "decay" in recipe
    random, played, parts = setting.random(), {}, []
    for lap in range(int(np.ceil(setting.loop / period - 1e-6)) or 1):
        for start, name, seconds in events:
            start += lap * period
            if setting.loop and start >= setting.loop - 1e-6:
                break
            key = name, None if rings_on else seconds + recipe.get("release", 0)
            if key not in played:
                pitch = usual_pitch if name == "x" else _frequencies(name, setting)
                played[key] = _note(recipe, replace(setting, seed=setting.seed + len(played)), pitch, key[1])
            parts.append((start * setting.stretch, played[key] * random.uniform(0.8, 1)))
    return signal.mixed(parts)


def _score(text, step):
    """Returns (start, note name, seconds) for each note, and the length of it all."""
    events, now = [], 0
    for word in str(text).replace("|", " ").split():
        chord, _, steps = word.partition("*")
        seconds = step * float(steps or 1)
        events += [(now, name, seconds) for name in chord.split("+") if name != "."]
        now += seconds
    return events, now


def _speech(recipe, setting, contour):
    """Wordless talk: `syllables` a second, drawn from the vowels, following the pitch as its melody."""
    random, length = setting.random(), recipe.get("length", 2)
    melody, vowels = signal.glide(contour, 100), list(recipe.get("vowels", "aeioumh"))
    now, parts = 0, []
    if recipe["syllables"] <= 0:
        raise ValueError("syllables must be above zero")
    while now < length * setting.stretch:
        seconds = min(random.uniform(0.6, 1.5) / recipe["syllables"], length * setting.stretch - now + 0.03)
        pitch = melody[int(now / (length * setting.stretch) * 100)] * random.uniform(0.92, 1.1, 2)
        syllable = {
            **recipe,
            "vowels": "".join(random.choice(vowels, 3)),
            "attack": seconds / 3,
            "release": seconds / 2,
        }
        one = _note(
            syllable, replace(setting, seed=random.randint(1 << 30), stretch=1), pitch, seconds * 1.15
        )
        parts.append((now, one * random.uniform(0.5, 1)))
        now += seconds * (2 if random.rand() < 0.18 else 1)
    count = signal.samples(length * setting.stretch)
    return signal.faded(np.pad(signal.mixed(parts), (0, count))[:count], 0, 0.05)


def _colour(sound, recipe, setting):
    if "drive" in recipe:
        sound = np.tanh(signal.normalised(sound) * recipe["drive"])
    for name in ("lowpass", "highpass", "band"):
        if name in recipe:
            sound = getattr(signal, name)(sound, _frequencies(recipe[name], setting))
    if "shape" in recipe:
        sound = sound * signal.spread(recipe["shape"], len(sound)) ** 2
    if "tremolo" in recipe:
        rate, depth = recipe["tremolo"]
        sound = sound * (1 - depth * (0.5 + 0.5 * np.cos(2 * np.pi * rate * signal.times(len(sound)))))
    return sound


def _arrange(sound, recipe, setting):
    """Repeats a sound, puts it in a room, and gives it its loudness and its place in time."""
    if "repeat" in recipe:
        count, interval = recipe["repeat"]
        random = setting.random()
        sound = signal.mixed(
            (index * interval * setting.stretch, sound * random.uniform(0.75, 1)) for index in range(count)
        )
    if "echo" in recipe:
        delay, feedback = recipe["echo"]
        sound = signal.mixed(
            (index * delay * setting.stretch, sound * feedback**index) for index in range(6)
        )
    if "reverb" in recipe:
        share, seconds = recipe["reverb"] if isinstance(recipe["reverb"], list) else (recipe["reverb"], 1.6)
        wet = signal.reverberation(sound, seconds * min(setting.stretch, 1), setting.random())
        sound = signal.mixed([(0, sound * (1 - share)), (0, wet * share)])
    if recipe.get("reverse"):
        sound = signal.trimmed(sound)[::-1]
    sound = signal.normalised(sound) * recipe.get("gain", 1)
    return signal.mixed((start * setting.stretch, sound) for start in _listed(recipe.get("at", 0)))


def _listed(value):
    return value if isinstance(value, list) else [value]


def _frequencies(value, setting):
    return [_hertz(item) * setting.transpose for item in _listed(value)]


def _hertz(value):
    if isinstance(value, (int, float)) and value > 0:
        return value
    if not (note := re.fullmatch(r"([A-G])([#b]?)(\d)", str(value))):
        raise ValueError(f'"{value}" is neither a frequency nor a note such as C#4')
    semitones = _SEMITONES[note[1]] + {"#": 1, "b": -1, "": 0}[note[2]] + 12 * (int(note[3]) - 4)
    return 440 * 2 ** (semitones / 12)
