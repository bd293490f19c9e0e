#!/usr/bin/env python3
"""band-colour.py PICTURE [ROWS] [X0 X1]: the mean colour (0-255) of the top ROWS rows of a PNG
screenshot, across columns X0 to X1 (default: the whole width). With two pictures, also how far
the second's mean moved from the first's (the largest change of one channel).

Reads the 8-bit RGB or RGBA pictures the game's `screenshot` writes, with the standard library."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG picture')
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f'{path}: only 8-bit RGB or RGBA pictures without interlacing')
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def band_mean(path, band_rows, x0, x1):
    width, height, channels, rows = read_png(path)
    x1 = min(x1 if x1 is not None else width, width)
    sums, count = [0, 0, 0], 0
    for line in rows[:min(band_rows, height)]:
        for x in range(x0, x1):
            for c in range(3):
                sums[c] += line[x * channels + c]
            count += 1
    return [s / count for s in sums]


def main(argv):
    pictures = [a for a in argv if a.lower().endswith('.png')]
    numbers = [int(a) for a in argv if a not in pictures]
    band_rows = numbers[0] if numbers else 100
    x0, x1 = (numbers[1], numbers[2]) if len(numbers) >= 3 else (0, None)
    means = [band_mean(p, band_rows, x0, x1) for p in pictures]
    for path, mean in zip(pictures, means):
        print(f'{path}: mean colour of the top {band_rows} rows = ' + ' '.join(f'{c:.1f}' for c in mean))
    if len(means) == 2:
        moved = max(abs(a - b) for a, b in zip(means[0], means[1]))
        print(f'moved by {moved:.1f} of 255')


if __name__ == '__main__':
    main(sys.argv[1:])
