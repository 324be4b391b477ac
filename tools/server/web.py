"""The two HTTP services: the passport, and the game server that takes signed forms."""

import base64
import hashlib
import hmac
import http.server
import json
import logging
import urllib.parse
import zlib
from http import HTTPStatus

from .protocol import Refusal, require
from .serving import Handler, Server
from .storage import Unstorable
from .tcp import MALFORMED

log = logging.getLogger(__name__)

LONGEST_BODY = 1 << 16
PASSPORT_PATH = "/httpService.do"
PASSPORT_REFUSED = "1"
# A signed text starts with this many random characters, then a digit that counts some more.
PADDING = 5


def open_signed_form(body, key):
    """The fields of a form that was packed into "z" and signed in "b"."""
    form = dict(urllib.parse.parse_qsl(body.decode()))
    packed = form["z"]
    signature = hashlib.md5((packed + key).encode()).hexdigest()
    require(hmac.compare_digest(signature.encode(), form["b"].encode()), "wrong signature")
    deflated = base64.b64decode(packed[PADDING + 1 + int(packed[PADDING]) :], validate=True)
    return json.loads(zlib.decompressobj().decompress(deflated, LONGEST_BODY))


def passport(server, body):
    """Logs a device in. The game has no screen for the other account services, so they are refused."""
    try:
        request = json.loads(body)
        device = request["callPara"]["udid"]
        require(request["serviceName"] == "startGameJson" and isinstance(device, str) and device, "no device")
        user, key = server.game.storage.issue_key(device)
    except Unstorable as failure:
        log.warning("refused a login: %s", failure)
        return {"returnCode": PASSPORT_REFUSED}
    except (Refusal, *MALFORMED):
        return {"returnCode": PASSPORT_REFUSED}
    host, port = server.server_address
    record = {
        "key": key,
        "U_ID": str(user),
        "userName": f"lamplighter{user}",
        "timestamp": str(server.game.clock.now()),
        "GS_ID": "1",
        "GS_IP": f"http://{host}:{port}/",
        "GS_DESC": "托尔维",
    }
    return {"returnCode": "0", "returnObjs": record}


def edit_tutorial_step(storage, fields):
    """The request names no player, so the step is the whole server's."""
    feature, step = map(int, fields["FreshStep"].split("_"))
    storage.set_tutorial_step(feature, step)


def check_passport(storage, fields):
    require(storage.accepts_key(int(fields["Password"]), fields["key"]), "wrong login key")


OPERATIONS = {("/user.php", "EditFresh"): edit_tutorial_step, ("/login.php", "PassportLogin"): check_passport}


def signed_operation(server, path, body):
    try:
        fields = open_signed_form(body, server.signing_key)
        operation = dict(urllib.parse.parse_qsl(fields["query"]))["do"]
        OPERATIONS[path, operation](server.game.storage, fields)
    except Unstorable as failure:
        log.warning("refused %s: %s", path, failure)
        return {"status": 0, "message": "the server cannot keep it just now"}
    except Refusal as refusal:
        return {"status": 0, "message": str(refusal)}
    except (zlib.error, *MALFORMED):
        return {"status": 0, "message": "malformed request"}
    return {"status": 1}


class Request(http.server.BaseHTTPRequestHandler, Handler):
    """One request to a connection, which has to be whole in time."""

    disable_nagle_algorithm = True

    def do_POST(self):
        length = self.headers.get("Content-Length", "")
        if not length.isdecimal() or int(length) > LONGEST_BODY:
            return self.send_error(HTTPStatus.BAD_REQUEST)
        body = self.rfile.read(int(length))
        self.client.rest()
        # Its client hung up, or was dropped, before it was whole.
        if len(body) < int(length):
            return self.send_error(HTTPStatus.BAD_REQUEST)
        path = urllib.parse.urlsplit(self.path).path
        if path != PASSPORT_PATH and path not in {script for script, _ in OPERATIONS}:
            return self.send_error(HTTPStatus.NOT_FOUND)
        with self.server.game.lock:
            if path == PASSPORT_PATH:
                answer = passport(self.server, body)
            else:
                answer = signed_operation(self.server, path, body)
        text = json.dumps(answer).encode()
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    def log_message(self, *_):
        """The game's terminal is no place for an access log."""


class WebServer(Server):
    """Not `http.server.HTTPServer`, which would ask the name service about this machine before it listens."""

    service = "http"

    def __init__(self, address, game, signing_key, **limits):
        self.game = game
        self.signing_key = signing_key
        super().__init__(address, Request, **limits)
