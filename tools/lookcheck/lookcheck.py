#!/usr/bin/python3
"""Measures the match screen's colours on screenshots, as a player sees them.

    tools/lookcheck/lookcheck.py STATES.png [--badclaim BAD.png] [--shot NAME=PNG ...]
                                 [--states-json STATES.json] [--boxes tools/lookcheck/boxes.json]
                                 [--mark OUT.png]

STATES.png is a window screenshot of a match with a marked cell, a wrong mark still showing, the
daubed centre and called numbers on the board (tools/lookcheck/shoot.py takes one); STATES.json
names the marked and wrong cells ({"marked": [row, column], "wrong": [row, column]}, default:
beside the picture). Texts of the box table that name another shot ("badclaim", or "freedaub"
for the README's match picture with its free-daub panel) are measured on the picture given for
that name, and left out without one. For every text in the box table it prints the text and background colours,
their WCAG contrast ratio against what the text needs (4.5:1, large numbers 3:1) and the ink's
height in pixels; then the CIEDE2000 distance between the marked and the wrong cell's colours
under normal vision and the Machado (2009) deuteranopia and protanopia simulations. Exit 1 when
a text falls short or the two cell colours are closer than 20 under any vision."""
import argparse
import json
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colour  # noqa: E402

CANVAS = (1080.0, 1920.0)
FAR_APART = 20.0  # CIEDE2000: colours this far apart are told apart at a glance


class Screen:
    """A screenshot with the canvas letterboxed into it, as the game scales it."""

    def __init__(self, path):
        self.pixels = np.asarray(Image.open(path).convert("RGB"), dtype=float)
        h, w = self.pixels.shape[:2]
        self.scale = min(w / CANVAS[0], h / CANVAS[1])
        self.left = (w - CANVAS[0] * self.scale) / 2
        self.top = (h - CANVAS[1] * self.scale) / 2

    def window(self, box):
        """The pixel rectangle (x0, y0, x1, y1) of a canvas box [cx, cy, w, h], y up."""
        cx, cy, w, h = box
        x0 = self.left + (cx - w / 2) * self.scale
        y0 = self.top + (CANVAS[1] - cy - h / 2) * self.scale
        return (int(round(x0)), int(round(y0)), int(round(x0 + w * self.scale)),
                int(round(y0 + h * self.scale)))

    def crop(self, box):
        x0, y0, x1, y1 = self.window(box)
        return self.pixels[max(y0, 0):y1, max(x0, 0):x1].reshape(-1, x1 - max(x0, 0), 3)


