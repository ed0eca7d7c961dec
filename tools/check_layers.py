#!/usr/bin/env python3
"""Checks that no file under src/ includes a header of a layer above its own.

The layers and their order come from src/layers.txt (bottom first). Every quoted #include is resolved
the way the compiler does it for this project: first beside the including file, then from src/. A file
outside every layer, or an include that resolves to no file of src/, is reported too, so that a new
folder cannot slip past the order unlisted.

Usage: check_layers.py [SRC_DIR]   (default: the src/ folder of this repository)
Exit status 0 when the order holds, 1 with one line per offending include otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_layers(src):
    layers = []
    with open(os.path.join(src, "layers.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith("#"):
                layers.append((fields[0], fields[1].rstrip("/")))
    return layers


def layer_index(layers, path):
    """The index of the layer whose folder holds `path` (relative to src/); the deepest folder wins."""
    best = None
    for i, (_, folder) in enumerate(layers):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(layers[best][1]):
                best = i
    return best


def violations(src):
    layers = read_layers(src)
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src)
            own = layer_index(layers, path)
            if own is None:
                found.append(f"{path}: belongs to no layer of layers.txt")
                continue
            with open(os.path.join(src, path), encoding="utf-8") as f:
                text = f.read()
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                include = m.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(path), include))
                if os.path.isfile(os.path.join(src, beside)):
                    target = beside
                elif os.path.isfile(os.path.join(src, include)):
                    target = os.path.normpath(include)
                else:
                    found.append(f"{path}:{number}: \"{include}\" is no file of src/")
                    continue
                other = layer_index(layers, target)
                if other is None:
                    found.append(f"{path}:{number}: \"{include}\" belongs to no layer of layers.txt")
                elif other > own:
                    found.append(f"{path}:{number}: {layers[own][0]} includes \"{include}\" of "
                                 f"{layers[other][0]}, a layer above it")
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the order of layers in {os.path.join(src, 'layers.txt')}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
