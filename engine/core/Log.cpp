/*
 * Stores log lines, passes them on, and strips rich-text tags from text meant for a terminal. Each
 * line is kept before it is echoed, so searches see it whatever the sink does. Searches scan the
 * kept list and miss lines already dropped.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace th {

void Log::write(LogLevel level, std::string_view text) {
  if (capacity_ != 0 && lines_.size() >= capacity_) {
    // Dropping half at once avoids shifting the list on each write: at 100000 lines the oldest
    // 50000 go.
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
  }
  lines_.push_back({level, std::string(text)});
  if (sink_) {
    sink_(lines_.back());
  } else if (level == LogLevel::Warning || level == LogLevel::Error) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                 static_cast<int>(text.size()), text.data());
  }
}

std::string withoutMarkup(std::string_view text) {
  static constexpr std::string_view kTags[] = {"color", "b", "i", "size"};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      std::string_view tag = close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
      if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
      // Cuts the value off, so "color=#005aff" is compared as "color"; without "=" the whole tag
      // stays.
      tag = tag.substr(0, tag.find('='));
      bool known = false;
      for (std::string_view k : kTags) known = known || tag == k;
      if (known) {
        i = close + 1;
        continue;
      }
    }
    // Unknown tags and a "<" that is never closed are kept as text.
    out += text[i++];
  }
  // Tags leave runs of blanks and "=" rules behind; a terminal line reads better trimmed.
  const size_t first = out.find_first_not_of(' ');
  const size_t last = out.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

int Log::count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace th
