"""Commands for whoever started the server, one to a line. Each is answered with one line of JSON.

clock SECONDS   holds the clock at that Unix time
state           gives the stored state of the player who logged in last
patch JSON      merges the object into that state, behind the client's back; null removes a member
"""

import json

from .storage import Unstorable
from .world import merge


def run(game, line):
    command, _, argument = line.strip().partition(" ")
    if command == "clock":
        game.clock.held_at = int(argument)
        return {}
    if command not in ("state", "patch"):
        raise ValueError(f"unknown command {command!r}")
    state = game.storage.load_player(game.latest_user)
    if state is None:
        raise ValueError("nobody has logged in")
    if command == "patch":
        game.storage.save_player(game.latest_user, merge(state, json.loads(argument)))
        return {}
    return state


def serve(game, commands, answers):
    for line in commands:
        try:
            with game.lock:
                answer = run(game, line)
        except (ValueError, Unstorable) as error:
            answer = {"error": str(error)}
        print(json.dumps(answer), file=answers, flush=True)
