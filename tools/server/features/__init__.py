"""The rules, one module to a feature.

A handler takes the player and the request's body, changes the player, and gives the content of the reply. It turns a
request down with `require`.
"""

from . import account, battle, districts, expeditions, gifts, growth, phone, quests, store

HANDLERS = {
    10: account.heartbeat,
    account.CREATE_ROLE: account.create_role,
    104: battle.make_team,
    200: account.unavailable,
    250: gifts.list_gifts,
    252: gifts.take_all,
    254: gifts.take_one,
    600: quests.finish_fight,
    702: growth.wear_orders,
    704: growth.wear_cards,
    710: growth.strengthen,
    712: growth.uncap,
    714: growth.dismantle,
    750: store.list_activities,
    752: store.draw,
    754: store.list_fragment_offers,
    756: store.list_particle_offers,
    758: store.exchange,
    802: account.list_belongings,
    900: districts.enter_map,
    902: districts.enter,
    904: districts.leave,
    908: districts.walk,
    950: quests.list_quests,
    952: quests.do_step,
    954: quests.give_up,
    960: phone.list_posts,
    962: expeditions.list_posts,
    964: expeditions.start,
    966: expeditions.call_back,
    968: expeditions.take_rewards,
    970: account.unavailable,
    1000: account.send_table,
}
