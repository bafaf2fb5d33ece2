#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the length of every lesson text as the program counts it (characters, with
each line break counting two), next to the length it should have, for authors who
edit the texts under src/content/data/texts/."""
import pathlib
import sys

# Element -> target length in characters; a text may differ by about 15 %.
TARGETS = {
    "Podtochki": {0: 34, 1: 2580, 2: 606, 3: 2148, 4: 2406, 5: 5159, 6: 5918, 7: 496},
    "Dopyln_M": {1: 7238, 2: 653, 3: 12210, 4: 125, 5: 90, 6: 91, 7: 88, 8: 176, 9: 2425},
    "Glos": dict(enumerate([1088, 1006, 1102, 1539, 1115, 1695, 2048, 1724, 901, 437, 476, 286,
                            472, 377, 769, 1234, 1137, 850, 1225, 1108, 1217, 612, 619], start=1)),
}

root = pathlib.Path(__file__).resolve().parent.parent / "src/content/data/texts"
bad = 0
for collection, targets in TARGETS.items():
    for element, target in targets.items():
        text = (root / collection / f"{element:02d}.txt").read_text(encoding="utf-8")
        length = len(text.replace("\r\n", "\n")) + text.replace("\r\n", "\n").count("\n")
        ok = abs(length - target) <= 0.15 * target
        bad += not ok
        print(f"{collection}({element}): {length} of {target}{'' if ok else '  <-- outside 15 %'}")
sys.exit(1 if bad else 0)
