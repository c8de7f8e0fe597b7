"""Writes the pictures with clear pixels as PNGs, large ones in bands that the game reads a band a thread.

Each band of rows begins a new run of the compressed stream, after a full flush, so that it refers to nothing
before it, and its first row is filtered by the pixel to its left alone. A `baNd` chunk before the pixels holds
the rows in a band and then where each band's run begins in the stream, all as 32-bit numbers. The file stays
a PNG that any reader reads whole.
"""

import struct
import zlib

import numpy as np

BAND_ROWS = 128
# Smaller pictures decode quickly enough on one thread.
_LEAST_BANDED_PIXELS = 512 * 512
_LEVEL = 2  # As the pictures have always been written: compressing hard takes longer than it gains.


def save(image, path):
    if image.mode != "RGBA" or image.width * image.height < _LEAST_BANDED_PIXELS:
        image.save(path, format="PNG", compress_level=_LEVEL)
        return
    pixels = np.asarray(image)
    rows = _filtered(pixels)
    squeezer = zlib.compressobj(_LEVEL)
    stream = bytearray()
    starts = []
    for first in range(0, image.height, BAND_ROWS):
        # The first band starts behind the stream's two bytes of header, which come with its first bytes.
        starts.append(max(len(stream), 2))
        stream += squeezer.compress(rows[first : first + BAND_ROWS].tobytes())
        stream += squeezer.flush(zlib.Z_FULL_FLUSH if first + BAND_ROWS < image.height else zlib.Z_FINISH)
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    bands = struct.pack(f">{1 + len(starts)}I", BAND_ROWS, *starts)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        for kind, body in ((b"IHDR", header), (b"baNd", bands), (b"IDAT", bytes(stream)), (b"IEND", b"")):
            out.write(struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body)))


def _filtered(pixels):
    """Each row behind its filter's byte: the guess from three neighbours, or from the left alone for the first
    row of a band."""
    height, width, _ = pixels.shape
    value = pixels.astype(np.int16)
    left = np.zeros_like(value)
    left[:, 1:] = value[:, :-1]
    up = np.zeros_like(value)
    up[1:] = value[:-1]
    corner = np.zeros_like(value)
    corner[1:, 1:] = value[:-1, :-1]
    guess = left + up - corner
    to_left, to_up, to_corner = np.abs(guess - left), np.abs(guess - up), np.abs(guess - corner)
    nearest = np.where((to_left <= to_up) & (to_left <= to_corner), left, np.where(to_up <= to_corner, up, corner))
    rows = np.empty((height, 1 + width * 4), np.uint8)
    rows[:, 0] = 4
    rows[:, 1:] = ((value - nearest) & 0xFF).reshape(height, width * 4)
    firsts = np.arange(0, height, BAND_ROWS)
    rows[firsts, 0] = 1
    rows[firsts, 1:] = ((value[firsts] - left[firsts]) & 0xFF).reshape(len(firsts), width * 4)
    return rows
