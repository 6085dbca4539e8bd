/*
 * Exercises the secure store through its public calls at three levels: rules that hold for memory
 * and file backends alike, the store's handling of a backend that fails to load or save, and what
 * the file backend leaves on disk. The file tests write through one store, drop it and open
 * another on the same folder, so that what is read back has come from the file. Test backends are
 * handed over to the store while the test keeps a raw pointer for looking inside, valid as long as
 * that store lives. Log sink, app root, settings and secret map are shared by the whole process,
 * so tests that change them put them back before the next one runs. The last part covers the text
 * encoding and the map of one-time secrets.
 */
#include "Platform/Base/SecureStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecretMap.h"
#include "Platform/Base/Settings.h"

namespace base {
namespace secure_store_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kService = "MY_APP_CREDENTIALS";

// Gives 0 when the path can't be read, so a comparison with 0600 or 0700 also fails for a missing
// file. The mask drops the file type bits and keeps the nine permission bits.
mode_t modeOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Leaves `value` empty on purpose: an item that has attributes but no password must still be
// accepted, stored and read back equal.
SecureStore::Item deviceRecord() {
  SecureStore::Item item;
  item.service = kService;
  item.account = "AppSenseInfo";
  item.attributes[SecureStore::kLabel] = "server-did-123";
  item.attributes[SecureStore::kAccount] = R"(["10001","10002"])";
  item.attributes[SecureStore::kDescription] = R"({"1":3,"2":true,"3":1.5})";
  item.attributes[SecureStore::kComment] = "1400000000000.000000";
  return item;
}

// The behaviours every backend shares, run on memory and on a file.
class SecureStoreContractTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the backend: true opens a file store, false a memory one. mkdtemp writes
  // the final name into its argument, hence a writable array instead of a string literal.
  // `folder_` is not created here, so the file store has to make it.
  void SetUp() override {
    char dir[] = "/tmp/secure_store_test_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    root_ = dir;
    folder_ = root_ + "/secure";
    store_ = GetParam() ? SecureStore::openFile(folder_) : SecureStore::inMemory();
    ASSERT_NE(store_, nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string root_, folder_;
  std::shared_ptr<SecureStore> store_;
};

// Items are keyed by service and account together. The count of 1 shows that the second write
// replaced the first instead of adding a twin that the lookup happens to hide.
TEST_P(SecureStoreContractTest, PasswordWriteReplacesAndReadsBack) {
  EXPECT_EQ(store_->password(kService, "10001"), std::nullopt);
  EXPECT_TRUE(store_->setPassword(kService, "10001", "first"));
  EXPECT_TRUE(store_->setPassword(kService, "10001", "second"));
  EXPECT_EQ(store_->password(kService, "10001"), "second");
  EXPECT_EQ(store_->allItems(kService).size(), 1u);
  EXPECT_EQ(store_->password("other-service", "10001"), std::nullopt);
}

// An item needs a service, an account and some content. The third refusal has neither value nor
// attributes; the device record passes elsewhere with an empty value because it has attributes.
TEST_P(SecureStoreContractTest, MissingAccountOrPasswordIsANoOp) {
  EXPECT_FALSE(store_->setPassword(kService, "", "pw"));
  EXPECT_FALSE(store_->setPassword(kService, "10001", ""));
  EXPECT_FALSE(store_->setItem(SecureStore::Item{kService, "10001", "", {}}));
  EXPECT_FALSE(store_->setItem(SecureStore::Item{"", "10001", "pw", {}}));
  EXPECT_TRUE(store_->allItems(kService).empty());

  ASSERT_TRUE(store_->setPassword(kService, "10001", "kept"));
  EXPECT_FALSE(store_->setPassword(kService, "10001", ""));
  EXPECT_EQ(store_->password(kService, "10001"), "kept") << "an empty write leaves the old one";
}

// The return value tells whether something was there to remove, so the second removal of "a" gives
// false.
TEST_P(SecureStoreContractTest, RemoveDeletesOnlyThatItem) {
  store_->setPassword(kService, "a", "1");
  store_->setPassword(kService, "b", "2");
  EXPECT_TRUE(store_->removeItem(kService, "a"));
  EXPECT_FALSE(store_->removeItem(kService, "a"));
  EXPECT_EQ(store_->getItem(kService, "a"), std::nullopt);
  EXPECT_EQ(store_->password(kService, "b"), "2");
}

// setPassword on an existing account changes the value alone and keeps the attributes. If it built
// a fresh item instead, giving the device record a password would wipe its label and the rest.
TEST_P(SecureStoreContractTest, AttributesRoundTripAndSurviveAPasswordChange) {
  const SecureStore::Item record = deviceRecord();
  ASSERT_TRUE(store_->setItem(record));
  std::optional<SecureStore::Item> got = store_->getItem(kService, "AppSenseInfo");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, record);
  EXPECT_EQ(got->attribute(SecureStore::kAccount), R"(["10001","10002"])");
  EXPECT_EQ(got->attribute("Missing"), "");

  ASSERT_TRUE(store_->setPassword(kService, "AppSenseInfo", "pw"));
  got = store_->getItem(kService, "AppSenseInfo");
  EXPECT_EQ(got->attribute(SecureStore::kLabel), "server-did-123");
  EXPECT_EQ(got->value, "pw");
}

// Written as b, then a, so the expected order a, b can't come from insertion order. "c" belongs to
// another service and must not be listed.
TEST_P(SecureStoreContractTest, AllItemsListsOneServiceByAccount) {
  store_->setPassword(kService, "b", "2");
  store_->setPassword(kService, "a", "1");
  store_->setPassword("other", "c", "3");
  const std::vector<SecureStore::Item> items = store_->allItems(kService);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].account, "a");
  EXPECT_EQ(items[1].account, "b");
  EXPECT_TRUE(store_->allItems("none").empty());
}

