#include "engine/platform/key_store.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/base64.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/environment.h"
#include "engine/platform/preferences.h"

namespace engine {
namespace {

/// A stored secret is this mark and the Base64 of nonce, cipher text and tag.
constexpr std::string_view kSealedMark = "aes-gcm:";
constexpr std::size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

enum class Direction { Decrypt, Encrypt };

/// The key file is sound or absent, but out of reach now, as on a full disk or for a permission; it is left as it is.
class KeyUnavailable : public Error {
public:
    KeyUnavailable(StoreProblem problem, std::string_view message) : Error("{}", message), problem(problem) {}

    StoreProblem problem;
};

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Bytes(bytes), static_cast<int>(count)) != 1) throw Error("the system gives no random bytes");
    return bytes;
}

/// Transforms `text` in place, and writes or checks `tag`. The label is covered by the tag, so that one stored secret
/// cannot be passed off as another.
bool RunCipher(Direction direction, std::string_view key, std::string_view nonce, std::string_view label,
               std::string& text, std::string& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    const bool encrypt = direction == Direction::Encrypt;
    int size = 0;
    return cipher && EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce), encrypt) &&
           EVP_CipherUpdate(cipher, nullptr, &size, Bytes(label), static_cast<int>(label.size())) &&
           EVP_CipherUpdate(cipher, Bytes(text), &size, Bytes(text), static_cast<int>(text.size())) &&
           (encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data())) &&
           EVP_CipherFinal_ex(cipher, Bytes(text) + size, &size) &&
           (!encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()));
}

/// The file is private from its first moment, and on the disk before anything is sealed with it. It is always one of
/// its own making, never a link or a FIFO that stands in its place.
void WriteKeyFile(const std::filesystem::path& file, std::string_view key) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::remove(file, ignored);
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool written =
        descriptor >= 0 && write(descriptor, key.data(), key.size()) == std::ssize(key) && fsync(descriptor) == 0;
    const int failure = errno;
    if (descriptor >= 0) close(descriptor);
    if (written) return;
    // A key cut short would be taken for damage at the next start.
    if (descriptor >= 0) std::filesystem::remove(file, ignored);
    const bool full = failure == ENOSPC || failure == EDQUOT;
    throw KeyUnavailable(full ? StoreProblem::DiskFull : StoreProblem::NotWritable,
                         fmt::format("cannot write {}: {}", file.string(), std::strerror(failure)));
}

std::filesystem::path KeyFile() {
    return Shared<Environment>().dataFolder / "device.key";
}

/// Read as the folder's own, without waiting: anything else in its place is not a key.
std::optional<std::string> ReadKeyFile(const std::filesystem::path& file, std::error_code& error) {
    return ReadFile(file, error, {.most = kKeySize, .followLinks = false});
}

/// Sets a key file that is not a key aside, and tells of the loss of what was sealed with it. Gives false when it is
/// damaged and stays, as the folder cannot be written; `told` then keeps the loss from being told again. Damage is a
/// file of another size, or what is no file of its own: a folder, a link, a FIFO. One that cannot be read now, as for a
/// permission, is left as it is.
bool SetAsideDamagedKey(const std::filesystem::path& file, bool& told) {
    std::error_code error;
    const std::optional<std::string> stored = ReadKeyFile(file, error);
    if (error == std::errc::no_such_file_or_directory) return true;
    const bool damaged = RefusedForWhatItIs(error);
    if (!stored && !damaged) {
        if (!std::exchange(told, true)) {
            LogWarning("cannot read {}: {}, so it is left as it is and nothing sealed is read or saved", file.string(),
                       DescribeFileError(error));
        }
        return true;
    }
    // An empty file is a key whose writing was cut short, before anything was sealed with it.
    if (stored && (stored->size() == kKeySize || stored->empty())) return true;
    const bool first = !told;
    // What was sealed with it is lost.
    if (first) Prefs().ReportDamage();
    const bool cut = stored || error == FileError::kTooLarge;
    const std::string damage =
        fmt::format("cannot read {}: {}", file.string(),
                    cut ? fmt::format("it is not a key of {} bytes", kKeySize) : DescribeFileError(error));
    try {
        const std::filesystem::path aside = SetAside(file);
        if (first)
            LogError("{}, so it is kept as {}", damage, aside.string());
        else
            LogWarning("{} is kept as {}", file.string(), aside.string());
        return true;
    } catch (const FatalError& error) {
        // In a folder that cannot be written nothing can write over it either.
        if (first) LogError("{}, and {}", damage, error.what());
        told = true;
        return false;
    }
}

}  // namespace

void KeyStore::Write(std::string_view preference, std::string_view secret) {
    try {
        Key();
    } catch (const KeyUnavailable& error) {
        // As a save that fails.
        Prefs().ReportFailedSave(error.problem);
        throw;
    }
    const std::string nonce = RandomBytes(kNonceSize);
    std::string text(secret), tag(kTagSize, '\0');
    if (!RunCipher(Direction::Encrypt, Key(), nonce, preference, text, tag))
        throw Error("cannot encrypt {}", preference);
    Prefs().SetString(preference, std::string(kSealedMark) + ToBase64(nonce + text + tag));
    Prefs().Save();
}

std::optional<std::string> KeyStore::Read(std::string_view preference) {
    if (!Prefs().Has(preference)) return std::nullopt;
    const std::string stored = Prefs().GetString(preference);
    if (!stored.starts_with(kSealedMark)) return stored;

    const std::string sealed = FromBase64(stored.substr(kSealedMark.size())).value_or("");
    try {
        Key();
    } catch (const KeyUnavailable& error) {
        LogWarning("{}, so {} cannot be read now", error.what(), preference);
        return std::nullopt;
    }
    if (sealed.size() >= kNonceSize + kTagSize) {
        std::string text = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
        std::string tag = sealed.substr(sealed.size() - kTagSize);
        if (RunCipher(Direction::Decrypt, Key(), sealed.substr(0, kNonceSize), preference, text, tag)) return text;
    }
    LogWarning("the stored value of {} cannot be decrypted", preference);
    return std::nullopt;
}

void KeyStore::CheckKey() {
    SetAsideDamagedKey(KeyFile(), damageTold_);
}

std::string KeyStore::LoadKey() {
    const std::filesystem::path file = KeyFile();
    if (!SetAsideDamagedKey(file, damageTold_)) {
        throw KeyUnavailable(StoreProblem::NotWritable, fmt::format("cannot replace the damaged {}", file.string()));
    }
    std::error_code error;
    const std::optional<std::string> stored = ReadKeyFile(file, error);
    if (stored && stored->size() == kKeySize) return *stored;
    if (!stored && error != std::errc::no_such_file_or_directory) {
        throw KeyUnavailable(StoreProblem::NotReadable,
                             fmt::format("cannot read {}: {}", file.string(), DescribeFileError(error)));
    }
    std::string key = RandomBytes(kKeySize);
    WriteKeyFile(file, key);
    return key;
}

const std::string& KeyStore::Key() {
    if (key_.empty()) key_ = LoadKey();
    return key_;
}

}  // namespace engine
