// The cloud listing and the phone side, against the in-process demo server with a temporary
// Documents folder: a run of pages stored with the built-in folders and its mark committed only
// by its last page; runs that stop (a cut, a page without a new "before", the page cap); the
// scan of the Documents tree with device-and-inode ids and thumbnails; new phone folders; a new
// cloud folder that keeps its kind when the next listing brings it back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "tests/Core/OutboxTestSupport.h"

namespace cloud_storage_listing_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

// `count` entries of store family 1 from id `first`, and `foreign` of another family.
Value entries(int first, int count, int foreign = 0) {
  // Ids run on through both families: entries(300000, 20, 3) gives 300000 to 300022, and the last
  // three carry enterprise_id "2". Every field is a string, "disable" and "type" included.
  Value list = Value::array();
  for (int i = 0; i < count + foreign; ++i) {
    list.append(Value::dictionary({{"file_id", std::to_string(first + i)},
                                   {"enterprise_id", i < count ? "1" : "2"},
                                   {"disable", "false"},
                                   {"name", base::format("f%d.jpg", first + i)},
                                   {"parent_id", "0"},
                                   {"type", "3"},
                                   {"uri", base::format("/f/%d.jpg", first + i)}}));
  }
  return list;
}

// `after` and `before` are written only when present, so Value() leaves the key out while
// Value("") sends it empty. The tests need both forms, since a run has to stop on either.
std::string page(const Value& files, Value after, Value before, bool all) {
  Value sync = Value::dictionary({{"syncFiles", files}, {"all", all}});
  if (after.isPresent()) sync.set("after", after);
  if (before.isPresent()) sync.set("before", before);
  // The two keys differ in case: the outer one is "syncfiles", the list inside it "syncFiles".
  return base::Json::write(Value::dictionary({{"status", "0"}, {"syncfiles", sync}}));
}

// Fixture for a scripted listing. A test sets its route first, then calls startApp() and
// startRun(), and watches three things: the queries asked, the stored rows and the marks in the
// user defaults. `asked_` is filled by the route handler while the test polls it, so both go
// through `mutex_`.
class CloudStorageListingTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp() returns only from that function; the macro makes this
    // one stop as well.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    extensions_.push_back(std::make_shared<CloudStorageExtension>());
  }
  // The listing answers by its query: "after" or "before" value -> body.
  void answerPages(std::map<std::string, std::string> pages) {
    // `pages` is captured by value because the handler goes on answering after answerPages() has
    // returned. A non-empty "after" decides the key; otherwise the key is "before=" and its value,
    // even if that value is empty.
    route("GET", "/{uid}/file", [this, pages](const RecordedRequest& r, const DemoServer::Params&) {
      const std::string key = r.queryValue("after").empty() ? "before=" + r.queryValue("before")
                                                            : "after=" + r.queryValue("after");
      {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(key);
      }
      auto it = pages.find(key);
      // A key that is not in the map is answered with status 500. Tests script a failing page
      // simply by leaving it out.
      return it == pages.end() ? DemoReply::statusOnly("500") : DemoReply::json(it->second);
    });
  }
  // Hands out a copy taken under the lock, so callers can compare it while further requests come
  // in.
  std::vector<std::string> asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
  }
  // The committed mark of the user, empty until a run has reached its last page. Tests therefore
  // use a non-empty mark as the sign that a first run is complete.
  std::string mark() { return base::UserDefaults::standard().stringForKey(SyncFileHandler::afterMarkKey(me())); }
  std::string tmpMark() {
    return base::UserDefaults::standard().stringForKey(SyncFileHandler::afterTmpMarkKey(me()));
  }
  std::string me() const { return account_.userId; }
  // The URL is built from the mark at the moment of the call, so a test that wants another
  // starting point must set the mark before this.
  void startRun() { Global::sendMessage(kTaskMsgSyncFileList, Value(SyncFileHandler::firstPageURL(me()))); }
  std::size_t cloudRows() {
    // Cloud rows from a listing have no locate at all. The built-in folders hold 'cloud' and phone
    // rows 'local', so neither is counted here.
    return rows("SELECT * FROM _sync_files WHERE _sync_files_locate IS NULL").count();
  }
  std::size_t builtInFolders() {
    return rows("SELECT * FROM _sync_files WHERE _sync_files_locate = 'cloud' AND _sync_files_parent_id = '0' "
                "AND _sync_files_type = '1' AND _sync_files_disable = 'false' AND _sync_files_file_id IN "
                "('1','2','3','4','5')")
        .count();
  }
  // Until `n` pages were asked and as many stored.
  bool waitForPages(std::size_t n) {
    // A page that was asked for may not be stored yet, so both counts are needed. The message
    // count runs from the start of the watch and includes changes that did not come from a
    // listing.
    return waitUntil([&] { return asked().size() >= n && watch_->count(kTaskMsgSyncFilesChanged) >= static_cast<int>(n); });
  }

  std::mutex mutex_;
  std::vector<std::string> asked_;
};