// The generator turns the bool into a readable suffix, so a failure shows as ".../Memory" or
// ".../File" instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, SecureStoreContractTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "File" : "Memory";
                         });

// A backend whose writes can be made to fail.
class FlakyBackend : public SecureStore::Backend {
 public:
  // The flag belongs to the test and is read at each save, so the test can switch failure on and
  // off while the store owns the backend. It must outlive the store.
  explicit FlakyBackend(bool* failing) : failing_(failing) {}
  std::optional<std::vector<SecureStore::Item>> load() override { return saved_; }
  bool save(const std::vector<SecureStore::Item>& items) override {
    // Counted before the failure check, so failed attempts count too, while `saved_` changes only
    // on success.
    ++saves;
    if (*failing_) return false;
    saved_ = items;
    return true;
  }
  std::vector<SecureStore::Item> saved_;
  bool* failing_;
  int saves = 0;
};

TEST(SecureStoreBackendTest, FailedWriteKeepsValueInMemoryAndIsRetried) {
  bool failing = false;
  auto owned = std::make_unique<FlakyBackend>(&failing);
  // Taken before the move: ownership passes to the store, but the object stays at the same
  // address.
  FlakyBackend* backend = owned.get();
  SecureStore store(std::move(owned));

  ASSERT_TRUE(store.setPassword(kService, "10001", "old"));
  failing = true;
  EXPECT_FALSE(store.setPassword(kService, "10001", "new"));
  EXPECT_EQ(store.password(kService, "10001"), "new");
  EXPECT_EQ(backend->saved_[0].value, "old");

  failing = false;
  // Memory already holds "new", so comparing with memory alone would skip this write and leave
  // "old" in the backend. The store has to remember that the last save failed.
  EXPECT_TRUE(store.setPassword(kService, "10001", "new")) << "the same value is written now";
  EXPECT_EQ(backend->saved_[0].value, "new");
  const int saves = backend->saves;
  EXPECT_TRUE(store.setPassword(kService, "10001", "new"));
  EXPECT_EQ(backend->saves, saves) << "an unchanged item is not written again";
}

// A keyring whose item can be made unreadable (locked, the bus failing or out of time).
class UnreadableBackend : public SecureStore::Backend {
 public:
  std::optional<std::vector<SecureStore::Item>> load() override {
    ++loads;
    // nullopt means the read failed, which differs from an empty list, meaning that nothing is
    // held. The store may write after the second but not after the first.
    if (unreadable) return std::nullopt;
    return held;
  }
  // Succeeds even while `unreadable` is set, so a store that saved without having read would
  // really replace `held` and be caught by the checks.
  bool save(const std::vector<SecureStore::Item>& items) override {
    ++saves;
    held = items;
    return true;
  }
  std::vector<SecureStore::Item> held;
  bool unreadable = true;
  int loads = 0;
  int saves = 0;
};

SecureStore::Item password(const std::string& account, const std::string& value) {
  SecureStore::Item item;
  item.service = kService;
  item.account = account;
  item.value = value;
  return item;
}

