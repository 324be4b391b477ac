#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
enum class FileError;
}
template <>
struct std::is_error_code_enum<engine::FileError> : std::true_type {};

namespace engine {

/// Why a file is refused before it is read, in `FileErrorCategory()`; `std::errc::is_a_directory` stands for a folder.
enum class FileError {
    /// A FIFO, a device or a socket, which could block the reader or never end.
    kNotRegular = 1,
    /// Larger than its reader allows.
    kTooLarge,
    /// A link where the file must be the folder's own.
    kLink,
};

const std::error_category& FileErrorCategory();
inline std::error_code make_error_code(FileError error) {
    return {static_cast<int>(error), FileErrorCategory()};
}

/// What a read accepts.
struct ReadLimits {
    /// The most bytes that the file may hold.
    std::uint64_t most = std::uint64_t{1} << 30;
    /// False where the file must be the folder's own: a link in its place is refused, never followed.
    bool followLinks = true;
};

/// The bytes of a regular file; none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file, ReadLimits limits = {});

/// The bytes of a regular file; none when it cannot be read, with the reason in `error`: `no_such_file_or_directory`
/// or `not_a_directory` when it is missing, `is_a_directory` for a folder, a `FileError` for a file that is not
/// regular, too large, or a refused link. Opening never waits, as it would on a FIFO with no writer.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::error_code& error, ReadLimits limits = {});

/// A descriptor of the regular file `file`, opened with `flags`, never inherited by a program that the game starts, and
/// so that opening never waits, as it would on a FIFO with no writer; a link in its place is refused where
/// `followLinks` is false, and a file that `O_CREAT` makes is its owner's alone. -1 for anything else, with the reason
/// in `error` as `ReadFile` gives it. `size`, where given, takes the file's size.
int OpenRegularFile(const std::filesystem::path& file, int flags, bool followLinks, std::error_code& error,
                    std::uint64_t* size = nullptr);

/// Why a file cannot be read, in words that fit after "cannot read …: ".
std::string DescribeFileError(const std::error_code& error);

/// Whether a read refused what stands in the file's place, a folder, a link, a FIFO or a file too large, rather than
/// failing to reach it, as for a permission: what stands there is not the file and is set aside, where a file out of
/// reach is left as it is.
bool RefusedForWhatItIs(const std::error_code& error);

/// Creates the folders above it and replaces the file in one step, so a crash leaves the old bytes or the new. A link
/// in its place is replaced, never written through. Raises an `Error` on failure.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// Renames a file or folder that cannot be read to its name with ".unreadable-N" appended, for the first N that is
/// free, so that nothing set aside before is written over, and gives the new name; none, with the reason in `error`,
/// when it cannot be renamed, as in a folder that cannot be written.
std::optional<std::filesystem::path> TrySetAside(const std::filesystem::path& file, std::error_code& error);

/// `TrySetAside`, which raises a `FatalError` when the file cannot be renamed, as going on would write over it.
std::filesystem::path SetAside(const std::filesystem::path& file);

/// `path` with '\' turned into '/'; none when it is empty, absolute, or could leave the folder that it is joined to.
std::optional<std::string> SafeRelativePath(std::string_view path);

}  // namespace engine
