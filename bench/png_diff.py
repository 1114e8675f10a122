#!/usr/bin/env python3
"""Compares PNG screenshots pixel by pixel: png_diff.py BEFORE AFTER (files or folders of the same names).

Prints, per picture, how many pixels differ and the largest channel difference; exits 1 if any picture
differs by more than --tolerance in some channel. Reads 8-bit RGB/RGBA non-interlaced PNGs, as the game writes.
"""
import argparse
import pathlib
import struct
import sys
import zlib


def read_png(path):
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA non-interlaced PNGs")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(before, after):
    wb, hb, cb, rb = read_png(before)
    wa, ha, ca, ra = read_png(after)
    if (wb, hb) != (wa, ha):
        return None, None
    differing, largest = 0, 0
    for y in range(hb):
        if rb[y] == ra[y]:
            continue
        for x in range(wb):
            d = max(abs(rb[y][x * cb + k] - ra[y][x * ca + k]) for k in range(3))
            if d:
                differing += 1
                largest = max(largest, d)
    return differing, largest


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=0, help="largest channel difference allowed")
    args = parser.parse_args()
    before, after = pathlib.Path(args.before), pathlib.Path(args.after)
    pairs = ([(p, after / p.relative_to(before)) for p in sorted(before.rglob("*.png"))]
             if before.is_dir() else [(before, after)])
    failed = False
    for b, a in pairs:
        if not a.exists():
            print(f"{b}: missing in {after}")
            failed = True
            continue
        differing, largest = compare(b, a)
        if differing is None:
            print(f"{b.name}: sizes differ")
            failed = True
            continue
        print(f"{b.name}: {differing} pixels differ, largest channel difference {largest}")
        failed |= largest > args.tolerance
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
