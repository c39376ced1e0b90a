#!/usr/bin/env python3
"""Prints, for each source file given on standard input (NUL-separated), a key that changes
whenever clang-tidy could say something different about it: the clang-tidy version, the
checks, the file's compile command, and the bytes of the file and of every header it includes
(as the last build recorded them). A file whose includes are unknown gets no key and is always
checked. Output lines: KEY<TAB>FILE (KEY is "-" when there is none).

    tidy_keys.py BUILD_DIR ROOT < files
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys


def object_of(entry):
    """The object file a compile command writes (the -o argument)."""
    args = entry.get("arguments") or shlex.split(entry.get("command", ""))
    for i, arg in enumerate(args[:-1]):
        if arg == "-o":
            return args[i + 1]
    return entry.get("output", "")


def main():
    build, root = sys.argv[1], sys.argv[2]
    files = [f for f in sys.stdin.read().split("\0") if f]

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as config:
        common = hashlib.sha256(version.encode() + config.read()).hexdigest()

    entries = {}
    for e in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = e["file"] if os.path.isabs(e["file"]) else os.path.join(e["directory"], e["file"])
        entries[path] = e

    # Every object's includes, as ninja recorded them when it last compiled the object.
    deps = {}
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                             text=True).stdout
    current = None
    for line in listing.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target, _, state = line.partition(": #deps")
            current = [] if "(VALID)" in state else None
            if current is not None:
                deps[target] = current
        elif current is not None:
            current.append(line.strip())

    digests = {}

    def digest(path):
        if path not in digests:
            try:
                with open(path if os.path.isabs(path) else os.path.join(build, path), "rb") as f:
                    digests[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                digests[path] = None
        return digests[path]

    for f in files:
        e = entries.get(f)
        inputs = deps.get(object_of(e)) if e else None
        key = "-"
        if inputs:
            # The checkout's own path is not part of what tidy sees: clones of one commit share
            # their keys.
            command = e.get("command") or " ".join(e.get("arguments", []))
            h = hashlib.sha256((common + command.replace(root, "<root>")).encode())
            for dep in [f] + inputs:
                d = digest(dep)
                if d is None:
                    h = None
                    break
                h.update(dep.replace(root, "<root>").encode() + b"\0" + d.encode())
            if h is not None:
                key = h.hexdigest()
        sys.stdout.write(f"{key}\t{f}\n")


if __name__ == "__main__":
    main()
