// The application's data directory and whole-file access. Every write is atomic: the text goes
// to a temporary file in the same folder, is flushed to disk, then renamed over the old file,
// so a crash or a failed write never leaves a half-written file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  // $BASTION_DATA_DIR, else $XDG_DATA_HOME/bastion, else ~/.local/share/bastion.
  static std::string defaultDataDirectory();
  // Creates the folder when missing. Returns false (and logs) when it cannot be created.
  static bool setDataDirectory(const std::string& dir);
  // The data directory without a trailing slash: game code appends "/savedLevel.json".
  static const std::string& persistentDataPath();

  static std::optional<std::string> read(const std::string& path);
  static bool write(const std::string& path, std::string_view text);
  static bool exists(const std::string& path);
  // Deleting a missing file is not an error.
  static bool remove(const std::string& path);

  // Test hook: the next write fails at the given stage.
  enum class Fault { none, open, midWrite, rename };
  static void injectWriteFault(Fault fault);
};

}  // namespace engine
