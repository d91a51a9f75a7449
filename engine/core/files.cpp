#include "engine/core/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string& dataDir() {
  static std::string dir;
  return dir;
}

Files::Fault g_fault = Files::Fault::none;

}  // namespace

std::string Files::defaultDataDirectory() {
  if (const char* env = std::getenv("BASTION_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bastion";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bastion";
  return "./bastion-data";
}

bool Files::setDataDirectory(const std::string& dirIn) {
  std::string dir = dirIn;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    logError(cat("Cannot create the data directory '", dir, "': ", ec.message()));
    dataDir() = dir;
    return false;
  }
  dataDir() = dir;
  return true;
}

const std::string& Files::persistentDataPath() {
  if (dataDir().empty()) setDataDirectory(defaultDataDirectory());
  return dataDir();
}

std::optional<std::string> Files::read(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buffer[8192];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
    text.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    logError(cat("Error reading '", path, "'"));
    return std::nullopt;
  }
  return text;
}

bool Files::write(const std::string& path, std::string_view text) {
  const Fault fault = g_fault;
  g_fault = Fault::none;
  const std::string tmp = path + ".tmp";
  std::FILE* f = fault == Fault::open ? nullptr : std::fopen(tmp.c_str(), "wb");
  if (!f) {
    logError(cat("Cannot write '", path, "': ", fault == Fault::open ? "injected failure" : std::strerror(errno)));
    return false;
  }
  std::size_t written = std::fwrite(text.data(), 1, fault == Fault::midWrite ? text.size() / 2 : text.size(), f);
  bool ok = written == text.size() && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  ok = (std::fclose(f) == 0) && ok;
  if (ok && fault != Fault::rename) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  else ok = false;
  if (!ok) {
    logError(cat("Cannot write '", path, "': the old file is kept"));
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Files::remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) {
    logError(cat("Cannot delete '", path, "': ", ec.message()));
    return false;
  }
  return true;
}

void Files::injectWriteFault(Fault fault) { g_fault = fault; }

}  // namespace engine
