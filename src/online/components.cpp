/*
 * Adds the online component types to the engine's registry through the one function
 * RegisterOnline, so a further component type of this part of the program belongs in the same
 * list.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "online/bridges/tencent_sdk.h"
#include "online/bridges/web_plugin.h"
#include "online/http/game_server.h"
#include "online/payments/google_play_billing_plugin.h"
#include "online/payments/order_plugins.h"

namespace torvi {

void RegisterOnline(engine::Registry& registry) {
    registry.Add<AlipayPlugin, PayEcoPlugins>();
    registry.Add<DevicePlugin, WebPlugin>();
    registry.Add<GameServer>();
    registry.Add<GooglePlayBillingPlugin, GooglePayPlugin>();
    registry.Add<TencentSDK>();
}

}  // namespace torvi
