"""Teams, and the set-up of a quest battle. The client fights it and reports the result."""

from ..protocol import require
from . import units

TEAM_PAGES = 4
TEAM_SIZE = 4
# Waves take the two formations in turn, starting with this one.
FORMATIONS = (1, 0)
# The client works these out from the critical level.
NO_CRITICAL_BONUS = {"CritRate": 0, "CritPower": 0}


def describe_teams(player):
    return [
        {"Team": [{"Characterid": member, "Roleid": player.role_id if member else 0} for member in team]}
        for team in player["teams"]
    ]


def make_team(player, request):
    """The team that was saved last is the one that fights."""
    page = int(request["teamid"])
    team = [str(place["characterid"]) for place in request["team"]]
    members = list(filter(None, team))
    require(0 <= page < TEAM_PAGES and len(team) == TEAM_SIZE, "no such team")
    require(len(set(members)) == len(members) and set(members) <= set(player["character"]), "no such characters")
    require(all(place["roleid"] == player.role_id for place in request["team"] if place["characterid"]), "wrong role")
    while len(player["teams"]) <= page:
        player["teams"].append([""] * TEAM_SIZE)
    player["teams"][page] = team
    player["activeTeam"] = page


def _describe_fighter(fighter_id, level, stats, commands, row):
    return {
        "ID": int(fighter_id),
        "Level": level,
        "Atk": stats["atk"],
        "Def": stats["def"],
        "Hp": stats["hp"],
        "CritLevel": stats["critlevel"],
        "Commands": [int(command) for command in commands.split("_")],
        "PassiveSkill": int(row["PassiveSkill"]),
        "ElementDef": row["ElementDef"],
        **NO_CRITICAL_BONUS,
    }


def _describe_member(player, place, character_id):
    row = player.world.local["character"][character_id]
    character = units.describe_character(player, character_id)
    skill = player.world.local["command"][row["ActiveSkill"]]
    return {
        **_describe_fighter(character_id, character["level"], character, character["attack"], row),
        "Roleid": str(player.role_id),
        "TeamIndex": place,
        "CommandTimes": character["commandtimes"],
        "ActiveSkill": {
            "BattleCommond": skill["CommandID"],
            "ExtraDamage": "0",
            "DMGRateBoost": "0",
            "DMGRateBoostType": "1",
            **{name: skill[name] for name in ("DamageElement", "BaseDamage", "BaseDMGRate", "ExtraEffect")},
        },
        "Injury": 0,
        "BaseSP": character["basesp"],
        "MaxSP": character["maxsp"],
    }


def _describe_monster(player, monster_id, level):
    row = player.world.local["monster"][str(monster_id)]
    return _describe_fighter(monster_id, level, units.grown_stats(row, "Monster", level), row["CommandList"], row)


def set_up(player, step):
    team = player["teams"][player["activeTeam"]]
    require(any(team), "the team is empty")
    return {
        "scene": player.world.local["stage"][str(step["stage"])]["Scene"],
        "stageid": step["stage"],
        "characters": [_describe_member(player, place, member) for place, member in enumerate(team) if member],
        "enemies": {
            f"{index + 1}_{FORMATIONS[index % len(FORMATIONS)]}": [
                _describe_monster(player, monster, step["level"]) for monster in wave
            ]
            for index, wave in enumerate(step["waves"])
        },
    }


def monsters_of(step):
    return [monster for wave in step["waves"] for monster in wave]


def coins_for(player, step):
    rows = player.world.local["monster"]
    return step["level"] * sum(int(rows[str(monster)]["CoinRate"]) for monster in monsters_of(step))


def enemy_list(monsters):
    """As the quest windows read it: "[101-1|102-1]"."""
    return "[" + "|".join(f"{monster}-1" for monster in monsters) + "]"
