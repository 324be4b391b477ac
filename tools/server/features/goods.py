"""Things that can be given to a player, and how they reach the bag or the gift box."""

import enum
from typing import NamedTuple

ITEM, ORDER, CARD, EXPERIENCE, CHARACTER, COIN = 1, 2, 3, 5, 7, 8
# Where a player's state keeps each kind of unit. Orders and cards have tables of the same names.
SHELVES = {ORDER: "order", CARD: "cmdcard", CHARACTER: "character"}
BAG_SIZE = 300
DAY = 86400


class Source(enum.IntEnum):
    """Why a gift was sent."""

    BOX = 0
    QUEST = 1
    STAGE = 2
    QUEST_POINT = 5
    FRAGMENTS = 6
    PARTICLES = 7
    OPERATOR = 8
    DRAW = 9


class Goods(NamedTuple):
    kind: int
    id: int
    count: int


def parse_rewards(text):
    """Reads "1_301_2|8_500". Coins and experience have no id, so their entries may leave it out."""
    entries = [[int(field) for field in entry.split("_")] for entry in text.split("|") if entry]
    return [Goods(fields[0], fields[-2], fields[-1]) for fields in entries]


def parse_materials(text):
    """Reads "301_2|302_5" as pairs of item id and count."""
    return [(item, int(count)) for item, count in (entry.split("_") for entry in text.split("|") if entry)]


def fits(player, goods):
    return goods.kind not in (ORDER, CARD) or len(player[SHELVES[goods.kind]]) + goods.count <= BAG_SIZE


def add_gear(player, kind, table_id, exp=0, uncap=0):
    shelf = SHELVES[kind]
    player[shelf][player.new_id(shelf)] = {"moudleid": str(table_id), "exp": exp, "uncap": uncap}


def add(player, goods):
    if goods.kind == COIN:
        player["currency"]["coin"] += goods.count
    elif goods.kind == EXPERIENCE:
        player["exp"] += goods.count
    elif goods.kind == ITEM:
        player["items"][str(goods.id)] = player["items"].get(str(goods.id), 0) + goods.count
    else:
        for _ in range(goods.count):
            add_gear(player, goods.kind, goods.id)


def send_gift(player, goods, source, days=None):
    """Puts the goods in the gift box, for so many days or for good. A time of 0 means never."""
    gift_id = player.new_id("gift")
    player["gifts"][gift_id] = {
        "id": int(gift_id),
        "moudleid": goods.id,
        "type": goods.kind,
        "num": goods.count,
        "source": source,
        "createtime": player.now,
        "deadtime": player.now + days * DAY if days else 0,
        "gettime": 0,
    }
    return player["gifts"][gift_id]


def grant(player, rewards, source):
    """Gives the rewards and describes them for a reply. What a full bag cannot take waits in the gift box."""
    for goods in rewards:
        if fits(player, goods):
            add(player, goods)
        else:
            send_gift(player, goods, source)
    return [{"GoodsType": goods.kind, "MoudleID": goods.id, "GoodsNum": goods.count, "Box": 0} for goods in rewards]
