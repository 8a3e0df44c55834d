#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// File-system steps of the preference store. Every function reports failure through its
// return value and an `error` text (path and system reason); none throws.
namespace th::detail {

enum class ReadStatus { Ok, Missing, Failed };

/// Reads a whole file of at most `maxBytes` bytes into `bytes`.
ReadStatus readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                         std::string& bytes, std::string& error);

/// Creates or truncates `path`, writes `bytes`, flushes and fsyncs it; removes it on failure.
bool writeFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);

/// Fsyncs a folder so that renames inside it survive a power cut.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

/// Makes `backup` a copy of `current` (hard link, or a durable copy where links fail);
/// `backup` always names a complete file: the old backup until the new one replaces it.
bool refreshBackup(const std::filesystem::path& current, const std::filesystem::path& backup,
                   std::string& error);

/// Renames `path` to "<path>.corrupt-<local time>[-n]", never replacing an existing file.
/// Returns the new name, or nothing (with `error`) when it could not be moved.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                              std::string& error);

}  // namespace th::detail
