#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The bytes of a regular file; none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// The bytes of a regular file; none when it cannot be read, with the reason in `error`: `no_such_file_or_directory`
/// or `not_a_directory` when it is missing, `is_a_directory` for a folder.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::error_code& error);

/// Creates the folders above it and replaces the file in one step, so a crash leaves the old bytes or the new.
/// Raises an `Error` on failure.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// Renames a file or folder that cannot be read to its name with ".unreadable-N" appended, for the first N that is
/// free, and gives the new name; none, with the reason in `error`, when it cannot be renamed, as in a folder that
/// cannot be written.
std::optional<std::filesystem::path> TrySetAside(const std::filesystem::path& file, std::error_code& error);

/// `TrySetAside`, which raises a `FatalError` when the file cannot be renamed, as going on would write over it.
std::filesystem::path SetAside(const std::filesystem::path& file);

/// `path` with '\' turned into '/'; none when it is empty, absolute, or could leave the folder that it is joined to.
std::optional<std::string> SafeRelativePath(std::string_view path);

}  // namespace engine
