#pragma once

#include "online/passport/callback_data.h"

namespace torvi::PP {

/// The payment services of the passport server. The client credits nothing itself: it has purchases verified.
class PassportPay {
public:
    static void GetPayChannels(PassportCallback callback);
    static void GetProductsForChannel(Text pcId, PassportCallback callback);
    /// Pays with a prepaid card.
    static void YiBaoPay(Text acc, Text pwd, Text num, Text productId, Text payChannel, PassportCallback callback);

    static void OnMSPayPurchased(const engine::Json& purchaseInfo, PassportCallback callback);
    static void sendAppleIapToPassport(Text identifier, Text currency, Text productId, PassportCallback callback);
    static void OnGooglePlayPurchased(Text productId, Text signature, Text signedData, PassportCallback callback);
    /// Has the console delegate service look at the user's inventory. Without a signed-in user it only logs an error.
    static void OnXboxPurchased();

    /// The payment page's name for a channel.
    static Text GetWebPayType(Text channelName);
    /// Opens the payment page in the web view. The client is not told the outcome.
    static void WebPay(Text channelName, Text productId);
};

}  // namespace torvi::PP
