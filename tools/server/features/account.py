"""From the login to the hub: the role, its belongings and the tables."""

from ..player import level_at
from ..protocol import Refusal
from ..world import LOCAL_TABLES
from . import battle, districts, expeditions, goods, phone, units

CREATE_ROLE = 102
FIRST_IDS = {"order": 1000, "cmdcard": 2000, "gift": 0}


def heartbeat(player, request):
    pass


def unavailable(player, request):
    """For the ids that the protocol reserves without saying what they carry."""
    raise Refusal("this server does not offer that")


def describe_login(player):
    if not player.state:
        return {"roleid": player.role_id, "role": {}}
    thresholds = {level: row["RoleExp"] for level, row in player.tables["rolelevel"].items()}
    role = {
        "level": level_at(thresholds, player["exp"]),
        "exp": player["exp"],
        "coordinate": districts.describe_stay(player),
        "mapstatus": districts.describe_maps(player),
        "currency": player["currency"],
        "combatteams": battle.describe_teams(player),
    }
    characters = [units.describe_character(player, character) for character in player["character"]]
    return {"roleid": player.role_id, "role": role, "characters": characters}


def create_role(player, request):
    profile = player.profile
    player.state.update(
        lastIds=dict(FIRST_IDS),
        exp=profile["exp"],
        currency=dict(profile["currency"]),
        items=dict(profile["items"]),
        character=profile["characters"],
        order={},
        cmdcard={},
        teams=profile["teams"],
        activeTeam=0,
        allowance=profile["allowance"],
        locks={},
        stays=0,
        quests={},
        threads={},
        draws={},
        gifts={},
    )
    for kind, entries in ((goods.ORDER, profile["orders"]), (goods.CARD, profile["cards"])):
        for entry in entries:
            for _ in range(entry.get("copies", 1)):
                goods.add_gear(player, kind, entry["moudleid"], entry.get("exp", 0), entry.get("uncap", 0))
    for gift in profile["gifts"]:
        _add_starting_gift(player, gift)
    phone.open_news(player)
    expeditions.set_up(player, profile["expedition"])
    if "stay" in profile:
        districts.begin_stay(player, profile["stay"])
    return describe_login(player)


def _add_starting_gift(player, gift):
    (thing,) = goods.parse_rewards(gift["goods"])
    stored = goods.send_gift(player, thing, goods.Source[gift["source"]], gift.get("days"))
    if gift.get("taken"):
        stored["gettime"] = player.now


def list_belongings(player, request):
    lists = {
        goods.ITEM: ("item", [{"id": int(item), "count": count} for item, count in player["items"].items()]),
        goods.ORDER: ("order", [units.describe_order(player, order) for order in player["order"]]),
        goods.CARD: ("cmdcard", [units.describe_card(player, card) for card in player["cmdcard"]]),
    }
    return dict(lists[int(element["type"])] for element in request["element"])


def send_table(player, request):
    name = request["tablename"]
    return {} if name in LOCAL_TABLES else {name: {"table": player.tables[name]}}
