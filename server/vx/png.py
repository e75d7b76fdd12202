"""Small PNG pictures for friends' avatars, written with zlib and struct only."""
import hashlib
import struct
import zlib

SIZE = 100


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_rgb(width, height, rows):
    """rows: `height` byte strings of width*3 RGB bytes each."""
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def avatar(key):
    """A square picture whose colours follow from `key`: a plain background and a round head
    and shoulders in a lighter shade, so that different friends look different."""
    digest = hashlib.sha256(key.encode("utf-8")).digest()
    back = bytes(64 + b % 128 for b in digest[:3])
    front = bytes(min(255, c + 90) for c in back)
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            head = (x - 50) ** 2 + (y - 38) ** 2 <= 18 ** 2
            body = (x - 50) ** 2 + (y - 100) ** 2 <= 38 ** 2
            row += front if head or body else back
        rows.append(bytes(row))
    return encode_rgb(SIZE, SIZE, rows)
