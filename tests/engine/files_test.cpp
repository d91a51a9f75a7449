#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/worldFixture.h"

using engine::Files;

class FilesTest : public testsupport::WorldTest {
 protected:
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
  for (const Files::Fault fault : {Files::Fault::open, Files::Fault::midWrite, Files::Fault::rename}) {
    Files::injectFault(fault);
    EXPECT_FALSE(Files::write(p, "new contents that will not land"));
    EXPECT_EQ(Files::read(p).value(), "old contents");
    EXPECT_FALSE(std::filesystem::exists(p + ".tmp"));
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