TEST_F(CloudStorageListingTest, ARunOfThreePagesStoresThemAllAndCommitsItsMarkAtTheEnd) {
  // Set in the route handler and read by the test, hence atomic.
  std::atomic<bool> committedEarly{false};
  // Three linked pages: the "before" of each reply is the query of the next, and the last has
  // "all" set and no "before". The differing "after" values A1, A2 and A3 show which page's mark
  // is kept.
  std::map<std::string, std::string> pages = {
      {"after=1", page(entries(100000, 500), Value("A1"), Value("B1"), false)},
      {"before=B1", page(entries(200000, 500), Value("A2"), Value("B2"), false)},
      {"before=B2", page(entries(300000, 20, 3), Value("A3"), Value(), true)},
  };
  // A route of its own instead of answerPages(), because the mark has to be looked at while the
  // third request is being answered, when two pages have been handed out and the run is not over.
  route("GET", "/{uid}/file", [&, pages](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string key = r.queryValue("after").empty() ? "before=" + r.queryValue("before") : "after=" + r.queryValue("after");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      asked_.push_back(key);
    }
    // The mark must not have moved before the last page was stored.
    if (key == "before=B2" && !mark().empty()) committedEarly = true;
    return DemoReply::json(pages.at(key));
  });
  startApp();
  // Without a committed mark the first page starts from after=1.
  EXPECT_EQ(SyncFileHandler::firstPageURL(me()).find("/file?after=1&limit=500") != std::string::npos, true);
  startRun();
  // The mark is the last sign of a run to wait for here; the long message prints how far the run
  // came if it does not appear in time.
  ASSERT_TRUE(waitUntil([&] { return !mark().empty(); }))
      << asked().size() << " asked, " << watch_->count(kTaskMsgSyncFileList) << " replies, "
      << watch_->count(kTaskMsgSyncFilesChanged) << " stored, tmp " << tmpMark() << ", user "
      << CampusSingleton::sharedInstance()->currentUserID() << " / " << me() << ", rows " << cloudRows()
      << ", before " << base::UserDefaults::standard().stringForKey(SyncFileHandler::beforeTmpMarkKey(me()))
      << ", pages " << base::UserDefaults::standard().integerForKey(SyncFileHandler::pageCountKey(me()));
  ASSERT_TRUE(waitForPages(3));
  // Only the first request uses "after"; the later ones go back through "before".
  EXPECT_EQ(asked(), (std::vector<std::string>{"after=1", "before=B1", "before=B2"}));
  EXPECT_FALSE(committedEarly);
  EXPECT_EQ(mark(), "A1") << "the run keeps the mark of its first page";
  env_.runUntilIdle();
  // 500 + 500 + 20 = 1020. The three entries with enterprise_id "2" are left out, and the five
  // built-in folders are not part of this count because their locate is set.
  EXPECT_EQ(cloudRows(), 1020u) << "the entries of another store family are skipped";
  EXPECT_EQ(builtInFolders(), 5u);
  EXPECT_EQ(watch_->count(kTaskMsgSyncFilesChanged), 3) << "one write per page";
  // The next run starts from the committed mark.
  EXPECT_NE(SyncFileHandler::firstPageURL(me()).find("after=A1&"), std::string::npos);
}

