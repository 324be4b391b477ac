"""Reads what a window of the X display shows, through Xlib itself, as no screenshot program may be installed."""

import ctypes
import ctypes.util
import struct
import zlib

ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixels.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int)]
    # The rest of the structure, which is not read, with room to spare.
    _fields_ += [("rest", ctypes.c_byte * 256)]


class Picture:
    """Rows of (red, green, blue) pixels."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at : at + 3])

    def count(self, box, test):
        """How many pixels within the box (left, top, right, bottom) pass the test."""
        left, top, right, bottom = box
        return sum(test(self.pixel(x, y)) for y in range(top, bottom) for x in range(left, right))

    def save(self, path):
        rows = b"".join(b"\0" + self.rgb[y * self.width * 3 : (y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def grab(window):
    """What the window with this id shows now, on a true-colour display of 24 or 32 bits a pixel."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise OSError("cannot open the X display")
    try:
        attributes = XWindowAttributes()
        if not xlib.XGetWindowAttributes(display, int(window), ctypes.byref(attributes)):
            raise OSError(f"there is no window {window}")
        width, height = attributes.width, attributes.height
        image = xlib.XGetImage(display, int(window), 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise OSError(f"cannot read window {window}")
        contents = image.contents
        if contents.bits_per_pixel != 32:
            raise OSError(f"a display of {contents.bits_per_pixel} bits a pixel cannot be read")
        raw = ctypes.string_at(contents.data, contents.bytes_per_line * height)
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = raw[y * contents.bytes_per_line : y * contents.bytes_per_line + width * 4]
            # Blue, green, red and a byte unused, on a little-endian display.
            rgb[y * width * 3 : (y + 1) * width * 3 : 3] = row[2::4]
            rgb[y * width * 3 + 1 : (y + 1) * width * 3 : 3] = row[1::4]
            rgb[y * width * 3 + 2 : (y + 1) * width * 3 : 3] = row[0::4]
        xlib.XDestroyImage(image)
        return Picture(width, height, bytes(rgb))
    finally:
        xlib.XCloseDisplay(display)
