// Engine log: levelled lines, printed to stderr and kept for tests and the scenario dump.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Process-wide; survives scene loads. Tests clear it in their fixture.
class Log {
 public:
  static void write(LogLevel level, std::string_view text);
  static const std::vector<LogLine>& lines();
  static void clear();
  // Echo to stderr (on by default; tests turn it off to keep their output readable).
  static void setEcho(bool echo);
  // True when some line at `level` or above contains `needle`.
  static bool contains(std::string_view needle);
  static int count(std::string_view needle);
};

// Joins any streamable values into one string: cat("Data saved to: ", path).
template <class... Args>
std::string cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

inline void log(std::string_view text) { Log::write(LogLevel::info, text); }
inline void logWarning(std::string_view text) { Log::write(LogLevel::warning, text); }
inline void logError(std::string_view text) { Log::write(LogLevel::error, text); }

const char* logLevelName(LogLevel level);

}  // namespace engine
