"""Puts a game on the network."""

import threading

from .tcp import TcpServer
from .web import WebServer

LOOPBACK = "127.0.0.1"
STOP_CHECK_SECONDS = 0.05


class Host:
    """Holds both ports from its creation on, and serves them inside a `with` block."""

    def __init__(self, game, signing_key, http_port=0, tcp_port=0):
        self.game = game
        self._web = WebServer((LOOPBACK, http_port), game, signing_key)
        try:
            self._tcp = TcpServer((LOOPBACK, tcp_port), game)
        except BaseException:
            self._web.server_close()
            raise
        self.http_port = self._web.server_address[1]
        self.tcp_port = self._tcp.server_address[1]

    def __enter__(self):
        for server in (self._web, self._tcp):
            threading.Thread(target=server.serve_forever, args=[STOP_CHECK_SECONDS], daemon=True).start()
        return self

    def __exit__(self, *_):
        for server in (self._web, self._tcp):
            server.shutdown()
            server.server_close()
        with self.game.lock:
            self._tcp.dismiss_all()
            self.game.storage.close()
