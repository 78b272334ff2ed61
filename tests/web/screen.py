"""What a screenshot of the game shows, as a player finds it: the game's area inside the page's
letterbox, patches of one colour (buttons, cells) and the card's 5 x 5 grid. Coordinates are
the image's pixels; an image taken at the page's CSS size gives CSS pixels, where taps go.
Needs Debian's python3-numpy and python3-pil.
"""
import io

import numpy
from PIL import Image

# The page's own background, around the game's letterboxed area.
PAGE = (7, 7, 13)


def decode(png):
    return numpy.asarray(Image.open(io.BytesIO(png)).convert("RGB"))


def save(pixels, path):
    Image.fromarray(pixels).save(path)


def near(pixels, colour, tolerance):
    """Where the image is within `tolerance` of `colour` in every channel."""
    return (numpy.abs(pixels.astype(numpy.int16) - numpy.array(colour, numpy.int16))
            .max(axis=2) <= tolerance)


class Box:
    def __init__(self, left, top, right, bottom, area=0):
        self.left, self.top, self.right, self.bottom, self.area = left, top, right, bottom, area

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    @property
    def centre(self):
        return ((self.left + self.right) / 2, (self.top + self.bottom) / 2)

    def __repr__(self):
        return "Box(%d,%d %dx%d)" % (self.left, self.top, self.width, self.height)


def game_area(pixels):
    """The game's letterboxed area: everything that is not the page's background."""
    inside = ~near(pixels, PAGE, 4)
    rows, columns = numpy.flatnonzero(inside.any(axis=1)), numpy.flatnonzero(inside.any(axis=0))
    if len(rows) == 0:
        return None
    return Box(columns[0], rows[0], columns[-1] + 1, rows[-1] + 1)


def patches(mask, min_area=1):
    """The connected patches of a mask (4-neighbours), largest first, as boxes."""
    parent = []

    def root(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    runs, previous = [], []
    for y in range(mask.shape[0]):
        row = numpy.concatenate(([False], mask[y], [False]))
        edges = numpy.flatnonzero(row[1:] != row[:-1])
        current = []
        for x0, x1 in zip(edges[::2], edges[1::2]):
            label = len(parent)
            parent.append(label)
            for px0, px1, other in previous:
                if px0 < x1 and x0 < px1:
                    a, b = root(other), root(label)
                    if a != b:
                        parent[b] = a
            current.append((x0, x1, label))
            runs.append((y, x0, x1, label))
        previous = current
    found = {}
    for y, x0, x1, label in runs:
        r = root(label)
        box = found.get(r)
        if box is None:
            found[r] = Box(x0, y, x1, y + 1, x1 - x0)
        else:
            box.left, box.right = min(box.left, x0), max(box.right, x1)
            box.bottom = y + 1
            box.area += x1 - x0
    return sorted((b for b in found.values() if b.area >= min_area), key=lambda b: -b.area)


def patches_of(pixels, colour, tolerance, within=None, min_area=1):
    """Patches near a colour, optionally only inside a box; boxes in the whole image's pixels."""
    if within is None:
        within = Box(0, 0, pixels.shape[1], pixels.shape[0])
    part = pixels[int(within.top):int(within.bottom), int(within.left):int(within.right)]
    found = patches(near(part, colour, tolerance), min_area)
    for b in found:
        b.left += int(within.left)
        b.right += int(within.left)
        b.top += int(within.top)
        b.bottom += int(within.top)
    return found


def band(area, top, bottom, left=0.0, right=1.0):
    """A part of the game's area, in fractions of its height and width."""
    return Box(area.left + left * area.width, area.top + top * area.height,
               area.left + right * area.width, area.top + bottom * area.height)


def mean(pixels, box, inset=0.3):
    """The mean colour of a box's middle (its inner 1 - 2 * inset)."""
    dx, dy = box.width * inset, box.height * inset
    part = pixels[int(box.top + dy):int(box.bottom - dy), int(box.left + dx):int(box.right - dx)]
    return tuple(float(v) for v in part.reshape(-1, 3).mean(axis=0))


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


# Unmarked cells are white; nothing else on the match screen is as light.
CELL = (250, 250, 252)


def card_grid(pixels):
    """The card's 25 cells as boxes, [row][column], from a screenshot of a fresh card (24 white
    cells around the free centre); None when the screen shows no such grid."""
    area = game_area(pixels)
    if area is None:
        return None
    cells = [b for b in patches_of(pixels, CELL, 8, min_area=area.width ** 2 // 400)
             if 0.6 < b.width / max(b.height, 1) < 1.8]
    if len(cells) != 24:
        return None
    size = sorted(b.width for b in cells)[12]
    cells = [b for b in cells if abs(b.width - size) < size * 0.25]
    if len(cells) != 24:
        return None

    def lines(values):
        """Five positions from values that cluster into five groups."""
        values = sorted(values)
        groups = [[values[0]]]
        for v in values[1:]:
            if v - groups[-1][-1] > size / 2:
                groups.append([])
            groups[-1].append(v)
        return [sum(g) / len(g) for g in groups] if len(groups) == 5 else None

    xs, ys = lines([b.centre[0] for b in cells]), lines([b.centre[1] for b in cells])
    if xs is None or ys is None:
        return None
    grid = [[None] * 5 for _ in range(5)]
    for b in cells:
        column = min(range(5), key=lambda i: abs(xs[i] - b.centre[0]))
        row = min(range(5), key=lambda i: abs(ys[i] - b.centre[1]))
        grid[row][column] = b
    # The free centre is where the other cells say it is.
    w, h = grid[2][1].width, grid[1][2].height
    grid[2][2] = Box(xs[2] - w / 2, ys[2] - h / 2, xs[2] + w / 2, ys[2] + h / 2)
    if any(cell is None for row in grid for cell in row):
        return None
    return grid
