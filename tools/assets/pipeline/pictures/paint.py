"""Paints a drawing: librsvg draws, and groups that ask for an effect get a canvas of their own.

Effects are done on pixels rather than with SVG filters, which cost a whole canvas for each step.
"""

import copy
import itertools
import math

import cairo
import gi
import numpy as np
from lxml import etree
from PIL import Image

from . import effects
from .svg import K, homography, numbers

gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg  # noqa: E402

_PROBE_SCALE = 0.25
_BACKDROP_SHARE = 0.45
_WARP_MARGIN = 120


def paint(drawing):
    """Returns the picture and its rectangle in sheet units, or None if nothing shows."""
    return _Painter(drawing).paint()


class _Canvas:
    """A rectangle of the sheet's pixel grid: left, top, right, bottom."""

    def __init__(self, box, scale):
        self.box, self.scale = box, scale
        left, top, right, bottom = box
        self.pixels = np.zeros((bottom - top, right - left, 4), np.uint8)
        self.xs, self.ys = np.arange(left, right) / scale, np.arange(top, bottom) / scale

    def draw(self, handle):
        context = self._context()
        context.scale(self.scale, self.scale)
        viewport = Rsvg.Rectangle()
        viewport.width, viewport.height = handle.get_intrinsic_size_in_pixels()[1:]
        handle.render_document(context, viewport)

    def paste(self, other):
        context = self._context()
        context.set_source_surface(other._surface(), *other.box[:2])
        context.paint()

    def warp(self, other, drawn, wanted):
        """Becomes `other`, bent in perspective so that its four `drawn` points land on the `wanted` ones."""
        back = homography(wanted * self.scale - self.box[:2], drawn * self.scale - other.box[:2])
        image = Image.fromarray(other.pixels, "RGBa")
        size = self.pixels.shape[1::-1]
        self.pixels[:] = np.asarray(
            image.transform(size, Image.PERSPECTIVE, tuple(back.flat[:8]), Image.BILINEAR)
        )

    def ink_box(self):
        rows, columns = (np.flatnonzero(self.pixels[..., 3].any(axis=axis)) for axis in (1, 0))
        if not rows.size:
            return None
        left, top = self.box[:2]
        return (
            left + int(columns[0]),
            top + int(rows[0]),
            left + int(columns[-1]) + 1,
            top + int(rows[-1]) + 1,
        )

    def crop(self, box):
        left, top = self.box[:2]
        return self.pixels[box[1] - top : box[3] - top, box[0] - left : box[2] - left]

    def _surface(self):
        height, width = self.pixels.shape[:2]
        return cairo.ImageSurface.create_for_data(self.pixels.data, cairo.FORMAT_ARGB32, width, height)

    def _context(self):
        context = cairo.Context(self._surface())
        context.translate(-self.box[0], -self.box[1])
        return context


