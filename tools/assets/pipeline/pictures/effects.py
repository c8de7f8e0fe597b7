"""What is done to pixels after drawing: wobble, grime, shading and shadows.

Pixels are Cairo's: rows of premultiplied B, G, R, A bytes. `xs` and `ys` are the sheet coordinates
of their columns and rows. Noise is looked up by those, so the parts of a scene line up.
"""

import functools

import numpy as np
from PIL import Image, ImageFilter

WOBBLE_REACH = 4  # sheet units
SHADOW_REACH = 44
_GRIME = np.float32([15, 20, 20])
_SHADE = np.float32([0.27, 0.35, 0.38])  # Shadows keep more of their blue,
_RIM = np.float32([0.16, 0.24, 0.28])  # and lit edges are warm.


def wobble(pixels, xs, ys, scale):
    """Pushes every line a little out of true, as a hand would."""
    height, width = pixels.shape[:2]
    across, down = (_lookup(field, xs, ys) * np.float32(256 * scale) for field in _wobble_fields())
    x = (across.astype(np.int32) + (np.arange(width, dtype=np.int32) << 8)).clip(0, (width - 1) << 8)
    y = (down.astype(np.int32) + (np.arange(height, dtype=np.int32) << 8)[:, None]).clip(0, (height - 1) << 8)
    packed = np.pad(pixels.view(np.uint32)[..., 0], ((0, 1), (0, 1)), "edge").ravel()
    index = (y >> 8) * (width + 1) + (x >> 8)
    x_weight, y_weight = (x & 255).view(np.uint32), (y & 255).view(np.uint32)
    upper = _blend(packed.take(index), packed[1:].take(index), x_weight)
    lower = _blend(packed[width + 1 :].take(index), packed[width + 2 :].take(index), x_weight)
    pixels.view(np.uint32)[..., 0] = _blend(upper, lower, y_weight)


def mottle(pixels, xs, ys):
    """The unevenness of paint on paper, which keeps flat colour from looking printed."""
    _multiply(pixels, _lookup(_paper_field(), xs, ys)[..., None])


