"""Makes an OGG file, through the cache, from each recipe of a sounds.yaml."""

import copy
import functools
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .. import files, yamlfile
from . import instruments, recipe, signal

_CODE = files.code_digest(instruments, recipe, signal)


def build_sounds(workspace, name):
    book = yamlfile.load(workspace.read(name))
    for key in book:
        if "/" in key or key.startswith("."):
            raise book.error(f'"{key}" cannot be the name of a file', key)
    resolver = _Resolver(workspace)
    recipes = [resolver.resolve(book.need(key, yamlfile.Map), book) for key in book]
    with ThreadPoolExecutor(4) as pool:
        for key, cached in zip(book, pool.map(_encoded, recipes)):
            files.link(cached, workspace.write(Path(name).parent / f"{key}.ogg"))


class _Resolver:
    """Checks recipes, and replaces the name in each `like` with the recipe that it names."""

    def __init__(self, workspace):
        self._workspace = workspace
        self._stock = functools.cache(self._load_stock)

    def resolve(self, entry, book, within=()):
        kinds = [kind for kind in recipe.KEYS if kind in entry]
        if len(kinds) != 1:
            raise entry.error("a recipe has exactly one of play, layers and like")
        if any(entry is outer for outer in within):
            raise entry.error("this recipe is like itself")
        entry.allow(recipe.KEYS[kinds[0]])
        result, within = copy.copy(entry), (*within, entry)
        if "layers" in entry:
            if not all(isinstance(layer, yamlfile.Map) for layer in entry.need("layers", list)):
                raise entry.error("each layer is a recipe", "layers")
            result["layers"] = [self.resolve(layer, book, within) for layer in entry["layers"]]
        elif "like" in entry:
            result["like"] = self.resolve(*self._find(entry, book, within), within)
        return result

    def _find(self, entry, book, within):
        """Looks in the same file, then under audio/. `knock: {like: knock}` means the stock one."""
        name = Path(str(entry["like"]))
        if str(name) not in book or any(book[str(name)] is outer for outer in within):
            book = self._stock(name.parent)
        if name.name not in book:
            raise entry.error(f'there is no sound "{name}" here or in the stock', "like")
        return book.need(name.name, yamlfile.Map), book

    def _load_stock(self, folder):
        path = self._workspace.read("audio" / folder / "sounds.yaml")
        return yamlfile.load(path) if path.is_file() else {}


def _encoded(entry):
    path = files.cache_path(files.digest(_CODE, entry), ".ogg")
    if not path.exists():
        sound = recipe.render(entry)
        source = ["-t", "f32", "-r", str(signal.RATE), "-c", str(sound.shape[1]), "-"]
        with files.replacing(path) as temporary:
            command = ["sox", "-R", *source, "-C", "4", "--comment", "", str(temporary)]
            subprocess.run(command, input=sound.astype("float32").tobytes(), check=True)
    return path
