#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

// The dump carries the log, so keep it bounded: a runaway loop must not eat the memory. The
// map planner's worst case logs 100,001 lines, and the dump must still hold its last one.
constexpr std::size_t kMaxKeptLines = 300000;

struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  std::size_t dropped = 0;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.lines.size() >= kMaxKeptLines) {
    ++s.dropped;
    return;
  }
  s.lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& Log::lines() { return state().lines; }

void Log::clear() {
  state().lines.clear();
  state().dropped = 0;
}

void Log::setEcho(bool echo) { state().echo = echo; }

bool Log::contains(std::string_view needle) { return count(needle) > 0; }

int Log::count(std::string_view needle) {
  int n = 0;
  for (const LogLine& line : state().lines) {
    if (line.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
