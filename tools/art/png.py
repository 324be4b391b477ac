"""Reads the PNG files that the renderer makes: RGB when opaque, else RGBA, 8 bits a channel, not interlaced."""

import struct
import zlib
from dataclasses import dataclass

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # By colour type: RGB, RGBA.


@dataclass
class Image:
    """Pixels as RGBA bytes, row after row."""

    width: int
    height: int
    pixels: bytes

    def region(self, x, y, width, height):
        """The pixels of a rectangle, clipped to the image, as a list of RGBA tuples."""
        left, top = max(0, x), max(0, y)
        right, bottom = min(self.width, x + width), min(self.height, y + height)
        return [
            tuple(self.pixels[offset : offset + 4])
            for row in range(top, bottom)
            for offset in range((row * self.width + left) * 4, (row * self.width + right) * 4, 4)
        ]


def _unfilter(data, width, height, channels):
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = data[start], bytearray(data[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
            elif kind != 0:
                raise ValueError(f"row {row} has the unknown filter {kind}")
        rows.append(bytes(line))
        previous = line
    return rows


def decode(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    offset, header, compressed = len(SIGNATURE), None, b""
    while offset < len(data):
        (length,), kind = struct.unpack(">I", data[offset : offset + 4]), data[offset + 4 : offset + 8]
        body = data[offset + 8 : offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("the PNG file has no header")
    width, height, depth, colour, _, _, interlaced = header
    if depth != 8 or colour not in CHANNELS or interlaced:
        raise ValueError(f"a PNG file of depth {depth}, colour type {colour}, interlace {interlaced} is not read here")
    rows = _unfilter(zlib.decompress(compressed), width, height, CHANNELS[colour])
    if CHANNELS[colour] == 3:
        rows = (b"".join(row[i : i + 3] + b"\xff" for i in range(0, len(row), 3)) for row in rows)
    return Image(width, height, b"".join(rows))

