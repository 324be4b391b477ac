#!/usr/bin/env python3
"""Mirrors the content folder into the build, generating pictures, atlases, sounds and models on the way.

Names that start with "_" are shared parts: they give no output, and count as inputs of everything that is generated
in their folder or below it. Generated files are kept in $TORVI_CONTENT_CACHE (by default beside OUT) under a hash of
their inputs and of what the outside tools that draw them proved able to do, so that a machine whose tools change
draws anew. A tool that cannot do its job stops the build before anything is drawn. A build with work to do says so in one
line before it starts, as drawing may take minutes; one without says nothing, unless something fails.
"""

import argparse
import hashlib
import importlib
import json
import os
import shutil
import sys
import tempfile
from collections import namedtuple
from functools import lru_cache
from pathlib import Path

from art import MissingTool

ART = Path(__file__).resolve().parent / "art"
MANIFEST = ".manifest.json"

# A source named X + `suffix` becomes X + each of `products` through `art.<generator>.build`. `code` lists the files
# and packages of `art` that the result depends on, and `tools` the modules of `art` whose `prove()` checks the outside
# programs that it runs.
Recipe = namedtuple("Recipe", "suffix products generator code tools")
# Whatever draws runs the renderer, so it depends on the renderer's code and on what the renderer proved.
DRAWING, DRAWN = ("raster.py", "png.py"), ("raster",)
RECIPES = (
    Recipe(".svg", (".png",), "raster", DRAWING, DRAWN),
    Recipe(".atlas", (".atlas.png", ".atlas.json"), "atlas", ("atlas.py", *DRAWING), DRAWN),
    Recipe(".album", (".atlas.png", ".atlas.json"), "album", ("album.py", "pictures", "atlas.py", *DRAWING), DRAWN),
    Recipe(".picture.json", (".png",), "pictures", ("pictures", "atlas.py", *DRAWING), DRAWN),
    Recipe(".sound.json", (".wav",), "sounds", ("sounds",), ()),
    Recipe(".model.json", (".glb",), "models", ("models",), ()),
)

# Resource folders that the game asks for by these names, and so are no shared parts.
PLAIN_FOLDERS = ("_VFX", "_VFX/_skills")

# One source and what is made of it. `outputs` are relative to OUT; without a generator the source is copied.
Job = namedtuple("Job", "source outputs inputs generator tools")


def files_of(path):
    """The file itself, or every file below a folder, in a fixed order."""
    if path.is_dir():
        return [file for child in sorted(path.iterdir()) if child.name != "__pycache__" for file in files_of(child)]
    return [path] if path.exists() else []


def is_shared(name):
    """Whether the file or folder at this path below the content folder is a shared part."""
    return name.rpartition("/")[2].startswith("_") and name not in PLAIN_FOLDERS


def find_jobs(folder, code, prefix="", shared=()):
    """Yields the jobs of a folder and of those below it. `code` holds each recipe's generator files."""
    entries = [entry for entry in sorted(folder.iterdir()) if not entry.name.startswith(".")]
    shared = [*shared, *(file for entry in entries if is_shared(prefix + entry.name) for file in files_of(entry))]
    for entry in entries:
        name = prefix + entry.name
        if is_shared(name):
            continue
        recipe = next((recipe for recipe in RECIPES if name.endswith(recipe.suffix)), None)
        if recipe:
            outputs = [name.removesuffix(recipe.suffix) + product for product in recipe.products]
            yield Job(entry, outputs, files_of(entry) + shared + code[recipe], recipe.generator, recipe.tools)
        elif entry.is_dir():
            yield from find_jobs(entry, code, name + "/", shared)
        else:
            yield Job(entry, [name], [entry], None, ())


def digest(files, describe, proof=b""):
    return hashlib.sha256(b"".join(map(describe, files)) + proof).hexdigest()[:32]


@lru_cache(maxsize=None)
def stamp(file):
    """Changes whenever the file does, and is cheaper to get than its contents."""
    status = file.stat()
    return b"%s %d %d\0" % (os.fsencode(file.name), status.st_ctime_ns, status.st_size)


def fingerprint(file):
    """Depends on the file's name and contents only, so it is the same in every checkout."""
    return hashlib.sha256(os.fsencode(file.name) + b"\0" + file.read_bytes()).digest()


