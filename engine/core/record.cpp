/*
 * Converts between JSON text and values for records and preferences, and reports text that is not
 * a single JSON object. Parsing hands its reason back to the caller, which either logs it or sets
 * the stored file aside with it.
 */
#include "engine/core/record.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

// Widening 0.1f directly would give 0.10000000149011612; going through its shortest decimal text
// gives the double nearest 0.1.
double floatForJson(float f) {
  if (!std::isfinite(f)) return 0.0;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

std::string jsonText(const Json& j, int indent, char indentChar) {
  return j.dump(indent, indentChar, false, Json::error_handler_t::replace);
}

bool parseJsonObject(std::string_view text, JsonValue& out, std::string& problem) {
  try {
    out = JsonValue::parse(text.begin(), text.end());
  } catch (const JsonValue::exception& e) {
    // Out-of-range numbers (1e400) land here as well as syntax errors.
    problem = cat("does not parse (", e.what(), ")");
    // Cleared on failure, so callers see null and not a leftover value.
    out = JsonValue();
    return false;
  }
  if (!out.is_object()) {
    problem = "does not parse as a JSON object";
    out = JsonValue();
    return false;
  }
  return true;
}

ReadResult parseRecordText(std::string_view text, JsonValue& out, std::string_view source) {
  ReadResult result;
  std::string problem;
  result.parsed = parseJsonObject(text, out, problem);
  if (!result.parsed) logError(cat("Could not parse '", source, "': it ", problem));
  return result;
}

void logRecordErrors(const ReadResult& result, std::string_view source) {
  for (const std::string& e : result.errors) logError(cat("In '", source, "': ", e));
  for (const std::string& c : result.conversions) logWarning(cat("In '", source, "': ", c));
}

StoredFile::State readStoredJson(const std::string& path, JsonValue& out) {
  StoredFile file = Files::readStored(path);
  // A missing or unreadable file returns its state at once and leaves `out` untouched.
  if (file.state != StoredFile::State::ok) return file.state;
  std::string problem;
  if (parseJsonObject(file.text, out, problem)) return StoredFile::State::ok;
  Files::setAside(path, problem);
  return StoredFile::State::damaged;
}

}  // namespace engine