// A store that could not read its keyring never saves over it: the item holds the other
// accounts' passwords and the outside tokens, which a save of the one new entry would wipe.
TEST(SecureStoreBackendTest, AStoreWhoseReadFailedWritesNothingUntilARead) {
  struct Case {
    const char* what;
    bool readableLater;  // the read succeeds at the next change
  } cases[] = {
      {"the item stays unreadable", false},
      {"the item becomes readable", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = std::make_unique<UnreadableBackend>();
    UnreadableBackend* backend = owned.get();
    backend->held = {password("10001", "first"), password("10002", "second"), deviceRecord()};
    SecureStore store(std::move(owned));
    EXPECT_FALSE(store.isLoaded());
    EXPECT_FALSE(store.password(kService, "10001").has_value()) << "nothing was read";

    // Changed only after the store's first read has failed, so both cases start out unloaded and
    // differ from the next change on.
    backend->unreadable = !c.readableLater;
    const bool stored = store.setPassword(kService, "10003", "third");
    const bool removed = store.removeItem(kService, "10002");
    // The results report whether the change reached the backend, not whether it took effect: in
    // the unreadable case both are false, yet "third" can be read from memory just below.
    EXPECT_EQ(stored, c.readableLater);
    EXPECT_EQ(removed, c.readableLater);
    EXPECT_EQ(store.password(kService, "10003"), "third") << "the change is the run's meanwhile";
    EXPECT_EQ(store.isLoaded(), c.readableLater);
    EXPECT_GE(backend->loads, 2) << "each change tries the read again";
    if (!c.readableLater) {
      EXPECT_EQ(backend->saves, 0);
      EXPECT_EQ(backend->held.size(), 3u) << "the keyring keeps what it had";
      continue;
    }
    // What was read, with the changes made before the read laid over it.
    std::vector<std::string> accounts;
    // In the readable case the backend starts with 10001, 10002 and AppSenseInfo; adding 10003 and
    // removing 10002 leaves three, in account order. The device record has no value, so its entry
    // ends at the equals sign.
    for (const auto& item : backend->held) accounts.push_back(item.account + "=" + item.value);
    EXPECT_EQ(accounts, (std::vector<std::string>{"10001=first", "10003=third", "AppSenseInfo="}));
    EXPECT_EQ(store.password(kService, "10001"), "first");
    EXPECT_FALSE(store.password(kService, "10002").has_value()) << "its removal waited for the read";
  }
}

// ---- the file backend --------------------------------------------------------------------

class SecureStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/secure_store_file_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    root_ = dir;
    // Two levels deep, and neither exists yet, so opening the store has to create the parent as
    // well.
    folder_ = root_ + "/Library/secure";
    path_ = folder_ + "/" + SecureStore::kAppStoreFileName;
  }
  void TearDown() override {
    // Sinks set by these tests capture locals by reference. Clearing the sink here covers a test
    // that ends early, so that no later log line reaches a variable that is gone.
    Logger::setSink({});
    std::filesystem::remove_all(root_);
  }

  std::string root_, folder_, path_;
};

TEST_F(SecureStoreFileTest, CreatesOwnerOnlyFileAndFolder) {
  auto store = SecureStore::openFile(folder_);
  ASSERT_TRUE(store->setPassword(kService, "10001", "hunter2"));
  EXPECT_EQ(modeOf(folder_), 0700u);
  EXPECT_EQ(modeOf(path_), 0600u);
  // No temporary files are left beside the store.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(SecureStoreFileTest, ReopenReadsEverythingBack) {
  SecureStore::Item odd;
  odd.service = "svc\nwith\nnewlines";
  odd.account = "acct 1";
  // The length is given because a plain C string would end at the zero byte after "bin". The 11
  // bytes are 3 + 1 + 3 + 1 + 2 + 1, and the "12" on its own line looks like a length in the file
  // format, which a reader splitting by lines would trip over.
  odd.value = std::string("bin\0ary\n12\n", 11);
  {
    auto store = SecureStore::openFile(folder_);
    ASSERT_TRUE(store->setItem(deviceRecord()));
    ASSERT_TRUE(store->setPassword(kService, "10001", "hunter2"));
    ASSERT_TRUE(store->setItem(odd));
    ASSERT_TRUE(store->setPassword(kService, "gone", "x"));
    ASSERT_TRUE(store->removeItem(kService, "gone"));
  }
  auto reopened = SecureStore::openFile(folder_);
  EXPECT_EQ(reopened->getItem(kService, "AppSenseInfo"), deviceRecord());
  EXPECT_EQ(reopened->password(kService, "10001"), "hunter2");
  EXPECT_EQ(reopened->getItem(odd.service, odd.account), odd);
  EXPECT_EQ(reopened->getItem(kService, "gone"), std::nullopt);
}

