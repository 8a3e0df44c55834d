#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

/// Debug lines are detail for whoever chases a fault; a terminal shows them only when asked.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The engine's debug log: every line is kept (tests read them back) and echoed to the sink.
class Log {
public:
  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some kept line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// Number of kept lines that contain `fragment`.
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

  /// Where lines go besides the kept list; the default prints errors and warnings to stderr.
  void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
  /// Keeps at most this many lines (the oldest are dropped); 0 keeps all.
  void setCapacity(size_t lines) { capacity_ = lines; }

private:
  std::vector<LogLine> lines_;
  std::function<void(const LogLine&)> sink_;
  size_t capacity_ = 100000;
};

/// `text` without rich-text tags ("<color=#005aff>", "</color>", "<b>"), for a terminal.
std::string withoutMarkup(std::string_view text);

}  // namespace th