def prove(jobs):
    """What the tools of these jobs proved, by tool. Raises MissingTool for the first that cannot do its job."""
    tools = sorted({tool for job in jobs for tool in job.tools})
    return {tool: importlib.import_module("art." + tool).prove() for tool in tools}


def generate(job, cache, proof):
    """Returns the job's products in the cache, making those that are not there yet."""
    key = digest(job.inputs, fingerprint, proof)
    products = [cache / (key + Path(output).suffix) for output in job.outputs]
    if not all(product.exists() for product in products):
        cache.mkdir(parents=True, exist_ok=True)
        # Several builds may share the cache, so a product appears there whole or not at all.
        with tempfile.TemporaryDirectory(dir=cache) as scratch:
            drafts = [Path(scratch, Path(output).name) for output in job.outputs]
            importlib.import_module("art." + job.generator).build(job.source, *drafts)
            for draft, product in zip(drafts, products):
                draft.replace(product)
    return products


def run(job, out, cache, proof):
    """Carries out one job. Returns a message when it fails."""
    try:
        for product, output in zip(generate(job, cache, proof) if job.generator else [job.source], job.outputs):
            (out / output).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(product, out / output)
    except Exception as error:  # Whatever a generator raises, the author needs to know which file caused it.
        return f"{job.source}: {type(error).__name__}: {error}"
    return None


def run_all(jobs, proofs, out, cache):
    if not jobs:
        return []
    from concurrent.futures import ProcessPoolExecutor  # Slow to import, and most builds have nothing to do.

    with ProcessPoolExecutor(min(len(jobs), os.cpu_count() or 1)) as pool:
        return list(pool.map(run, jobs, [out] * len(jobs), [cache] * len(jobs), proofs))


def read_manifest(out):
    """Each output of the last build, with the stamp of its inputs."""
    try:
        return json.loads((out / MANIFEST).read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}


def remove_output(out, output):
    (out / output).unlink(missing_ok=True)
    for folder in (out / parent for parent in Path(output).parents[:-1]):
        if folder.is_dir() and not any(folder.iterdir()):
            folder.rmdir()


def build(source, out, cache):
    """Brings OUT up to date and returns the error messages."""
    code = {recipe: [file for name in recipe.code for file in files_of(ART / name)] for recipe in RECIPES}
    jobs = list(find_jobs(source, code))
    # On every build, even one with nothing to do, so that outputs drawn with a tool that has changed are drawn again.
    try:
        proved = prove(jobs)
    except MissingTool as error:
        return [str(error)]
    before, after, pending, proofs, errors = read_manifest(out), {}, [], [], []
    for job in jobs:
        clashes = [output for output in job.outputs if output in after]
        if clashes:
            errors.append(f"{job.source}: another source also makes {clashes[0]}")
            continue
        proof = b"".join(proved[tool] for tool in job.tools)
        state = digest(job.inputs, stamp, proof)
        after.update(dict.fromkeys(job.outputs, state))
        if not all(before.get(output) == state and (out / output).exists() for output in job.outputs):
            pending.append(job)
            proofs.append(proof)

    # Only what an earlier build wrote is removed, so a mistyped OUT loses nothing.
    for output in before.keys() - after.keys():
        remove_output(out, output)
    if pending:
        print(f"Updating {len(pending)} {'file' if len(pending) == 1 else 'files'} in {out}", flush=True)
    for job, error in zip(pending, run_all(pending, proofs, out, cache)):
        if error:
            errors.append(error)
            after.update(dict.fromkeys(job.outputs))
    if after != before:
        out.mkdir(parents=True, exist_ok=True)
        (out / MANIFEST).write_text(json.dumps(after), encoding="utf-8")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", metavar="SOURCE", type=Path, help="the content folder")
    parser.add_argument("out", metavar="OUT", type=Path, help="the folder that the game reads")
    arguments = parser.parse_args()
    source, out = arguments.source.resolve(), arguments.out.resolve()
    if not source.is_dir():
        parser.error(f"{source} is not a folder")
    if out.is_relative_to(source):
        parser.error("OUT must lie outside SOURCE")

    cache = Path(os.environ.get("TORVI_CONTENT_CACHE") or out.with_name(out.name + "-cache"))
    errors = build(source, out, cache)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
