/*
 * Checks how records become JSON text and are read back, in memory and through files. A record
 * lists its members in a fields template, and that one list serves both writing and reading.
 * Reading starts from the values the record already holds and reports problems by path, such as
 * $.counts[1]. The log is shared state that the tests inspect, so it has to be empty before a
 * check that counts its lines.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/record.h"
#include "support/worldFixture.h"

namespace {

struct Entry {
  std::string key;
  int value = 0;
  // Hands over each member by reference, so one visitor can write it out and another can store
  // into it. The quoted names are the JSON keys.
  template <class V>
  void fields(V& v) {
    v("key", key);
    v("value", value);
  }
};

// Gathers the member kinds under test. Starting values such as wave 1 and name "base" let a test
// tell a kept value from one that was reset to zero or empty.
struct SavedThing {
  int wave = 1;
  float health = 100.0f;
  bool doubleSided = false;
  std::string name = "base";
  engine::Vec3 position{0.0f};
  engine::ObjectRef target;
  std::vector<int> counts;
  std::array<int, 3> levels{0, 0, 0};
  std::vector<Entry> entries;
  template <class V>
  void fields(V& v) {
    v("wave", wave);
    v("health", health);
    v("doubleSided", doubleSided);
    v("name", name);
    v("position", position);
    v("target", target);
    v("counts", counts);
    v("levels", levels);
    v("entries", entries);
  }
};

}  // namespace

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    engine::Log::clear();
  }
};

TEST_F(Records, WriteCompactMembersInDeclarationOrder) {
  SavedThing t;
  t.wave = 12;
  // Has to come out as 0.1, not as the longer decimal of the stored float, while the whole real
  // -2.0 keeps its ".0".
  t.health = 0.1f;
  t.doubleSided = true;
  t.position = {1.5f, -2.0f, 0.25f};
  t.target.instanceID = 42;
  t.counts = {6, 0, 1};
  t.levels = {1, 2, 3};
  t.entries = {{"Soldier", 10}};
  EXPECT_EQ(engine::recordToText(t),
            R"({"wave":12,"health":0.1,"doubleSided":true,"name":"base","position":{"x":1.5,"y":-2.0,"z":0.25},)"
            R"("target":{"instanceID":42},"counts":[6,0,1],"levels":[1,2,3],"entries":[{"key":"Soldier","value":10}]})");
}

TEST_F(Records, RoundTrip) {
  SavedThing t;
  t.wave = 77;
  t.health = 3.75f;
  t.name = "kreditů и рубли";
  t.counts = {1, 2};
  t.entries = {{"a", 1}, {"b", 2}};
  SavedThing back;
  ASSERT_TRUE(engine::recordFromText(engine::recordToText(t), back).ok());
  // SavedThing has no equality operator, so the two texts are compared instead.
  EXPECT_EQ(engine::recordToText(back), engine::recordToText(t));
}

TEST_F(Records, MissingMembersKeepInitialValuesAndUnknownOnesAreIgnored) {
  SavedThing t;
  const auto r = engine::recordFromText(R"({"wave":5,"mystery":[1,2,3],"entries":[{"key":"x","extra":1}]})", t);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(t.wave, 5);
  EXPECT_EQ(t.health, 100.0f);
  EXPECT_EQ(t.name, "base");
  ASSERT_EQ(t.entries.size(), 1u);
  EXPECT_EQ(t.entries[0].key, "x");
  EXPECT_EQ(t.entries[0].value, 0);
}

TEST_F(Records, CorruptTextLeavesTheRecordAsItWas) {
  // The array and the string are valid JSON, but a record needs an object at the root, so they
  // count as not parsed, like the cut-off text and the one with a brace too many.
  for (const char* text : {"", "{\"wave\":5", "not json", "[1,2,3]", "\"text\"", "{\"wave\":5}}"}) {
    engine::Log::clear();
    SavedThing t;
    const auto r = engine::recordFromText(text, t, "/savedData.json");
    EXPECT_FALSE(r.parsed) << text;
    EXPECT_EQ(t.wave, 1) << text;
    EXPECT_TRUE(engine::Log::contains("/savedData.json")) << text;
  }
}

TEST_F(Records, WrongTypesAreReportedAndKeepTheFieldsValue) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The path leads to the innermost value at fault, except that a vector is reported as a whole.
  // 99999999999 is beyond int's 2147483647 and 1e300 beyond float's 3.4e38 or so; both are refused
  // rather than narrowed.
  const Case cases[] = {
      {R"({"wave":"twelve"})", "$.wave: expected an integer"},
      {R"({"wave":1.5})", "$.wave: expected an integer"},
      {R"({"wave":99999999999})", "$.wave: expected an integer in range"},
      {R"({"name":5})", "$.name: expected a string"},
      {R"({"levels":[1,2]})", "$.levels: expected an array of 3"},
      {R"({"counts":{"a":1}})", "$.counts: expected an array"},
      {R"({"counts":[1,"x"]})", "$.counts[1]: expected an integer"},
      {R"({"position":{"x":"left"}})", "$.position: expected numbers for x, y, z"},
      {R"({"entries":[5]})", "$.entries[0]: expected an object"},
      {R"({"health":1e300})", "$.health: expected a number in range"},
      {R"({"position":{"x":1e300}})", "$.position: expected numbers for x, y, z"},
      {R"({"target":{"instanceID":99999999999}})", "$.target.instanceID: expected an integer in range"},
  };
  for (const Case& c : cases) {
    SavedThing t;
    // In [1,"x"] the first element is good, yet the list must stay {9} and not end up half
    // replaced.
    t.counts = {9};
    const auto r = engine::recordFromText(c.text, t);
    EXPECT_TRUE(r.parsed) << c.text;
    ASSERT_EQ(r.errors.size(), 1u) << c.text;
    EXPECT_EQ(r.errors[0], c.error);
    EXPECT_EQ(t.wave, 1) << c.text;
    EXPECT_EQ(t.name, "base") << c.text;
    EXPECT_EQ(t.counts, std::vector<int>{9}) << c.text;
  }
}

TEST_F(Records, ConversionsAreAcceptedAndLoggedOncePerMember) {
  struct Case {
    const char* text;
    const char* conversion;
  };
  // Unlike 1.5, the real 7.0 has no fraction to lose, so it counts as a conversion and not as an
  // error: ok() stays true and one warning is logged.
  const Case cases[] = {
      {R"({"wave":7.0})", "$.wave: the real 7.0 read as a whole number"},
      {R"({"wave":true})", "$.wave: true read as 1"},
      {R"({"doubleSided":1})", "$.doubleSided: the number 1 read as true"},
      {R"({"name":null})", "$.name: null read as an empty text"},
      {R"({"counts":[false]})", "$.counts[0]: false read as 0"},
  };
  for (const Case& c : cases) {
    engine::Log::clear();
    SavedThing t;
    const auto r = engine::recordFromText(c.text, t, "/savedData.json");
    EXPECT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.conversions, std::vector<std::string>{c.conversion});
    ASSERT_EQ(engine::Log::lines().size(), 1u) << c.text;
    EXPECT_EQ(engine::Log::lines()[0].level, engine::LogLevel::warning);
    EXPECT_EQ(engine::Log::lines()[0].text, std::string("In '/savedData.json': ") + c.conversion);
  }
}

TEST_F(Records, IntegralRealsAndNullStringsAreAccepted) {
  SavedThing t;
  EXPECT_TRUE(engine::recordFromText(R"({"wave":7.0,"name":null,"doubleSided":1})", t).ok());
  EXPECT_EQ(t.wave, 7);
  // Null is not the same as an absent member: it replaces the initial "base".
  EXPECT_EQ(t.name, "");
  EXPECT_TRUE(t.doubleSided);
}

class RecordFiles : public testsupport::WorldTest {};

TEST_F(RecordFiles, ARecordIsTakenOnlyFromAWholeSoundFileAndADamagedOneIsKeptAside) {
  using State = engine::StoredFile::State;
  const std::string path = engine::Files::persistentDataPath() + "/savedData.json";
  SavedThing t;
  t.wave = 3;
  EXPECT_EQ(engine::readRecordFile(path, t), State::missing);
  EXPECT_EQ(t.wave, 3);
  EXPECT_TRUE(engine::Log::lines().empty());

  // The first text parses but has one bad member; the second is cut off. In both cases the valid
  // wave of 9 is refused as well.
  for (const char* damaged : {R"({"wave":9,"name":5})", R"({"wave":9)"}) {
    ASSERT_TRUE(engine::Files::write(path, damaged));
    EXPECT_EQ(engine::readRecordFile(path, t), State::damaged) << damaged;
    EXPECT_EQ(t.wave, 3) << "nothing of a damaged file is taken";
    // The damaged file now has a name that starts with the path plus ".corrupt-", which leaves the
    // path itself free for the next write.
    EXPECT_FALSE(engine::Files::exists(path));
  }
  EXPECT_TRUE(engine::Log::contains("$.name: expected a string"));
  EXPECT_TRUE(engine::Log::contains("holds members that cannot be kept; kept as '" + path + ".corrupt-"));
  EXPECT_TRUE(engine::Log::contains("does not parse"));

  ASSERT_TRUE(engine::Files::write(path, R"({"wave":9,"name":"lunar"})"));
  EXPECT_EQ(engine::readRecordFile(path, t), State::ok);
  EXPECT_EQ(t.wave, 9);
  EXPECT_EQ(t.name, "lunar");
}
