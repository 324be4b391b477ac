#pragma once

namespace engine {
class Json;
}

namespace torvi {

/// The player's six currencies. The server always sends totals.
struct CurrencyData {
    /// From the "currency" object of a reply.
    static CurrencyData Read(const engine::Json& currency);

    void SetAndroidinspiration(int value) { androidinspiration = value; }
    void SetCoin(int value) { coin = value; }
    void SetFreeinspiration(int value) { freeinspiration = value; }
    void SetInspirationfragment(int value) { inspirationfragment = value; }
    void SetInspirationparticle(int value) { inspirationparticle = value; }
    void SetIosinspiration(int value) { iosinspiration = value; }
    /// Unlike the single setters, these refresh the store window and the currency bars.
    void SetAll(int android, int coins, int free, int fragments, int particles, int ios) {
        SetAll({android, coins, free, fragments, particles, ios});
    }
    void SetAll(const CurrencyData& totals);

    int androidinspiration = 0;  ///< bought on Android
    int coin = 0;
    int freeinspiration = 0;
    int inspirationfragment = 0;
    int inspirationparticle = 0;
    int iosinspiration = 0;  ///< bought on iOS
};

}  // namespace torvi
