"""Quests and their steps.

The player has one record for each quest of the table that was ever offered. The client never updates the start time
of a quest that it holds, so each new round of a quest comes under a new id.
"""

from ..protocol import require
from . import battle, districts, goods, phone

MAIN, CYCLE, REWARD = 1, 3, 4
STEP_TYPES = {"battle": 101, "visit": 103, "talk": 104, "phone": 105}
ACTIVE, FINISHED, ABANDONED = "active", "finished", "abandoned"
IDS_PER_ROUND = 10000
NANOSECONDS = 10**9


class Quest:
    """A quest's row, its script and the player's record of it, if there is one."""

    def __init__(self, player, table_id):
        self.player = player
        self.table_id = table_id
        self.row = player.tables["quest"][table_id]
        self.script = player.world.quests[table_id]
        self.type = int(self.row["QuestType"])
        self.district = str(self.script["district"])
        self.record = player["quests"].get(table_id)

    @property
    def step(self):
        return self.script["steps"][self.record["step"] - 1]

    @property
    def post_key(self):
        return f"{self.record['id']}-{self.type}-{self.record['step']}"

    def is_active(self):
        return bool(self.record) and self.record["status"] == ACTIVE and not self._has_lapsed()

    def offer_if_due(self):
        if self.type == REWARD and districts.describe_stay(self.player)["DistrictID"] != self.district:
            return
        if self.record is None:
            earlier = self.script.get("after")
            due = earlier is None or self.player["quests"].get(str(earlier), {}).get("status") == FINISHED
        else:
            # The main story cannot be lost: giving it up starts the quest again.
            due = self._has_lapsed() or (self.type == MAIN and self.record["status"] == ABANDONED)
        if due:
            self.record = self.player["quests"][self.table_id] = {
                "id": self.record["id"] + IDS_PER_ROUND if self.record else int(self.table_id),
                "status": ACTIVE,
                "step": 1,
                "started": self.player.now,
                "stay": self.player["stays"],
            }
            self._begin_step()

    def finish_step(self, extra_rewards=()):
        """Moves on, and gives the members of the reply that tell what was won."""
        rewards = [*extra_rewards, *goods.parse_rewards(self.step.get("reward", ""))]
        content = {"reward": goods.grant(self.player, rewards, goods.Source.QUEST_POINT)}
        if self.record["step"] < len(self.script["steps"]):
            self.record["step"] += 1
            self._begin_step()
        else:
            self.record["status"] = FINISHED
            prize = goods.parse_rewards(self.row["QuestReward"])
            content.update(questreward=goods.grant(self.player, prize, goods.Source.QUEST), questid=self.record["id"])
        return content

    def describe(self):
        step = self.step
        battles = [later for later in self.script["steps"][self.record["step"] - 1 :] if later["do"] == "battle"]
        if step["do"] == "battle":
            content = f"{step['stage']}-1{battle.enemy_list(battle.monsters_of(step))}"
        else:
            content = "|".join(step.get("lines", []))
        waves = [(later["level"], wave) for later in battles for wave in later["waves"]]
        progress = {
            "DistrictStartPoint": step.get("site", 0),
            "MapID": int(districts.map_of(self.player, self.district)),
            "DistrictID": int(self.district),
            "StepID": self.record["step"],
            "StepType": STEP_TYPES[step["do"]],
            "StepContent": content,
            "BattleInfo": ";".join(
                f"{level}-{number}{battle.enemy_list(wave)}" for number, (level, wave) in enumerate(waves, 1)
            ),
            "Display": 1,
        }
        return {
            "MoudleID": int(self.table_id),
            "StartTime": self.record["started"] * NANOSECONDS,
            "OrignalDuration": int(self.row["QuestDuration"]),
            "Progress": progress,
        }

    def _has_lapsed(self):
        """A cycle quest lasts for its duration, and a reward quest for the stay in which it appeared."""
        if self.type == CYCLE:
            return self.player.now >= self.record["started"] + int(self.row["QuestDuration"])
        if self.type == REWARD:
            return not districts.current_stay(self.player) or self.record["stay"] != self.player["stays"]
        return False

    def _begin_step(self):
        if self.step["do"] == "phone":
            phone.open_thread(self.player, self.post_key, self.step["thread"])


def _named_quest(player, request):
    quest_id = int(request["questid"])
    quest = Quest(player, str(quest_id % IDS_PER_ROUND))
    require(quest.record and quest.record["id"] == quest_id, "no such quest")
    require(quest.type == int(request["questtype"]), "the quest is of another type")
    return quest


def list_quests(player, request):
    lists = {str(int(entry["type"])): {} for entry in request["questtype"]}
    for table_id in player.tables["quest"]:
        quest = Quest(player, table_id)
        if str(quest.type) in lists:
            quest.offer_if_due()
            if quest.is_active():
                lists[str(quest.type)][str(quest.record["id"])] = quest.describe()
    return lists


def give_up(player, request):
    quest = _named_quest(player, request)
    require(quest.record["status"] == ACTIVE, "the quest is over")
    quest.record["status"] = ABANDONED
    player["threads"].pop(quest.post_key, None)


def do_step(player, request):
    quest = _named_quest(player, request)
    require(quest.is_active() and quest.record["step"] == int(request["stepid"]), "that step is not due")
    step = quest.step
    if step["do"] == "phone":
        choice = int(request["addition"])
        require(0 <= choice < len(player.world.threads[step["thread"]]["answers"]), "no such answer")
        player["threads"][quest.post_key].update(Choice=choice, Time=player.now)
        return {**quest.finish_step(), "posts": 1}
    # A walk passes sites on its way, and the client reports them after the server has moved the player to its end.
    require(str(step["site"]) in districts.running_stay(player, quest.district)["reached"], "has not been there")
    if step["do"] != "battle":
        return quest.finish_step()
    player["battle"] = [quest.record["id"], quest.record["step"], step["stage"]]
    return {"battle": battle.set_up(player, step)}


def finish_fight(player, request):
    """A battle that was begun in time counts, even if the stay or the quest's time has run out since."""
    reported = [int(request[name]) for name in ("questid", "stepid", "stage")]
    require(player.state.pop("battle", None) == reported, "no such battle is being fought")
    content = {"reward": []}
    if request["win"] == 1:
        quest = Quest(player, str(reported[0] % IDS_PER_ROUND))
        fought = quest.script["steps"][reported[1] - 1]
        coins = [goods.Goods(goods.COIN, goods.COIN, battle.coins_for(player, fought))]
        if quest.record["status"] == ACTIVE and [quest.record["id"], quest.record["step"]] == reported[:2]:
            content = quest.finish_step(coins)
        else:
            # A new round has replaced the quest meanwhile, which leaves the spoils.
            content = {"reward": goods.grant(player, coins, goods.Source.STAGE)}
    return {**content, "currency": player["currency"]}
