/*
 * Keeps stored files whole through crashes, damage and a second running game. A write goes to a
 * temporary file that is synced and then renamed over the target, so the old content stands until
 * the new is complete. A stored file that cannot be read is renamed aside, and if that fails its
 * path is barred from later writes. A lock marks the data directory as in use, and leftover
 * temporaries are cleared only once it is held. The directory, the lock, the barred paths and the
 * injected fault are shared by the whole process.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFileName = "bastion.lock";
constexpr const char* kTemporaryMark = ".tmp-";
// Earlier builds wrote every file through "<name>.tmp".
constexpr std::string_view kOldTemporarySuffix = ".tmp";

std::string& dataDir() {
  static std::string dir;
  return dir;
}

// Remembers the folder along with the descriptor, so that a change of data directory is noticed.
// An fd of -1 means no lock is held.
struct HeldLock {
  int fd = -1;
  std::string dir;
};

HeldLock& heldLock() {
  static HeldLock lock;
  return lock;
}

void releaseLock() {
  HeldLock& lock = heldLock();
  // Closing the descriptor gives up the flock; the lock file itself stays on disk.
  if (lock.fd >= 0) ::close(lock.fd);
  lock = {};
}

// Damaged files that could not be moved aside: writing over them would destroy the only copy.
std::set<std::string>& untouchable() {
  static std::set<std::string> paths;
  return paths;
}

Files::Fault g_fault = Files::Fault::none;

// A fault fires once: the step that asks for it uses it up, while other steps leave it armed.
bool takeFault(Files::Fault fault) {
  if (g_fault != fault) return false;
  g_fault = Files::Fault::none;
  return true;
}

std::string errorText(int err) { return std::strerror(err); }

// A stored file may be a link into another folder; the file it finally names is the one read,
// replaced and moved aside, so the link itself survives every write.
std::string followLinks(const std::string& path) {
  fs::path p = path;
  // The limit ends a circle of links.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: /a/save.json pointing to ../b/save.json
    // becomes /a/../b/save.json.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent path and lies in the working directory.
  return parent.empty() ? std::string(".") : parent.string();
}

// A rename is durable only once the folder that holds the new name is on disk too.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: by now the rename has succeeded, so a failure here is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Date and time in a form every file system accepts in a name: 20250314T092653Z.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Renames without ever replacing an earlier copy: two damaged files in one second get "-2".
int moveWithoutReplacing(const std::string& from, const std::string& base, std::string& to) {
  // Returns 0 or an errno value, and leaves the name it used in `to`.
  for (int n = 1; n < 1000; ++n) {
    to = n == 1 ? base : base + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return errno;
    // A file system without no-replace renames: under the data directory's lock nobody else
    // creates copies, so a check before the rename is enough.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

// Moves the file aside and reports it as damaged; keptAs is empty when the move failed.
StoredFile damaged(const std::string& path, std::string_view problem) {
  StoredFile file;
  file.state = StoredFile::State::damaged;
  file.keptAs = Files::setAside(path, problem);
  return file;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    // A signal may interrupt the write, and a write may take only part of the text, so the loop
    // goes on with the rest. A result of 0 counts as failure, or the loop might never end.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name no other write uses, even one of another process on the same folder.
int openTemporary(const std::string& target, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The temporary lies beside its target, because a rename is atomic only within one file
    // system.
    name = cat(target, kTemporaryMark, ::getpid(), "-", ++counter);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; other errors go straight back with errno
    // set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool isTemporaryName(const std::string& name) {
  return name.find(kTemporaryMark) != std::string::npos ||
         (name.size() > kOldTemporarySuffix.size() && name.ends_with(kOldTemporarySuffix));
}

// Call only with the directory's lock held: otherwise this could delete the temporary that another
// running game is still writing.
void removeLeftoverTemporaries(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::error_code typeEc;
    // is_regular_file follows links, so links need a test of their own.
    if (!entry.is_regular_file(typeEc) || entry.is_symlink(typeEc)) continue;
    if (!isTemporaryName(entry.path().filename().string())) continue;
    std::error_code removeEc;
    if (fs::remove(entry.path(), removeEc)) {
      log(cat("Removed '", entry.path().string(), "', a temporary file an earlier run left behind"));
    } else {
      logWarning(cat("Cannot remove the leftover temporary file '", entry.path().string(), "': ", removeEc.message()));
    }
  }
}

}  // namespace

// A variable that is set but empty counts as unset. The last resort is relative to the working
// directory.
std::string Files::defaultDataDirectory() {
  if (const char* env = std::getenv("BASTION_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bastion";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bastion";
  return "./bastion-data";
}

bool Files::setDataDirectory(const std::string& dirIn) {
  std::string dir = dirIn;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Moving to another folder gives up the old lock, so lockDataDirectory has to be called again.
  // Setting the same folder keeps it.
  if (heldLock().dir != dir) releaseLock();
  // Stored even if the folder cannot be created, so persistentDataPath does not fall back to the
  // default afterwards.
  dataDir() = dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    logError(cat("Cannot create the data directory '", dir, "': ", ec.message()));
    return false;
  }
  return true;
}

const std::string& Files::persistentDataPath() {
  if (dataDir().empty()) setDataDirectory(defaultDataDirectory());
  return dataDir();
}

DataLock Files::lockDataDirectory() {
  const std::string& dir = persistentDataPath();
  HeldLock& lock = heldLock();
  // Asking twice must not reach flock: a second descriptor would conflict with the lock this
  // process already holds.
  if (lock.fd >= 0 && lock.dir == dir) return DataLock::taken;
  releaseLock();
  const std::string file = dir + "/" + kLockFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // In a read-only folder an existing lock file still locks.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    logWarning(cat("Cannot make the lock file '", file, "' (", errorText(errno),
                   "): a second game on this folder would go unnoticed"));
    return DataLock::unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return DataLock::heldElsewhere;
    logWarning(cat("Cannot lock '", file, "' (", errorText(err), "): a second game on this folder would go unnoticed"));
    return DataLock::unavailable;
  }
  // The descriptor stays open from here on, because the lock lasts only as long as it does.
  lock = {fd, dir};
  removeLeftoverTemporaries(dir);
  return DataLock::taken;
}

StoredFile Files::readStored(const std::string& path) {
  if (path.empty()) return {};
  const std::string real = followLinks(path);
  struct stat st {};
  if (::stat(real.c_str(), &st) != 0) {
    // A link to nowhere is a file not written yet.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return damaged(path, cat("cannot be examined (", errorText(errno), ")"));
  }
  // Never opened: a pipe would block the start until something writes into it.
  if (!S_ISREG(st.st_mode)) return damaged(path, cat("is ", kindOf(st.st_mode), ", not a file"));
  // O_NONBLOCK keeps the open from hanging if a pipe took the file's place after the check, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return damaged(path, cat("cannot be read (", errorText(errno), ")"));
  // Something may have taken the file's place since the check.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return damaged(path, "changed into something that is not a file while it was opened");
  }
  StoredFile file;
  // The size is only a hint; the loop reads to the end even if the file has grown or shrunk.
  file.text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  int err = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    file.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Text read before the error is thrown away, so callers do not get half a file.
  if (err != 0) return damaged(path, cat("cannot be read (", errorText(err), ")"));
  file.state = StoredFile::State::ok;
  return file;
}

// Returns the copy's path, or an empty string if the file could not be moved. The copy lies beside
// the real file, under a name such as save.json.corrupt-20250314T092653Z.
std::string Files::setAside(const std::string& path, std::string_view problem) {
  const std::string real = followLinks(path);
  std::string copy;
  const int err =
      takeFault(Fault::moveAside) ? EBUSY : moveWithoutReplacing(real, real + ".corrupt-" + utcStamp(), copy);
  if (err != 0) {
    std::error_code ec;
    // Barred only while something is still there; a path with nothing left to lose may be written
    // again.
    if (fs::exists(fs::symlink_status(real, ec))) untouchable().insert(real);
    logError(cat("'", path, "' ", problem, "; it could not be moved aside (", errorText(err),
                 ") and is left as it is"));
    return {};
  }
  untouchable().erase(real);
  syncFolder(real);
  logError(cat("'", path, "' ", problem, "; kept as '", copy, "'"));
  return copy;
}

std::optional<std::string> Files::read(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buffer[8192];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
    text.append(buffer, n);
    // A short count means the end or an error, and ferror tells them apart afterwards.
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
  const std::string real = followLinks(path);
  auto fail = [&](const std::string& why) {
    logError(cat("Cannot write '", path, "' (", why, "): the old file is kept"));
    return false;
  };
  if (untouchable().count(real)) return fail("the damaged file there could not be moved aside");
  std::string tmp;
  const int fd = takeFault(Fault::open) ? -1 : openTemporary(real, tmp);
  // An empty name shows that openTemporary was not called, so errno would say nothing about the
  // cause.
  if (fd < 0) return fail(tmp.empty() ? "injected failure" : errorText(errno));
  // A replaced file keeps the permissions the player gave it.
  struct stat old {};
  // The mask drops the file type and keeps the permission bits.
  if (::stat(real.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  const bool half = takeFault(Fault::midWrite);
  // The sync comes before the rename; otherwise a crash could leave the new name on a file whose
  // content never reached the disk.
  bool ok = writeAll(fd, half ? text.substr(0, text.size() / 2) : text) && !half && ::fsync(fd) == 0;
  int err = errno;
  // close stands first so that it runs even after a failed write, and its own failure counts as
  // well.
  ok = ::close(fd) == 0 && ok;
  if (ok && takeFault(Fault::rename)) {
    ok = false;
    err = EBUSY;
  } else if (ok && std::rename(tmp.c_str(), real.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // The target has not been touched at this point, so removing the temporary restores the earlier
  // state.
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(half ? std::string("injected failure") : errorText(err));
  }
  syncFolder(real);
  return true;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A file that does not exist counts as deleted: fs::remove reports no error for it.
bool Files::remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    logError(cat("Cannot delete '", path, "': ", ec.message()));
    return false;
  }
  return true;
}

// Arms one fault and replaces any still waiting; Fault::none disarms it.
void Files::injectFault(Fault fault) { g_fault = fault; }

}  // namespace engine
