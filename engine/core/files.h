// The application's data directory and whole-file access. Every write is atomic: the text goes
// to a temporary file of its own in the same folder, is synced to disk, then renamed over the old
// file, so a crash or a failed write never leaves a half-written file behind. The game's stored
// files are read defensively: whatever cannot be read is moved aside, never overwritten unseen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What reading one of the game's stored files found.
struct StoredFile {
  enum class State {
    missing,  // the normal first start: nothing to read, nothing logged
    ok,       // `text` holds the whole file
    damaged,  // logged and moved aside to `keptAs` (empty when even the move failed)
  };
  State state = State::missing;
  std::string text;
  std::string keptAs;
};

enum class DataLock {
  taken,          // this process alone uses the data directory until it exits
  heldElsewhere,  // another game runs on the same folder
  unavailable,    // no lock file could be made (a read-only folder); logged
};

class Files {
 public:
  // $BASTION_DATA_DIR, else $XDG_DATA_HOME/bastion, else ~/.local/share/bastion.
  static std::string defaultDataDirectory();
  // Creates the folder when missing. Returns false (and logs) when it cannot be created. A lock
  // taken on the previous folder is let go.
  static bool setDataDirectory(const std::string& dir);
  // The data directory without a trailing slash: game code appends "/savedLevel.json".
  static const std::string& persistentDataPath();

  // Takes an exclusive lock on the data directory's lock file, held until the process ends (or
  // another folder is set), and then removes the temporary files that earlier runs left behind.
  static DataLock lockDataDirectory();

  // Reads one of the game's stored files. Only a regular file is read (a symbolic link is
  // followed); a folder, a pipe or a device at the path, or a file that cannot be read, is logged
  // and moved aside. The owner of the file then goes on with its own fallback.
  static StoredFile readStored(const std::string& path);
  // For the owner of a stored file whose content it cannot use (it does not parse, a member has
  // the wrong type or length): moves the file aside as "<name>.corrupt-<UTC date and time>" and
  // logs one line naming `problem`. Returns the copy's path; empty when the move failed, and the
  // file is then never overwritten while this process runs.
  static std::string setAside(const std::string& path, std::string_view problem);

  // Whole-file read of an input the player names (a script, a font); a pipe is read to its end.
  static std::optional<std::string> read(const std::string& path);
  // Writes through a symbolic link to the file it names. False (and a log line) when the text
  // could not land; the old file is then kept as it was.
  static bool write(const std::string& path, std::string_view text);
  static bool exists(const std::string& path);
  // Deleting a missing file is not an error.
  static bool remove(const std::string& path);

  // Test hook: the next write, or the next move aside, fails at the given stage.
  enum class Fault { none, open, midWrite, rename, moveAside };
  static void injectFault(Fault fault);
};

}  // namespace engine
