#!/usr/bin/env python3
"""Fails on an include that points up the layer order, or on a third-party engine header
outside the one platform room that wraps it. Prints FILE:LINE: reason for each fault.

The order is written once, in docs/architecture.md; LAYERS below must say the same.
"""
import pathlib
import re
import sys

# Highest first. A folder may include itself and anything after it in this list.
LAYERS = ["app", "meta", "screens", "shooting", "rules", "economy", "level", "audio",
          "services", "platform"]

# Folders outside the layers: their includes of our folders are free, but the wrapped
# third-party headers below stay in their rooms there too.
OUTSIDE = ["tests", "bench", "fuzz"]

# Third-party headers and the only room allowed to include each.
WRAPPED = [
    (re.compile(r"^SDL"), "platform/sdl/", "SDL"),
    (re.compile(r"^box2d/"), "platform/physics/", "Box2D"),
    (re.compile(r"^sqlite3"), "platform/store/", "SQLite"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = (".hpp", ".cpp", ".h", ".cc")


def rank(folder):
    return LAYERS.index(folder) if folder in LAYERS else None


def check_file(root, path):
    rel = path.relative_to(root).as_posix()
    own = rel.split("/", 1)[0]
    own_rank = rank(own)
    faults = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, target = match.groups()
        if quote == '"':
            target_rank = rank(target.split("/", 1)[0])
            if own_rank is not None and target_rank is not None and target_rank < own_rank:
                faults.append(f"{rel}:{number}: {own}/ may not include {target} "
                              f"({target.split('/', 1)[0]}/ is above {own}/ in the layer order)")
        # A room's tests (tests/platform/sdl/ for platform/sdl/) may use what the room wraps.
        place = rel[len("tests/"):] if rel.startswith("tests/") else rel
        for pattern, room, name in WRAPPED:
            if pattern.match(target) and not place.startswith(room):
                faults.append(f"{rel}:{number}: {name} header <{target}> outside {room}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for folder in LAYERS + OUTSIDE:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCES and path.is_file():
                faults.extend(check_file(root, path))
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s); the order is in docs/architecture.md")
        return 1
    print("layer check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