TEST_F(CloudStorageListingTest, RunsThatDoNotReachTheirLastPageKeepTheOldMark) {
  // Four runs in one map, told apart by their first "after". "before=C1" is absent on purpose: run
  // 1 asks for it and gets status 500.
  answerPages({
      // run 1: cut after its first page (the second fails)
      {"after=OLD", page(entries(1, 3), Value("N1"), Value("C1"), false)},
      // run 2: a page without "before"
      {"after=R2", page(entries(10, 3), Value("N2"), Value(), false)},
      // run 3: the second page repeats the first one's "before"
      {"after=R3", page(entries(20, 3), Value("N3"), Value("D1"), false)},
      {"before=D1", page(entries(30, 3), Value("N3b"), Value("D1"), false)},
      // run 4: an empty "before"
      {"after=R4", page(entries(40, 1), Value("N4"), Value(""), false)},
  });
  startApp();
  // Must come before startRun(), which reads the mark to build its URL.
  base::UserDefaults::standard().setObject(SyncFileHandler::afterMarkKey(me()), Value("OLD"));
  startRun();
  // The two requests are after=OLD, which is answered, and before=C1, which fails.
  ASSERT_TRUE(waitUntil([&] { return asked().size() >= 2; }));
  env_.runUntilIdle();
  // Only the temporary mark took N1. Were the committed mark moved as well, the next run would
  // start from N1 and the entries this run did not reach would be skipped.
  EXPECT_EQ(mark(), "OLD");
  EXPECT_EQ(tmpMark(), "N1") << "the cut run's first mark waits for the next run to overwrite it";
  EXPECT_TRUE(waitFor(kTaskMsgSyncFilesChanged, 1));
  const int stored = watch_->count(kTaskMsgSyncFilesChanged);
  EXPECT_EQ(stored, 1) << "a failed page is not stored";

  // These runs are started by an explicit URL, because the committed mark stays OLD and
  // firstPageURL() would give after=OLD each time.
  for (const char* start : {"R2", "R3", "R4"}) {
    SCOPED_TRACE(start);
    const std::size_t before = asked().size();
    Global::sendMessage(kTaskMsgSyncFileList, Value(ApiURL::user("/file?after=%@&limit=500", {start})));
    // R3 asks twice: after=R3 gives D1, and before=D1 gives D1 again, which ends the run. R2 and
    // R4 get no usable "before" and end after one request.
    const std::size_t expected = std::string(start) == "R3" ? 2 : 1;
    ASSERT_TRUE(waitUntil([&] { return asked().size() >= before + expected; }));
    env_.runUntilIdle();
    // The wait above is satisfied by "at least"; the exact count after idling is what shows that
    // no further page was asked for.
    EXPECT_EQ(asked().size(), before + expected) << "the run stops";
    EXPECT_EQ(mark(), "OLD");
  }
  EXPECT_GT(watch_->count(kTaskMsgSyncFilesChanged), stored) << "the pages of the stopped runs were stored";
}

