#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Keeps secrets in the preference store, encrypted with AES-GCM under a key that never leaves the device. On the
/// desktop that key is a file in the data folder that only its owner can read. A key file that is damaged is set aside
/// as the engine starts, and replaced once a key is needed; the loss of what was sealed with it is reported as damage
/// to the preferences. One that is only out of reach is left as it is, and nothing sealed is read or saved in that run.
class KeyStore {
public:
    virtual ~KeyStore() = default;

    /// Stores the secret and saves the preferences. Raises an `Error`, storing nothing, when there is no key to be had;
    /// the preferences report it as a failed save.
    void Write(std::string_view preference, std::string_view secret);
    /// A value that was stored as plain text is given as it is. None when there is no value, or when it was altered or
    /// sealed with another key, which is logged.
    std::optional<std::string> Read(std::string_view preference);

    /// Looks the key over as the game starts, so that damage is told before anything needs the key, and makes none: a
    /// player who never goes online never has one. A port whose platform keeps the key has nothing to look at.
    virtual void CheckKey();

private:
    /// 32 bytes, the same in every run. A port takes them from its platform's own store.
    virtual std::string LoadKey();
    const std::string& Key();

    std::string key_;
    /// A key file that is damaged and stays, or that is out of reach, has been told of.
    bool damageTold_ = false;
};

}  // namespace engine
