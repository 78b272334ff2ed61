#!/usr/bin/python3
"""Checks where a screen's texts are drawn, from the window's draw dump (`quillmere --dump-draws`):

    tools/lookcheck/textcheck.py DUMP [--frame N ...] [--name SCREEN]

Each label the window draws is followed in the dump by a line with its words, its font's pixel
size and where its ink lies. A frame's readable texts are those drawn after its last full-screen
cover (the backdrop of an open panel: what lies under it is dimmed on purpose) at a third of full
alpha or more. Each of them fails when
  - the window's edge cuts it: its ink reaches past the canvas;
  - it lies under another text: the ink of two readable texts meets, unless a picture drawn
    between them (nearly opaque) hides the lower one where they meet;
  - it is small: its capitals are under 12 px tall at 540 x 960 (the window's scale taken out;
    capitals are 0.729 of the font's size in DejaVu Sans).
A text hidden whole under a nearly opaque picture that is not a full-screen cover is listed as
hidden (a notice over the board, say), not failed. Without --frame the dump's last frame is
checked. Exit 1 when a text fails."""
import argparse
import sys

CANVAS = (1080.0, 1920.0)
CAP_HEIGHT = 0.729  # DejaVu Sans (and Bold): capital height over the font's pixel size
MIN_CAPITALS_PX = 12.0  # at 540 x 960, a window scale of 0.5
READABLE_ALPHA = 255 / 3
OPAQUE_ALPHA = 0.85 * 255
COVER_ALPHA = 0.5 * 255
SLACK_PX = 1.0  # antialiased edges may touch


class Draw:
    """One draw command: its box in window pixels (x0, y0, x1, y1), alpha, and text if any."""

    def __init__(self, box, alpha):
        self.box = box
        self.alpha = alpha
        self.text = None  # (words, pixel size, ink box)


class Frame:
    def __init__(self, number, window):
        self.number = number
        self.window = window
        self.draws = []

    @property
    def texts(self):
        return [d for d in self.draws if d.text is not None]


def parse_lines(lines):
    """The frames of a dump, one by one, as they are read."""
    window = (0, 0)
    frame = None
    for line in lines:
        kind, _, rest = line.rstrip("\n").partition(" ")
        if kind == "window":
            w, h = rest.split()
            window = (int(w), int(h))
        elif kind == "frame":
            frame = Frame(int(rest.split()[0]), window)
        elif frame is None:
            continue
        elif kind == "r":
            v = rest.split()
            x, y, w, h = (float(t) for t in v[5:9])
            frame.draws.append(Draw((x, y, x + w, y + h), int(v[12])))
        elif kind == "g":
            v = rest.split()
            n = int(v[1])
            points = [v[2 + 8 * i:10 + 8 * i] for i in range(n)]
            xs = [float(p[0]) for p in points]
            ys = [float(p[1]) for p in points]
            alpha = max((int(p[7]) for p in points), default=0)
            frame.draws.append(Draw((min(xs), min(ys), max(xs), max(ys)), alpha))
        elif kind == "t" and frame.draws:
            parts = rest.split(" ", 5)
            size, (x, y, w, h) = parts[0], (float(v) for v in parts[1:5])
            words = parts[5] if len(parts) > 5 else ""
            frame.draws[-1].text = (words.replace("\\n", " / "), int(size), (x, y, x + w, y + h))
        elif kind == "end":
            yield frame
            frame = None


def read_frames(path, wanted=None):
    """The frames numbered in `wanted` (all when None), or the last one when wanted is empty."""
    last = None
    found = []
    with open(path) as f:
        for frame in parse_lines(f):
            if wanted is None or frame.number in wanted:
                found.append(frame)
            last = frame
    if wanted is not None and not wanted:
        return [last] if last else []
    return found


def canvas_area(window):
    w, h = window
    scale = min(w / CANVAS[0], h / CANVAS[1])
    left, top = (w - CANVAS[0] * scale) / 2, (h - CANVAS[1] * scale) / 2
    return scale, (left, top, left + CANVAS[0] * scale, top + CANVAS[1] * scale)


def inside(inner, outer, slack=0.0):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack)


def intersection(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def overlap(a, b):
    """How far two boxes reach into each other, the lesser of the two ways (0: apart)."""
    return max(0.0, min(min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])))


