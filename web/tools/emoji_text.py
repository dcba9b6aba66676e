#!/usr/bin/env python3
"""Writes every character the given files hold, with the \\uXXXX and \\UXXXXXXXX escapes of C++
sources decoded, to the output file: hb-subset --text-file then keeps the emoji the game draws
(and the glyphs their sequences need) and nothing else.

    emoji_text.py OUT FILE...
"""
import re
import sys

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    chars = set()
    for name in argv[2:]:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        text = ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), text)
        chars.update(text)
    with open(argv[1], "w", encoding="utf-8") as out:
        out.write("".join(sorted(c for c in chars if ord(c) > 0x20)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
