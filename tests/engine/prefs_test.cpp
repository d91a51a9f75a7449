/*
 * Checks a store of typed preferences that lives in memory and is written to and read from a JSON
 * file. The tests set values, save, load the file again and compare, or write odd text to the file
 * themselves and look at what loading makes of it. The store is static, so a value stays readable
 * until it is deleted or a load replaces it. Loading is expected to log what it can't take as it
 * stands, and to put a copy of the file aside when data would be lost.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "support/worldFixture.h"

using engine::Prefs;

class PrefsTest : public testsupport::WorldTest {
 protected:
  // Must name the same file that save() writes, since the tests load, remove and look for it by
  // this path.
  std::string file() { return dataDir() + "/prefs.json"; }
};

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
  EXPECT_EQ(Prefs::getInt("tutorial"), 0);
  EXPECT_EQ(Prefs::getString("rewards"), "");
  EXPECT_EQ(Prefs::getInt("Speedup", 2), 2);
  Prefs::setString("language", "nonsense");
  // A value of another type counts as absent for the reader and gives the default, but the key
  // itself stays, as hasKey shows below.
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
  // Empties the memory first, so the values read below can only have come from the file.
  Prefs::deleteAll();
  Prefs::load(file());
  EXPECT_EQ(Prefs::getInt("vandix"), 1200);
  EXPECT_EQ(Prefs::getFloat("MusicVolume"), 0.35f);
  EXPECT_EQ(Prefs::getFloat("whole"), 2.0f);
  // The type survives the file: 2.0 comes back as a real number, so reading it as a whole number
  // gives the default 0.
  EXPECT_EQ(Prefs::getInt("whole"), 0);
  EXPECT_EQ(Prefs::getString("enhancements"), "/A1/B10");
}

TEST_F(PrefsTest, CorruptFileIsLoggedAndTreatedAsEmpty) {
  // Order matters: the check after the loop reads what the last text left behind. "[]" is valid
  // JSON but not an object, so it holds no keys.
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

TEST_F(PrefsTest, StoredValuesThatNeedAConversionAreLoggedOnceEachAndOnlyLossyOnesKeepTheFileAside) {
  // Static, so the lambdas below can use them without a capture; EXPECT_EQ binds its arguments by
  // reference, which an uncaptured ordinary local would not allow.
  static constexpr int kIntMax = std::numeric_limits<int>::max();
  static constexpr float kFloatMax = std::numeric_limits<float>::max();
  struct Case {
    const char* member;
    const char* logged;  // "" when the value reads as it stands
    // Whether loading should leave a copy of the original file. True where the stored value is
    // clamped or dropped, false where it converts without loss, as true does to 1.
    bool keptAside;
    std::function<void()> check;
  };
  // Numbers out of range are clamped to the nearest limit, not wrapped: 18446744073709551615 would
  // be -1 if its 64 bits were read as signed. The default of 7 in the false case shows that the 0
  // comes from the file.
  const Case cases[] = {
      {R"("tutorial": true)", "holds true; read as 1", false, [] { EXPECT_EQ(Prefs::getInt("tutorial"), 1); }},
      {R"("tutorial": false)", "holds false; read as 0", false, [] { EXPECT_EQ(Prefs::getInt("tutorial", 7), 0); }},
      {R"("vandix": 99999999999)", "beyond a whole number; kept as 2147483647", true,
       [] { EXPECT_EQ(Prefs::getInt("vandix"), kIntMax); }},
      {R"("vandix": -99999999999)", "beyond a whole number; kept as -2147483648", true,
       [] { EXPECT_EQ(Prefs::getInt("vandix"), std::numeric_limits<int>::min()); }},
      {R"("vandix": 18446744073709551615)", "beyond a whole number", true,
       [] { EXPECT_EQ(Prefs::getInt("vandix"), kIntMax); }},
      {R"("MusicVolume": 1e300)", "beyond a real number; kept as 3.4028235e+38", true,
       [] { EXPECT_EQ(Prefs::getFloat("MusicVolume"), kFloatMax); }},
      {R"("MusicVolume": -1e300)", "beyond a real number", true,
       [] { EXPECT_EQ(Prefs::getFloat("MusicVolume"), -kFloatMax); }},
      // The largest float is written as 3.4028235e+38, a hair above its exact value.
      {R"("MusicVolume": 3.4028235e+38)", "", false, [] { EXPECT_EQ(Prefs::getFloat("MusicVolume"), kFloatMax); }},
      {R"("rewards": [1, 2])", "holds an array, which a preference cannot; dropped", true,
       [] { EXPECT_FALSE(Prefs::hasKey("rewards")); }},
      {R"("rewards": {"a": 1})", "holds an object", true, [] { EXPECT_FALSE(Prefs::hasKey("rewards")); }},
      {R"("rewards": null)", "holds null", true, [] { EXPECT_FALSE(Prefs::hasKey("rewards")); }},
  };
  namespace fs = std::filesystem;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // A fresh folder for each case, because copies set aside by an earlier one would be counted
    // again below.
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    engine::Log::clear();
    // Puts the odd member between two good ones, so the test sees that neither the key before it
    // nor the one after it is lost.
    const std::string text = std::string("{\"language\": 2, ") + c.member + ", \"hero\": \"Ксения\"}";
    ASSERT_TRUE(engine::Files::write(file(), text));
    Prefs::load(file());
    c.check();
    EXPECT_EQ(Prefs::getInt("language"), 2) << "the other keys are read";
    EXPECT_EQ(Prefs::getString("hero"), "Ксения");
    EXPECT_EQ(engine::Log::count("Preference '"), *c.logged ? 1 : 0);
    if (*c.logged) {
      EXPECT_TRUE(engine::Log::contains(c.logged));
    }
    int copies = 0;
    for (const auto& e : fs::directory_iterator(dataDir())) {
      if (e.path().filename().string().starts_with("prefs.json.corrupt-")) {
        ++copies;
        // The copy must hold the original text byte for byte; one that can't be read turns into an
        // empty string and fails here.
        EXPECT_EQ(engine::Files::read(e.path().string()).value_or(""), text);
      }
    }
    EXPECT_EQ(copies, c.keptAside ? 1 : 0);
    // What was kept is written back, so the next start reads it again.
    ASSERT_TRUE(Prefs::save());
    Prefs::load(file());
    EXPECT_EQ(Prefs::getInt("language"), 2);
    // The same check again after saving: a clamped value was written back as its limit, and a
    // dropped key stays gone.
    c.check();
  }
}

TEST_F(PrefsTest, AValueSetToWhatItHoldsWritesNothing) {
  Prefs::setInt("vandix", 10);
  Prefs::setFloat("MusicVolume", 0.5f);
  Prefs::setString("hero", "Arno");
  ASSERT_TRUE(Prefs::save());
  // With the file removed, its return is the sign of a write: the saves below succeed, but only
  // the one after a real change may create it again.
  std::filesystem::remove(file());
  Prefs::setInt("vandix", 10);
  Prefs::setFloat("MusicVolume", 0.5f);
  Prefs::setString("hero", "Arno");
  // Deleting a key that isn't there must not count as a change either.
  Prefs::deleteKey("never set");
  ASSERT_TRUE(Prefs::save());
  EXPECT_FALSE(std::filesystem::exists(file()));
  Prefs::setFloat("MusicVolume", 0.25f);
  ASSERT_TRUE(Prefs::save());
  EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsSavedWithTheBadBytesReplaced) {
  // The byte ff can't occur in UTF-8, and c3 opens a two-byte sequence that the end of the text
  // cuts short.
  Prefs::setString("hero", "Ar\xffno\xc3");
  ASSERT_TRUE(Prefs::save());
  Prefs::load(file());
  // Each bad byte becomes U+FFFD, the three bytes ef bf bd, and the good letters around it stay.
  EXPECT_EQ(Prefs::getString("hero"), "Ar\xef\xbf\xbdno\xef\xbf\xbd");
}
