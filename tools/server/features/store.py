"""Draws for inspiration, and the two exchanges."""

from ..protocol import require
from . import goods

FREE_FIRST = "2"
PAID_PURSES = ("iosinspiration", "androidinspiration")
EXCHANGES = {"inspirationfragment": goods.Source.FRAGMENTS, "inspirationparticle": goods.Source.PARTICLES}


def _season(player, activity):
    """An activity starts over every so many days, and its purchase limits with it. Gives its start and its end."""
    length = activity["days"] * goods.DAY
    start = player.now - player.now % length
    return start, start + length


def _purchases(player, activity_id):
    """How often each mode was bought in this season."""
    start, _ = _season(player, player.world.store["activities"][activity_id])
    if player["draws"].get(activity_id, {}).get("season") != start:
        player["draws"][activity_id] = {"season": start, "bought": {}}
    return player["draws"][activity_id]["bought"]


def _is_sold_out(player, activity_id, mode):
    return 0 < int(player.tables["gatchagoods"][mode]["Limit"]) <= _purchases(player, activity_id).get(mode, 0)


def _pay_inspiration(player, offer):
    owed = int(offer["Price"])
    for purse in (("freeinspiration",) if offer["Currency"] == FREE_FIRST else ()) + PAID_PURSES:
        share = min(owed, player["currency"][purse])
        player.spend("currency", purse, share)
        owed -= share
    require(owed == 0, "not enough inspiration")


def list_activities(player, request):
    listed = []
    for activity_id, activity in player.world.store["activities"].items():
        start, end = _season(player, activity)
        sold_out = [mode for mode in activity["modes"] if _is_sold_out(player, activity_id, str(mode))]
        listed.append(
            {
                "id": int(activity_id),
                "type": activity["type"],
                "name": activity["name"],
                "starttime": str(start),
                "endtime": str(end),
                "modes": [mode for mode in activity["modes"] if mode not in sold_out],
                "overduemodes": sold_out,
            }
        )
    return {"currency": player["currency"], "gatcha": listed}


def draw(player, request):
    activity_id, mode = str(request["activityid"]), str(request["mode"])
    activity = player.world.store["activities"][activity_id]
    require(int(mode) in activity["modes"] and not _is_sold_out(player, activity_id, mode), "not on offer")
    offer = player.tables["gatchagoods"][mode]
    _pay_inspiration(player, offer)
    purchases = _purchases(player, activity_id)
    purchases[mode] = purchases.get(mode, 0) + 1
    prizes, weights = zip(*activity["weights"].items())
    drawn = goods.parse_rewards("|".join(player.random.choices(prizes, weights, k=int(offer["GatchaTimes"]))))
    return {"reward": goods.grant(player, drawn, goods.Source.DRAW), "currency": player["currency"]}


def list_fragment_offers(player, request):
    return {"currency": player["currency"], "exchange": player.world.store["inspirationfragment"]}


def list_particle_offers(player, request):
    offers = enumerate(player.world.store["inspirationparticle"], 1)
    return {"currency": player["currency"], "itemexchange": {"table": {str(key): offer for key, offer in offers}}}


def exchange(player, request):
    """The request does not say which currency pays, so no goods may be on both lists."""
    kind, table_id, amount = int(request["targettype"]), int(request["target"]), int(request["amount"])
    matches = [
        (purse, offer)
        for purse in EXCHANGES
        for offer in player.world.store[purse]
        if (offer["Type"], offer["ItemID"]) == (kind, table_id)
    ]
    require(matches and amount > 0, "not on offer")
    ((purse, offer),) = matches
    player.spend("currency", purse, offer["Price"] * amount)
    bought = goods.Goods(kind, table_id, offer["Amount"] * amount)
    return {"reward": goods.grant(player, [bought], EXCHANGES[purse]), "currency": player["currency"]}
