"""Writes the pictures without clear pixels as JPEGs, large ones with a restart marker every band of rows.

After a restart marker the stream refers to nothing before it, so the game decodes a band a thread. The markers
are put in by `jpegtran`, which leaves the picture as it was.
"""

import subprocess

from .png import BAND_ROWS

_LEAST_BANDED_PIXELS = 512 * 512


def save(image, path):
    image.save(path, format="JPEG", quality=92, subsampling=0)
    if image.width * image.height < _LEAST_BANDED_PIXELS:
        return
    # Without subsampling a block row is eight pixels high.
    banded = subprocess.run(
        ["jpegtran", "-restart", str(BAND_ROWS // 8), "-copy", "none", str(path)],
        check=True,
        capture_output=True,
    ).stdout
    path.write_bytes(banded)
