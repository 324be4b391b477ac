#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The bytes of a content file, on their way to becoming an asset.
struct AssetFile {
    std::string path;      ///< the resource path, without extension
    std::string fileName;  ///< with extension, for messages
    std::string bytes;
};

/// Something loaded by resource path and shared by all its users. A kind of asset is a subclass with
///
///     static constexpr std::string_view kExtensions[] = {".png"};
///     explicit Kind(const AssetFile& file);  // throws when the bytes are broken
class Asset {
public:
    explicit Asset(std::string path = {}) : path_(std::move(path)) {}
    virtual ~Asset() = default;

    /// Empty for an asset that was made at run time.
    const std::string& Path() const { return path_; }
    /// The last step of the path.
    std::string_view Name() const { return std::string_view(path_).substr(path_.rfind('/') + 1); }

    /// Whether it must stay loaded although nobody owns it.
    virtual bool IsPinned() const { return false; }

private:
    std::string path_;
};

/// A data file.
class TextAsset : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".json", ".txt"};

    explicit TextAsset(const AssetFile& file) : Asset(file.path), text_(file.bytes) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
