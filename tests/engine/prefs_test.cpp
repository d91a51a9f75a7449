#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "support/worldFixture.h"

using engine::Prefs;

class PrefsTest : public testsupport::WorldTest {
 protected:
  std::string file() { return dataDir() + "/prefs.json"; }
};

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
  EXPECT_EQ(Prefs::getInt("tutorial"), 0);
  EXPECT_EQ(Prefs::getString("rewards"), "");
  EXPECT_EQ(Prefs::getInt("Speedup", 2), 2);
  Prefs::setString("language", "nonsense");
  EXPECT_EQ(Prefs::getInt("language", 0), 0);
  EXPECT_EQ(Prefs::getFloat("language", 1.5f), 1.5f);
  EXPECT_TRUE(Prefs::hasKey("language"));
  Prefs::deleteKey("language");
  EXPECT_FALSE(Prefs::hasKey("language"));
}

TEST_F(PrefsTest, SaveAndLoadRoundTrip) {
  Prefs::setInt("vandix", 1200);
  Prefs::setFloat("MusicVolume", 0.35f);
  Prefs::setFloat("whole", 2.0f);
  Prefs::setString("enhancements", "/A1/B10");
  ASSERT_TRUE(Prefs::save());
  Prefs::deleteAll();
  Prefs::load(file());
  EXPECT_EQ(Prefs::getInt("vandix"), 1200);
  EXPECT_EQ(Prefs::getFloat("MusicVolume"), 0.35f);
  EXPECT_EQ(Prefs::getFloat("whole"), 2.0f);
  EXPECT_EQ(Prefs::getInt("whole"), 0);
  EXPECT_EQ(Prefs::getString("enhancements"), "/A1/B10");
}

TEST_F(PrefsTest, CorruptFileIsLoggedAndTreatedAsEmpty) {
  for (const char* text : {"{\"vandix\": 12", "garbage", "[]", "{\"vandix\": [1], \"ok\": 3}"}) {
    engine::Log::clear();
    ASSERT_TRUE(engine::Files::write(file(), text));
    Prefs::load(file());
    EXPECT_EQ(Prefs::getInt("vandix"), 0) << text;
    EXPECT_TRUE(engine::Log::lines().size() >= 1) << text;
  }
  EXPECT_EQ(Prefs::getInt("ok"), 3);  // the readable members of a half-odd file survive
}

TEST_F(PrefsTest, DeleteAll) {
  Prefs::setInt("a", 1);
  Prefs::setString("b", "x");
  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_FALSE(Prefs::hasKey("b"));
}