def _layers(frame):
    """The frame's draws, the index of the first drawn over its last full-screen cover, the
    readable texts' indexes, and hidden_between(i, j, part): whether a nearly opaque picture
    drawn between draws i and j hides `part` (all of text i when None)."""
    _, area = canvas_area(frame.window)
    draws = frame.draws
    covers = [i for i, d in enumerate(draws)
              if d.text is None and d.alpha >= COVER_ALPHA and inside(area, d.box, 1.0)]
    first = covers[-1] + 1 if covers else 0
    readable = [i for i in range(first, len(draws))
                if draws[i].text is not None and draws[i].alpha >= READABLE_ALPHA
                and draws[i].text[2][2] > draws[i].text[2][0]]

    def hidden_between(i, j, part=None):
        part = part or draws[i].text[2]
        return any(draws[k].text is None and draws[k].alpha >= OPAQUE_ALPHA and
                   inside(part, draws[k].box) for k in range(i + 1, j))

    return draws, readable, hidden_between


def covered_texts(frame):
    """The readable texts a picture drawn later covers whole: a notice over the board, or the
    keyboard's ring round the control it frames. Each (words, size, ink box)."""
    draws, readable, hidden_between = _layers(frame)
    return [draws[i].text for i in readable if hidden_between(i, len(draws))]


def check(frame):
    """(problems, hidden): each problem a (kind, text, detail); hidden: texts under a picture."""
    scale, area = canvas_area(frame.window)
    draws, readable, hidden_between = _layers(frame)

    problems, hidden = [], []
    min_size = MIN_CAPITALS_PX * scale / 0.5 / CAP_HEIGHT
    for n, i in enumerate(readable):
        words, size, ink = draws[i].text
        if hidden_between(i, len(draws)):
            hidden.append(words)
            continue
        if not inside(ink, area, SLACK_PX):
            problems.append(("cut by the edge", words, "ink %s, window %dx%d" % (
                box_text(ink), frame.window[0], frame.window[1])))
        if size < min_size - 0.5:
            problems.append(("small", words, "capitals %.1f px, %.1f px at 540 x 960" % (
                size * CAP_HEIGHT, size * CAP_HEIGHT * 0.5 / scale)))
        for j in readable[n + 1:]:
            other = draws[j].text
            if overlap(ink, other[2]) > SLACK_PX and not hidden_between(
                    i, j, intersection(ink, other[2])):
                problems.append(("under another text", words, "under %r" % other[0]))
    return problems, hidden


def moving_problems(frame, moving, header_units=170):
    """What is wrong in one frame with the texts that move (whose words match `moving`, the score
    pop-ups): each one cut by the edge, meeting another moving one, or over a text of the header
    (the canvas's top `header_units`). A list of (kind, text, other)."""
    scale, area = canvas_area(frame.window)
    header_bottom = area[1] + header_units * scale
    shown = [d.text for d in frame.draws if d.text and d.alpha >= READABLE_ALPHA]
    mine = [t for t in shown if moving.match(t[0])]
    problems = []
    for n, (words, _, ink) in enumerate(mine):
        if not inside(ink, area, SLACK_PX):
            problems.append(("cut by the edge", words, ""))
        for other in mine[n + 1:]:
            if overlap(ink, other[2]) > SLACK_PX:
                problems.append(("over another pop-up", words, other[0]))
        for other in shown:
            if (not moving.match(other[0]) and other[2][3] <= header_bottom and
                    overlap(ink, other[2]) > SLACK_PX):
                problems.append(("over the header", words, other[0]))
    return problems


def box_text(b):
    return "(%d, %d)-(%d, %d)" % tuple(round(v) for v in b)


def report(frame, name=None, out=sys.stdout):
    problems, hidden = check(frame)
    title = name or "frame %d" % frame.number
    texts = [d.text[0] for d in frame.texts]
    print("%s (%dx%d, frame %d): %d texts, %s" % (
        title, frame.window[0], frame.window[1], frame.number, len(texts),
        "%d problems" % len(problems) if problems else "all whole, apart and large enough"),
        file=out)
    grouped = {}
    for kind, words, detail in problems:
        grouped.setdefault((kind, detail if kind != "cut by the edge" else ""), []).append(words)
    for (kind, detail), texts in grouped.items():
        shown = ", ".join(repr(w[:40]) for w in texts[:6])
        more = " and %d more" % (len(texts) - 6) if len(texts) > 6 else ""
        print("  FAIL %s: %s%s%s" % (kind, shown, more, ", " + detail if detail else ""),
              file=out)
    if hidden:
        print("  hidden under a picture: %s" % ", ".join(repr(w[:30]) for w in hidden), file=out)
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dump")
    parser.add_argument("--frame", type=int, action="append", default=[])
    parser.add_argument("--name")
    args = parser.parse_args(argv)
    frames = read_frames(args.dump, set(args.frame))
    if not frames:
        sys.exit("no such frame in %s" % args.dump)
    failed = False
    for frame in frames:
        failed |= bool(report(frame, args.name))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
