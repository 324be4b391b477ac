"""What the two servers share: a thread for each client, a time limit on each request and on each reply, a bound on
the clients held at once, and a log that stays readable when clients misbehave."""

import errno
import io
import logging
import socket
import socketserver
import sys
import threading
import time

log = logging.getLogger(__name__)

# Ample for a request on loopback, and short enough that clients which say nothing cannot pile up.
REQUEST_SECONDS = 30
# A game holds one TCP session and a few HTTP requests at a time.
MOST_CLIENTS = 128
# The errors with which accepting a client fails while the process has no file to spare.
OUT_OF_FILES = (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM)


class Overdue(Exception):
    """The client's request was not whole by its deadline."""


class Unread(Exception):
    """The client had not taken its reply by its deadline."""


class Client:
    """A connection, and the time by which its request has to be whole or its reply taken, while one is due."""

    def __init__(self, connection, address, seconds):
        self.connection = connection
        self.name = f"{address[0]}:{address[1]}"
        self.seconds = seconds
        self.since = time.monotonic()
        self.deadline = self.since + seconds
        self.writing = False
        self.dropped = False

    def expect(self):
        """A request is due from now on, unless one is already."""
        if self.deadline is None:
            self.since = time.monotonic()
            self.deadline = self.since + self.seconds

    def rest(self):
        """No request is due: the client is being answered, or its session waits for the next one."""
        self.deadline = None
        self.connection.settimeout(None)

    def drop(self):
        """Hangs up from another thread, whose reads then end as though the client had. The caller holds the lock."""
        self.dropped = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class Reader(io.RawIOBase):
    """A client's socket, read up to its deadline."""

    def __init__(self, client):
        super().__init__()
        self.client = client

    def readable(self):
        return True

    def readinto(self, buffer):
        deadline = self.client.deadline
        wait = None if deadline is None else deadline - time.monotonic()
        if wait is not None and wait <= 0:
            raise Overdue
        self.client.connection.settimeout(wait)
        try:
            return self.client.connection.recv_into(buffer)
        except TimeoutError:
            raise Overdue from None


class Writer(io.RawIOBase):
    """A client's socket, which has to take each reply within the time that a request has. A client that reads none
    would otherwise hold its thread and its place for good. Until the socket's buffer is full, as it never is for a
    client that reads its replies, the client is not waited for, and so cannot be dropped to make room."""

    def __init__(self, client):
        super().__init__()
        self.client = client

    def writable(self):
        return True

    def write(self, data):
        client, view = self.client, memoryview(data)
        client.connection.setblocking(False)
        try:
            sent = client.connection.send(view)
        except BlockingIOError:
            sent = 0
        if sent < len(view):
            self._wait_to_write(view[sent:])
        return len(view)

    def _wait_to_write(self, rest):
        client = self.client
        resting = client.deadline is None
        client.expect()
        client.writing = True
        try:
            wait = client.deadline - time.monotonic()
            if wait <= 0:
                raise Unread
            client.connection.settimeout(wait)
            # The time limit is the whole reply's, not each piece's.
            client.connection.sendall(rest)
        except TimeoutError:
            raise Unread from None
        finally:
            client.writing = False
            if resting:
                client.rest()


class Handler(socketserver.StreamRequestHandler):
    """Reads its client through a `Reader` and answers it through a `Writer`; `client` says when a request is due."""

    def setup(self):
        super().setup()
        self.client = self.server.clients[self.request]
        self.rfile.close()
        self.rfile = io.BufferedReader(Reader(self.client))
        self.wfile = Writer(self.client)


class PortInUse(OSError):
    """Most often the server of another game that is still running: the game then reaches that one."""


class Server(socketserver.ThreadingTCPServer):
    """Names the port that it cannot listen on, and logs a client's hang-up in one line, not as a traceback.

    A client that has not sent its whole request within `request_seconds`, or not taken its reply in as long, is
    dropped. At most `most_clients` are held at once: a newcomer beyond them takes the place of the one that has waited
    longest for its request or for its reply to be taken, so that clients which say nothing, or read nothing, cannot
    keep the others out. Counting those dropped that their threads have yet to close, no more
    than twice as many sockets are open."""

    allow_reuse_address = True
    daemon_threads = True
    # Clients that arrive together wait for their turn in the system's queue, not in a retry of their connect.
    request_queue_size = socket.SOMAXCONN
    service = ""

    def __init__(self, address, handler, request_seconds=REQUEST_SECONDS, most_clients=MOST_CLIENTS):
        self.request_seconds = request_seconds
        self.most_clients = most_clients
        self.clients = {}
        self._clients_lock = threading.Lock()
        self._out_of_files = False
        super().__init__(address, handler)

    def server_bind(self):
        port = f"{self.service} port {self.server_address[1]}"
        try:
            super().server_bind()
        except OSError as error:
            if error.errno == errno.EADDRINUSE:
                raise PortInUse(
                    f"{port} is in use, by the server of a game that is still running or by another program. "
                    "End that and start again; until then the online mode reaches whatever holds the port"
                ) from error
            raise OSError(error.errno, f"{port}: {error.strerror}") from error

    def get_request(self):
        try:
            accepted = super().get_request()
        except OSError as error:
            if error.errno not in OUT_OF_FILES:
                raise
            # The client stays in the system's queue. Without the pause, the loop would ask for it again at once.
            if not self._out_of_files:
                log.warning("%s port %d cannot take clients for now: %s", self.service, self.server_address[1], error)
            self._out_of_files = True
            time.sleep(0.05)
            raise
        self._out_of_files = False
        return accepted

    def process_request(self, request, client_address):
        client = Client(request, client_address, self.request_seconds)
        with self._clients_lock:
            held = len(self.clients)
            admitted = held < self.most_clients or self._make_room()
            if admitted:
                self.clients[request] = client
        if not admitted:
            # Outside the lock, which closing takes too.
            log.warning("%s was turned away: %d clients are held already", self._name(client), held)
            return self.shutdown_request(request)
        super().process_request(request, client_address)

    def _make_room(self):
        waiting = [client for client in self.clients.values() if client.deadline is not None and not client.dropped]
        # Those dropped already keep their sockets until their threads have had a turn, which bounds them too.
        if not waiting or len(self.clients) >= 2 * self.most_clients:
            return False
        oldest = min(waiting, key=lambda client: client.since)
        oldest.drop()
        log.warning(
            "%s was dropped after %.1f s %s, to make room: %d clients at once is the most",
            self._name(oldest),
            time.monotonic() - oldest.since,
            "without taking its reply" if oldest.writing else "without a whole request",
            self.most_clients,
        )
        return True

    def shutdown_request(self, request):
        # Forgotten before it is closed, so that dropping never reaches a socket that has been closed.
        with self._clients_lock:
            self.clients.pop(request, None)
        super().shutdown_request(request)

    def handle_error(self, request, client_address):
        client = self.clients.get(request)
        if client is not None and client.dropped:
            return
        name = f"{self.service} client {client_address[0]}:{client_address[1]}"
        error = sys.exc_info()[1]
        if isinstance(error, Overdue):
            log.warning("%s sent no whole request in %g s, so it was dropped", name, self.request_seconds)
        elif isinstance(error, Unread):
            log.warning("%s took no reply in %g s, so it was dropped", name, self.request_seconds)
        elif isinstance(error, ConnectionError):
            log.warning("%s hung up before its reply", name)
        else:
            log.exception("%s: its request failed", name)

    def _name(self, client):
        return f"{self.service} client {client.name}"
