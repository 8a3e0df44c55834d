#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using WallClock = std::chrono::system_clock::time_point;

/// The game's one stored date-time text form, in local time: "2024-03-09 14:05:07".
std::string formatLocalDateTime(WallClock at);
/// Reads the text formatLocalDateTime writes; none for any other text.
std::optional<WallClock> parseLocalDateTime(std::string_view text);
/// The local calendar day of `at`.
std::chrono::year_month_day localDay(WallClock at);
/// A day as "2024-03-09".
std::string formatDay(std::chrono::year_month_day day);

}  // namespace game
