#include "online/payments/order_plugins.h"

#include "engine/scene/scene.h"
#include "framework/helpers/singleton.h"
#include "online/bridges/android.h"

namespace torvi {

void OrderPlugin::OnCreate() {
    if (android::Bridge().IsAvailable()) mInterface = android::Bridge().Find(androidClass_, "mInterface");
}

void OrderPlugin::Pay(std::string_view method, const std::string& order) {
    if (!mInterface) throw engine::Error("{} is unavailable on this platform", androidClass_);
    // An order is signed, and good for a payment to whoever reads it.
    engine::LogInfo("{}: an order of {} bytes", method, order.size());
    android::Bridge().Call(*mInterface, method, {order});
}

engine::Ref<AlipayPlugin> AlipayPlugin::Instance() {
    return SceneSingleton<AlipayPlugin>("AlipayPlugin");
}

void PayEcoPlugins::Describe(engine::Schema<PayEcoPlugins>& schema) {
    schema.Operation("EcoCallback", &PayEcoPlugins::EcoCallback);
}

engine::Ref<PayEcoPlugins> PayEcoPlugins::Instance() {
    return SceneSingleton<PayEcoPlugins>("PayEcoPlugins");
}

}  // namespace torvi
