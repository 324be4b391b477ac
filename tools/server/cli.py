"""The command line: options, start-up, and the ways in which a run ends."""

import argparse
import json
import logging
import os
import signal
import sqlite3
import sys
import time
from pathlib import Path

from . import console
from .clock import Clock
from .game import Game
from .host import Host
from .serving import MOST_CLIENTS, REQUEST_SECONDS, PortInUse
from .storage import Storage
from .world import CONTENT, World

PARENT_CHECK_SECONDS = 0.2


def default_data_folder():
    """The game's own, so that one folder holds both sides of a player."""
    configured = Path(os.environ.get("XDG_DATA_HOME", ""))
    return (configured if configured.is_absolute() else Path.home() / ".local/share") / "torvi"


def forget_standard_output():
    """Whoever read the standard output has gone: what is still to be written for them, at the end too, goes nowhere."""
    nowhere = os.open(os.devnull, os.O_WRONLY)
    try:
        os.dup2(nowhere, sys.stdout.fileno())
    finally:
        os.close(nowhere)


def parse_options(arguments):
    parser = argparse.ArgumentParser(prog="server", description="Serves Torvi's online mode on this machine.")
    add = parser.add_argument
    add("--http-port", type=int, default=13001, metavar="PORT", help="passport and HTTP game server; 0 picks a port")
    add("--tcp-port", type=int, default=13000, metavar="PORT", help="TCP game server; 0 picks a port")
    add("--data-dir", type=Path, default=default_data_folder(), metavar="DIR", help="keep the players in this folder")
    add("--content", type=Path, default=CONTENT, metavar="DIR", help="the game's content, for fighters and settings")
    add("--signing-key", metavar="KEY", help="checks signed bodies; by default the one in the game's start scene")
    add("--seed", type=int, help="makes the draws repeatable")
    add("--clock", type=int, metavar="SECONDS", help="hold the clock at this Unix time")
    add("--profile", action="append", default=[], metavar="NAME", help="lay this profile over a new player's start")
    add("--override", type=json.loads, default={}, metavar="JSON", help="lay this over the profiles")
    add("--request-seconds", type=float, default=REQUEST_SECONDS, metavar="SECONDS", help="drop a slower request")
    add("--most-clients", type=int, default=MOST_CLIENTS, metavar="COUNT", help="hold at most so many on each port")
    lifetime = parser.add_mutually_exclusive_group()
    lifetime.add_argument("--console", action="store_true", help="take commands on standard input, and end with it")
    lifetime.add_argument("--parent", type=int, metavar="PID", help="end when this parent process does")
    return parser.parse_args(arguments)


def start(options):
    world = World(options.content)
    profile = world.profile(options.profile, options.override)
    game = Game(world, Storage(options.data_dir), Clock(options.clock), profile, options.seed)
    limits = {"request_seconds": options.request_seconds, "most_clients": options.most_clients}
    return Host(game, options.signing_key or world.signing_key(), options.http_port, options.tcp_port, **limits)


def main(arguments=None):
    options = parse_options(arguments)
    logging.basicConfig(format="server: %(message)s")
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    try:
        host = start(options)
    except PortInUse as error:
        print(f"server: cannot start: {error}", file=sys.stderr)
        return 1
    except (OSError, ValueError, OverflowError, sqlite3.Error) as error:
        print(f"server: cannot start, so there is no online mode: {error}", file=sys.stderr)
        return 1
    try:
        with host:
            try:
                print(f"server: listening on http port {host.http_port} and tcp port {host.tcp_port}", flush=True)
            except BrokenPipeError:
                forget_standard_output()
            if options.console:
                try:
                    console.serve(host.game, sys.stdin, sys.stdout)
                except BrokenPipeError:
                    # As at the end of the commands.
                    forget_standard_output()
            else:
                while options.parent in (None, os.getppid()):
                    time.sleep(PARENT_CHECK_SECONDS)
    except KeyboardInterrupt:
        pass
    return 0
