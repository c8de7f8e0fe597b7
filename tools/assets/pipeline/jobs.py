"""Decides what is out of date, builds it in parallel, and removes what no source makes any more.

A job reports the files it read and wrote. It is run again when one of the first has changed or
one of the second is gone. The heavy libraries are imported only by a job that needs them.
"""

import fcntl
import importlib
import json
import os
from dataclasses import dataclass, field
from pathlib import Path

from . import files
from .errors import SourceError

STATE_FILE = ".state.json"
TABLE_SOURCES = ("levels/*/row.yaml", "config/level_orders.yaml")
FONTS = {
    "text": "/usr/share/fonts/truetype/vollkorn/Vollkorn-Medium.ttf",
    "bold": "/usr/share/fonts/truetype/vollkorn/Vollkorn-Bold.ttf",
    "fallback": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
}


@dataclass(frozen=True)
class Job:
    """Calls `function(workspace, *arguments)` of a module of this package."""

    module: str
    function: str
    arguments: tuple

    @property
    def name(self):
        return " ".join((self.function, *self.arguments))


@dataclass
class Workspace:
    """A job's view of the two trees. It notes every file that the job asks for."""

    source: Path
    output: Path
    inputs: dict = field(default_factory=dict)
    outputs: list = field(default_factory=list)

    def read(self, name):
        self.inputs.setdefault(str(name), _stamp(self.source / name))
        return self.source / name

    def read_installed(self, name):
        path = self.read(name)
        if not path.is_file():
            raise SourceError(path, 1, "missing: install the packages in scripts/packages.txt")
        return path

    def write(self, name):
        self.outputs.append(str(name))
        return self.output / name


@dataclass
class Report:
    built: list = field(default_factory=list)
    errors: list = field(default_factory=list)


def build(source, output):
    output.mkdir(parents=True, exist_ok=True)
    with open(output / ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return _build_locked(source, output)


def copy_file(workspace, name, target):
    files.copy(workspace.read(name), workspace.write(target))


def _build_locked(source, output):
    code = files.digest(sorted((path.name, _stamp(path)) for path in Path(__file__).parent.rglob("*.py")))
    before = _load_state(output)
    jobs = list(_plan(source))
    state = {job.name: before[job.name] for job in jobs if job.name in before}
    stale = [job for job in jobs if not _is_fresh(state.get(job.name), code, source, output)]
    report = Report()
    for job, (workspace, error) in zip(stale, _run_all(stale, source, output)):
        report.built.append(job.name)
        record = {"code": code, "inputs": workspace.inputs, "outputs": workspace.outputs}
        if error:
            # What it made before stays usable, and stays known so that it can be removed later.
            kept = state.get(job.name, {}).get("outputs", [])
            record.update(code=None, outputs=sorted({*kept, *workspace.outputs}))
            if error not in report.errors:
                report.errors.append(error)
        state[job.name] = record
    if state != before:
        _remove(output, _outputs(before) - _outputs(state))
        files.write_json(output / STATE_FILE, state)
    return report


def _plan(source):
    names = sorted(
        Path(folder, name).relative_to(source)
        for folder, _, found in os.walk(source)
        for name in found
        if not name.startswith(".")
    )
    for name in names:
        if name.name == "sounds.yaml":
            yield Job("sounds.build", "build_sounds", (str(name),))
        elif name.suffix == ".svg":
            yield Job("pictures.build", "build_sheet", (str(name),))
        elif name.suffix in (".yaml", ".json") and not any(map(name.match, TABLE_SOURCES)):
            yield Job("jobs", "copy_file", (str(name), str(name)))
    yield from _plan_tables(names)
    for role, path in FONTS.items():
        yield Job(
            "fonts", "copy" if role == "fallback" else "copy_with_lining_digits", (path, f"fonts/{role}.ttf")
        )


def _plan_tables(names):
    folders = {}
    for name in names:
        if len(name.parts) == 3 and name.parts[0] == "levels" and name.parts[1].isdigit():
            folders.setdefault(name.parts[1], []).append(name.name)
    levels = [level for level, found in folders.items() if "row.yaml" in found or "level.yaml" in found]
    if levels or Path("config/level_orders.yaml") in names:
        yield Job("tables", "build_tables", tuple(levels))
    for level in levels:
        sheets = [Path(name).stem for name in folders[level] if name.endswith(".svg")]
        yield Job("tables", "build_cover", (level, "one" if "one" in sheets or not sheets else sheets[0]))


def _run_all(jobs, source, output):
    if not jobs:
        return []
    from concurrent.futures import ProcessPoolExecutor

    os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
    with ProcessPoolExecutor(min(len(jobs), len(os.sched_getaffinity(0)))) as pool:
        return list(pool.map(_run, jobs, [Workspace(source, output) for _ in jobs]))


def _run(job, workspace):
    function = getattr(importlib.import_module(f"{__package__}.{job.module}"), job.function)
    try:
        function(workspace, *job.arguments)
    except SourceError as error:
        return workspace, str(error)
    except Exception as error:
        error.add_note(f"while running: {job.name}")
        raise
    return workspace, None


def _is_fresh(record, code, source, output):
    return (
        record is not None
        and record["code"] == code
        and all(_stamp(os.path.join(source, name)) == stamp for name, stamp in record["inputs"].items())
        and all(os.path.exists(os.path.join(output, name)) for name in record["outputs"])
    )


def _stamp(path):
    try:
        status = os.stat(path)
    except OSError:
        return None
    return [status.st_mtime_ns, status.st_size]


def _load_state(output):
    try:
        return json.loads((output / STATE_FILE).read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}


def _outputs(state):
    return {name for record in state.values() for name in record["outputs"]}


def _remove(output, names):
    for name in names:
        (output / name).unlink(missing_ok=True)
        for folder in (output / parent for parent in Path(name).parents):
            if folder.is_dir() and not any(folder.iterdir()):
                folder.rmdir()
