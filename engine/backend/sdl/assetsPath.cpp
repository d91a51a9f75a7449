/*
 * Finds the folder holding the bundled fonts, trying the folders named by the caller and the
 * environment before guesses around the executable and the source tree. An empty result is no
 * failure: fontsDirIn turns it into the system's font folder.
 */
#include "engine/backend/sdl/assetsPath.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// Debian's fonts-dejavu-core holds the same two faces.
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// The empty name is refused first because it would make the path relative to the working
// directory. The error code makes an unreadable path count as absent instead of throwing.
bool holdsFont(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "fonts" / "DejaVuSans.ttf", ec);
}

}  // namespace

std::string findAssetsDir(const std::string& configured) {
  const char* env = std::getenv("BASTION_ASSETS_DIR");
  for (const std::string& named : {configured, std::string(env ? env : "")}) {
    if (named.empty()) continue;
    if (holdsFont(named)) return named;
    logWarning(cat("The assets folder '", named, "' holds no fonts/DejaVuSans.ttf; looking elsewhere"));
  }
  std::vector<std::string> candidates;
  if (char* base = SDL_GetBasePath()) {
    const std::string exe(base);
    SDL_free(base);
    // SDL ends the base path with a separator, so the pieces join without adding one.
    for (const char* up : {"assets", "../assets", "../../assets", "../../../assets"}) candidates.push_back(exe + up);
  }
  candidates.push_back(BASTION_SOURCE_ASSETS);
  for (const std::string& c : candidates) {
    if (holdsFont(c)) {
      std::error_code ec;
      const fs::path canonical = fs::weakly_canonical(c, ec);
      return ec ? c : canonical.string();
    }
  }
  logWarning("No assets folder found beside the executable; using the system's DejaVu fonts");
  return {};
}

std::string fontsDirIn(const std::string& assetsDir) {
  return assetsDir.empty() ? std::string(kSystemFonts) : assetsDir + "/fonts";
}

}  // namespace engine::sdl
