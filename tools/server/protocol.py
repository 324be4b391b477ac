"""The TCP game protocol: a 28-byte head, then a JSON body that may be empty."""

import enum
import json
import struct
from typing import NamedTuple

HEAD = struct.Struct("<iiqiq")
VERSION = 1
LONGEST_REQUEST = 65532

STOP_NOTICE = 2
LOGIN = 100
COMMON_ERROR = 10000


class Code(enum.IntEnum):
    OK = 1
    REFUSED = 2
    BAD_SESSION = 3
    BAD_ARGUMENT = 4
    KICKED = 5


class Refusal(Exception):
    """The rules do not allow the request. Whatever it had changed so far is dropped."""


def require(condition, reason):
    if not condition:
        raise Refusal(reason)


class Message(NamedTuple):
    type: int
    stamp: int
    session: int
    body: bytes


def pack(message_type, stamp, session, body):
    text = json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode()
    return HEAD.pack(HEAD.size + len(text), message_type, stamp, VERSION, session) + text


def read(stream):
    """The next message, or None when the stream has ended or holds something that is no message."""
    head = stream.read(HEAD.size)
    if len(head) < HEAD.size:
        return None
    size, message_type, stamp, version, session = HEAD.unpack(head)
    if version != VERSION or not HEAD.size <= size <= LONGEST_REQUEST:
        return None
    body = stream.read(size - HEAD.size)
    return Message(message_type, stamp, session, body) if len(body) == size - HEAD.size else None
