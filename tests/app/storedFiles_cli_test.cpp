// The real game started on a data folder as a player may leave it: whatever it cannot read is
// kept aside as it was, the game goes on, and its next write leaves sound JSON; a second game on
// the same folder leaves at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "support/cliRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Root reads and writes whatever it likes; the game runs without those overrides, so that an
// unreadable file or a read-only folder is what it would be for a player.
std::string asPlayer() { return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : ""; }

// A start that opened a pipe would wait for ever; the watchdog ends it and the case fails.
const std::string kWatchdog = "timeout 20 ";

void put(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(engine::Files::write(path.string(), bytes)); }

// What a folder entry is, in a form two entries can be compared by: a file by its bytes (read
// even when the player made it unreadable), a folder by its names.
std::string describe(const fs::path& path) {
  const fs::file_status st = fs::symlink_status(path);
  if (st.type() == fs::file_type::fifo) return "pipe";
  if (st.type() == fs::file_type::directory) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text = "folder:";
    for (const auto& n : names) text += " " + n;
    return text;
  }
  if (st.type() != fs::file_type::regular) return "other";
  fs::permissions(path, st.permissions() | fs::perms::owner_read);
  const std::string bytes = engine::Files::read(path.string()).value_or("<unreadable>");
  fs::permissions(path, st.permissions());
  return "file: " + bytes;
}

std::vector<fs::path> entriesNamed(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(part) != std::string::npos) found.push_back(e.path());
  }
  return found;
}

bool logHas(const json& dump, const std::string& text) {
  for (const auto& line : dump["log"]) {
    if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(StoredFiles, TheGameStartsOnEveryDamagedPreferencesFileAndKeepsItAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& prefs)> leave;  // what the player left at data/prefs.json
    const char* logged;                                 // part of the line the start logs
    bool keptAside;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "", false},
      {"empty", [](const fs::path& p) { put(p, ""); }, "does not parse", true},
      {"garbage", [](const fs::path& p) { put(p, "vandix=1200"); }, "does not parse", true},
      {"trailing garbage", [](const fs::path& p) { put(p, "{\"vandix\":1200} }"); }, "does not parse", true},
      {"truncated", [](const fs::path& p) { put(p, "{\"vandix\":1200,\"stars\":"); }, "does not parse", true},
      {"not UTF-8", [](const fs::path& p) { put(p, "{\"hero\":\"\xff\xfe\"}"); }, "does not parse", true},
      {"a number no real holds", [](const fs::path& p) { put(p, "{\"vandix\":1e400}"); }, "does not parse", true},
      {"numbers beyond their kinds",
       [](const fs::path& p) { put(p, "{\"vandix\":99999999999,\"MusicVolume\":1e300}"); }, "beyond a whole number",
       true},
      {"a folder",
       [](const fs::path& p) {
         fs::create_directories(p);
         put(p / "inside.txt", "kept");
       },
       "is a folder, not a file", true},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a pipe, not a file", true},
      {"unreadable",
       [](const fs::path& p) {
         put(p, "{\"vandix\":1200}");
         fs::permissions(p, fs::perms::none);
       },
       "cannot be read", true},
      {"stale temporary files",
       [](const fs::path& p) {
         put(p, "{\"vandix\":1200}");
         put(p.string() + ".tmp-4242-1", "{\"vandix\":12");
         put(p.string() + ".tmp", "{\"van");
       },
       "a temporary file an earlier run left behind", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = testsupport::cliTempDir("stored");
    const fs::path data = dir + "/data";
    fs::create_directories(data);
    const fs::path prefs = data / "prefs.json";
    c.leave(prefs);
    const std::string before = fs::exists(fs::symlink_status(prefs)) ? describe(prefs) : "";

    const testsupport::CliRun r =
        testsupport::runBastion(dir, "--seconds 0.1 --pref-int probe=1", "d.json", kWatchdog + asPlayer());
    ASSERT_EQ(r.code, 0) << "the game starts and runs";
    const json d = json::parse(r.dump);
    if (*c.logged) {
      EXPECT_TRUE(logHas(d, c.logged)) << r.dump.substr(r.dump.find("\"log\""));
    } else {
      EXPECT_FALSE(logHas(d, "prefs.json")) << "a first start says nothing of the missing file";
    }
    const auto copies = entriesNamed(data, "prefs.json.corrupt-");
    if (c.keptAside) {
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(describe(copies[0]), before) << "the original survives as it was";
      EXPECT_TRUE(logHas(d, copies[0].string())) << "the log says where it went";
    } else {
      EXPECT_TRUE(copies.empty());
    }
    const json written = json::parse(engine::Files::read(prefs.string()).value_or(""), nullptr, false);
    ASSERT_TRUE(written.is_object());
    EXPECT_EQ(written.value("probe", 0), 1);
    EXPECT_TRUE(entriesNamed(data, ".tmp").empty()) << "no temporary file is left behind";
  }
}

TEST(StoredFiles, InAReadOnlyFolderTheGameReadsItsPreferencesAndKeepsTheFileAsItWas) {
  const std::string dir = testsupport::cliTempDir("read-only");
  const fs::path data = dir + "/data";
  fs::create_directories(data);
  const std::string stored = "{\"vandix\":1200}";
  put(data / "prefs.json", stored);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);

  const testsupport::CliRun r = testsupport::runBastion(dir, "--seconds 0.1 --pref-int probe=1", "d.json", asPlayer());
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_EQ(r.code, 0);
  const json d = json::parse(r.dump);
  EXPECT_EQ(d["prefs"]["vandix"], 1200);
  EXPECT_EQ(d["prefs"]["probe"], 1);
  EXPECT_TRUE(logHas(d, "the old file is kept"));
  EXPECT_TRUE(logHas(d, "Cannot make the lock file"));
  EXPECT_EQ(engine::Files::read((data / "prefs.json").string()).value_or(""), stored);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

TEST(StoredFiles, ASecondGameOnTheSameFolderLeavesAtOnceAndWritesNothing) {
  const std::string dir = testsupport::cliTempDir("two-games");
  const fs::path data = dir + "/data";
  fs::create_directories(data);
  const std::string stored = "{\"vandix\":1200}";
  put(data / "prefs.json", stored);
  const std::string flags = "--seconds 0.1 --pref-int vandix=5";

  // This process plays the first game: it holds the folder as a running game does.
  ASSERT_TRUE(engine::Files::setDataDirectory(data.string()));
  ASSERT_EQ(engine::Files::lockDataDirectory(), engine::DataLock::taken);
  const testsupport::CliRun second = testsupport::runBastion(dir, flags);
  EXPECT_EQ(second.code, 1);
  const std::string err = engine::Files::read(dir + "/stderr.txt").value_or("");
  EXPECT_NE(err.find("another game is already running on the data folder"), std::string::npos) << err;
  EXPECT_TRUE(second.dump.empty());
  EXPECT_EQ(engine::Files::read((data / "prefs.json").string()).value_or(""), stored);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2) << "prefs.json and the lock";

  // Once the first game lets go, the next one runs and writes.
  ASSERT_TRUE(engine::Files::setDataDirectory(dir + "/elsewhere"));
  const testsupport::CliRun next = testsupport::runBastion(dir, flags);
  EXPECT_EQ(next.code, 0);
  EXPECT_EQ(json::parse(engine::Files::read((data / "prefs.json").string()).value_or("{}")).value("vandix", 0), 5);
}