// Tests the decision on its own, with no fixture, server or app: followUpOfPage() gets a reply,
// the previous "before" and the number of pages so far, and tells whether and where the run goes
// on.
TEST(CloudStorageListingRun, APageGoesOnOnlyWithANewBeforeAndUnderTheCap) {
  auto reply = [](const char* asked, Value before, bool all) {
    Value sync = Value::dictionary({{"after", "A"}, {"all", all}});
    if (before.isPresent()) sync.set("before", before);
    Value r = Value::dictionary({{"syncfiles", sync}});
    // A null `asked` leaves out both URL keys, which gives a reply handed over without its
    // request. Such a reply counts as the first page of a run.
    if (asked) {
      r.set(UpLoadResource::kKeyURL, std::string("https://h/20001/file"));
      // The query stands only in the request URL, so that is where "after=" and "before=" can be
      // told apart.
      r.set(UpLoadResource::kKeyRequestURL, std::string("https://h/20001/file?") + asked + "&limit=500");
    }
    return r;
  };
  constexpr int kCap = SyncFileHandler::kMaxPagesPerRun;
  // `previous` and `pagesBefore` are the state left by the page before; `first`, `pages` and
  // `next` are what must come out. An empty `next` means that no further page is asked for.
  const struct {
    Value reply;
    const char* previous;
    int pagesBefore;
    bool first;
    int pages;
    const char* next;
  } cases[] = {
      {reply("after=1", Value("B1"), false), "", 0, true, 1, "B1"},
      {reply("after=1", Value("B1"), false), "B1", 40, true, 1, "B1"},  // a new run forgets the old one
      {reply(nullptr, Value("B1"), false), "", 3, true, 1, "B1"},      // handed over without its request
      {reply("before=B1", Value("B2"), false), "B1", 1, false, 2, "B2"},
      {reply("before=B1", Value("B1"), false), "B1", 1, false, 2, ""},  // the previous page's
      {reply("before=B1", Value(""), false), "B1", 1, false, 2, ""},
      {reply("before=B1", Value(), false), "B1", 1, false, 2, ""},
      {reply("before=B1", Value(7), false), "B1", 1, false, 2, "7"},
      {reply("before=B1", Value("B2"), true), "B1", 1, false, 2, ""},  // "all": complete
      {reply("before=B1", Value("B9"), false), "B8", kCap - 2, false, kCap - 1, "B9"},
      {reply("before=B1", Value("B9"), false), "B8", kCap - 1, false, kCap, ""},  // the cap
      {reply("before=B1", Value("B9"), false), "B8", -5, false, 1, "B9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::Json::write(c.reply) + " after " + c.previous + ", " + std::to_string(c.pagesBefore));
    // With "B1" and 40 pages behind it, an after=1 reply still gives page 1 and goes on to B1,
    // since a first page ignores the old state. The same "B1" in a before=B1 reply is a repeat and
    // stops. At the cap, kCap - 2 earlier pages make this one kCap - 1 and it goes on; kCap - 1
    // make it kCap and it stops. A count of -5 is taken as 0, giving page 1.
    const SyncFileHandler::PageFollowUp next = SyncFileHandler::followUpOfPage(c.reply, c.previous, c.pagesBefore);
    EXPECT_EQ(next.firstPage, c.first);
    EXPECT_EQ(next.pages, c.pages);
    EXPECT_EQ(next.nextBefore, c.next);
    EXPECT_EQ(next.afterMark, "A");
  }
  // An empty next "before" alone does not say why a run ended; `complete` marks the case where the
  // server said "all".
  EXPECT_TRUE(SyncFileHandler::followUpOfPage(reply("before=B1", Value("B2"), true), "B1", 1).complete);
  EXPECT_LE(20, kCap) << "a run of 20 pages fits";
}

TEST_F(CloudStorageListingTest, AHostileEntryIsStoredAsACloudRowOfTheUserWithoutAPhonePathOrStatus) {
  // Each entry sets one key a server must not, in the server's spelling or the column's.
  const struct {
    const char* id;
    const char* key;
    Value value;
  } cases[] = {
      {"h1", "locate", Value("local")},
      {"h2", "_sync_files_locate", Value("local")},
      {"h3", "local_uri", Value("/home/someone/.ssh/id_rsa")},
      {"h4", "_sync_files_local_uri", Value("/home/someone/.config/autostart")},
      {"h5", "status", Value("0")},
      {"h6", "_sync_files_status", Value("101")},
      {"h7", "user_id", Value("99999")},
      {"h8", "_sync_files_user_id", Value("")},
      {"h9", "locate", Value::null()},
  };
  Value list = Value::array();
  for (const auto& c : cases) {
    Value entry = Value::dictionary({{"file_id", c.id},
                                     {"enterprise_id", "1"},
                                     {"disable", "false"},
                                     {"name", "id_rsa"},
                                     {"parent_id", "0"},
                                     {"type", "1"},
                                     {"uri", "/f/x"}});
    // None of these keys is in the entry built above, so each entry differs from a plain one by
    // exactly one key and a failure points to that key.
    entry.set(c.key, c.value);
    list.append(entry);
  }
  // All of them at once, as a folder a download would land in.
  list.append(Value::dictionary({{"file_id", "h10"},      {"enterprise_id", "1"}, {"disable", "false"},
                                 {"name", "autostart"},   {"parent_id", "0"},     {"type", "1"},
                                 {"locate", "local"},     {"status", "0"},        {"user_id", "20001"},
                                 {"local_uri", "/tmp/x"}, {"folder_type", "2"}}));
  // One page with "all" set, so the run ends after it.
  answerPages({{"after=1", page(list, Value("A"), Value(), true)}});
  startApp();
  startRun();
  ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged));
  env_.runUntilIdle();
  // A failed ASSERT inside the lambda returns only from the lambda, so the remaining ids are still
  // checked.
  auto check = [&](const std::string& id) {
    SCOPED_TRACE(id);
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, id}}));
    ASSERT_EQ(found.count(), 1u);
    const Value row = found[0];
    // An absent locate is what makes a row a cloud row. It must be absent, not merely different
    // from "local", also for h9, which sends an explicit null.
    EXPECT_FALSE(row[DMSyncFile::kLocate].isPresent()) << "the cloud side: " << row[DMSyncFile::kLocate].stringValue();
    EXPECT_FALSE(row[DMSyncFile::kLocalUri].isPresent()) << row[DMSyncFile::kLocalUri].stringValue();
    EXPECT_FALSE(row[DMSyncFile::kStatus].isPresent()) << row[DMSyncFile::kStatus].stringValue();
    // The row belongs to the signed-in user whatever the entry says: "99999" from h7 and the empty
    // string from h8 are both replaced.
    EXPECT_EQ(row[DMSyncFile::kUserId].stringValue(), me());
    EXPECT_EQ(row[DMSyncFile::kName].stringValue(), id == "h10" ? "autostart" : "id_rsa") << "the cloud columns stay";
  };
  for (const auto& c : cases) check(c.id);
  check("h10");
  // Not one of them shows on the phone side, at the top or as a folder.
  const Value phone = Global::sendMessageSync(kTaskMsgReadLocalFiles, Value::array({"0", 2}));
  // rfind with position 0 can match only at the first character, so this is a starts-with test for
  // the ids h1 to h10.
  phone.forEachItem([](const Value& r) { EXPECT_NE(r[DMSyncFile::kFileId].stringValue().rfind('h', 0), 0u); });
  EXPECT_EQ(rows("SELECT * FROM _sync_files WHERE _sync_files_locate = 'local'").count(), 0u);
  // The cloud side lists them as the user's own.
  int listed = 0;
  Global::sendMessageSync(kTaskMsgReadCloudFiles, Value::array({"0", 2})).forEachItem([&](const Value& r) {
    listed += r[DMSyncFile::kFileId].stringValue().rfind('h', 0) == 0 ? 1 : 0;
  });
  // The nine single-key entries and h10. Dropping the entries altogether would pass the phone-side
  // checks, but not this one.
  EXPECT_EQ(listed, 10);
}

