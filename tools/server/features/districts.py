"""The world map, and a player's stay in one of its districts.

A stay that has run out allows nothing more, but it lasts until the client asks to leave.
"""

from ..protocol import require

LOCKED, OPEN, INSIDE = 1, 2, 3
# The client's map counts down this long after leaving, whatever length it is told.
LOCK_SECONDS = 30
ENERGY_PER_SITE = 250
NOWHERE = {"MapID": "", "DistrictID": "", "EnterTime": 0, "Native": "", "Energy": 0, "Duration": 0}


def map_of(player, district):
    return next(map_id for map_id, districts in player.tables["map"].items() if district in districts)


def current_stay(player):
    return player.state.get("stay")


def running_stay(player, district):
    stay = current_stay(player)
    require(stay and stay["DistrictID"] == district, "not in that district")
    require(player.now < stay["EnterTime"] + stay["Duration"], "the stay has run out")
    return stay


def describe_stay(player):
    stay = current_stay(player) or NOWHERE
    return {name: stay[name] for name in NOWHERE}


def _describe_district(player, district):
    locked_at = player["locks"].get(district, 0)
    if describe_stay(player)["DistrictID"] == district:
        status = INSIDE
    elif district not in player.world.districts or player.now < locked_at + LOCK_SECONDS:
        status = LOCKED
    else:
        status = OPEN
    return {"DistrictStatus": status, "LockedDistrictTime": locked_at, "LockedDuration": LOCK_SECONDS}


def describe_maps(player):
    return {
        map_id: {district: _describe_district(player, district) for district in districts}
        for map_id, districts in player.tables["map"].items()
    }


def begin_stay(player, district):
    entrance = str(player.world.districts[district]["entrance"])
    player["stays"] += 1
    player["stay"] = {
        "MapID": map_of(player, district),
        "DistrictID": district,
        "EnterTime": player.now,
        "Native": entrance,
        "Energy": player["allowance"]["energy"],
        "Duration": player["allowance"]["seconds"],
        "reached": [entrance],
    }


def _end_stay(player):
    if stay := player.state.pop("stay", None):
        player["locks"][stay["DistrictID"]] = player.now
        player["lastDistrict"] = stay["DistrictID"]


def enter_map(player, request):
    return {"mapstate": describe_maps(player)}


def enter(player, request):
    district = str(request["districtid"])
    require(district in player.tables["map"][str(request["mapid"])], "no such district")
    status = _describe_district(player, district)["DistrictStatus"]
    require(status != LOCKED, "the district is locked")
    if status == OPEN:
        _end_stay(player)
        begin_stay(player, district)
    return {"coordinate": describe_stay(player)}


def leave(player, request):
    """When time runs out the client asks twice, once for its countdown and once for its box; both are answered."""
    _end_stay(player)
    district = player.state.get("lastDistrict") or next(iter(player.world.districts))
    return {"districtstate": _describe_district(player, district)}


def walk(player, request):
    """The roads are the scene's, so the server only asks that the route keeps to the district's sites."""
    district = str(request["districtid"])
    stay = running_stay(player, district)
    route = [str(site) for site in request["route"]]
    require(route and all(int(site) in player.world.districts[district]["sites"] for site in route), "no such route")
    cost = ENERGY_PER_SITE * len(route)
    require(cost <= stay["Energy"], "not enough energy")
    stay.update(Energy=stay["Energy"] - cost, Native=route[-1], reached=sorted({*stay["reached"], *route}))
    return {"coordinate": describe_stay(player), "energy": cost}
