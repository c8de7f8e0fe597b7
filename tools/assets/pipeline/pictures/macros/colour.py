"""Colour arithmetic on "#rrggbb" strings. Shadows lean blue and lights lean warm, as in painting."""

import functools

from PIL import ImageColor

SHADOW = "#090b12"
LIGHT = "#fff4d8"


@functools.cache
def channels(colour):
    return ImageColor.getrgb(colour)[:3]


def mix(first, second, share):
    return _format(a + (b - a) * share for a, b in zip(channels(first), channels(second)))


def tone(colour, amount):
    """Lighter for an amount up to 1, darker for one down to -1."""
    if amount < 0:
        return mix(colour, SHADOW, -amount)
    return mix(_format(value * (1 + amount * 0.6) for value in channels(colour)), LIGHT, amount * 0.35)


def vary(colour, random, spread):
    """A near neighbour in brightness and warmth, for one piece among many."""
    gain, warmth = 1 + random.gauss(0, spread), random.gauss(0, spread * 0.25)
    red, green, blue = channels(colour)
    return _format((red * (gain + warmth), green * gain, blue * (gain - warmth)))


def _format(values):
    return "#" + "".join(f"{min(255, max(0, round(value))):02x}" for value in values)
