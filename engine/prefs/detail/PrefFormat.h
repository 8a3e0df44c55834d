#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace th::detail {

/// One stored value: a key holds exactly one of the three types.
using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Version written by encodePrefs and the only one decodePrefs accepts.
inline constexpr int kPrefFormatVersion = 1;

/// FNV-1a 64 of `bytes`.
std::uint64_t fnv1a64(std::string_view bytes);

/// The whole file image: magic/version line, entries in key order, trailing checksum.
std::string encodePrefs(const PrefMap& prefs);

/// Parses a file image; on failure returns false, leaves `out` untouched and says why in `why`.
bool decodePrefs(std::string_view bytes, PrefMap& out, std::string& why);

}  // namespace th::detail
