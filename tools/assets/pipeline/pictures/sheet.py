"""Reads a sheet and splits it into drawings that stand alone.

A drawing has its `<use>` elements inlined, its macros expanded and its gradients and clips copied
in, so its text is everything that its picture depends on, and can serve as the cache key.
"""

import contextlib
import copy
import os
import re
import zlib
from dataclasses import dataclass
from pathlib import Path

from lxml import etree

from ..errors import SourceError
from . import macros
from .svg import INK, NAMESPACE, K, Place, numbers

DEFINITIONS = {"defs", "style", "title", "desc", "symbol", "linearGradient", "radialGradient"}
DEFINITIONS |= {"pattern", "clipPath", "mask", "filter", "marker"}
_PICTURE_SETTINGS = {"scale", "ink", "border", "frame", "later", "stain", "shadow", "volume", "light", "eye"}
_NOT_INHERITED = {"viewBox", "width", "height", "id", "version"}
_URL = re.compile(r"""url\(['"]?([^)#'"]*#[^)'"]+)['"]?\)""")


@dataclass(frozen=True)
class Drawing:
    """All that is needed to paint one picture."""

    svg: str  # <svg><defs/><g defaults>the element</g></svg>
    area: tuple  # x, y, width, height: nothing outside it is painted
    is_framed: bool  # whether the picture is the whole area rather than cropped to its ink
    scale: float
    is_inked: bool
    is_lit_from_left: bool
    stain_seed: int


class Sheet:
    def __init__(self, name, path):
        self.name, self.path = name, path
        self.root = self._parse()
        self.by_id = {}
        for element in self.root.iter():
            for key in element.attrib:
                if key.startswith(K) and key[len(K) :] not in _PICTURE_SETTINGS:
                    raise self.error(element, f"unknown attribute k:{key[len(K):]}")
            if "id" in element.attrib and self.by_id.setdefault(element.get("id"), element) is not element:
                raise self.error(element, f'the id "{element.get("id")}" is used twice')
        with self.blaming(self.root):
            self.view = tuple(numbers(self.root.get("viewBox", "0 0 1920 1080"), 4))
            self.place = Place(self.view, self._find_eye(), self.root.get("color", INK))
            _check_effects(self.root)

    def pictures(self):
        """The top-level elements that become pictures, by id, from bottom to top."""
        found = {}
        for element in self.root:
            if element.tag not in DEFINITIONS:
                if not re.fullmatch(r"\w[\w .()-]*", element.get("id", "")):
                    raise self.error(element, "a top-level element needs a plain id, or a place in a group")
                found[element.get("id")] = element
        return found

    def setting(self, element, name, default=None):
        return element.get(K + name, self.root.get(K + name, default))

    def is_later(self, element):
        return self.setting(element, "later", "0") != "0"

    def error(self, element, message):
        return SourceError(self.path, element.sourceline or 1, message)

    @contextlib.contextmanager
    def blaming(self, element):
        """Reports a bad value met inside the block at that element's line."""
        try:
            yield
        except (ValueError, ArithmeticError) as error:
            raise self.error(element, str(error)) from None

    def _parse(self):
        try:
            text = self.path.read_bytes()
        except OSError as error:
            raise SourceError(self.path, 1, error.strerror) from None
        text = re.sub(rb"""\sxmlns(:\w+)?=(["']).*?\2""", b"", text).replace(b"xlink:href", b"href")
        text = text.replace(b"<svg", f'<svg xmlns:k="{NAMESPACE}"'.encode(), 1)
        try:
            return etree.fromstring(text, etree.XMLParser(remove_comments=True, remove_pis=True))
        except etree.XMLSyntaxError as error:
            raise SourceError(self.path, error.lineno, error.msg) from None

    def _find_eye(self):
        stated = [self.root.get(K + "eye")] + [room.get("eye") for room in self.root.iter(K + "room")]
        x, y, width, height = self.view
        return next((numbers(text, 2) for text in stated if text), [x + width * 0.47, y + height * 0.4])


class Shelf:
    """Opens sheets by their name under assets/, each once. `locate` gives the path of a name."""

    def __init__(self, locate):
        self._locate = locate
        self._sheets = {}

    def open(self, name):
        name = Path(os.path.normpath(name))
        if name not in self._sheets:
            self._sheets[name] = Sheet(name, self._locate(name))
        return self._sheets[name]

    def follow(self, sheet, element, reference):
        """The sheet and the element that `props#candle`, `./one#bed` or `#x` stands for."""
        where, _, identifier = reference.partition("#")
        target = sheet
        if where:
            name = (sheet.name.parent if where.startswith(".") else Path("art")) / (where + ".svg")
            if not self._locate(name).is_file():
                raise sheet.error(element, f'"{reference}": there is no sheet {name}')
            target = self.open(name)
        if identifier not in target.by_id:
            raise sheet.error(element, f'"{reference}": {target.name} has nothing with that id')
        return target, target.by_id[identifier]

    def drawing(self, sheet, element, only=None, is_backdrop=False):
        """The drawing of a top-level element; with `only`, of just those elements inside it, as they are in it.
        `is_backdrop` says that the whole element was large enough to shade its library drawings one by one."""
        with sheet.blaming(element):
            frame = sheet.setting(element, "frame")
            scale = numbers(sheet.setting(element, "scale", "1"), 1)[0]
            area = tuple(numbers(frame, 4)) if frame else sheet.view
            if not all(1 <= side * scale <= 16384 for side in area[2:]):
                raise ValueError("a picture must be between 1 and 16384 pixels a side")
        is_inked = sheet.setting(element, "ink") != "none"
        document = etree.Element("svg", nsmap={"k": NAMESPACE})
        definitions = etree.SubElement(document, "defs")
        definitions.extend(copy.deepcopy(style) for style in sheet.root.iter("style"))
        flattener = _Flattener(self, definitions, sheet.place, only)
        body = flattener.flatten(sheet, element, sheet.place)
        is_flat = not is_inked or scale != 1 or sheet.setting(element, "border")
        for name, default in (("stain", "0"), ("shadow", "0"), ("volume", "0" if is_flat else "auto")):
            body.set(K + name, body.get(K + name, sheet.root.get(K + name, default)))
        if is_backdrop and body.get(K + "volume") == "auto":
            _shade_props_separately(body)
        etree.SubElement(document, "g", _defaults(sheet, is_inked)).append(body)
        return Drawing(
            svg=etree.tostring(document, encoding="unicode"),
            area=area,
            is_framed=bool(frame) and only is None,  # a part of a framed picture is cropped to its own ink
            scale=scale,
            is_inked=is_inked,
            is_lit_from_left=sheet.setting(element, "light") != "right",
            stain_seed=zlib.crc32(str(sheet.name).encode()),
        )


