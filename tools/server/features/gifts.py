"""The gift box."""

from ..protocol import require
from . import goods


def _is_waiting(player, gift):
    return not gift["gettime"] and (not gift["deadtime"] or player.now < gift["deadtime"])


def _take(player, gift):
    """Whether the gift could be taken: it has to be waiting, and the bag has to have room."""
    contents = goods.Goods(gift["type"], gift["moudleid"], gift["num"])
    if not (_is_waiting(player, gift) and goods.fits(player, contents)):
        return False
    goods.add(player, contents)
    gift["gettime"] = player.now
    return True


def list_gifts(player, request):
    lists = {"giftslimited": {}, "giftstermless": {}, "history": {}}
    for gift_id, gift in player["gifts"].items():
        if gift["gettime"]:
            lists["history"][gift_id] = gift
        elif _is_waiting(player, gift):
            # Against their names: the client shows a deadline on "giftstermless", and none on "giftslimited".
            lists["giftstermless" if gift["deadtime"] else "giftslimited"][gift_id] = gift
    return {"gifts": lists}


def take_one(player, request):
    require(_take(player, player["gifts"][str(request["id"])]), "the gift is gone, or the bag is full")


def take_all(player, request):
    taken = [_take(player, gift) for gift in player["gifts"].values()]
    require(any(taken), "there is nothing to take")