TEST_F(CloudStorageListingTest, AFailedListingIsDroppedAtTheRoot) {
  // With an empty map every listing request is answered with status 500.
  answerPages({});
  startApp();
  startRun();
  // Waits for the failed reply itself. Without it the zero counts below would hold simply because
  // nothing had come back yet.
  ASSERT_TRUE(waitFor(kTaskMsgSyncFileList));
  env_.runUntilIdle();
  EXPECT_EQ(watch_->count(kTaskMsgSyncFilesChanged), 0);
  EXPECT_EQ(cloudRows(), 0u);
}

// A folder made in the pictures view is the server's entry once answered; the next start's
// listing brings it back without a kind (no listing carries one), and it stays a pictures folder
// as well as a folder of the files tab.
TEST_F(CloudStorageListingTest, ANewFolderKeepsItsKindWhenTheNextListingBringsItBack) {
  // No route is set here, so the demo server's own listing answers, and it includes the folder
  // made below.
  startApp();
  auto names = [](const Value& list) {
    std::vector<std::string> out;
    list.forEachItem([&](const Value& r) { out.push_back(r[DMSyncFile::kName].stringValue()); });
    return out;
  };
  // Asks for the top level ("0") in the view of one kind and looks for the folder by name, since
  // its id changes when the server answers.
  auto listed = [&](int kind) {
    const auto shown = names(Global::sendMessageSync(kTaskMsgReadCloudFiles, Value::array({"0", kind})));
    return std::find(shown.begin(), shown.end(), "课件") != shown.end();
  };
  // The id sent is a fresh UUID made here; the id to follow later is the one read back from the
  // stored row.
  Global::sendMessage(kTaskMsgNewCloudFolder, Value::dictionary({{DMSyncFile::kFileId, base::Crypto::uuidString()},
                                                                 {DMSyncFile::kName, "课件"},
                                                                 {DMSyncFile::kLocalUri, "课件"},
                                                                 {DMSyncFile::kParentId, "0"},
                                                                 {DMSyncFile::kType, "1"},
                                                                 {DMSyncFile::kFolderType, "3"},
                                                                 {DMSyncFile::kMetaData, ""},
                                                                 {DMSyncFile::kUserId, me()}}));
  ASSERT_TRUE(waitUntil([&] { return listed(3); })) << "shown in the pictures view once the server answered";
  const Value made = rows("SELECT * FROM _sync_files WHERE _sync_files_name = '课件'");
  // Exactly one row: the local UUID and the server's id must not leave two entries of the same
  // name.
  ASSERT_EQ(made.count(), 1u);
  const std::string serverId = made[0][DMSyncFile::kFileId].stringValue();

  // The next start's run: the demo server lists the folder as every entry, with no kind.
  const int stored = watch_->count(kTaskMsgSyncFilesChanged);
  startRun();
  ASSERT_TRUE(waitUntil([&] { return !mark().empty(); }));
  ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged, stored + 1));
  env_.runUntilIdle();
  const Value kept = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, serverId}}));
  ASSERT_EQ(kept.count(), 1u);
  // The listing's entry has no kind, so a plain overwrite of the row would lose the "3" and the
  // folder would vanish from the pictures view.
  EXPECT_EQ(kept[0][DMSyncFile::kFolderType].stringValue(), "3");
  EXPECT_EQ(kept[0][DMSyncFile::kDisable].stringValue(), "false") << "the listing's row";
  EXPECT_TRUE(listed(3)) << "still in the pictures view";
  EXPECT_TRUE(listed(2)) << "and under the files tab";
  EXPECT_FALSE(listed(5)) << "a pictures folder is no video folder";
  // The built-in folders keep their own kinds; a sample folder of the listing has none.
  EXPECT_EQ(rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, "3"}}))[0][DMSyncFile::kFolderType].stringValue(), "3");
  // The counterpart: a folder without a kind before the listing has none afterwards, so the "3"
  // above was kept from the old row and not handed out to every folder.
  const Value sample = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, "201"}}));
  ASSERT_EQ(sample.count(), 1u);
  EXPECT_FALSE(sample[0][DMSyncFile::kFolderType].isPresent());
}

