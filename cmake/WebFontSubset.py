# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts a font down to the characters the browser's game can show.

    WebFontSubset.py --font FONT --out OUT [--ranges U+0020-007E,...] --texts FILE...

The characters kept are those of the given Unicode ranges and every character written in the
text files (the built-in dictionary's sources, the win message, the translations, the level
catalogue, the scenes): what the game can put on the screen. Glyphs the font lacks are simply
not there (another face of the chain draws them). The outlines and their hinting stay as they
are, so the subset draws exactly as the whole font does. The OpenType layout tables (GSUB,
GPOS, GDEF, MATH) are left out: the game's text drawing (SDL_ttf on FreeType, without HarfBuzz)
never reads them. Run by the web build with Debian's fonttools (python3-fonttools).
"""
import argparse
import os
import sys

try:
    from fontTools import subset
except ImportError:
    sys.exit("WebFontSubset.py: fonttools is missing (Debian's python3-fonttools; scripts/web.sh "
             "installs it)")


def characters(paths):
    found = set()
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                found.update(f.read())
        except (OSError, UnicodeDecodeError) as e:
            sys.exit(f"WebFontSubset.py: cannot read the texts of {path}: {e}")
    # Printable text only: no control characters.
    return {c for c in found if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0}


def parse_ranges(text):
    points = set()
    for part in filter(None, (p.strip() for p in text.split(","))):
        bounds = part.upper().removeprefix("U+").split("-")
        try:
            first = int(bounds[0], 16)
            last = int(bounds[-1].removeprefix("U+"), 16)
        except ValueError:
            sys.exit(f"WebFontSubset.py: '{part}' is not a range like U+0400-04FF")
        points.update(range(first, last + 1))
    return points


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--ranges", default="")
    parser.add_argument("--texts", nargs="*", default=[])
    args = parser.parse_args()

    points = parse_ranges(args.ranges) | {ord(c) for c in characters(args.texts)}
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "MATH"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.ignore_missing_unicodes = True
    try:
        font = subset.load_font(args.font, options)
    except Exception as e:  # fontTools raises its own kinds for a damaged file
        sys.exit(f"WebFontSubset.py: cannot read the font {args.font}: {e}")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(points))
    subsetter.subset(font)
    kept = len(font.getBestCmap() or {})
    part = args.out + ".part"
    subset.save_font(font, part, options)
    os.replace(part, args.out)
    print(f"{os.path.basename(args.out)}: {kept} characters, {os.path.getsize(args.out)} bytes "
          f"(from {os.path.getsize(args.font)})")


if __name__ == "__main__":
    main()