class _Painter:
    def __init__(self, drawing):
        self.drawing = drawing
        self.definitions, defaults = etree.fromstring(drawing.svg)
        self.body = defaults[0]
        x, y, width, height = drawing.area
        self.limits = tuple(round(edge * drawing.scale) for edge in (x, y, x + width, y + height))

    def paint(self):
        drawing = self.drawing
        box = self.limits if drawing.is_framed else self._bounds(self.body)
        if box is None:
            return None
        if self.body.get(K + "volume") == "auto" and _area(box) > _BACKDROP_SHARE * 1920 * 1080:
            self._shade_props_separately()
        canvas = self._layer(self.body, box)
        if drawing.is_inked:
            effects.wobble(canvas.pixels, canvas.xs, canvas.ys, drawing.scale)
            effects.mottle(canvas.pixels, canvas.xs, canvas.ys)
        box = box if drawing.is_framed else canvas.ink_box()
        if box is None:
            return None
        left, top, right, bottom = (edge / drawing.scale for edge in box)
        return effects.to_image(canvas.crop(box)), [left, top, right - left, bottom - top]

    def _shade_props_separately(self):
        """A backdrop has no silhouette to shade, but the library drawings in it do."""
        self.body.set(K + "volume", "0")
        for element in self.body.iterdescendants():
            if element.get(K + "prop") and not any(
                _effect(above, "volume") for above in element.iterancestors()
            ):
                element.set(K + "volume", element.get(K + "volume", "auto"))

    def _layer(self, element, box):
        canvas = _Canvas(box, self.drawing.scale)
        if _effect(element, "warp"):
            drawn, wanted = _warp_corners(element)
            flat = _Canvas(_outwards(_around(drawn), canvas.scale, _WARP_MARGIN), canvas.scale)
            self._draw_contents(element, flat)
            canvas.warp(flat, drawn, wanted)
        else:
            self._draw_contents(element, canvas)
        pixels, scale, is_lit_from_left = canvas.pixels, canvas.scale, self.drawing.is_lit_from_left
        volume, stain, shadow = (_effect(element, name) for name in ("volume", "stain", "shadow"))
        if volume and (volume != "auto" or effects.is_outlined(pixels)):
            effects.volume(pixels, 1 if volume == "auto" else float(volume), scale, is_lit_from_left)
        if stain:
            effects.stain(pixels, canvas.xs, canvas.ys, float(stain), self.drawing.stain_seed)
        if shadow == "wall":
            effects.wall_shadow(pixels, scale, is_lit_from_left)
        elif shadow:
            effects.contact_shadow(pixels, float(shadow), scale)
        return canvas

    def _draw_contents(self, element, canvas):
        if not _holds_effects(element):
            canvas.draw(self._load([element]))
            return
        for is_special, run in itertools.groupby(
            element, lambda child: _has_effect(child) or _holds_effects(child)
        ):
            if not is_special:
                canvas.draw(self._load(list(run)))
                continue
            for child in run:
                if not _has_effect(child):
                    self._draw_contents(child, canvas)
                elif box := self._bounds(child):
                    canvas.paste(self._layer(child, box))

    def _bounds(self, element):
        """The pixels that an element and its effects can touch, found from a small trial drawing."""
        ratio = _PROBE_SCALE / self.drawing.scale
        probe = _Canvas(_outwards(self.limits, ratio, 0), _PROBE_SCALE)
        probe.draw(self._load([element]))
        if not (box := probe.ink_box()):
            return None
        warped = [_warp_corners(part)[1] * _PROBE_SCALE for part in element.iter() if _effect(part, "warp")]
        box = _around(np.vstack([box[:2], box[2:], *warped]))
        has_shadow = any(_effect(part, "shadow") for part in element.iter())
        reach = effects.WOBBLE_REACH + 1 / _PROBE_SCALE + effects.SHADOW_REACH * has_shadow
        box = _outwards(box, 1 / ratio, reach * self.drawing.scale)
        return (*map(max, box[:2], self.limits[:2]), *map(min, box[2:], self.limits[2:]))

    def _load(self, siblings):
        """A document of just these elements, inside empty copies of their ancestors."""
        content = [copy.deepcopy(sibling) for sibling in siblings]
        for ancestor in siblings[0].iterancestors():
            shell = etree.Element(ancestor.tag, ancestor.attrib)
            shell.extend(content)
            content = [shell]
        document = content[0]
        document.insert(0, copy.deepcopy(self.definitions))
        width, height = (str(side) for side in self.drawing.area[2:])
        document.attrib.update({"xmlns": "http://www.w3.org/2000/svg", "width": width, "height": height})
        document.set("overflow", "visible")
        return Rsvg.Handle.new_from_data(etree.tostring(document))


def _effect(element, name):
    value = element.get(K + name, "0")
    return None if value == "0" else value


def _has_effect(element):
    return any(_effect(element, name) for name in ("volume", "stain", "shadow", "warp"))


def _warp_corners(element):
    return np.reshape(numbers(element.get(K + "warp")), (2, 4, 2))


def _holds_effects(element):
    """A group that is blended as a whole cannot be drawn in pieces, so effects inside it are ignored."""
    is_divisible = element.tag == "g" and not {"opacity", "filter", "mask"} & set(element.keys())
    return is_divisible and any(_has_effect(child) or _holds_effects(child) for child in element)


def _around(points):
    return (*points.min(axis=0), *points.max(axis=0))


def _outwards(box, ratio, margin):
    near = (math.floor(edge * ratio - margin) for edge in box[:2])
    far = (math.ceil(edge * ratio + margin) for edge in box[2:])
    return (*near, *far)


def _area(box):
    return (box[2] - box[0]) * (box[3] - box[1])