def stain(pixels, xs, ys, strength, seed):
    cover = (_lookup(_stain_field(), xs + seed % 2048, ys + seed // 2048 % 1024) * np.float32(strength)).clip(
        0, 1
    )
    alpha = pixels[..., 3] * np.float32(1 / 255)
    for channel, grime in enumerate(_GRIME):
        pixels[..., channel] = pixels[..., channel] * (1 - cover) + cover * alpha * grime


def volume(pixels, strength, scale, is_lit_from_left):
    """Shades the side of a silhouette that faces away from the light, and brightens the other."""
    solid = pixels[..., 3] > 230
    if not solid.any():
        return
    side = 1 if is_lit_from_left else -1
    edge = np.count_nonzero(solid ^ _shift(solid, 1, 0)) + np.count_nonzero(solid ^ _shift(solid, 0, 1))
    depth = np.clip(np.count_nonzero(solid) / edge * 0.7 + 3 * scale, 5 * scale, 30 * scale)
    shade = 1 - _blur(_shift(solid, -side * depth, -depth * 0.55), depth * 0.42)
    rim = 1 - _blur(
        _shift(solid, side * (4 * scale + depth * 0.22), 4 * scale + depth * 0.22), scale + depth * 0.06
    )
    light = (rim * (1 - shade))[..., None] * _RIM - shade[..., None] * _SHADE
    _multiply(pixels, 1 + light * (solid * np.float32(strength))[..., None])


def is_outlined(pixels):
    """Whether this is a thing with an ink line round it, rather than a stain, a glow or lettering."""
    solid = pixels[..., 3] > 230
    edge = solid & ~(_shift(solid, 1, 0) & _shift(solid, -1, 0))
    return edge.any() and np.mean(pixels[edge][:, :3].max(axis=1) < 48) > 0.6


def contact_shadow(pixels, strength, scale):
    """The pool of dark in which a thing stands."""
    solid = pixels[..., 3] > 128
    rows = np.flatnonzero(solid.any(axis=1))
    if not rows.size:
        return
    columns = np.flatnonzero(solid[(rows[0] + 2 * rows[-1]) // 3 :].any(axis=0))
    half_width = (columns[-1] - columns[0]) / 2
    radius_x = half_width + min(half_width * 0.3 + 6 * scale, (SHADOW_REACH - 4) * scale)
    radius_y = np.clip(half_width * 0.2, 8 * scale, (SHADOW_REACH - 4) * scale)
    y, x = np.ogrid[: solid.shape[0], : solid.shape[1]]
    distance = np.hypot((x - columns[0] - half_width) / radius_x, (y - rows[-1] + radius_y * 0.3) / radius_y)
    _darken_behind(pixels, ((1 - distance) * 2.2).clip(0, 1) * 0.6 * strength)


def wall_shadow(pixels, scale, is_lit_from_left):
    """The shadow of something that hangs on a wall or lies flat."""
    cast = _shift(pixels[..., 3] > 128, (7 if is_lit_from_left else -7) * scale, 9 * scale)
    _darken_behind(pixels, _blur(cast, 5 * scale) * 0.55)


def to_image(pixels):
    """Straight alpha, with colour bled into clear pixels so that filtering leaves no dark fringe."""
    premultiplied = Image.frombuffer("RGBa", pixels.shape[1::-1], pixels.tobytes(), "raw", "BGRa", 0, 1)
    image = premultiplied.convert("RGBA")
    if pixels[..., 3].min() >= 250:
        return image.convert("RGB")
    alpha = image.getchannel("A")
    bled = Image.merge("RGBa", [band.filter(ImageFilter.BoxBlur(1)) for band in premultiplied.split()])
    image.paste(bled.convert("RGBA"), mask=alpha.point(lambda value: 255 * (value == 0)))
    image.putalpha(alpha)
    return image


def _blend(first, second, weight):
    """Interpolates packed pixels, two channels to a multiplication."""
    mask, rest = np.uint32(0x00FF00FF), np.uint32(256) - weight
    low = ((first & mask) * rest + (second & mask) * weight) >> 8
    high = ((first >> 8) & mask) * rest + ((second >> 8) & mask) * weight
    return (low & mask) | (high & ~mask)


def _multiply(pixels, gain):
    for channel in range(3):
        scaled = pixels[..., channel] * gain[..., channel % gain.shape[2]] + np.float32(0.5)
        pixels[..., channel] = np.minimum(scaled, pixels[..., 3]).clip(0)


def _darken_behind(pixels, shadow):
    alpha = pixels[..., 3]
    pixels[..., 3] = alpha + (255 - alpha) * shadow.clip(0, 1)


def _shift(mask, right, down):
    right, down = round(right), round(down)
    margin = max(abs(right), abs(down))
    height, width = mask.shape
    return np.pad(mask, margin)[margin - down :, margin - right :][:height, :width]


def _blur(mask, radius):
    image = Image.fromarray(mask.astype(np.uint8) * 255).filter(ImageFilter.GaussianBlur(float(radius)))
    return np.asarray(image) * np.float32(1 / 255)


def _lookup(field, xs, ys):
    return field.take(ys.astype(int), 0, mode="wrap").take(xs.astype(int), 1, mode="wrap")


def _noise(seed, shape, spectrum):
    """Tiling noise of unit deviation; `spectrum` gives the amplitude at a frequency across and down."""
    down, across = np.fft.fftfreq(shape[0])[:, None], np.fft.rfftfreq(shape[1])
    phases = np.random.RandomState(seed).uniform(0, 2 * np.pi, (shape[0], across.size))
    field = np.fft.irfft2(spectrum(across, down) * np.exp(1j * phases), shape)
    return ((field - field.mean()) / field.std()).astype(np.float32)


def _blobs(seed, size):
    return _noise(seed, (512, 512), lambda across, down: np.exp(-((np.hypot(across, down) * size) ** 2)))


@functools.cache
def _wobble_fields():
    return [(_blobs(seed, 60) * 0.85 + _blobs(seed + 2, 16) * 0.22).clip(-3, 3) for seed in (1, 2)]


@functools.cache
def _paper_field():
    return 1 + _blobs(5, 70) * 0.014 + _blobs(6, 14) * 0.009 + _blobs(7, 3) * 0.012


@functools.cache
def _stain_field():
    """Damp that has run downwards, tide marks at its edges, and specks of mould where it is worst."""
    damp = _noise(11, (1024, 2048), lambda across, down: (np.hypot(across, down * 1.9) + 0.003) ** -1.9)
    runs = np.tile(
        _noise(12, (512, 512), lambda across, down: np.exp(-np.hypot(across * 22, down * 420))), (2, 4)
    )
    specks = np.tile(_blobs(13, 7), (2, 4))
    cover = (damp * 0.17 + 0.03).clip(0, 0.5) + (runs * 0.07).clip(0) * (damp + 0.4).clip(0, 1.3)
    return cover + ((damp - 0.85) * 14).clip(0, 1) * 0.07 + ((specks + damp * 0.6 - 3.1) * 1.2).clip(0, 0.35)
