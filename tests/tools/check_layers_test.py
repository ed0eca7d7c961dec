#!/usr/bin/env python3
"""The include-order check: the real tree passes, and small trees with one fault each are caught."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

LAYERS = "# bottom first\nlow low\nmid mid\nmid_deep mid/deep\nhigh high\n"

# Each case: extra files of the tree, and the part of a message that must be reported (None: clean).
CASES = [
    ("downward and same-layer includes", {"high/H.cpp": '#include "mid/M.h"\n#include "H.h"\n',
                                           "high/H.h": ""}, None),
    ("upward include from a header", {"low/L.h": '#include "high/H.h"\n'}, "low includes \"high/H.h\""),
    ("upward include through a relative path", {"low/L.cpp": '#include "../high/H.h"\n'},
     "low includes \"../high/H.h\""),
    ("deeper folder is its own, higher layer", {"mid/M.cpp": '#include "deep/D.h"\n', "mid/deep/D.h": ""},
     "mid includes \"deep/D.h\" of mid_deep"),
    ("file outside every layer", {"stray/S.cpp": '#include "low/L.h"\n'}, "stray/S.cpp: belongs to no layer"),
    ("include of no file", {"mid/M.cpp": '#include "gone/G.h"\n'}, "\"gone/G.h\" is no file of src/"),
]


def tree(folder, files):
    base = {"layers.txt": LAYERS, "low/L.h": "", "mid/M.h": '#include "low/L.h"\n', "high/H.h": ""}
    base.update(files)
    for path, text in base.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    failures = []
    real = check_layers.violations(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src"))
    if real:
        failures.append("the game's own tree: " + "; ".join(real))
    for name, files, expected in CASES:
        with tempfile.TemporaryDirectory() as folder:
            tree(folder, files)
            found = check_layers.violations(folder)
        if expected is None and found:
            failures.append(f"{name}: reported {found}")
        elif expected is not None and not any(expected in line for line in found):
            failures.append(f"{name}: expected a report with {expected!r}, got {found}")
    for line in failures:
        print("FAIL", line)
    print(f"{len(CASES) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
