"""The local server, spoken to over real sockets as the game does."""

import base64
import contextlib
import hashlib
import http.client
import io
import json
import logging
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import time
import types
import unittest
import urllib.parse
import zlib
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from server import console  # noqa: E402
from server.clock import Clock  # noqa: E402
from server.features import goods  # noqa: E402
from server.game import Game  # noqa: E402
from server.host import Host  # noqa: E402
from server.storage import Storage  # noqa: E402
from server.world import CONTENT, DATA, World  # noqa: E402

WORLD = World()
NOON = 1_710_043_200
KEY = "0123456789"
OK, REFUSED, BAD_SESSION, BAD_ARGUMENT, KICKED = 1, 2, 3, 4, 5
# The state of a TCP connection that is open both ways, as the system reports it.
ESTABLISHED = 1
TABLES = """battlecommand character cmdcard order item expitem uncapitem map monster characterlevel orderLevel
cmdcardLevel uncap quest dialogue characterinfo rolelevel stage extraeffect gatchagoods posts postquest postlevel
postcharaskill postcharaawake postchara postability""".split()


class Peer:
    """The client's end of a TCP connection."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.stream = self.socket.makefile("rb")
        self.session = 0

    def close(self):
        self.stream.close()
        self.socket.close()

    def send(self, request_id, body=None):
        text = body if isinstance(body, bytes) else json.dumps(body).encode() if body else b""
        self.socket.sendall(struct.pack("<iiqiq", 28 + len(text), request_id, 1, 1, self.session) + text)

    def receive(self):
        size, reply_id, _, _, self.last_session = struct.unpack("<iiqiq", self.stream.read(28))
        return reply_id, json.loads(self.stream.read(size - 28))


class ServerTest(unittest.TestCase):
    def setUp(self):
        logging.disable(logging.WARNING)
        self.addCleanup(logging.disable, logging.NOTSET)
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.running = self.enterContext(contextlib.ExitStack())
        self.clock = Clock(NOON)

    def start(self, *profiles, **override):
        self.running.close()
        self.game = Game(WORLD, Storage(self.folder), self.clock, WORLD.profile(profiles, override), seed=1)
        self.host = self.running.enter_context(Host(self.game, KEY))

    def post(self, path, body):
        with contextlib.closing(http.client.HTTPConnection("127.0.0.1", self.host.http_port)) as connection:
            connection.request("POST", path, body)
            return json.load(connection.getresponse())

    def passport(self, device="phone"):
        request = {"callPara": {"udid": device, "gameName": "torvi"}, "serviceName": "startGameJson"}
        record = self.post("/httpService.do", json.dumps(request))["returnObjs"]
        return {"UserID": record["U_ID"], "PPToken": record["key"]}

    def connect(self):
        self.peer = self.enterContext(contextlib.closing(Peer(self.host.tcp_port)))

    def log_in(self, device="phone"):
        self.connect()
        content = self.ask(100, self.passport(device))
        self.peer.session = self.peer.last_session
        return content

    def play(self, *profiles, **override):
        self.start(*profiles, **override)
        self.log_in()
        return self.ask(102)

    def ask(self, request_id, body=None, code=OK):
        self.peer.send(request_id, body)
        reply_id, reply = self.peer.receive()
        self.assertEqual((reply_id, reply["code"]), (request_id + 1, code), body)
        return reply["content"]

    def state(self):
        with self.game.lock:
            return console.run(self.game, "state")

    def assert_refused(self, request_id, *bodies, code=REFUSED):
        before = self.state()
        for body in bodies:
            self.ask(request_id, body, code)
            self.assertEqual(self.state(), before, body)


class LoginTest(ServerTest):
    def test_a_new_device_gets_a_role_and_the_tables_and_is_back_after_a_restart(self):
        self.start()
        self.assertEqual(self.log_in()["role"], {})
        self.ask(802, code=REFUSED)
        created = self.ask(102)
        self.assertEqual(self.peer.last_session, self.peer.session)
        self.assertEqual([character["commandtimes"] for character in created["characters"]], [3, 4, 5, 3])
        self.assertTrue(all(len(c["attack"].split("_")) >= c["commandtimes"] for c in created["characters"]))
        self.assert_refused(102, None)
        sent = [name for name in TABLES if self.ask(1000, {"tablename": name}).get(name, {}).get("table")]
        self.assertEqual(set(TABLES) - set(sent), {"character", "monster", "stage", "extraeffect"})
        self.ask(254, {"id": "5"})

        peer = self.peer
        self.start("poor")
        self.assertEqual(peer.receive(), (2, {"code": OK}))
        back = self.log_in()
        self.assertEqual((back["roleid"], back["role"]["currency"]["coin"]), (created["roleid"], 52000))
        self.assertEqual(self.log_in("x'); DROP TABLE players; --")["role"], {})

    def test_keys_and_sessions_are_checked(self):
        self.play()
        first, stale, other = self.peer, self.passport(), self.passport("tablet")
        fresh = self.passport()
        self.connect()
        for login in (stale, {**fresh, "PPToken": other["PPToken"]}, {**fresh, "UserID": "99"}):
            self.ask(100, login, REFUSED)
        first.session += 1
        for peer in (self.peer, first):
            peer.send(250)
            self.assertEqual(peer.receive(), (10000, {"code": BAD_SESSION}))
        self.ask(100, fresh)
        self.assertEqual(first.receive(), (10000, {"code": KICKED}))
        self.assertEqual(first.stream.read(), b"")
        self.assertFalse(any(fresh["PPToken"].encode() in file.read_bytes() for file in self.folder.iterdir()))

    def test_nonsense_is_answered_and_a_broken_frame_ends_the_connection(self):
        self.play()
        self.assert_refused(710, b"{", b"[1]", b"[" * 60000, {"target": {"type": 9, "value": "1"}}, code=BAD_ARGUMENT)
        self.assert_refused(1000, {"tablename": "../profiles/default"}, code=BAD_ARGUMENT)
        self.peer.send(906)
        self.assertEqual(self.peer.receive(), (10000, {"code": BAD_ARGUMENT}))
        self.ask(10)
        self.peer.socket.sendall(struct.pack("<iiqiq", 1 << 30, 10, 1, 1, self.peer.session))
        self.assertEqual(self.peer.stream.read(), b"")

    def test_only_a_rightly_signed_form_is_applied(self):
        self.start()
        fields = json.dumps({"query": "do=EditFresh&v=1234", "FreshStep": "2_17"}).encode()
        packed = "abcde3xyz" + base64.b64encode(zlib.compress(fields)).decode()
        for key, status, step in (("wrong", 0, None), (KEY, 1, 17)):
            form = urllib.parse.urlencode({"z": packed, "b": hashlib.md5((packed + key).encode()).hexdigest()})
            self.assertEqual(self.post("/user.php", form)["status"], status)
            self.assertEqual(self.game.storage.tutorial_step(2), step)
        self.assertEqual(self.post("/user.php?do=EditFresh", "FreshStep=2_1")["status"], 0)

    def test_the_process_names_a_taken_port_and_ends_without_its_parent(self):
        self.start()
        command = [sys.executable, TOOLS / "server", "--data-dir", self.folder, "--parent=0"]
        http_port, tcp_port = self.host.http_port, self.host.tcp_port
        for ports, status, said in (
            ((http_port, 0), 1, f"cannot start: http port {http_port} is in use, by the server of a game that is still running"),
            ((0, tcp_port), 1, f"cannot start: tcp port {tcp_port} is in use"),
            ((0, 0), 0, "listening"),
        ):
            options = [f"--http-port={ports[0]}", f"--tcp-port={ports[1]}"]
            run = subprocess.run([*command, *options], capture_output=True, text=True, timeout=60)
            self.assertEqual(run.returncode, status, run.stderr)
            self.assertIn(said, run.stdout + run.stderr)

    def test_a_store_that_cannot_be_opened_is_named_in_the_line_that_ends_the_process(self):
        store = self.folder / "server.sqlite"
        store.mkdir()
        command = [sys.executable, TOOLS / "server", "--data-dir", self.folder, "--http-port=0", "--tcp-port=0"]
        run = subprocess.run([*command, "--parent=0"], capture_output=True, text=True, timeout=60)
        said = f"server: cannot start, so there is no online mode: cannot open {store}: unable to open database file\n"
        self.assertEqual((run.returncode, run.stdout, run.stderr), (1, "", said))

    def serve(self, *options):
        """The real process, and its two ports."""
        command = [sys.executable, TOOLS / "server", "--data-dir", self.folder, "--http-port=0", "--tcp-port=0"]
        pipes = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE, "stderr": subprocess.PIPE, "text": True}
        server = subprocess.Popen([*command, "--console", *options], **pipes)
        self.addCleanup(lambda: server.poll() is None and (server.kill(), server.communicate()))
        return server, *map(int, re.findall(r"\d+", server.stdout.readline()))

    def test_the_console_without_a_reader_serves_on_before_its_first_line_and_ends_quietly_after_it(self):
        command = [sys.executable, TOOLS / "server", "--data-dir", self.folder, "--http-port=0", "--tcp-port=0"]
        for what in ("before its first line", "after it"):
            with self.subTest(what):
                if what == "after it":
                    server, _, _ = self.serve()
                    server.stdout.close()
                else:
                    # A pipe whose reader is gone before the server starts.
                    reader, writer = os.pipe()
                    os.close(reader)
                    pipes = {"stdin": subprocess.PIPE, "stderr": subprocess.PIPE, "text": True}
                    server = subprocess.Popen([*command, "--console"], stdout=writer, **pipes)
                    os.close(writer)
                    self.addCleanup(lambda server=server: server.poll() is None and (server.kill(), server.communicate()))
                # An answer that cannot be written ends the console; one that goes nowhere does not.
                server.stdin.write("clock 5\n")
                server.stdin.flush()
                if what == "before its first line":
                    time.sleep(1)
                    self.assertIsNone(server.poll(), server.stderr.read() if server.poll() is not None else "")
                    # What it writes goes nowhere, through its standard output alone.
                    nowhere = [name for name in os.listdir(f"/proc/{server.pid}/fd")
                               if os.path.realpath(f"/proc/{server.pid}/fd/{name}") == os.devnull]
                    self.assertEqual(nowhere, ["1"])
                    server.stdin.close()
                self.assertEqual(server.wait(60), 0)
                self.assertEqual(server.stderr.read(), "")

    def test_clients_that_hang_up_before_their_reply_take_a_line_each(self):
        server, http_port, tcp_port = self.serve()
        body = json.dumps({"callPara": {"udid": "phone"}, "serviceName": "startGameJson"}).encode()
        request = b"POST /httpService.do HTTP/1.1\r\nContent-Length: %d\r\n\r\n%s" % (len(body), body)
        frame = struct.pack("<iiqiq", 30, 1000, 1, 1, 0) + b"{}"
        cases = [(http_port, request), (http_port, request[:30]), (http_port, request[:-5]), (tcp_port, frame), (tcp_port, frame[:10])]
        for port, sent in cases * 8:
            with socket.create_connection(("127.0.0.1", port)) as client:
                # Hangs up with a reset, as a process that dies does, so that the reply cannot be written.
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                client.sendall(sent)
        # A last whole exchange, so that the threads above have had their turn before the server ends.
        with contextlib.closing(http.client.HTTPConnection("127.0.0.1", http_port)) as connection:
            connection.request("POST", "/httpService.do", body)
            self.assertEqual(json.load(connection.getresponse())["returnCode"], "0")
        _, printed = server.communicate(timeout=60)
        lines = printed.splitlines()
        self.assertEqual(sum(line.startswith("Traceback") for line in lines), 0)
        self.assertLessEqual(len(lines), 24)
        for line in lines:
            self.assertRegex(line, r"^server: http client 127\.0\.0\.1:\d+ hung up before its reply$")

    def test_clients_that_say_nothing_are_dropped_in_time_and_keep_no_login_out(self):
        limit, most = 3, 4
        server, http_port, tcp_port = self.serve(f"--request-seconds={limit}", f"--most-clients={most}")
        self.host = types.SimpleNamespace(http_port=http_port)
        tablet = self.passport("tablet")
        connected, names = {}, {}

        def idle(port):
            client = self.enterContext(socket.create_connection(("127.0.0.1", port)))
            connected[client] = time.monotonic()
            names[client] = ("http" if port == http_port else "tcp", client.getsockname()[1])
            return client

        # More than each port holds, so that the first give way to the later ones.
        crowd = [idle(port) for port in (http_port, tcp_port) for _ in range(3 * most)]
        late, overdue = [[idle(port) for port in (http_port, tcp_port)] for _ in range(2)]
        begun = time.monotonic()
        self.peer = self.enterContext(contextlib.closing(Peer(tcp_port)))
        self.ask(100, self.passport())
        self.peer.session = self.peer.last_session
        self.assertLess(time.monotonic() - begun, 5)

        time.sleep(connected[late[-1]] + limit - 1 - time.monotonic())
        request = json.dumps({"callPara": {"udid": "late"}, "serviceName": "startGameJson"}).encode()
        late[0].sendall(b"POST /httpService.do HTTP/1.0\r\nContent-Length: %d\r\n\r\n%s" % (len(request), request))
        self.assertIn(b'"returnCode": "0"', late[0].makefile("rb").read())
        login = json.dumps(tablet).encode()
        late[1].sendall(struct.pack("<iiqiq", 28 + len(login), 100, 1, 1, 0) + login)
        self.assertEqual(struct.unpack("<iiqiq", late[1].recv(28))[1], 101)
        for client in overdue:
            self.assertEqual(client.recv(1), b"")
            self.assertGreaterEqual(time.monotonic() - connected[client], limit)
            self.assertLess(time.monotonic() - connected[client], limit + 2)

        # The game's session rests between its requests for as long as it likes, but a request that has begun is due.
        time.sleep(begun + limit + 0.5 - time.monotonic())
        self.ask(102)
        self.peer.socket.sendall(struct.pack("<iiqiq", 30, 10, 1, 1, self.peer.session)[:10])
        stalled = self.peer.socket.getsockname()[1]
        self.assertEqual(self.peer.stream.read(), b"")

        _, printed = server.communicate(timeout=60)
        named = re.findall(r"^server: (http|tcp) client 127\.0\.0\.1:(\d+) (.*)$", printed, re.MULTILINE)
        self.assertEqual(len(named), len(printed.splitlines()), printed)
        said = {(service, int(port)): what for service, port, what in named}
        self.assertEqual(len(said), len(named), printed)
        self.assertEqual(set(said), {names[client] for client in crowd + overdue} | {("tcp", stalled)})
        pattern = rf"sent no whole request in {limit} s, so it was dropped|was dropped after \d\.\d s without a whole"
        pattern += rf" request, to make room: {most} clients at once is the most"
        for what in said.values():
            self.assertRegex(what, pattern)
        timed_out = {client for client, what in said.items() if what.startswith("sent")}
        self.assertLessEqual({names[client] for client in overdue} | {("tcp", stalled)}, timed_out)
        # And the one of each crowd that was left.
        self.assertEqual(len(timed_out), 2 * len(overdue) + 1)

    def test_a_newcomer_is_turned_away_while_only_sessions_are_held_and_is_let_in_once_one_ends(self):
        server, http_port, tcp_port = self.serve("--most-clients=2")
        self.host = types.SimpleNamespace(http_port=http_port)
        sessions = []
        for device in ("phone", "tablet"):
            self.peer = Peer(tcp_port)
            self.ask(100, self.passport(device))
            sessions.append(self.peer)
        with contextlib.closing(Peer(tcp_port)) as newcomer:
            self.assertEqual(newcomer.stream.read(), b"")
        sessions.pop().close()
        # Let in as soon as the server has seen the session end.
        login = self.passport("laptop")
        for _ in range(100):
            with contextlib.closing(Peer(tcp_port)) as self.peer:
                self.peer.send(100, login)
                if self.peer.stream.peek(1):
                    self.assertEqual(self.peer.receive()[0], 101)
                    break
            time.sleep(0.05)
        else:
            self.fail("no newcomer was let in")
        sessions.pop().close()
        _, printed = server.communicate(timeout=60)
        turned_away = r"server: tcp client 127\.0\.0\.1:\d+ was turned away: 2 clients are held already\n"
        self.assertRegex(printed, rf"^({turned_away})+$")

    def test_clients_that_read_no_replies_are_dropped_in_time_and_keep_no_login_out(self):
        limit, most = 6, 2
        server, _, tcp_port = self.serve(f"--request-seconds={limit}", f"--most-clients={most}")
        frames = (struct.pack("<iiqiq", 30, 1000, 1, 1, 0) + b"{}") * 256
        clients, names = [], {}
        for _ in range(most):
            client = self.enterContext(socket.socket())
            # Small buffers, so that the replies that it leaves unread fill them sooner.
            client.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            client.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
            client.connect(("127.0.0.1", tcp_port))
            client.setblocking(False)
            clients.append(client)
            names[str(client.getsockname()[1])] = client
        # Requests go on until the server takes no more, held up as it writes a reply. That happened between the start
        # and the time when the client's requests stopped going out.
        begun, idle_since = time.monotonic(), dict.fromkeys(clients)
        while any(since is None or time.monotonic() - since < 1 for since in idle_since.values()):
            for client, since in idle_since.items():
                try:
                    client.send(frames)
                    idle_since[client] = None
                except BlockingIOError:
                    idle_since[client] = since or time.monotonic()
            time.sleep(0.01)

        asked = time.monotonic()
        peer = self.enterContext(contextlib.closing(Peer(tcp_port)))
        peer.send(102)
        self.assertEqual(peer.receive(), (10000, {"code": BAD_SESSION}))
        self.assertLess(time.monotonic() - asked, 2)

        # Watched without reading, which would let the server's reply go on.
        dropped = {}
        while len(dropped) < len(clients) and time.monotonic() < asked + limit + 5:
            for client in set(clients) - set(dropped):
                if client.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 1)[0] != ESTABLISHED:
                    dropped[client] = time.monotonic()
            time.sleep(0.02)

        _, printed = server.communicate(timeout=60)
        lines = re.findall(r"^server: tcp client 127\.0\.0\.1:(\d+) (.*)$", printed, re.MULTILINE)
        said = {names[port]: what for port, what in lines}
        self.assertEqual(len(said), len(printed.splitlines()), printed)
        # On a loaded machine the server may still have been reading the one that it drops.
        room = r"was dropped after \d\.\d s without (taking its reply|a whole request), to make room"
        made_room = [client for client, what in said.items() if re.match(room, what)]
        self.assertEqual(len(made_room), 1, printed)
        self.assertLess(dropped[made_room[0]], asked + 2)
        [late] = set(clients) - set(made_room)
        self.assertEqual(said[late], f"took no reply in {limit} s, so it was dropped")
        self.assertGreaterEqual(dropped[late] - begun, limit)
        self.assertLess(dropped[late] - idle_since[late], limit + 1)

    def test_a_store_that_cannot_be_written_refuses_each_request_in_a_line_and_serves_again_once_it_can(self):
        self.play()
        before = self.state()
        fields = json.dumps({"query": "do=EditFresh&v=1234", "FreshStep": "2_17"}).encode()
        form = {"z": "abcde3xyz" + base64.b64encode(zlib.compress(fields)).decode()}
        form["b"] = hashlib.md5((form["z"] + KEY).encode()).hexdigest()
        request = {"callPara": {"udid": "tablet"}, "serviceName": "startGameJson"}
        # As a full disk does: SQLite refuses every write, while what is stored can still be read.
        self.game.storage._database.execute("PRAGMA query_only = 1")
        logging.disable(logging.NOTSET)
        with self.assertLogs("server", logging.WARNING) as said:
            self.ask(254, {"id": "5"}, REFUSED)
            self.assertEqual(self.post("/httpService.do", json.dumps(request)), {"returnCode": "1"})
            refused = self.post("/user.php", urllib.parse.urlencode(form))
        self.assertEqual(refused, {"status": 0, "message": "the server cannot keep it just now"})
        self.assertEqual(self.state(), before)
        self.assertEqual(len(said.records), 3, said.output)
        for record in said.records:
            self.assertIsNone(record.exc_info)
            self.assertIn(f"{self.folder / 'server.sqlite'} cannot be used: attempt to write a readonly database",
                          record.getMessage())
        # Whoever started the server is answered too, and the server goes on.
        answers = io.StringIO()
        console.serve(self.game, ['patch {"exp": 1}\n', "state\n"], answers)
        refused, state = map(json.loads, answers.getvalue().splitlines())
        self.assertEqual(refused, {"error": said.records[0].getMessage().partition(": ")[2]})
        self.assertEqual(state, before)

        self.game.storage._database.execute("PRAGMA query_only = 0")
        self.ask(254, {"id": "5"})
        self.assertEqual(self.post("/user.php", urllib.parse.urlencode(form)), {"status": 1})
        self.assertEqual(self.post("/httpService.do", json.dumps(request))["returnCode"], "0")

def target(kind, value, **members):
    return {"target": {"type": kind, "value": str(value)}, **members}


def feed(kind, value, item, count):
    return target(kind, value, expitems=[{"itemid": str(item), "num": count}])


def wear(character, *slots):
    return {"characterid": str(character), "goods": [{"id": str(slot or "")} for slot in slots]}


class GrowthTest(ServerTest):
    def test_what_is_worn_counts_and_has_to_fit(self):
        self.play()
        bare = self.ask(702, wear(1011, 0, 0, 0))["character"]
        dressed = self.ask(702, wear(1011, 0, 1002, 0))["character"]
        self.assertEqual((dressed["def"] - bare["def"], dressed["hp"] - bare["hp"]), (60, 300))
        self.assertEqual(dressed["orders"], ["", "1002", ""])
        self.assert_refused(702, wear(2, 1002), wear(2, 77), wear(2, 0, 0), wear(1011, 1003, 1003, 0))
        self.ask(704, wear(2, 2010, 2006, 0, 2003))
        self.assert_refused(704, wear(2, 2006, 0, 0, 0), wear(2, 0, 2003, 0, 0), wear(2, 0, 2010, 0, 0))

    def test_strengthening_spends_levels_and_stops_at_the_cap_until_it_is_raised(self):
        self.play(items={"323": 30})
        order = self.ask(710, feed(2, 1008, 321, 3))["order"]
        self.assertEqual((order["exp"], order["level"], order["atk"]), (150, 3, 48))
        self.assertEqual((self.state()["items"]["321"], self.state()["currency"]["coin"]), (17, 49985))
        self.assert_refused(710, feed(2, 1008, 321, 18), feed(2, 1008, 321, -1), feed(2, 1008, 311, 1))
        capped = self.ask(710, feed(2, 1008, 323, 12))["order"]
        self.assertEqual((capped["level"], capped["atk"]), (20, 40 + 19 * 4))
        self.assert_refused(710, feed(2, 1008, 321, 1))
        self.assertEqual(self.ask(712, target(2, 1008))["order"], {**capped, "uncap": 1})
        self.assertEqual([self.state()["items"][item] for item in ("301", "302")], [18, 19])
        self.assertEqual(self.ask(710, feed(2, 1008, 323, 1))["order"]["atk"], capped["atk"] + 5)

    def test_uncapping_needs_a_stage_and_its_price_and_dismantling_pays_by_stage(self):
        self.play()
        self.assert_refused(712, target(2, 1003), target(2, 1005), target(2, 1007), target(7, 1010))
        self.ask(712, target(2, 1007, uncapitems=[{"itemid": "342", "num": 1}]))
        self.assert_refused(714, {"element": [{"id": "1002", "type": 2}, {"id": "1001", "type": 2}]})
        self.ask(714, {"element": [{"id": "1007", "type": 2}]})
        state = self.state()
        self.assertEqual([state["items"][item] for item in ("342", "305", "306")], [1, 6, 1])
        self.assertNotIn("1007", state["order"])


class StoreTest(ServerTest):
    def test_draws_spend_the_right_inspiration_and_sell_out_for_a_season(self):
        self.play()
        purses = ("freeinspiration", "iosinspiration", "androidinspiration")
        for mode, prizes, left in ((3, 1, [1000, 270, 200]), (2, 10, [100, 270, 200]), (1, 1, [0, 270, 200])):
            reply = self.ask(752, {"activityid": 1, "mode": mode})
            self.assertEqual((len(reply["reward"]), [reply["currency"][purse] for purse in purses]), (prizes, left))
        self.assertEqual(len(self.state()["order"]) + len(self.state()["cmdcard"]), 19 + 12)
        self.assert_refused(752, *({"activityid": 1, "mode": mode} for mode in (2, 3, 4)))
        self.assertEqual(self.ask(750)["gatcha"][0]["overduemodes"], [3])
        self.clock.held_at += 14 * goods.DAY
        self.assertEqual(self.ask(750)["gatcha"][0]["modes"], [1, 2, 3])

    def test_an_exchange_is_paid_in_the_currency_of_its_list(self):
        self.play()
        self.ask(758, {"amount": 3, "target": "322", "targettype": "1"})
        left = self.ask(758, {"amount": 1, "target": "513", "targettype": "3"})["currency"]
        self.assertEqual((left["inspirationfragment"], left["inspirationparticle"]), (255, 70))
        self.assertEqual(self.state()["items"]["322"], 14)
        self.assert_refused(758, *({"amount": amount, "target": "303", "targettype": "1"} for amount in (0, -1, 26)))

    def test_gifts_expire_and_a_full_bag_leaves_gear_in_the_box(self):
        self.play("hoarder")
        self.assertEqual((len(self.state()["order"]), len(self.state()["cmdcard"])), (300, 300))
        self.ask(758, {"amount": 1, "target": "405", "targettype": "2"})
        self.clock.held_at += 3 * goods.DAY
        self.assert_refused(254, {"id": "2"}, {"id": "6"}, {"id": "11"})
        self.ask(252)
        gifts = {name: list(entries) for name, entries in self.ask(250)["gifts"].items()}
        self.assertEqual((gifts["giftslimited"], gifts["giftstermless"]), (["2", "3", "13"], ["7", "8"]))
        self.assertEqual((self.state()["exp"], self.state()["currency"]["coin"]), (500, 52888))
        self.assert_refused(252, None)


def step(quest, kind, number, **members):
    return {"addition": "0", "questid": str(quest), "questtype": str(kind), "stepid": str(number), **members}


def route(*sites):
    return {"districtid": "101", "mapid": "1", "route": [str(site) for site in sites]}


OLD_TOWN = {"districtid": "101", "mapid": "1"}


class QuestTest(ServerTest):
    def quests(self):
        lists = self.ask(950, {"questtype": [{"type": kind} for kind in ("4", "2", "3", "1", "101")]})
        return {int(quest): entry["Progress"] for quests in lists.values() for quest, entry in quests.items()}

    def test_a_stay_has_its_energy_its_time_and_a_lock_afterwards(self):
        self.play("tired", "hurried")
        self.assert_refused(908, route(10102))
        self.assert_refused(902, {"districtid": "103", "mapid": "1"})
        self.ask(902, OLD_TOWN)
        self.assert_refused(908, route(10102, 10103), route(10201), route())
        self.clock.held_at += 20
        self.assert_refused(908, route(10102))
        for _ in range(2):
            self.assertEqual(self.ask(904)["districtstate"]["DistrictStatus"], 1)
        self.assert_refused(902, OLD_TOWN)
        self.clock.held_at += 30
        self.ask(902, OLD_TOWN)
        self.assertEqual(self.ask(908, route(10102))["coordinate"]["Energy"], 0)
        self.assertEqual(self.log_in()["role"]["coordinate"]["Native"], "10102")

    def test_the_first_quest_from_its_first_step_to_its_sequel(self):
        role = self.play("staying")["roleid"]
        self.quests()
        self.assert_refused(952, step(1001, 1, 1))
        self.ask(908, route(10102, 10103, 10104))
        self.assert_refused(952, step(1001, 1, 2))
        self.assertEqual(self.ask(952, step(1001, 1, 1))["reward"][0]["MoudleID"], 301)
        self.ask(952, step(1001, 1, 2))
        self.assertEqual(self.quests()[1001]["StepContent"], "1-1[101-1|101-1|102-1]")
        self.assert_refused(600, step(1001, 1, 3, stage="1", win=1))

        team = [{"characterid": member, "roleid": role if member else 0} for member in ("", "2", "1010", "")]
        self.assert_refused(104, {"team": team[1:3] * 2, "teamid": 0})
        self.ask(104, {"team": team, "teamid": 2})
        battle = self.ask(952, step(1001, 1, 3))["battle"]
        self.assertEqual([(unit["ID"], unit["TeamIndex"]) for unit in battle["characters"]], [(2, 1), (1010, 2)])
        self.assertEqual((battle["scene"], list(battle["enemies"])), ("Harbour", ["1_1", "2_0"]))
        self.assertEqual(self.ask(600, step(1001, 1, 3, stage="1", win=0))["reward"], [])

        self.ask(952, step(1001, 1, 3))
        self.ask(904)
        won = self.ask(600, step(1001, 1, 3, stage="1", win=1))
        self.assertEqual((won["questid"], won["currency"]["coin"]), (1001, 50000 + 300 + 500))
        self.assert_refused(600, step(1001, 1, 3, stage="1", win=1))
        self.assertEqual([quest for quest in self.quests() if quest < 2000], [1002])

    def test_quests_that_come_again_have_new_ids(self):
        self.play("staying")
        self.assertCountEqual(self.quests(), [1001, 2001, 2002, 2003, 3001, 4001, 5001])
        self.ask(954, step(1001, 1, 1))
        self.ask(954, step(2001, 2, 1))
        self.ask(904)
        self.assertCountEqual(self.quests(), [11001, 2002, 2003, 3001, 5001])
        self.clock.held_at += 3600
        self.ask(902, OLD_TOWN)
        self.assertCountEqual(self.quests(), [11001, 2002, 2003, 13001, 14001, 5001])

    def test_answering_a_post_advances_its_quest_once(self):
        self.play()
        self.quests()
        asked = self.ask(960)["posts"]["1"]["2002-2-1"]
        self.assertEqual(asked["Content"], f"{NOON - 7200}|101_102|{{5}}103_{{20}}104_{{45}}105|106")
        self.assertIn("posts", self.ask(952, step(2002, 2, 1)))
        self.assertEqual(self.ask(960)["posts"]["1"]["2002-2-1"], {**asked, "Choice": 0, "Time": NOON})
        self.assertEqual(self.quests()[2002]["StepID"], 2)
        self.assert_refused(952, step(2002, 2, 1))


class ExpeditionTest(ServerTest):
    def board(self):
        expedition = self.ask(962)["expedition"]
        return ["".join(expedition[state]) for state in ("Posts", "GoingPosts", "CompletedPosts")]

    def test_a_team_has_to_be_free_to_meet_the_conditions_and_to_finish(self):
        self.play()
        self.assertEqual(self.board(), ["3456", "2", "1"])
        unfit = ([], [101, 103], [101, 104, 105], [102, 103, 104], [103, 103, 104], [101, 103, 104, 105, 106])
        self.assert_refused(964, *({"postid": "4", "members": members} for members in unfit))
        self.ask(964, {"postid": "4", "members": [101, 103, 104, 105]})
        self.assert_refused(964, {"postid": "3", "members": [106, 107]})
        self.assert_refused(968, {"postid": "4"}, {"postid": "3"})
        self.ask(966, {"postid": "2"})
        self.clock.held_at += 90 * 60
        self.assertEqual(self.board(), ["2356", "", "14"])
        self.assertEqual([reward["MoudleID"] for reward in self.ask(968, {"postid": "4"})["rewards"]], [303, 331, 507])
        self.assert_refused(968, {"postid": "4"})
        self.assert_refused(966, {"postid": "1"})
        self.clock.held_at += 12 * 3600
        self.assertEqual(self.board(), ["23456", "", "1"])


class DataTest(ServerTest):
    def test_every_profile_makes_a_player(self):
        for profile in (DATA / "profiles").iterdir():
            with self.subTest(profile.stem):
                self.start(profile.stem)
                self.log_in(profile.stem)
                self.ask(102)
                self.ask(802, {"element": [{"type": kind} for kind in (1, 2, 3)]})

    def test_everything_that_can_be_won_exists(self):
        tables, store = WORLD.tables, WORLD.store
        texts = [row["QuestReward"] for row in tables["quest"].values()]
        texts += [text for row in tables["postquest"].values() for name, text in row.items() if "Reward" in name]
        texts += [step.get("reward", "") for quest in WORLD.quests.values() for step in quest["steps"]]
        texts += [prize for activity in store["activities"].values() for prize in activity["weights"]]
        texts += [gift["goods"] for gift in WORLD.profile()["gifts"]]
        offers = [f"{o['Type']}_{o['ItemID']}_1" for o in store["inspirationfragment"] + store["inspirationparticle"]]
        self.assertCountEqual(offers, set(offers))
        items = tables["item"] | tables["expitem"] | tables["uncapitem"]
        known = {1: items, 2: tables["order"], 3: tables["cmdcard"], 5: ["5"], 8: ["8"]}
        for reward in goods.parse_rewards("|".join(texts + offers)):
            self.assertIn(str(reward.id), known[reward.kind])

    def test_quests_and_posts_name_only_what_exists(self):
        languages = [json.loads(path.read_bytes()) for path in CONTENT.glob("Localization/*/language_*.json")]
        self.assertCountEqual(WORLD.quests, WORLD.tables["quest"])
        for quest in WORLD.quests.values():
            for step in quest["steps"]:
                if step["do"] != "phone":
                    self.assertIn(step["site"], WORLD.districts[str(quest["district"])]["sites"])
                for line in step.get("lines", []):
                    self.assertTrue(all(WORLD.tables["dialogue"][line]["Content"] in texts for texts in languages))
                for wave in step.get("waves", []):
                    self.assertIn(str(step["stage"]), WORLD.local["stage"])
                    self.assertLessEqual(set(map(str, wave)), set(WORLD.local["monster"]))
        texts = [row[name] for row in WORLD.tables["postquest"].values() for name in ("NameText", "DescriptionText")]
        for thread in WORLD.threads.values():
            texts += [thread["title"], thread["body"], *dict(thread["replies"]).values(), *thread.get("answers", [])]
        self.assertCountEqual(map(str, texts), WORLD.tables["posts"])

    def test_every_id_has_its_picture(self):
        tables = WORLD.tables
        waves = [wave for quest in WORLD.quests.values() for step in quest["steps"] for wave in step.get("waves", [])]
        pictures = {
            "Imgs/Item/ItemIcon_": [*tables["item"], *tables["expitem"], *tables["uncapitem"]],
            "Imgs/Order/OrderIcon_": tables["order"],
            "Imgs/CMDCard/CMDCardIcon_": tables["cmdcard"],
            "Imgs/SquareHead/SquareHead_": {monster for wave in waves for monster in wave},
            "Imgs/PostChara/PostChara_": tables["postchara"],
            "Imgs/Poster/": [row["PosterIcon"] for row in tables["posts"].values()],
            "Imgs/Chara/Large/CharaLarge_": [row["SpeakImage"] for row in tables["dialogue"].values()],
            "UIAtlas/equip/equip.album/": [*tables["order"], *tables["uncapitem"]],
            "UIAtlas/card/card.album/": tables["cmdcard"],
        }
        paths = [f"{prefix}{name}.picture.json" for prefix, names in pictures.items() for name in names]
        self.assertEqual([path for path in paths if not (CONTENT / path).exists()], [])


if __name__ == "__main__":
    unittest.main()