// Adds the phone side to the same fixture: helpers that create the expected ids from the file
// system and read rows by their path.
class CloudStoragePhoneSideTest : public CloudStorageListingTest {
 protected:
  std::string docs() { return base::AppFolders::documents(); }
  // Gives an absent Value both for no row and for more than one, so isPresent() on the result also
  // proves that the path has a single row.
  Value phoneRow(const std::string& path) {
    const Value found = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path}}));
    return found.count() == 1 ? found[0] : Value();
  }
  // Device and inode joined by a dash: device 2049 and inode 77 give "2049-77". The id depends on
  // the file and not on its path. EXPECT is used since ASSERT cannot stand in a function that
  // returns a value.
  std::string idOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
  }
  void scan() {
    // Counted before the message is sent, so that an earlier change cannot be taken for the end of
    // this scan.
    const int before = watch_->count(kTaskMsgSyncFilesChanged);
    Global::sendMessage(kTaskMsgScanLocalFiles, Value());
    ASSERT_TRUE(waitFor(kTaskMsgSyncFilesChanged, before + 1));
  }
};

TEST_F(CloudStoragePhoneSideTest, TheScanMirrorsTheDocumentsTreeWithThumbnails) {
  startApp();
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Photo/trip"));
  // Differs from "Photo" only in case. It must get a row of its own without a kind, which needs a
  // file system that keeps the two apart.
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/photo"));
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Other/Music"));
  const std::string picture = docs() + "/Photo/trip/small.jpg";
  ASSERT_TRUE(gfx::Image::blank(320, 240)->writeJpeg(picture, 0.9));
  ASSERT_TRUE(base::FileUtil::writeFile(docs() + "/Other/.hidden", "x"));
  // JPEG data under an upper-case .PNG name. It ends up as type "2" without a thumbnail, while
  // small.jpg becomes "3", so the image content does not decide the type.
  ASSERT_TRUE(gfx::Image::blank(20, 20)->writeJpeg(docs() + "/LOUD.PNG", 0.9));
  scan();

  struct Folder {
    const char* path;
    Value folderType;
    std::string parent;
  };
  // Top-level folders have parent "0", deeper ones the device-and-inode id of the folder above.
  // Only the four standard names have a kind, and only at the top: "Other/Music" has none. idOf()
  // runs while the table is built, so those folders must exist by now.
  const Folder folders[] = {{"Music", Value("4"), "0"},     {"Photo", Value("3"), "0"},
                            {"Video", Value("5"), "0"},     {"Other", Value("2"), "0"},
                            {"photo", Value(), "0"},        {"Other/Music", Value(), idOf(docs() + "/Other")},
                            {"Photo/trip", Value(), idOf(docs() + "/Photo")}};
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.path);
    const std::string path = docs() + "/" + f.path;
    // Music and Video are not created in this test, so for them this checks that the program made
    // them.
    ASSERT_TRUE(base::FileUtil::isDirectory(path));
    const Value r = phoneRow(path);
    ASSERT_TRUE(r.isPresent());
    EXPECT_EQ(r[DMSyncFile::kFileId].stringValue(), idOf(path));
    EXPECT_EQ(r[DMSyncFile::kType].stringValue(), "1");
    EXPECT_EQ(r[DMSyncFile::kFolderType], f.folderType);
    EXPECT_EQ(r[DMSyncFile::kParentId].stringValue(), f.parent);
    EXPECT_EQ(r[DMSyncFile::kLocate].stringValue(), "local");
    EXPECT_EQ(r[DMSyncFile::kUserId].stringValue(), me());
  }
  const Value pic = phoneRow(picture);
  ASSERT_TRUE(pic.isPresent());
  EXPECT_EQ(pic[DMSyncFile::kType].stringValue(), "3");
  EXPECT_EQ(pic[DMSyncFile::kParentId].stringValue(), idOf(docs() + "/Photo/trip"));
  const std::string date = pic[DMSyncFile::kLocalDate].stringValue();
  // The date ends in three zeros, as whole seconds written in milliseconds do: 1700000000 becomes
  // "1700000000000".
  EXPECT_EQ(date.substr(date.size() - 3), "000");
  EXPECT_EQ(pic[DMSyncFile::kUpdateTime].stringValue(), date);
  const std::string thumb = pic[DMSyncFile::kSubUri].stringValue();
  // The thumbnail path follows from the file's id alone, so the row can name it before the picture
  // has been made.
  EXPECT_EQ(thumb, DMSyncFile::thumbnailPathOfLocalId(idOf(picture)));
  EXPECT_EQ(phoneRow(docs() + "/Other/.hidden")[DMSyncFile::kType].stringValue(), "2");
  const Value loud = phoneRow(docs() + "/LOUD.PNG");
  EXPECT_EQ(loud[DMSyncFile::kType].stringValue(), "2");
  EXPECT_FALSE(loud[DMSyncFile::kSubUri].isPresent());
  const Value tile = rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, "0100"}}));
  ASSERT_EQ(tile.count(), 1u);
  EXPECT_EQ(tile[0][DMSyncFile::kType].stringValue(), "-1");
  EXPECT_EQ(tile[0][DMSyncFile::kLocate].stringValue(), "local");

  // The thumbnail is made on its own queue: 640 × 480 JPEG for the 320 × 240 picture.
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(thumb); }));
  // The file can exist before the work on it has ended. The empty block returns once the queue has
  // got to it, behind the work queued earlier, so the bytes are read only after that.
  SyncFileHandler::thumbQueue()->sync([] {});
  const auto bytes = base::FileUtil::readFile(thumb);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(gfx::Image::detectFormat(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
            gfx::ImageFormat::JPEG);
  const gfx::Size size = gfx::Image::pixelDimensionsOfFile(thumb);
  // The 320 × 240 picture is scaled up by two in both directions, keeping its proportions.
  EXPECT_EQ(size.width, 640);
  EXPECT_EQ(size.height, 480);
  EXPECT_FALSE(base::FileUtil::exists(DMSyncFile::thumbnailPathOfLocalId(idOf(docs() + "/LOUD.PNG"))));

  // A rescan finds the same ids, never remakes a thumbnail, drops gone files and clears a
  // running upload's mark on its file.
  const auto thumbDate = base::FileUtil::modificationDate(thumb);
  // Puts status "101" on the picture's row, as a running upload would, so the next scan has
  // something to clear.
  store(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kFileId, idOf(picture)},
                                                   {DMSyncFile::kParentId, idOf(docs() + "/Photo/trip")},
                                                   {DMSyncFile::kLocate, "local"},
                                                   {DMSyncFile::kLocalUri, picture},
                                                   {DMSyncFile::kStatus, "101"},
                                                   {DMSyncFile::kUserId, me()}}));
  ASSERT_TRUE(base::FileUtil::removeItem(docs() + "/Other/.hidden"));
  scan();
  env_.runUntilIdle();
  // Drains the queue again: a thumbnail wrongly remade by the rescan would be written by now and
  // show in the date compared below.
  SyncFileHandler::thumbQueue()->sync([] {});
  EXPECT_FALSE(phoneRow(picture)[DMSyncFile::kStatus].isPresent());
  EXPECT_EQ(phoneRow(picture)[DMSyncFile::kFileId].stringValue(), idOf(picture));
  // The row of the removed file goes with the rescan, though nothing else reported the removal.
  EXPECT_FALSE(phoneRow(docs() + "/Other/.hidden").isPresent());
  EXPECT_EQ(base::FileUtil::modificationDate(thumb), thumbDate);
}