TEST_F(SecureStoreFileTest, WorldReadableFileAndFolderAreTightenedAndLogged) {
  SecureStore::openFile(folder_)->setPassword(kService, "10001", "hunter2");
  ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);

  std::vector<std::string> lines;
  // Installed after the first store has written and the modes were loosened, so only lines from
  // the reopening are collected: two in all, with the file's path in the second.
  Logger::setSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
  auto store = SecureStore::openFile(folder_);
  Logger::setSink({});

  EXPECT_EQ(modeOf(path_), 0600u);
  EXPECT_EQ(modeOf(folder_), 0700u);
  EXPECT_EQ(store->password(kService, "10001"), "hunter2");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("<WARN>("));
  EXPECT_THAT(lines[1], HasSubstr(path_));
}

TEST_F(SecureStoreFileTest, ContentsNeverReachTheLogEvenAtTrace) {
  const LogLevel saved = Logger::minimumLevel();
  // At the lowest level even the most detailed lines reach the sink. The old level is kept in
  // `saved` because it applies to the whole process.
  Logger::setMinimumLevel(LogLevel::Trace);
  std::string all;
  Logger::setSink([&all](LogLevel, const std::string& line) { all += line + "\n"; });
  {
    auto store = SecureStore::openFile(folder_);
    store->setPassword(kService, "10001", "hunter2");
    store->setItem(deviceRecord());
    ::chmod(path_.c_str(), 0666);
  }
  auto store = SecureStore::openFile(folder_);
  store->getItem(kService, "10001");
  // A folder where the file should be makes the next write fail, even for root.
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  EXPECT_FALSE(store->setPassword(kService, "10001", "hunter3"));
  Logger::setSink({});
  Logger::setMinimumLevel(saved);

  // "hunter" is common to both passwords, so one check covers the stored one and the one whose
  // write failed.
  EXPECT_THAT(all, Not(HasSubstr("hunter")));
  EXPECT_THAT(all, Not(HasSubstr("server-did-123")));
  // Shows that the sink did catch the failed write; without it the two checks above would also
  // pass on an empty log.
  EXPECT_THAT(all, HasSubstr("kept in memory only"));
}

TEST_F(SecureStoreFileTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(folder_);
  // The record announces 99 bytes, but only "short" and a newline follow, so decoding fails. The
  // bad file is moved to a ".damaged" name, which leaves the path free for the write at the end.
  std::ofstream(path_) << "TABRIN-SECURE-STORE 1\nI 0\n99\nshort\n";
  auto store = SecureStore::openFile(folder_);
  EXPECT_TRUE(store->allItems(kService).empty());
  EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged"));
  EXPECT_TRUE(store->setPassword(kService, "10001", "pw"));
}

TEST_F(SecureStoreFileTest, SymlinkInPlaceOfTheFileIsNotFollowed) {
  std::filesystem::create_directories(folder_);
  const std::string target = root_ + "/elsewhere";
  // The target holds a valid encoding, so a missing password shows that the link was not followed,
  // and not merely that its contents failed to parse.
  std::ofstream(target) << SecureStore::encode({SecureStore::Item{kService, "x", "planted", {}}});
  std::filesystem::create_symlink(target, path_);
  auto store = SecureStore::openFile(folder_);
  EXPECT_EQ(store->password(kService, "x"), std::nullopt);
}

// A refused name or an empty folder gives a null pointer instead of a store, so callers that pass
// their own names must check the result.
TEST_F(SecureStoreFileTest, RefusesFileNamesThatLeaveTheFolder) {
  EXPECT_EQ(SecureStore::openFile(folder_, "../escape"), nullptr);
  EXPECT_EQ(SecureStore::openFile(folder_, ".."), nullptr);
  EXPECT_EQ(SecureStore::openFile("", "x"), nullptr);
}

