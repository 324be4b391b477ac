"""Wearing, strengthening, uncapping and dismantling."""

from ..protocol import require
from . import goods, units
from .goods import CARD, CHARACTER, ORDER, SHELVES

ATTACK_CARD, SKILL_CARD = "1", "2"
EXP_PER_COIN = 10
CHARACTER_UNCAPS = 2
DESCRIBERS = {CHARACTER: units.describe_character, ORDER: units.describe_order, CARD: units.describe_card}


def _owned(player, kind, unit_id):
    require(unit_id in player[SHELVES[kind]], f"does not own {SHELVES[kind]} {unit_id}")
    return player[SHELVES[kind]][unit_id]


def _target(player, request):
    kind, unit_id = int(request["target"]["type"]), str(request["target"]["value"])
    return kind, unit_id, _owned(player, kind, unit_id)


def _describe(player, kind, unit_id):
    return {SHELVES[kind]: DESCRIBERS[kind](player, unit_id)}


def _card_fits(player, card, slot):
    """Slot 0 takes any skill card; slot k takes the cards made for the k-th attack."""
    gear = units.Gear(player, CARD, card)
    if slot == 0:
        return gear.column("Type") == SKILL_CARD
    return gear.column("Type") == ATTACK_CARD and int(gear.column("Number")) == slot


def _wear(player, request, kind):
    character_id = str(request["characterid"])
    character = _owned(player, CHARACTER, character_id)
    slots = [str(slot["id"]) for slot in request["goods"]]
    require(len(slots) == len(character[units.SLOT_LISTS[kind]]), "wrong number of slots")
    for slot, gear_id in enumerate(slots):
        if gear_id:
            owned = _owned(player, kind, gear_id)
            require(slots.count(gear_id) == 1, "one thing in two slots")
            # The reply describes one character, so the client could not learn that another lost it.
            require(units.wearer(player, kind, gear_id) in (None, character_id), "somebody else wears it")
            require(kind == ORDER or _card_fits(player, owned, slot), "the card does not fit that slot")
    character[units.SLOT_LISTS[kind]] = slots
    return _describe(player, CHARACTER, character_id)


def wear_orders(player, request):
    return _wear(player, request, ORDER)


def wear_cards(player, request):
    return _wear(player, request, CARD)


def strengthen(player, request):
    kind, unit_id, owned = _target(player, request)
    cap = units.level_cap(player, kind, owned, owned["uncap"])
    most = int(player.tables[units.LEVEL_TABLES[kind]][str(cap)])
    require(owned["exp"] < most, "already at the level cap")
    gained = 0
    for material in request["expitems"]:
        item, count = str(material["itemid"]), int(material["num"])
        row = player.tables["expitem"][item]
        require(int(row["ApplyType"]) == kind, "the material is for another kind")
        player.spend("items", item, count)
        gained += int(row["Exp"]) * count
    require(gained > 0, "no materials")
    player.spend("currency", "coin", gained // EXP_PER_COIN)
    owned["exp"] = min(owned["exp"] + gained, most)
    return _describe(player, kind, unit_id)


def uncap(player, request):
    """Paid with the stage's materials, or else with one universal piece of at least the target's rank."""
    kind, unit_id, owned = _target(player, request)
    gear = None if kind == CHARACTER else units.Gear(player, kind, owned)
    stage = owned["uncap"] + 1
    require(stage <= (len(gear.stages) - 1 if gear else CHARACTER_UNCAPS), "no uncap stage is left")
    if "uncapitems" in request:
        (piece,) = request["uncapitems"]
        row = player.tables["uncapitem"][str(piece["itemid"])]
        require(int(row["ApplyType"]) == kind, "the piece is for another kind")
        require(int(row["ItemRank"]) >= int(units.rank(player, kind, owned)), "the piece's rank is too low")
        require(int(piece["num"]) == 1, "a stage takes one piece")
        price = [(row["ItemID"], 1)]
    else:
        require(gear, "a character needs a piece")
        price = goods.parse_materials(gear.column("UncapMaterials", stage))
    for item, count in price:
        player.spend("items", item, count)
    owned["uncap"] = stage
    return _describe(player, kind, unit_id)


def dismantle(player, request):
    for element in request["element"]:
        kind, gear_id = int(element["type"]), str(element["id"])
        require(kind in (ORDER, CARD), "only orders and cards come apart")
        owned = _owned(player, kind, gear_id)
        require(units.wearer(player, kind, gear_id) is None, "somebody wears it")
        entry = units.Gear(player, kind, owned).column("Decomposed").split(";")[owned["uncap"]]
        for item, count in goods.parse_materials(entry.split(":")[1]):
            goods.add(player, goods.Goods(goods.ITEM, int(item), count))
        del player[SHELVES[kind]][gear_id]