TEST_F(CloudStoragePhoneSideTest, AVideoGetsItsStillFrameAsItsThumbnail) {
  startApp();
  ASSERT_TRUE(base::FileUtil::createDirectory(docs() + "/Video"));
  const std::string video = docs() + "/Video/clip.mp4";
  // A real clip from the source tree, which TABRIN_SOURCE_DIR must name when the test runs; a
  // still frame can only be taken from a decodable video.
  const auto sample = base::FileUtil::readFile(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                                               "/tools/demo-server/fixtures/files/files/media/video.mp4");
  ASSERT_TRUE(sample.has_value());
  ASSERT_TRUE(base::FileUtil::writeFile(video, *sample));
  scan();
  const Value row = phoneRow(video);
  ASSERT_TRUE(row.isPresent());
  EXPECT_EQ(row[DMSyncFile::kType].stringValue(), "5");
  const std::string thumb = row[DMSyncFile::kSubUri].stringValue();
  EXPECT_EQ(thumb, DMSyncFile::thumbnailPathOfLocalId(idOf(video)));
  ASSERT_TRUE(waitUntil([&] { return base::FileUtil::exists(thumb); }));
  SyncFileHandler::thumbQueue()->sync([] {});
  const auto bytes = base::FileUtil::readFile(thumb);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(gfx::Image::detectFormat(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
            gfx::ImageFormat::JPEG);
  // The size depends on the clip, so only a readable, non-empty picture is required.
  EXPECT_GT(gfx::Image::pixelDimensionsOfFile(thumb).width, 0);
}

TEST_F(CloudStoragePhoneSideTest, ANewPhoneFolderIsMadeOnceAndItsRowRewritten) {
  startApp();
  // Sends the message and lets the work settle before the next step. The argument is an array of
  // name, parent id and kind, as in {"课件", "0", "2"}.
  auto make = [&](Value arg) {
    Global::sendMessage(kTaskMsgNewLocalFolder, std::move(arg));
    env_.runUntilIdle();
  };
  make(Value::array({"课件", "0", "2"}));
  const std::string path = docs() + "/课件";
  ASSERT_TRUE(base::FileUtil::isDirectory(path));
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path).isPresent(); }));
  EXPECT_EQ(phoneRow(path)[DMSyncFile::kFolderType].stringValue(), "2");
  // A file inside the folder shows whether the second call keeps the folder or removes and
  // recreates it.
  ASSERT_TRUE(base::FileUtil::writeFile(path + "/keep.txt", "k"));
  make(Value::array({"课件", "0", "3"}));
  // phoneRow() gives an absent Value if the path has two rows, so this wait also fails when the
  // second call adds a row instead of rewriting the first.
  ASSERT_TRUE(waitUntil([&] { return phoneRow(path)[DMSyncFile::kFolderType].stringValue() == "3"; }));
  EXPECT_EQ(rows(DMSyncFile::kTableName, Value::dictionary({{DMSyncFile::kLocalUri, path}})).count(), 1u);
  EXPECT_TRUE(base::FileUtil::exists(path + "/keep.txt")) << "an existing folder is left as it is";

  const std::size_t count = rows("SELECT * FROM _sync_files").count();
  // None of these is a plain folder name: empty, the folder itself, its parent, or a path with a
  // slash. Each must leave the table as it was.
  for (const char* bad : {"", ".", "..", "../escape", "a/b"}) make(Value::array({bad, "0", "2"}));
  make(Value("not an array"));
  EXPECT_EQ(rows("SELECT * FROM _sync_files").count(), count);
  // "../escape" joined to the Documents path would land one level up, and "a/b" would create "a"
  // inside it, so both places are checked on disk as well as in the table.
  EXPECT_FALSE(base::FileUtil::exists(base::AppFolders::root() + "/escape"));
  EXPECT_FALSE(base::FileUtil::exists(docs() + "/a"));
}

}  // namespace
}  // namespace cloud_storage_listing_test
