"""The levels and stats of characters, orders and command cards, all of which follow from experience and the tables."""

from ..player import level_at
from ..world import GEAR_TABLES
from .goods import CARD, CHARACTER, ORDER, SHELVES

# A stat's name in replies, and how the tables' columns for it end.
STATS = {"atk": "Atk", "def": "Def", "hp": "HP", "critlevel": "CritLevel"}
LEVEL_TABLES = {CHARACTER: "characterlevel", ORDER: "orderLevel", CARD: "cmdcardLevel"}
SLOT_LISTS = {ORDER: "orders", CARD: "cmdcards"}
CHARACTER_RANK = "3"


class Gear:
    """The table's side of an owned order or card. Columns are named without the table's own first word."""

    def __init__(self, player, kind, owned):
        self._word = GEAR_TABLES[SHELVES[kind]]
        entry = player.tables[SHELVES[kind]][owned["moudleid"]]
        self.row = entry[self._word]
        self.stages = [self.row, *entry.get("Uncap", {}).values()]

    def column(self, name, stage=0):
        return self.stages[stage][self._word + name]


def grown_stats(row, word, level):
    """The stats of a character's or a monster's row at that level."""
    return {
        stat: int(row[word + column]) + int(row[f"{word}{column}Growth"]) * (level - 1)
        for stat, column in STATS.items()
    }


def level(player, kind, owned):
    return level_at(player.tables[LEVEL_TABLES[kind]], owned["exp"])


def rank(player, kind, owned):
    return CHARACTER_RANK if kind == CHARACTER else Gear(player, kind, owned).column("Rank")


def level_cap(player, kind, owned, uncap):
    return int(player.tables["uncap"][rank(player, kind, owned)][str(uncap)]["LevelMax"])


def wearer(player, kind, gear_id):
    """The id of the character who wears that order or card, or None."""
    return next((name for name, owned in player["character"].items() if gear_id in owned[SLOT_LISTS[kind]]), None)


def gear_stats(player, kind, owned):
    """Each level adds the growth of the uncap stage that opened it, so uncapping alone changes no stat."""
    gear = Gear(player, kind, owned)
    stats = {stat: int(gear.column(column)) for stat, column in STATS.items()}
    reached, counted = level(player, kind, owned), 1
    for stage in range(owned["uncap"] + 1):
        gained = min(reached, level_cap(player, kind, owned, stage)) - counted
        counted += gained
        for stat, column in STATS.items():
            stats[stat] += gained * int(gear.column(f"{column}Growth", stage))
    return stats


def _describe_gear(player, kind, gear_id, **copied_columns):
    owned = player[SHELVES[kind]][gear_id]
    row = Gear(player, kind, owned).row
    return {
        "id": int(gear_id),
        **owned,
        "level": level(player, kind, owned),
        "equip": int(wearer(player, kind, gear_id) is not None),
        "dmgrateboost": row["DMGRateBoost"],
        **{name: row[column] for name, column in copied_columns.items()},
        **gear_stats(player, kind, owned),
    }


def describe_order(player, order_id):
    return _describe_gear(player, ORDER, order_id, extraelementdef="ExtraElementDef")


def describe_card(player, card_id):
    return _describe_gear(
        player, CARD, card_id, extradamage="ExtraDamage", extraeffect="ExtraEffect", moudletype="CMDCardType"
    )


def attack_chain(row, length):
    """All of the character's attacks, as a status effect can add actions; they repeat when there are too few."""
    attacks = row["Attack"].split("_")
    return [attacks[index % len(attacks)] for index in range(max(length, len(attacks)))]


def describe_character(player, character_id):
    """The stats include what the character wears."""
    owned = player["character"][character_id]
    row = player.world.local["character"][character_id]
    reached = level(player, CHARACTER, owned)
    stats = grown_stats(row, "Chara", reached)
    for kind, slots in SLOT_LISTS.items():
        for gear_id in filter(None, owned[slots]):
            for stat, bonus in gear_stats(player, kind, player[SHELVES[kind]][gear_id]).items():
                stats[stat] += bonus
    # One card slot is the skill's; each of the others is an attack.
    attacks = len(owned["cmdcards"]) - 1
    return {
        "charaid": int(character_id),
        **owned,
        "level": reached,
        **stats,
        "attack": "_".join(attack_chain(row, attacks)),
        "commandtimes": attacks,
        "elementdef": row["ElementDef"],
        "passiveskill": int(row["PassiveSkill"]),
        "basesp": int(row["BaseSP"]),
        "maxsp": int(row["MaxSP"]),
    }
