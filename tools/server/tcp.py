"""The TCP game server: sessions, replies and pushes."""

import contextlib
import json
import logging
import secrets
import socket

from . import protocol
from .features import HANDLERS
from .protocol import Code, Refusal
from .serving import Handler, Server

log = logging.getLogger(__name__)

# What reading a request raises when a member is missing, has the wrong type or names something unknown.
MALFORMED = (LookupError, TypeError, ValueError, AttributeError, OverflowError, RecursionError)


class Connection(Handler):
    """One client. Its session begins with its login and ends with the connection, or with a login elsewhere.

    The game sends nothing between its requests, so a session may wait for the next one as long as it likes, and only
    a request that has begun has to be whole in time. Without a session, each request is due in time."""

    disable_nagle_algorithm = True
    user = None
    session = 0

    def handle(self):
        game = self.server.game
        with game.lock:
            self.server.connections.add(self)
        try:
            with contextlib.suppress(ConnectionError):
                while message := self._next_request():
                    with game.lock:
                        if self not in self.server.connections:
                            break
                        reply = self._answer(message)
                    self.wfile.write(reply)
        finally:
            with game.lock:
                self.server.connections.discard(self)

    def _next_request(self):
        if self.user is not None:
            self.client.rest()
            if not self.rfile.peek(1):
                return None
        self.client.expect()
        message = protocol.read(self.rfile)
        self.client.rest()
        return message

    def dismiss(self, push, code):
        """Tells the client why, if it is still listening, and hangs up. The caller holds the game's lock."""
        self.server.connections.discard(self)
        with contextlib.suppress(OSError):
            self.connection.send(self._push(push, code), socket.MSG_DONTWAIT)
        with contextlib.suppress(OSError):
            self.connection.shutdown(socket.SHUT_RDWR)

    def _push(self, push, code):
        return protocol.pack(push, 0, self.session, {"code": code})

    def _answer(self, message):
        if message.type != protocol.LOGIN:
            if self.user is None or message.session != self.session:
                return self._push(protocol.COMMON_ERROR, Code.BAD_SESSION)
            if message.type not in HANDLERS:
                return self._push(protocol.COMMON_ERROR, Code.BAD_ARGUMENT)
        try:
            body = {"code": Code.OK, "content": self._apply(message.type, json.loads(message.body or "{}"))}
        except Refusal as refusal:
            log.warning("refused request %d: %s", message.type, refusal)
            body = {"code": Code.REFUSED, "content": {}}
        except MALFORMED as error:
            log.warning("cannot read request %d: %s: %s", message.type, type(error).__name__, error)
            body = {"code": Code.BAD_ARGUMENT, "content": {}}
        return protocol.pack(message.type + 1, message.stamp, self.session, body)

    def _apply(self, request_id, request):
        if request_id != protocol.LOGIN:
            return self.server.game.apply(self.user, request_id, request)
        self.user, content = self.server.game.log_in(request)
        self.session = 1 + secrets.randbits(62)
        for other in self.server.connections - {self}:
            if other.user == self.user:
                other.dismiss(protocol.COMMON_ERROR, Code.KICKED)
        return content


class TcpServer(Server):
    service = "tcp"

    def __init__(self, address, game, **limits):
        self.game = game
        self.connections = set()
        super().__init__(address, Connection, **limits)

    def dismiss_all(self):
        for connection in list(self.connections):
            connection.dismiss(protocol.STOP_NOTICE, Code.OK)
