"""Expeditions: teams from a pool of their own go out on posts and come back with rewards."""

from datetime import datetime, timedelta

from ..player import level_at
from ..protocol import require
from . import goods

SIZE, CHARACTER, ABILITY = 1, 2, 3
TEAM_SIZE = 4
REWARD_COLUMNS = ("PostQuestLowReward", "PostQuestMiddleReward", "PostQuestHighReward")
EXP_PER_POST_LEVEL = 40
# Collected posts return to the board at 05:00 and 17:00 local time.
FIRST_RENEWAL = timedelta(hours=5)
RENEWAL_PERIOD = timedelta(hours=12)


def set_up(player, profile):
    player["expedition"] = {"exp": profile["exp"], "pool": profile["pool"], "trips": {}}
    for post_id, trip in profile["trips"].items():
        _send(player, post_id, trip["members"], player.now - trip["minutesAgo"] * 60)


def _send(player, post_id, members, started):
    seconds = int(player.tables["postquest"][post_id]["PostQuestTime"]) * 60
    player["expedition"]["trips"][post_id] = {"Members": members, "StartTime": started, "TotalTime": seconds}


def _last_renewal(player):
    now = datetime.fromtimestamp(player.now)
    since_midnight = now - now.replace(hour=0, minute=0, second=0)
    return player.now - int(((since_midnight - FIRST_RENEWAL) % RENEWAL_PERIOD).total_seconds())


def _trips(player):
    """The posts that are off the board, by id."""
    trips, renewed = player["expedition"]["trips"], _last_renewal(player)
    for post_id in [post_id for post_id, trip in trips.items() if trip.get("collected", renewed) < renewed]:
        del trips[post_id]
    return trips


def _running(player):
    return {key: trip for key, trip in _trips(player).items() if player.now < trip["StartTime"] + trip["TotalTime"]}


def _away(player):
    return {member for trip in _running(player).values() for member in trip["Members"]}


def _level(player):
    thresholds = {level: row["PostLevelExp"] for level, row in player.tables["postlevel"].items()}
    return level_at(thresholds, player["expedition"]["exp"])


def _abilities(player, member):
    return player["expedition"]["pool"][str(member)]["Ability"]


def _test_conditions(player, row, members):
    """For each kind of condition, whether the team meets each of the post's conditions of that kind."""
    results = {SIZE: [], CHARACTER: [], ABILITY: []}
    for condition in row["PostQuestCondition"].split("|"):
        kind, *values = map(int, condition.split("_"))
        if kind == SIZE:
            met = len(members) >= values[0]
        elif kind == CHARACTER:
            met = any(member in values for member in members)
        else:
            met = any(_abilities(player, member)[values[0] - 1] > values[1] for member in members)
        results[kind].append(met)
    return results


def _grade(player, row, members):
    """One for coming back, one for meeting every ability condition, and one for a full team."""
    return 1 + all(_test_conditions(player, row, members)[ABILITY]) + (len(members) == TEAM_SIZE)


def list_posts(player, request):
    trips, running, away = _trips(player), _running(player), _away(player)
    pool = {
        member: {
            **entry,
            "Skill": [int(player.tables["postchara"][member]["PostCharaSkill"])],
            "Expedtion": int(member) in away,
        }
        for member, entry in player["expedition"]["pool"].items()
    }
    board = {"Posts": {}, "GoingPosts": {}, "CompletedPosts": {}}
    for post_id, row in player.tables["postquest"].items():
        post = {"PostTime": _last_renewal(player), "PostContent": f"0|{row['NameText']}_{row['DescriptionText']}"}
        trip = trips.get(post_id)
        if trip is None:
            board["Posts"][post_id] = post
        elif post_id in running:
            members = {str(member): {"Ability": _abilities(player, member)} for member in trip["Members"]}
            board["GoingPosts"][post_id] = {**post, **trip, "Members": members}
        else:
            board["CompletedPosts"][post_id] = {
                **post,
                **trip,
                "Grades": _grade(player, row, trip["Members"]),
                "Level": int(row["PostQuestLevel"]),
                "Receive": "collected" in trip,
            }
    standing = {"Level": _level(player), "Exp": player["expedition"]["exp"]}
    return {"expedition": {"Property": standing, "CharaPool": pool, **board}}


def start(player, request):
    post_id, members = str(request["postid"]), [int(member) for member in request["members"]]
    row = player.tables["postquest"][post_id]
    free = {int(member) for member in player["expedition"]["pool"]} - _away(player)
    require(post_id not in _trips(player), "the post is taken")
    require(len(_running(player)) < int(player.tables["postlevel"][str(_level(player))]["PostTeam"]), "too many teams")
    require(0 < len(members) == len(free.intersection(members)) <= TEAM_SIZE, "no such team")
    met = _test_conditions(player, row, members)
    require(all(met[SIZE] + met[CHARACTER]) and any(met[ABILITY] or [True]), "the conditions are not met")
    _send(player, post_id, members, player.now)


def call_back(player, request):
    post_id = str(request["postid"])
    require(post_id in _running(player), "nobody is out on that post")
    del _trips(player)[post_id]


def take_rewards(player, request):
    post_id = str(request["postid"])
    trip = _trips(player).get(post_id)
    require(trip and post_id not in _running(player) and "collected" not in trip, "there is nothing to collect")
    row = player.tables["postquest"][post_id]
    trip["collected"] = player.now
    player["expedition"]["exp"] += EXP_PER_POST_LEVEL * int(row["PostQuestLevel"])
    earned = "|".join(row[column] for column in REWARD_COLUMNS[: _grade(player, row, trip["Members"])])
    return {"rewards": goods.grant(player, goods.parse_rewards(earned), goods.Source.QUEST)}
