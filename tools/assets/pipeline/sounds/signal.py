"""Operations on arrays of samples. A *curve* is a list of values spread evenly over a sound."""

import numpy as np

RATE = 44100
_FRAME = 1024
_HOP = _FRAME // 4


def samples(seconds):
    return max(1, round(seconds * RATE))


def times(count):
    return np.arange(count) / RATE


def spread(curve, count):
    return np.interp(np.linspace(0, len(curve) - 1, count), np.arange(len(curve)), curve)


def glide(frequencies, count):
    return np.exp(spread(np.log(frequencies), count))


def drift(random, count, per_second):
    """A slow random wander between -1 and 1."""
    return spread(random.uniform(-1, 1, 2 + int(count / RATE * per_second)), count)


def normalised(sound):
    return sound / max(np.abs(sound).max(), 1e-9)


def faded(sound, attack, release):
    ramp = times(len(sound))
    return sound * np.minimum(ramp / max(attack, 1e-4), 1) * np.minimum(ramp[::-1] / max(release, 1e-4), 1)


def mixed(parts):
    """The sum of (start in seconds, sound) pairs."""
    placed = [(round(start * RATE), sound) for start, sound in parts]
    result = np.zeros(max((start + len(sound) for start, sound in placed), default=1))
    for start, sound in placed:
        result[start : start + len(sound)] += sound
    return result


def folded(sound, count):
    """Lays whatever runs past the end of a loop over its start, so that there is no seam."""
    return np.pad(sound, (0, -len(sound) % count)).reshape(-1, count).sum(axis=0)


def trimmed(sound):
    """Without the tail that is too quiet to hear."""
    audible = np.flatnonzero(np.abs(sound) >= np.abs(sound).max() * 0.003)
    return sound[: audible[-1] + 1]


def filtered(sound, response):
    """`response(frequencies, follow)` gives the gains; `follow(curve)` is its value at each moment."""
    window = np.hanning(_FRAME + 1)[:-1]
    padded = np.pad(sound, (_FRAME, _FRAME + -len(sound) % _HOP))
    frames = np.lib.stride_tricks.sliding_window_view(padded, _FRAME)[::_HOP] * window
    frequencies = np.fft.rfftfreq(_FRAME, 1 / RATE) + 1
    gains = response(
        frequencies, lambda curve: glide(curve, len(frames))[:, None] if len(curve) > 1 else curve[0]
    )
    frames = np.fft.irfft(np.fft.rfft(frames) * gains) * window / 1.5
    result = np.zeros(len(padded))
    for start in range(0, _FRAME, _HOP):
        result[start : start + len(frames) * _HOP] += frames[:, start : start + _HOP].ravel()
    return result[_FRAME : _FRAME + len(sound)]


def lowpass(sound, curve):
    return filtered(sound, lambda hertz, follow: (1 + (hertz / follow(curve)) ** 4) ** -0.5)


def highpass(sound, curve):
    return filtered(sound, lambda hertz, follow: (1 + (follow(curve) / hertz) ** 4) ** -0.5)


def band(sound, curve):
    return resonate(sound, [(curve, 3, 1)])


def resonate(sound, peaks):
    """Each peak is (curve of frequencies, sharpness, gain)."""

    def response(hertz, follow):
        ratios = [(hertz / follow(curve), sharpness, gain) for curve, sharpness, gain in peaks]
        return sum(
            gain / np.hypot(1, sharpness * (ratio - 1 / ratio)) ** 1.5 for ratio, sharpness, gain in ratios
        )

    return filtered(sound, response)


def reverberation(sound, seconds, random):
    """What a room gives back, as loud as the sound itself. High notes die first."""
    count = samples(seconds)
    room = lowpass(random.standard_normal(count), [6000, 2200, 900]) * np.exp(-6.5 * times(count) / seconds)
    room = faded(room, 0.025, seconds / 10)
    size = 1 << (len(sound) + count).bit_length()
    wet = np.fft.irfft(np.fft.rfft(sound, size) * np.fft.rfft(room, size))[: len(sound) + count]
    return wet * np.linalg.norm(sound) / max(np.linalg.norm(wet), 1e-9)
