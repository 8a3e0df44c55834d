#include "engine/core/Log.h"

#include <cstdio>

namespace th {

void Log::write(LogLevel level, std::string_view text) {
  if (capacity_ != 0 && lines_.size() >= capacity_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
  }
  lines_.push_back({level, std::string(text)});
  if (sink_) {
    sink_(lines_.back());
  } else if (level != LogLevel::Info) {
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                 static_cast<int>(text.size()), text.data());
  }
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
