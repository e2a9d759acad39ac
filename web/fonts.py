#!/usr/bin/python3
"""Cuts the game's faces down to the letters its texts use, for the browser page.

Korean, Japanese and Chinese each keep their own face (a Chinese face draws Japanese kanji
with Chinese forms): Noto Sans CJK KR, JP, SC and TC from Debian's fonts-noto-cjk. Each face
keeps every letter of every language file and of the texts written in the game's code, and
printable ASCII, so any text the game shows can be drawn in any of them.

    web/fonts.py OUT_DIR     writes OUT_DIR/kr.otf, jp.otf, sc.otf and tc.otf
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
COLLECTION = pathlib.Path('/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc')
# The face's place in the collection, by the file the page asks for.
FACES = {'jp.otf': 0, 'kr.otf': 1, 'sc.otf': 2, 'tc.otf': 3}


def game_letters():
    letters = {chr(c) for c in range(0x20, 0x7F)}
    letters |= {'\u2026', '\u00d7', '\u00b7', '\u2013', '\u2014', '\u2190', '\u2192'}
    for path in sorted((ROOT / 'assets' / 'lang').glob('*.xml')):
        letters |= set(path.read_text(encoding='utf-8'))
    # Texts written in the code itself (rising "+5", "LV3", arrows and marks).
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in sorted((ROOT / 'src').rglob('*.cpp')):
        for text in literal.findall(path.read_text(encoding='utf-8')):
            letters |= {c for c in text if ord(c) > 0x7F}
    return {c for c in letters if c.isprintable() or c == ' '}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    if not COLLECTION.exists():
        sys.exit(f'fonts.py: {COLLECTION} is missing (Debian package fonts-noto-cjk)')
    letters = game_letters()
    options = subset.Options()
    options.hinting = False  # the game draws its texts large enough to do without
    options.name_IDs = [1, 2, 4, 6]
    options.notdef_outline = True
    for name, index in FACES.items():
        # Read afresh for each face: the faces of the collection share their outlines.
        font = TTFont(str(COLLECTION), fontNumber=index)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=''.join(sorted(letters)))
        subsetter.subset(font)
        font.save(str(out / name))
        print(f'fonts: {name} {len(letters)} letters, {(out / name).stat().st_size} bytes')


if __name__ == '__main__':
    main()
