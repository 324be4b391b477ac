#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/native_bridge.h"
#include "engine/scene/object.h"

namespace torvi {

/// The bridge to an Android plugin that takes an order as one text. Without that plugin, paying is an error.
class OrderPlugin : public engine::Component {
protected:
    explicit OrderPlugin(std::string_view androidClass) : androidClass_(androidClass) {}

    void Pay(std::string_view method, const std::string& order);

private:
    void OnCreate() override;

    std::string_view androidClass_;
    std::optional<engine::NativeTarget> mInterface;
};

class AlipayPlugin : public OrderPlugin {
public:
    AlipayPlugin() : OrderPlugin("com.korvostudio.alipayplugin.alipayInterface") {}
    static engine::Ref<AlipayPlugin> Instance();

    void payByAlipay(const std::string& info) { Pay("PayAlipay", info); }
};

class PayEcoPlugins : public OrderPlugin {
public:
    PayEcoPlugins() : OrderPlugin("com.korvostudio.VUNK.VUNKInterface") {}
    static void Describe(engine::Schema<PayEcoPlugins>& schema);
    static engine::Ref<PayEcoPlugins> Instance();

    void payByEco(const std::string& uppay) { Pay("payByPayeco", uppay); }
    /// Takes the plugin's result, which the client has no use for.
    void EcoCallback(const std::string&) {}
};

}  // namespace torvi
