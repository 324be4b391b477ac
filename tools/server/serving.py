"""What the two servers share: a thread for each client, and a log that stays readable when clients misbehave."""

import errno
import logging
import socketserver
import sys

log = logging.getLogger(__name__)


class PortInUse(OSError):
    """Most often the server of another game that is still running: the game then reaches that one."""


class Server(socketserver.ThreadingTCPServer):
    """Names the port that it cannot listen on, and logs a client's hang-up in one line, not as a traceback."""

    allow_reuse_address = True
    daemon_threads = True
    service = ""

    def server_bind(self):
        port = f"{self.service} port {self.server_address[1]}"
        try:
            super().server_bind()
        except OSError as error:
            if error.errno == errno.EADDRINUSE:
                raise PortInUse(
                    f"{port} is in use, by the server of a game that is still running or by another program "
                    '("ss -ltnp" names it). End that and start again; until then the online mode reaches whatever '
                    "holds the port"
                ) from error
            raise OSError(error.errno, f"{port}: {error.strerror}") from error

    def handle_error(self, request, client_address):
        client = f"{self.service} client {client_address[0]}:{client_address[1]}"
        if isinstance(sys.exc_info()[1], ConnectionError):
            log.warning("%s hung up before its reply", client)
        else:
            log.exception("%s: its request failed", client)
