"""Reads the PNG files that the renderer makes: RGB when opaque, else RGBA, 8 bits a channel, not interlaced. Writes
them again in the form that is quickest to decode."""

import struct
import zlib
from dataclasses import dataclass
from itertools import accumulate

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # By colour type: RGB, RGBA.
NONE, SUB, UP, AVERAGE, PAETH = range(5)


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


def _masks(length):
    """For bytewise sums of rows held as integers: the low seven bits of each byte, and the top bit."""
    return int.from_bytes(b"\x7f" * length, "little"), int.from_bytes(b"\x80" * length, "little")


def _added(line, other):
    """Each byte of the line plus the byte of the other below it, modulo 256."""
    low, high = _masks(len(line))
    first, second = int.from_bytes(line, "little"), int.from_bytes(other, "little")
    return (((first & low) + (second & low)) ^ ((first ^ second) & high)).to_bytes(len(line), "little")


def _less(line, other):
    """Each byte of the line less the byte of the other below it, modulo 256."""
    low, high = _masks(len(line))
    first, second = int.from_bytes(line, "little"), int.from_bytes(other, "little")
    return (((first | high) - (second & low)) ^ ((first ^ ~second) & high)).to_bytes(len(line), "little")


def _summed(line, channels):
    """Undoes the filter that stores each byte less the one a pixel to its left: a running sum along each channel."""
    out = bytearray(len(line))
    for channel in range(channels):
        out[channel::channels] = bytes(map((0xFF).__and__, accumulate(line[channel::channels])))
    return out


def _averaged(line, previous, channels):
    out = bytearray(line)
    for i in range(channels):
        out[i] = (line[i] + previous[i] // 2) & 0xFF
    for i in range(channels, len(line)):
        out[i] = (line[i] + (out[i - channels] + previous[i]) // 2) & 0xFF
    return out


def _paethed(line, previous, channels):
    # With nothing to the left, the byte above is the nearest guess.
    out = bytearray(_added(line[:channels], previous[:channels]) + line[channels:])
    for i in range(channels, len(line)):
        left, up, corner = out[i - channels], previous[i], previous[i - channels]
        to_left, to_up = abs(up - corner), abs(left - corner)
        to_corner = abs(left + up - 2 * corner)
        if to_left <= to_up and to_left <= to_corner:
            out[i] = (out[i] + left) & 0xFF
        elif to_up <= to_corner:
            out[i] = (out[i] + up) & 0xFF
        else:
            out[i] = (out[i] + corner) & 0xFF
    return out


def _unfilter(data, width, height, channels):
    stride = width * channels
    rows, previous = [], bytes(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = data[start], data[start + 1 : start + 1 + stride]
        if kind == NONE:
            line = bytes(line)
        elif kind == SUB:
            line = bytes(_summed(line, channels))
        elif kind == UP:
            line = _added(line, previous)
        elif kind == AVERAGE:
            line = bytes(_averaged(line, previous, channels))
        elif kind == PAETH:
            line = bytes(_paethed(line, previous, channels))
        else:
            raise ValueError(f"row {row} has the unknown filter {kind}")
        rows.append(line)
        previous = line
    return rows


def _chunks(data):
    """(kind, body) of each chunk up to the end."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    offset = len(SIGNATURE)
    while offset < len(data):
        (length,), kind = struct.unpack(">I", data[offset : offset + 4]), data[offset + 4 : offset + 8]
        yield kind, data[offset + 8 : offset + 8 + length]
        offset += 12 + length
        if kind == b"IEND":
            break


def _rows(data):
    """The header's width, height and channels, and the pixel rows as they are in the file, unfiltered."""
    chunks = list(_chunks(data))
    header = next((body for kind, body in chunks if kind == b"IHDR"), None)
    if header is None:
        raise ValueError("the PNG file has no header")
    width, height, depth, colour, _, _, interlaced = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour not in CHANNELS or interlaced:
        raise ValueError(f"a PNG file of depth {depth}, colour type {colour}, interlace {interlaced} is not read here")
    compressed = b"".join(body for kind, body in chunks if kind == b"IDAT")
    return width, height, CHANNELS[colour], _unfilter(zlib.decompress(compressed), width, height, CHANNELS[colour])


def decode(data):
    width, height, channels, rows = _rows(data)
    if channels == 3:
        rows = (b"".join(row[i : i + 3] + b"\xff" for i in range(0, len(row), 3)) for row in rows)
    return Image(width, height, b"".join(rows))


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def recompress(data):
    """The same picture, with the same chunks, its rows stored as they are or each byte less the one a pixel to its
    left, whichever compresses smaller. The renderer's choice of a filter for each row packs a little tighter, but
    decoding the filters that guess from the row above costs the game two to three times as long."""
    width, height, channels, rows = _rows(data)
    stride = width * channels
    plain = b"".join(b"\0" + row for row in rows)
    # The pixel to the left of each byte, for the whole row at once.
    differences = b"".join(b"\1" + _less(row, bytes(channels) + row[: stride - channels]) for row in rows)
    pixels = min((zlib.compress(stream, 9) for stream in (plain, differences)), key=len)
    out, written = [SIGNATURE], False
    for kind, body in _chunks(data):
        if kind != b"IDAT":
            out.append(_chunk(kind, body))
        elif not written:
            out.append(_chunk(b"IDAT", pixels))
            written = True
    return b"".join(out)
