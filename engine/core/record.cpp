#include "engine/core/record.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

double floatForJson(float f) {
  if (!std::isfinite(f)) return 0.0;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

ReadResult parseRecordText(std::string_view text, Json& out, std::string_view source) {
  ReadResult result;
  out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) {
    logError(cat("Could not parse '", source, "': the text is not valid JSON"));
    return result;
  }
  if (!out.is_object()) {
    logError(cat("Could not parse '", source, "': expected a JSON object"));
    return result;
  }
  result.parsed = true;
  return result;
}

void logRecordErrors(const ReadResult& result, std::string_view source) {
  for (const std::string& e : result.errors) logError(cat("In '", source, "': ", e));
}

}  // namespace engine