def background(pixels):
    """The most common colour of a patch (the mean of its fullest 16-level bin)."""
    flat = pixels.reshape(-1, 3)
    bins = (flat // 16).astype(int)
    keys = bins[:, 0] * 256 + bins[:, 1] * 16 + bins[:, 2]
    values, counts = np.unique(keys, return_counts=True)
    return flat[keys == values[np.argmax(counts)]].mean(axis=0)


def otsu(values):
    """The threshold that best splits values (0..1) into two classes (Otsu's method)."""
    counts, edges = np.histogram(values, bins=256, range=(0.0, 1.0))
    centres = (edges[:-1] + edges[1:]) / 2
    weight = np.cumsum(counts)
    mean = np.cumsum(counts * centres)
    total, total_mean = weight[-1], mean[-1]
    with np.errstate(divide="ignore", invalid="ignore"):
        between = (total_mean * weight - mean * total) ** 2 / (weight * (total - weight))
    if np.isnan(between).all():  # one lightness only: nothing to split
        return float(values.max())
    return float(centres[np.nanargmax(between)])


def measure_text(pixels):
    """Text colour, background colour, contrast and ink height (px) of a patch holding a text.

    The patch's pixels split in two by lightness; the smaller class is the ink (a box holds a
    text with room around it), the larger what lies behind it."""
    flat = pixels.reshape(-1, 3)
    y = colour.luminance(flat)
    threshold = otsu(y)
    light = y > threshold
    ink_is_light = light.sum() <= (~light).sum()
    behind = flat[~light] if ink_is_light else flat[light]
    bg = np.median(behind, axis=0)
    y_bg = float(colour.luminance(bg))
    extreme = float(np.percentile(y, 99.5 if ink_is_light else 0.5))
    if extreme == y_bg:
        return bg, bg, 1.0, 0
    share = ((y - y_bg) / (extreme - y_bg)).reshape(pixels.shape[:2])
    # The ink proper: pixels most of the way from the background to the extreme.
    core = share.reshape(-1) > 0.8
    text = np.median(flat[core], axis=0)
    rows = np.nonzero((share > 0.5).any(axis=1))[0]
    height = int(rows[-1] - rows[0] + 1) if rows.size else 0
    return text, bg, colour.contrast(text, bg), height


def cell_box(card, row, column, share=1.0):
    fx, fy = card["first_centre"]
    px, py = card["pitch"]
    side = card["face"] * share
    return [fx + column * px, fy - row * py, side, side]


def board_box(board, number):
    row, column = (number - 1) // 15, (number - 1) % 15
    fx, fy = board["first_centre"]
    px, py = board["pitch"]
    side = board["disc"] * 0.85  # the disc, its corners left out
    return [fx + column * px, fy - row * py, side, side]


def rgb_hex(c):
    return "#%02X%02X%02X" % tuple(int(round(v)) for v in c)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("states")
    parser.add_argument("--badclaim", help="the same as --shot badclaim=PNG")
    parser.add_argument("--shot", action="append", default=[], metavar="NAME=PNG",
                        help="a further screenshot the box table's texts can name")
    parser.add_argument("--states-json", dest="states_json")
    parser.add_argument("--boxes", default=os.path.join(here, "boxes.json"))
    parser.add_argument("--mark", help="write the states picture with the measured boxes drawn")
    args = parser.parse_args(argv)

    layout = json.load(open(args.boxes))
    states_json = args.states_json or os.path.splitext(args.states)[0] + ".json"
    cells = json.load(open(states_json))
    shots = {"states": Screen(args.states)}
    if args.badclaim:
        shots["badclaim"] = Screen(args.badclaim)
    for named in args.shot:
        name, _, path = named.partition("=")
        shots[name] = Screen(path)
    card, board, tube = layout["card"], layout["board"], layout["tube"]

    texts = [dict(t) for t in layout["texts"]]
    # The cells' numbers: the middle of each face, clear of the wrong mark's corner badge.
    for state in ("unmarked", "marked", "wrong"):
        if state in cells:
            texts.append({"name": "cell number, " + state, "large": True,
                          "box": cell_box(card, *cells[state], share=0.62)})
    # The newest ball's letter and number; the next ball's letter (smaller, older).
    mx, my = tube["mouth"]
    face = tube["face"]
    texts.append({"name": "tube ball letter (newest)", "box": [mx, my + 0.26 * face, 0.5 * face,
                                                              0.36 * face]})
    texts.append({"name": "tube ball number (newest)", "large": True,
                  "box": [mx, my - 0.13 * face, 0.8 * face, 0.44 * face]})
    s = tube["older_scale"]
    texts.append({"name": "tube ball letter (older)",
                  "box": [mx + tube["slot_step"], my + 0.26 * face * s, 0.5 * face * s,
                          0.36 * face * s]})
    # One called and one uncalled number on the board, found by their discs.
    states_screen = shots["states"]
    called = uncalled = None
    for number in range(1, 76):
        disc = background(states_screen.crop(board_box(board, number)))
        is_called = disc[0] > 150 and disc[1] < 110
        if is_called and called is None:
            called = number
        if not is_called and uncalled is None:
            uncalled = number
    for label, number in (("called", called), ("uncalled", uncalled)):
        if number is not None:
            texts.append({"name": "board number %d (%s)" % (number, label),
                          "box": board_box(board, number)})

    failures = 0
    print("| text | shot | ink | behind | contrast | needs | ink height px | |")
    print("|---|---|---|---|---|---|---|---|")
    drawn = Image.open(args.states).convert("RGB")
    pen = ImageDraw.Draw(drawn)
    for t in texts:
        shot = t.get("shot", "states")
        if shot not in shots:
            continue
        screen = shots[shot]
        text, bg, ratio, height = measure_text(screen.crop(t["box"]))
        needs = 3.0 if t.get("large") else 4.5
        ok = ratio >= needs
        failures += 0 if ok else 1
        print("| %s | %s | %s | %s | %.2f | %.1f | %d | %s |" % (
            t["name"], shot, rgb_hex(text), rgb_hex(bg), ratio, needs, height,
            "ok" if ok else "SHORT"))
        if shot == "states":
            pen.rectangle(screen.window(t["box"]), outline=(0, 255, 255))

    def cell_colour(row, column):
        return background(states_screen.crop(cell_box(card, row, column, share=0.9)))

    marked = cell_colour(*cells["marked"])
    # Only the wrong mark must stand far from the marked daub; the daubed centre (its star
    # hides the number) and an unmarked cell are listed beside it.
    others = [("wrong", cell_colour(*cells["wrong"]), True), ("daubed", cell_colour(2, 2), False)]
    if "unmarked" in cells:
        others.append(("unmarked", cell_colour(*cells["unmarked"]), False))
    print()
    print("Cell colours against the marked daub %s, as CIEDE2000 (and ΔE76):" % rgb_hex(marked))
    print()
    print("| vision | marked seen as | " + " | ".join(
        "%s %s seen as | distance" % (name, rgb_hex(c)) for name, c, _ in others) + " |")
    print("|---|---|" + "---|---|" * len(others))
    for vision in colour.VISIONS:
        row = ["%s" % vision, rgb_hex(colour.simulate(marked, vision))]
        for _, other, must in others:
            d00 = colour.distance(marked, other, vision)
            d76 = float(np.linalg.norm(colour.lab(colour.simulate(marked, vision))
                                       - colour.lab(colour.simulate(other, vision))))
            failures += 1 if must and d00 < FAR_APART else 0
            row += [rgb_hex(colour.simulate(other, vision)), "%.1f (%.1f)" % (d00, d76)]
        print("| " + " | ".join(row) + " |")
    if args.mark:
        drawn.save(args.mark)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
