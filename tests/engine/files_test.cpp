/*
 * Checks file storage in the fixture's data directory: plain reads and writes, writes made to fail
 * on purpose, links, and damaged files moved aside. The rule behind most of it is that stored
 * contents survive. A failed write leaves them as they were, and setAside moves them to a new name
 * and returns its path, or returns an empty string and leaves the file where it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/worldFixture.h"

using engine::Files;

class FilesTest : public testsupport::WorldTest {
 protected:
  // The data path has no trailing slash, so the name must begin with one.
  std::string path(const char* name) { return Files::persistentDataPath() + name; }
};

TEST_F(FilesTest, WriteReadExistsDelete) {
  const std::string p = path("/savedLevel.json");
  EXPECT_FALSE(Files::exists(p));
  EXPECT_FALSE(Files::read(p).has_value());
  ASSERT_TRUE(Files::write(p, "{\"a\":1}"));
  EXPECT_TRUE(Files::exists(p));
  EXPECT_EQ(Files::read(p).value(), "{\"a\":1}");
  EXPECT_TRUE(Files::remove(p));
  EXPECT_FALSE(Files::exists(p));
  EXPECT_TRUE(Files::remove(p));  // a missing file is fine
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string p = path("/savedTowers.json");
  ASSERT_TRUE(Files::write(p, "old contents"));
  // A fault is spent by the write it breaks: the write after the loop succeeds without any reset.
  for (const Files::Fault fault : {Files::Fault::open, Files::Fault::midWrite, Files::Fault::rename}) {
    Files::injectFault(fault);
    EXPECT_FALSE(Files::write(p, "new contents that will not land"));
    EXPECT_EQ(Files::read(p).value(), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
  }
  EXPECT_TRUE(engine::Log::contains("the old file is kept"));
  EXPECT_TRUE(Files::write(p, "new"));
  EXPECT_EQ(Files::read(p).value(), "new");
}

TEST_F(FilesTest, DataPathHasNoTrailingSlash) {
  Files::setDataDirectory(dataDir() + "/nested/dir/");
  EXPECT_EQ(Files::persistentDataPath(), dataDir() + "/nested/dir");
  EXPECT_TRUE(std::filesystem::is_directory(Files::persistentDataPath()));
}

TEST_F(FilesTest, AStoredFileBehindALinkIsWrittenAndMovedAsideWhereItLives) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = dataDir() + "/profiles/one";
  fs::create_directories(elsewhere);
  const std::string link = path("/prefs.json");
  // The target is relative, so it is resolved from the link's own directory and not from the
  // working directory.
  fs::create_symlink("profiles/one/prefs.json", link);
  EXPECT_EQ(Files::readStored(link).state, engine::StoredFile::State::missing) << "a link to nothing yet";
  ASSERT_TRUE(Files::write(link, "{}"));
  // Renaming a finished temporary file onto the link's own path would replace the link with a
  // plain file, so the write has to go to its target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Files::read((elsewhere / "prefs.json").string()).value_or(""), "{}");

  const std::string copy = Files::setAside(link, "is damaged");
  EXPECT_EQ(fs::path(copy).parent_path(), elsewhere);
  EXPECT_EQ(Files::read(copy).value_or(""), "{}");
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays for the next write";
}

TEST_F(FilesTest, DamagedFilesMovedAsideInOneSecondKeepACopyEach) {
  const std::string p = path("/savedLevel.json");
  std::vector<std::string> copies;
  for (const char* text : {"first", "second", "third"}) {
    ASSERT_TRUE(Files::write(p, text));
    // The three rounds normally fall within one second, so a name made from the time alone would
    // let a later copy replace an earlier one.
    copies.push_back(Files::setAside(p, "does not parse"));
    EXPECT_FALSE(Files::exists(p));
  }
  EXPECT_EQ(Files::read(copies[0]).value_or(""), "first");
  EXPECT_EQ(Files::read(copies[1]).value_or(""), "second");
  EXPECT_EQ(Files::read(copies[2]).value_or(""), "third");
  EXPECT_EQ(engine::Log::count("does not parse; kept as '"), 3);
}

TEST_F(FilesTest, AFileThatCouldNotBeMovedAsideIsNeverOverwritten) {
  const std::string p = path("/savedData.json");
  ASSERT_TRUE(Files::write(p, "{\"wave\":"));
  Files::injectFault(Files::Fault::moveAside);
  EXPECT_EQ(Files::setAside(p, "does not parse"), "");
  EXPECT_TRUE(engine::Log::contains("could not be moved aside"));
  // The file still holds the only copy of the damaged data, so the write is refused.
  EXPECT_FALSE(Files::write(p, "{}"));
  EXPECT_EQ(Files::read(p).value_or(""), "{\"wave\":");
}
