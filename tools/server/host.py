"""Puts a game on the network."""

import resource
import threading

from .serving import MOST_CLIENTS, REQUEST_SECONDS
from .tcp import TcpServer
from .web import WebServer

LOOPBACK = "127.0.0.1"
STOP_CHECK_SECONDS = 0.05
# Open files that are not clients: the standard streams, the ports, the database and its journal, what is read.
OWN_FILES = 64


def clients_within_file_limit(most_clients):
    """So many for each of the two servers that their sockets, dropped ones too, leave the process files to spare."""
    files, _ = resource.getrlimit(resource.RLIMIT_NOFILE)
    if files == resource.RLIM_INFINITY:
        return most_clients
    return max(1, min(most_clients, (files - OWN_FILES) // 4))


class Host:
    """Holds both ports from its creation on, and serves them inside a `with` block."""

    def __init__(
        self, game, signing_key, http_port=0, tcp_port=0, request_seconds=REQUEST_SECONDS, most_clients=MOST_CLIENTS
    ):
        self.game = game
        limits = {"request_seconds": request_seconds, "most_clients": clients_within_file_limit(most_clients)}
        self._web = WebServer((LOOPBACK, http_port), game, signing_key, **limits)
        try:
            self._tcp = TcpServer((LOOPBACK, tcp_port), game, **limits)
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
