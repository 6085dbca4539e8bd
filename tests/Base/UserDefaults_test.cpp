/*
 * Tests UserDefaults, a store that keeps its values in memory and writes them to a property list
 * file when synchronize() is called. A second instance opened on the same path shows what has
 * reached the disk, as it shares nothing with the first but the file. Values are checked for type,
 * for independence from the caller's copies and for refusal when a property list cannot hold them.
 * Between beginDeferringSynchronize() and the last matching end, a synchronize() is only noted,
 * and one write follows at that end. The standard store depends on the app root, so the fixture
 * sets and resets both around each test.
 */
#include "Platform/Base/UserDefaults.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"

namespace base {
namespace user_defaults_test {
namespace {

namespace fs = std::filesystem;

// Gives each test an app root of its own under /tmp and a file path in it. GoogleTest builds a new
// fixture object for every test, so neither member carries over.
class UserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/defaults-test-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    root_ = templ;
    AppFolders::setRoot(root_);
    path_ = root_ + "/prefs.plist";
  }
  void TearDown() override {
    // The standard store and the app root outlive the fixture. Without these two resets the next
    // test could get a store that still holds this test's path and values.
    UserDefaults::resetStandardForTesting();
    AppFolders::setRoot("");
    std::error_code ec;
    // This overload reports a failed removal through ec instead of throwing, so a cleanup problem
    // does not fail the test.
    fs::remove_all(root_, ec);
  }
  std::string root_;
  std::string path_;
};

TEST_F(UserDefaultsTest, ASecondInstanceReadsWhatTheFirstSynchronized) {
  UserDefaults first(path_);
  first.setObject("onlineStatus", "chat");
  // The temporary store loads the file when asked and finds no such key, because the first store
  // has changed only its own memory.
  EXPECT_EQ(UserDefaults(path_).objectForKey("onlineStatus"), Value());  // not yet written
  ASSERT_TRUE(first.synchronize());
  EXPECT_EQ(UserDefaults(path_).stringForKey("onlineStatus"), "chat");

  first.removeObjectForKey("onlineStatus");
  ASSERT_TRUE(first.synchronize());
  EXPECT_TRUE(UserDefaults(path_).objectForKey("onlineStatus").isNil());
  // The atomic write leaves only the file itself behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(UserDefaultsTest, EveryKindSurvivesARoundTripWithItsType) {
  // The text "true" sits beside a real bool on purpose: the two must come back as different types,
  // also inside nested dictionaries.
  const Value usr = Value::dictionary({
      {"0", Value::dictionary({{"isShake", "true"}, {"DisableShowMyPosition", true}})},
      {"12345", Value::dictionary({{"LastRefresh", Value::date(1400000000.25)},
                                   {"marks", Value::array({1, 2, 3})}})},
  });
  // The big integer is 2^53 + 1, which a double cannot hold, so a detour through double would
  // change it. The data row has the bytes 0 and 255, which would not survive being treated as
  // text. The fractions used are exact in binary, so they can be compared for equality.
  const struct {
    const char* key;
    Value value;
  } cases[] = {
      {"text", "校园 text"},
      {"empty", ""},
      {"int", 31},
      {"negative", -7},
      {"big", 9007199254740993LL},
      {"bool", true},
      {"double", 2.5},
      {"date", Value::date(1400000000.5)},
      {"data", Value::data({0, 1, 255})},
      {"array", Value::array({"a", 1, false})},
      {"usr", usr},
  };
  {
    // The writer is gone before the reader opens, so the file alone carries the values across.
    UserDefaults writer(path_);
    for (const auto& c : cases) writer.setObject(c.key, c.value);
    ASSERT_TRUE(writer.synchronize());
  }
  UserDefaults reader(path_);
  for (const auto& c : cases) {
    Value got = reader.objectForKey(c.key);
    // Equality is not enough here, since an integer equals a double of the same value; the type is
    // compared on its own.
    EXPECT_EQ(got.type(), c.value.type()) << c.key;
    EXPECT_EQ(got, c.value) << c.key << ": " << got.description();
  }
  EXPECT_DOUBLE_EQ(reader.dateForKey("date").dateValue(), 1400000000.5);
  EXPECT_TRUE(reader.dictionaryForKey("usr")["0"]["DisableShowMyPosition"].isBool());
  EXPECT_EQ(reader.dictionaryRepresentation().count(), std::size(cases));
}

TEST_F(UserDefaultsTest, TypedReadsFollowFoundationConversions) {
  UserDefaults d(path_);
  d.setObject("kDatabaseDefault", "31");
  d.setObject("prefix", "12abc");
  d.setObject("yes", "YES");
  d.setObject("number", 5);
  d.setObject("dict", Value::dictionary({{"a", 1}}));
  d.setBool("flag", true);
  d.setDouble("ratio", 0.75);
  d.setInteger("count", 3);

  // Reads convert from the kind that was stored: text gives its leading integer, so "12abc" reads
  // as 12, and a number gives its text. Nothing is synchronized in this test, so the answers come
  // from memory.
  EXPECT_EQ(d.integerForKey("kDatabaseDefault"), 31);
  EXPECT_EQ(d.stringForKey("kDatabaseDefault"), "31");
  EXPECT_EQ(d.integerForKey("prefix"), 12);
  EXPECT_TRUE(d.boolForKey("yes"));
  EXPECT_EQ(d.stringForKey("number"), "5");
  EXPECT_DOUBLE_EQ(d.doubleForKey("ratio"), 0.75);
  EXPECT_TRUE(d.boolForKey("flag"));
  EXPECT_EQ(d.integerForKey("count"), 3);
  // Wrong kinds and absent keys give the empty answers.
  EXPECT_EQ(d.stringForKey("dict"), "");
  EXPECT_EQ(d.integerForKey("dict"), 0);
  // Container and date reads answer nil for a wrong kind, whereas text and number reads answer ""
  // and 0. With those, a caller cannot tell a missing key from a stored blank or zero.
  EXPECT_TRUE(d.dictionaryForKey("number").isNil());
  EXPECT_TRUE(d.arrayForKey("dict").isNil());
  EXPECT_TRUE(d.dateForKey("number").isNil());
  EXPECT_FALSE(d.boolForKey("missing"));
  EXPECT_EQ(d.stringForKey("missing"), "");
}

TEST_F(UserDefaultsTest, StoredValuesAreCopiesInAndOut) {
  UserDefaults d(path_);
  Value usr = Value::dictionary({{"0", Value::dictionary({{"isOpenSound", "true"}})}});
  // Assigning a Value shares its container, so the store has to copy, and deeply: a copy of the
  // outer level alone would let the edit of the inner "0" dictionary below show through.
  d.setObject("usr", usr);
  usr["0"].set("isOpenSound", "false");  // the caller keeps editing its own dictionary
  usr.set("1", Value::dictionary());
  EXPECT_EQ(d.dictionaryForKey("usr")["0"]["isOpenSound"].stringValue(), "true");
  EXPECT_EQ(d.dictionaryForKey("usr").count(), 1u);

  Value read = d.dictionaryForKey("usr");
  read["0"].set("isOpenSound", "changed");  // editing what was read changes nothing either
  EXPECT_EQ(d.objectForKey("usr")["0"]["isOpenSound"].stringValue(), "true");

  // Read, modify, write back: the Parts' pattern for "usr".
  read.set("2", Value::dictionary({{"first", true}}));
  // Editing the copy stores nothing by itself; the whole dictionary has to be set again for the
  // new key to appear.
  d.setObject("usr", read);
  EXPECT_TRUE(d.dictionaryForKey("usr")["2"]["first"].boolValue());
}

TEST_F(UserDefaultsTest, ValuesWithoutAPropertyListFormAreRefused) {
  UserDefaults d(path_);
  d.setObject("keep", "old");
  // A refused value leaves the old one in place and does not remove it. The three calls try a
  // null, a null nested in a dictionary and an object, so the check has to look inside containers
  // too.
  d.setObject("keep", Value::null());
  d.setObject("keep", Value::dictionary({{"inner", Value::null()}}));
  d.setObject("keep", make<Object>());
  EXPECT_EQ(d.stringForKey("keep"), "old");
  d.setObject("keep", Value());  // nil removes
  EXPECT_TRUE(d.objectForKey("keep").isNil());
  EXPECT_TRUE(d.synchronize());
}

TEST_F(UserDefaultsTest, RemovingTheDomainWipesEverythingThenKeysCanBeWrittenBack) {
  UserDefaults d(path_);
  // Every key holds its own name as its value, so a mix-up between keys would show in the later
  // checks.
  for (const char* k : {"usr", "kDatabaseDefault", "token", "onlineStatus"}) d.setObject(k, k);
  ASSERT_TRUE(d.synchronize());
  // These copies are taken before the wipe and stay usable after it.
  Value keptUsr = d.objectForKey("usr");
  Value keptSchema = d.objectForKey("kDatabaseDefault");

  // The wipe reaches the file without a synchronize(), unlike an ordinary set or remove. The keys
  // written back afterwards do need one.
  ASSERT_TRUE(d.removePersistentDomain());
  EXPECT_EQ(d.dictionaryRepresentation().count(), 0u);
  EXPECT_EQ(UserDefaults(path_).dictionaryRepresentation().count(), 0u);  // wiped on disk too

  d.setObject("usr", keptUsr);
  d.setObject("kDatabaseDefault", keptSchema);
  ASSERT_TRUE(d.synchronize());
  Value all = UserDefaults(path_).dictionaryRepresentation();
  EXPECT_EQ(all.count(), 2u);
  EXPECT_EQ(all["kDatabaseDefault"].stringValue(), "kDatabaseDefault");
}

TEST_F(UserDefaultsTest, ChangesPostTheNotification) {
  UserDefaults d(path_);
  int posts = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(
      {}, UserDefaults::kDidChangeNotification, nullptr,
      [&](const Notification&) { ++posts; });
  d.setObject("a", 1);
  d.removeObjectForKey("a");
  d.removePersistentDomain();
  d.setObject("bad", Value::null());  // refused: no change, no notification
  d.synchronize();                    // writing is not a change
  // The three are the set, the removal and the wipe, which counts although the store is already
  // empty by then. No loop is run before this check, so the notifications have to arrive within
  // the calls themselves.
  EXPECT_EQ(posts, 3);
}

TEST_F(UserDefaultsTest, DamagedFileReadsAsEmptyAndIsReplaced) {
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the store opens it.
  std::ofstream(path_) << "not a property list";
  UserDefaults d(path_);
  EXPECT_EQ(d.dictionaryRepresentation().count(), 0u);
  // The damaged file is kept aside for a look later.
  std::ifstream aside(path_ + ".unreadable");
  // Checked before anything is written, so the copy is made when the file is read and not when it
  // is replaced.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not a property list");
  d.setObject("a", "b");
  ASSERT_TRUE(d.synchronize());
  EXPECT_EQ(UserDefaults(path_).stringForKey("a"), "b");
}

TEST_F(UserDefaultsTest, StandardStoreFollowsTheAppRoot) {
  UserDefaults& first = UserDefaults::standard();
  EXPECT_EQ(&first, &UserDefaults::standard());
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  EXPECT_EQ(first.path().rfind(root_ + "/Library/Preferences/", 0), 0u) << first.path();
  EXPECT_EQ(first.path().substr(first.path().size() - 6), ".plist");
  first.setObject("app_session_id", 4);
  ASSERT_TRUE(first.synchronize());

  // Drops the cached instance, so the next standard() has to load from the file. The 4 survives
  // because it was synchronized.
  UserDefaults::resetStandardForTesting();
  EXPECT_EQ(UserDefaults::standard().integerForKey("app_session_id"), 4);

  const std::string other = root_ + "/other";
  AppFolders::setRoot(other);
  UserDefaults& second = UserDefaults::standard();
  EXPECT_EQ(second.path().rfind(other, 0), 0u);
  EXPECT_TRUE(second.objectForKey("app_session_id").isNil());
  // The reference was taken before both the reset and the change of root, so neither may destroy a
  // store that was already handed out.
  EXPECT_EQ(first.integerForKey("app_session_id"), 4);  // an old reference stays usable
}

TEST_F(UserDefaultsTest, DeferredWritesBecomeOneWriteOfTheFinalValuesWhenTheLastDeferralEnds) {
  UserDefaults store(path_);
  store.beginDeferringSynchronize();
  store.beginDeferringSynchronize();  // nested, as a launch inside a larger deferral
  store.setObject("device", "A1");
  // True means here that the request was noted; no file exists until the outer deferral ends.
  EXPECT_TRUE(store.synchronize());
  store.setInteger("app_session_id", 1);
  store.setObject("device", "B2");
  EXPECT_TRUE(store.synchronize());
  EXPECT_TRUE(store.endDeferringSynchronize());
  EXPECT_FALSE(fs::exists(path_)) << "an inner end writes nothing";
  // The count goes from 1 to 0 and the write happens now. Memory already holds "B2", so "A1" is
  // never written.
  EXPECT_TRUE(store.endDeferringSynchronize());
  ASSERT_TRUE(fs::exists(path_));
  // What a restart reads: the last values, and no temporary file left over.
  UserDefaults restarted(path_);
  EXPECT_EQ(restarted.stringForKey("device"), "B2");
  EXPECT_EQ(restarted.integerForKey("app_session_id"), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

  // Writes are immediate again after the deferral.
  store.setObject("device", "C3");
  ASSERT_TRUE(store.synchronize());
  EXPECT_EQ(UserDefaults(path_).stringForKey("device"), "C3");
}

TEST_F(UserDefaultsTest, ADeferralWithoutAskedWritesWritesNothingAndAnUnmatchedEndFails) {
  UserDefaults store(path_);
  store.beginDeferringSynchronize();
  store.setObject("onlineStatus", "chat");  // set, never synchronized: stays in memory only
  EXPECT_TRUE(store.endDeferringSynchronize());
  EXPECT_FALSE(fs::exists(path_));
  // An end without a begin is answered with false and leaves the values in memory alone.
  EXPECT_FALSE(store.endDeferringSynchronize());
  EXPECT_EQ(store.stringForKey("onlineStatus"), "chat");
}

TEST_F(UserDefaultsTest, AFailedDeferredWriteIsReportedWhenTheDeferralEnds) {
  // The parent folders do not exist, so the write is bound to fail.
  UserDefaults store(root_ + "/missing/folder/prefs.plist");
  store.beginDeferringSynchronize();
  store.setObject("onlineStatus", "chat");
  // While deferred this cannot report the failure, so a caller that ignores the result of the last
  // end would miss it.
  EXPECT_TRUE(store.synchronize());
  EXPECT_FALSE(store.endDeferringSynchronize());
}

}  // namespace
}  // namespace user_defaults_test
}  // namespace base