TEST_F(SecureStoreFileTest, AppAndSharedStoresLiveInTheirOwnFolders) {
  AppFolders::setRoot(root_ + "/app");
  // The shared folder lies beside the app root, not inside it, which is why wiping the root
  // further down leaves the device record in place.
  Settings::set("shared_secure_dir", Value(root_ + "/shared"));
  {
    auto app = SecureStore::openAppStore();
    auto shared = SecureStore::openSharedStore();
    ASSERT_TRUE(app->setPassword(kService, "10001", "pw"));
    ASSERT_TRUE(shared->setItem(deviceRecord()));
    EXPECT_EQ(app->getItem(kService, "AppSenseInfo"), std::nullopt);
  }
  const std::string appFile = AppFolders::secure() + "/" + SecureStore::kAppStoreFileName;
  const std::string sharedFile = root_ + "/shared/" + SecureStore::kSharedStoreFileName;
  EXPECT_EQ(modeOf(appFile), 0600u);
  EXPECT_EQ(modeOf(sharedFile), 0600u);
  EXPECT_FALSE(AppFolders::isLocalPath(appFile)) << "never reachable as a served local path";

  // Reinstalling wipes the app root; the shared store keeps the per-device record.
  std::filesystem::remove_all(root_ + "/app");
  AppFolders::setRoot(root_ + "/app");
  EXPECT_EQ(SecureStore::openAppStore()->password(kService, "10001"), std::nullopt);
  EXPECT_EQ(SecureStore::openSharedStore()->getItem(kService, "AppSenseInfo"), deviceRecord());

  // Both settings are process-wide and point into a folder that TearDown deletes, so they are
  // reset before another test can open a store there.
  AppFolders::setRoot("");
  Settings::reset();
}

TEST(SecureStoreEncodingTest, DecodeRejectsMalformedText) {
  const std::string good = SecureStore::encode({deviceRecord()});
  // Confirms that the full text decodes, so the case with its last character cut off fails because
  // of the cut alone.
  ASSERT_TRUE(SecureStore::decode(good).has_value());
  const std::string cases[] = {
      "",
      "garbage",
      good.substr(0, good.size() - 1),
      "TABRIN-SECURE-STORE 1\nI 1\n1\na\n1\nb\n1\nc\n",        // attribute missing
      "TABRIN-SECURE-STORE 1\nI 0\n999999999999999\nx\n",      // huge length
      "TABRIN-SECURE-STORE 1\nI 0\n1\nab\n1\nc\n1\nd\n",       // length mismatch
  };
  // Each field is a length line, then that many bytes and a newline. In the last case length 1
  // covers "a", and "b" stands where the newline belongs. The huge length must be checked against
  // the text that is left before it is used.
  for (const std::string& c : cases) EXPECT_EQ(SecureStore::decode(c), std::nullopt) << c;
}

// ---- SecretMap ---------------------------------------------------------------------------

class SecretMapTest : public ::testing::Test {
 protected:
  // The map is static and outlives each test, so leftovers would show up in the next one.
  void TearDown() override { SecretMap::clear(); }
};

// peek leaves the secret in place; take hands it out and removes it in one step.
TEST_F(SecretMapTest, TakeReturnsTheSecretOnce) {
  SecretMap::put("task-1", "new-password");
  EXPECT_TRUE(SecretMap::contains("task-1"));
  EXPECT_EQ(SecretMap::peek("task-1"), "new-password");
  EXPECT_EQ(SecretMap::take("task-1"), "new-password");
  EXPECT_EQ(SecretMap::take("task-1"), std::nullopt);
  EXPECT_FALSE(SecretMap::contains("task-1"));
}

TEST_F(SecretMapTest, PutReplacesAndEraseAndClearRemove) {
  SecretMap::put("a", "1");
  SecretMap::put("a", "2");
  SecretMap::put("b", "3");
  SecretMap::put("c", "4");
  EXPECT_EQ(SecretMap::peek("a"), "2");
  SecretMap::erase("b");
  // Erasing an unknown key does nothing, so callers needn't check first.
  SecretMap::erase("missing");
  EXPECT_EQ(SecretMap::take("b"), std::nullopt);
  SecretMap::clear();
  EXPECT_EQ(SecretMap::take("a"), std::nullopt);
  EXPECT_EQ(SecretMap::take("c"), std::nullopt);
}

// Four threads try all 100 keys, 400 calls in total, and exactly 100 may succeed. If take looked
// up and removed in separate steps, two threads could get the same secret and the count would pass
// 100.
TEST_F(SecretMapTest, EachSecretIsTakenByExactlyOneThread) {
  for (int i = 0; i < 100; ++i) SecretMap::put(std::to_string(i), "s" + std::to_string(i));
  std::atomic<int> taken{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&taken] {
      for (int i = 0; i < 100; ++i)
        if (SecretMap::take(std::to_string(i))) ++taken;
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(taken.load(), 100);
}

}  // namespace
}  // namespace secure_store_test
}  // namespace base