def _defaults(sheet, is_inked):
    defaults = {"stroke-linejoin": "round", "stroke-linecap": "round", "font-family": "Vollkorn"}
    if is_inked:
        defaults.update({"stroke": INK, "stroke-width": "4"})
    own = {
        key: value for key, value in sheet.root.items() if key not in _NOT_INHERITED and not key.startswith(K)
    }
    return defaults | own


def _shade_props_separately(body):
    """What painting does to a backdrop, done here for a part of one, which is too small to be taken for one."""
    body.set(K + "volume", "0")
    for element in body.iterdescendants():
        if element.get(K + "prop") and not any(
            above.get(K + "volume", "0") != "0" for above in element.iterancestors()
        ):
            element.set(K + "volume", element.get(K + "volume", "auto"))


class _Flattener:
    """Makes a copy of an element that refers to nothing but `definitions`, which it fills.
    With `only`, a set of elements inside it, the copy holds just those and what lies above them."""

    def __init__(self, shelf, definitions, root_place, only=None):
        self._shelf, self._definitions, self._root_place = shelf, definitions, root_place
        self._copied = {}
        self._using = []
        self._only = only
        self._above = {above for chosen in only or () for above in chosen.iterancestors()}

    def _is_kept(self, child):
        """Only what leads to a chosen element is left out; drawings borrowed or referred to are whole."""
        return child.getparent() not in self._above or child in self._only or child in self._above

    def flatten(self, sheet, element, place):
        with sheet.blaming(element):
            place = place.inside(element)
            _check_effects(element)
            if element.tag == "use":
                return self._inline(sheet, element, place)
            if element.tag.startswith(K):
                result = macros.expand(element, place)
            else:
                result = etree.Element("g" if element.tag == "symbol" else element.tag, element.attrib)
                if element.tag in ("text", "tspan", "textPath", "style"):
                    result.text = element.text
        self._adopt_references(sheet, element, result)
        holder = result
        if element.tag == K + "on":
            holder = result[0]
            place = place.inside(holder)
        for child in element:
            if child.tag not in DEFINITIONS and self._is_kept(child):
                holder.append(self.flatten(sheet, child, place))
                holder[-1].tail = child.tail if result.tag in ("text", "tspan", "textPath") else None
        return result

    def _inline(self, sheet, use, place):
        origin, target = self._shelf.follow(sheet, use, use.get("href", ""))
        if target in self._using:
            raise sheet.error(use, f'"{use.get("href")}" contains itself')
        offset = f'translate({use.get("x", 0)} {use.get("y", 0)})'
        self._using.append(target)
        inner = self.flatten(origin, target, place.inside({"transform": offset}))
        self._using.pop()
        transform = f'{use.get("transform", "")} {offset}'
        if use.getparent() is not None and use.getparent().tag == "clipPath":  # A clip may not hold groups.
            inner.set("transform", f'{transform} {inner.get("transform", "")}'.strip())
            return inner
        group = etree.Element(
            "g", {key: value for key, value in use.items() if key not in ("href", "x", "y")}
        )
        group.set("transform", transform.strip())
        if origin.name.parts[0] == "art" and not self._using:
            group.set(K + "prop", "1")
        if K + "volume" in inner.attrib:
            group.set(K + "volume", group.get(K + "volume", inner.attrib.pop(K + "volume")))
        if "color" in use.attrib:  # A drawing's own colour is only its default.
            inner.attrib.pop("color", None)
        if use.get("color") == "currentColor":
            del group.attrib["color"]
        self._adopt_references(sheet, use, group)
        group.append(inner)
        return group

    def _adopt_references(self, sheet, element, result):
        result.attrib.pop("id", None)
        for key, value in result.items():
            if key == "href" and not value.startswith("data:"):
                result.set(key, "#" + self._define(sheet, element, value))
            elif "url(" in value:
                result.set(key, _URL.sub(lambda url: f"url(#{self._define(sheet, element, url[1])})", value))

    def _define(self, sheet, element, reference):
        origin, target = self._shelf.follow(sheet, element, reference)
        if target not in self._copied:
            self._copied[target] = f"d{len(self._copied)}"
            definition = self.flatten(origin, target, self._root_place)
            definition.set("id", self._copied[target])
            self._definitions.append(definition)
        return self._copied[target]


def _check_effects(element):
    for name, word in (("stain", None), ("shadow", "wall"), ("volume", "auto")):
        value = element.get(K + name, "0")
        if value != word:
            float(value)
