#pragma once

#include <string>

#include "engine/scene/object.h"

namespace torvi {

/// The bridge to the store's billing on the Android side. A purchase is consumed only once the passport server has
/// verified it. Where there is no Android side, its requests raise an error that says so.
class GooglePlayBillingPlugin : public engine::Component {
public:
    static void Describe(engine::Schema<GooglePlayBillingPlugin>& schema);
    static engine::Ref<GooglePlayBillingPlugin> Instance();

    void initGooglePlayBillingV3();
    bool isSupport() const { return true; }
    void requestBuyItem(const std::string& productId);
    void requestConsumeAsyncItem(const std::string& productId);

    // The messages of the Android side.
    void showLoading(const std::string& ifShowLoading);
    /// The product id, the signature and the signed data, joined by '|'.
    void sendAppBoughtItemSuccess(const std::string& data);
    void sendAppConsumeItemSuccess(const std::string& productId);

    /// Shows a box at each step.
    bool debug = true;

private:
    void ShowDebugBox(const std::string& text) const;
};

/// A marker with no behaviour.
class GooglePayPlugin : public engine::Component {};

}  // namespace torvi
