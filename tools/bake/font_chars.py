"""Writes the characters the game can show, for cutting the shipped font down to them.

    python3 font_chars.py OUT.txt FILE...

The set is printable ASCII (everything the code composes from numbers and plain text: "LEVEL 12",
"Fps: 60", names, prices) plus every other character that appears in the given files: the scenes'
texts and the game's own source, where the name and deed lists and the interface strings live, also
those the source writes as escapes ("\\u2022", the bullet of the rule list and the card). A character
that is only in a comment costs one glyph; a text that shows a missing one shows a box.
"""
import os
import re
import sys

ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        escaped = "".join(chr(int(m.group(1) or m.group(2), 16)) for m in ESCAPE.finditer(text))
        chars.update(c for c in text + escaped if ord(c) > 0x7E and c.isprintable())
    return chars


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: font_chars.py OUT.txt FILE...")
    out, paths = argv[0], argv[1:]
    text = "".join(sorted(characters(paths)))
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main(sys.argv[1:])
