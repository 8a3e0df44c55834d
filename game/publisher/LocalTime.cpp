/*
 * Converts between wall-clock instants and fixed-width local-time text, and finds the local
 * calendar day of an instant. Everything depends on the time zone of the process, so a text read
 * back under another zone gives another instant. Text holds whole seconds, so a round trip drops
 * any fraction.
 */
#include "game/publisher/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace game {

namespace {

constexpr int kTmYearBase = 1900;
constexpr int kDateTimeFields = 6;
// Length of "2024-03-09 14:05:07": ten for the date, one space, eight for the time.
constexpr size_t kDateTimeLength = 19;
constexpr size_t kTextBuffer = 32;

// Uses localtime_r, which fills the caller's struct, rather than localtime, whose shared static
// result another thread could overwrite.
std::tm localTm(WallClock at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

std::string formatLocalDateTime(WallClock at) {
  const std::tm local = localTm(at);
  char text[kTextBuffer];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<WallClock> parseLocalDateTime(std::string_view text) {
  if (text.size() != kDateTimeLength) return std::nullopt;
  // sscanf needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The extra %c catches leftovers: "2024-3-09 14:05:07x" also has 19 characters, but it yields
  // seven conversions instead of six and is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
      kDateTimeFields)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  constexpr int kLastHour = 23, kLastMinute = 59, kLastSecond = 60;
  // Checked by hand because mktime would quietly normalise bad fields: 2024-02-30 would become 1
  // March. Second 60 is let through as a leap second, which mktime carries into the next minute.
  if (!date.ok() || hour < 0 || hour > kLastHour || minute < 0 || minute > kLastMinute || second < 0 ||
      second > kLastSecond)
    return std::nullopt;
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - kTmYearBase;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies on that date; 0 would
  // shift summer times by the saving offset.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::chrono::year_month_day localDay(WallClock at) {
  const std::tm local = localTm(at);
  return {std::chrono::year(local.tm_year + kTmYearBase), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
          std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::string formatDay(std::chrono::year_month_day day) {
  char text[kTextBuffer];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

}  // namespace game
