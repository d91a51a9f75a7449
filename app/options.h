// Command-line flags of the bastion executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;  // empty: build index 0
  std::optional<std::uint64_t> seed;
  std::optional<double> seconds;  // frame time; headless runs exactly seconds x 60 frames
  std::optional<double> timeScale;
  std::string dataDir;
  std::vector<std::pair<std::string, int>> prefInts;
  std::vector<std::pair<std::string, float>> prefFloats;
  std::vector<std::pair<std::string, std::string>> prefStrings;
  std::string scriptFile;
  std::string dumpFile;
  std::string screenshotFile;
  std::string platform;  // "pc" or "android"; empty: the build's own
  std::string fakeAds;   // "earned", "early" or "fail"; empty: the build's own network
  std::string store;     // "sandbox"; empty: the platform's own (none on the desktop)
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the flags were understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
// A number in plain decimal notation: an optional minus, digits and an optional fraction ("12",
// "-0.5", ".25"). Exponents, hexadecimal, "inf" and "nan" are refused, whatever the locale.
bool parseDecimal(std::string_view text, double& out);
const char* usageText();

}  // namespace app
