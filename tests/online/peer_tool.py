"""The server's side of the formats that the client shares with it, on the standard library alone.

Each command turns the standard input into the standard output.
"""

import base64
import gzip
import hashlib
import io
import sys
import urllib.parse
import zipfile
import zlib
from pathlib import Path


def unsign(body, key):
    """Checks a signed form, and gives the JSON text inside it."""
    (first, z), (second, digest) = urllib.parse.parse_qsl(body.decode("ascii"), strict_parsing=True)
    assert (first, second) == ("z", "b")
    assert digest == hashlib.md5((z + key).encode()).hexdigest()
    padding = int(z[5])
    assert 1 <= padding <= 8
    packed = base64.b64decode(z[6 + padding:], validate=True)
    assert packed[:2] == b"\x78\xda", "not the highest level"
    return zlib.decompress(packed)


def zip_folder(_, folder):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as package:
        for file in sorted(Path(folder).rglob("*")):
            package.write(file, file.relative_to(folder))
    return archive.getvalue()


COMMANDS = {"unsign": unsign, "gzip": gzip.compress, "zip": zip_folder}

if __name__ == "__main__":
    sys.stdout.buffer.write(COMMANDS[sys.argv[1]](sys.stdin.buffer.read(), *sys.argv[2:]))
