/*
 * Narrows a JSON number to int without ever wrapping or rounding. The three branches follow the
 * ways nlohmann::json stores numbers (unsigned, signed, floating), and each checks the range in
 * its own type before casting.
 */
#include "game/publisher/JsonNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace game {

std::optional<int> jsonInt(const nlohmann::json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as signed, 2^64 − 1 would turn into −1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto n = value.get<nlohmann::json::number_unsigned_t>();
    if (n > static_cast<nlohmann::json::number_unsigned_t>(kMax)) return std::nullopt;
    return static_cast<int>(n);
  }
  // Only signed values get this far, so both ends of the range need checking.
  if (value.is_number_integer()) {
    const auto n = value.get<nlohmann::json::number_integer_t>();
    if (n < kMin || n > kMax) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Compared as doubles before any cast: converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(kMin) || d > static_cast<double>(kMax))
      return std::nullopt;
    return static_cast<int>(d);
  }
  // Strings, booleans, null, arrays and objects end here; text such as "3" is not converted.
  return std::nullopt;
}

}  // namespace game
