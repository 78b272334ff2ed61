#!/usr/bin/env python3
"""Compares screenshots pixel by pixel: bench/compare_screens.py A.png B.png [more pairs...]

For each pair: the mean difference per channel (0..255), and the share of pixels whose largest
channel difference is above 16 and above 48. Exits 1 when a pair differs by more than the
tolerance (mean above 2, or more than 2 % of pixels above 48). Reads the 8-bit RGB/RGBA,
non-interlaced PNGs the game writes, with the standard library only.

Frame-exact pictures to compare come from `quillmere --fixed-step --frames N --screenshot F`,
e.g. the countdown (--seed 1 --frames 150), a match (--seed 1 --autoplay --bot fast
--frames 2330) and the summary (--seed 1 --frames 7700).
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def compare(a_path, b_path):
    wa, ha, ca, a = read_png(a_path)
    wb, hb, cb, b = read_png(b_path)
    if (wa, ha) != (wb, hb):
        print(f"{a_path} {b_path}: sizes differ ({wa}x{ha}, {wb}x{hb})")
        return False
    total = above16 = above48 = 0
    for y in range(ha):
        ra, rb = a[y], b[y]
        for x in range(wa):
            d = max(abs(ra[x * ca + k] - rb[x * cb + k]) for k in range(3))
            total += sum(abs(ra[x * ca + k] - rb[x * cb + k]) for k in range(3))
            above16 += d > 16
            above48 += d > 48
    n = wa * ha
    mean = total / (3 * n)
    ok = mean <= 2 and above48 / n <= 0.02
    print(f"{b_path}: mean difference {mean:.2f}, pixels above 16: {100 * above16 / n:.2f} %, "
          f"above 48: {100 * above48 / n:.2f} %  {'ok' if ok else 'DIFFERENT'}")
    return ok


def main():
    paths = sys.argv[1:]
    if len(paths) < 2 or len(paths) % 2:
        sys.exit(__doc__)
    results = [compare(paths[i], paths[i + 1]) for i in range(0, len(paths), 2)]
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
