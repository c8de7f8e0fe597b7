"""Atomic writes, and the content-addressed cache that all checkouts share.

A file is only ever replaced whole, never written in place. That is what makes it safe to read
during another build, and to hard-link between the cache and any number of output folders.
"""

import contextlib
import hashlib
import json
import os
import shutil
import uuid
from pathlib import Path


@contextlib.contextmanager
def replacing(path):
    """Yields a temporary path, which takes the place of `path` if the block succeeds."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f".{uuid.uuid4().hex}{path.suffix}")
    try:
        yield temporary
        temporary.replace(path)
    finally:
        temporary.unlink(missing_ok=True)


def write_json(path, value):
    with replacing(path) as temporary:
        temporary.write_text(json.dumps(value, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def copy(source, target):
    with replacing(target) as temporary:
        shutil.copyfile(source, temporary)


def link(cached, target):
    try:
        with replacing(target) as temporary:
            os.link(cached, temporary)
    except OSError:  # The cache is on another file system.
        copy(cached, target)


def digest(*parts):
    return hashlib.sha256(repr(parts).encode()).hexdigest()[:32]


def code_digest(*modules):
    """Part of a cache key, so that a change to the code that makes a thing makes it again."""
    return digest(*(Path(module.__file__).read_bytes() for module in modules))


def cache_path(key, suffix):
    home = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
    return home / "kestrune" / key[:2] / (key + suffix)
