// The database manager: start-up schema, the version rule, the core triggers, the threads
// that reads and writes run on, and the completion reports.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManagerDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "StoreTestSupport.h"

namespace data_base_manager_test {
namespace {

using base::Value;
using store_test::StoreTest;

const std::set<std::string> kCoreTables = {
    "_account", "_task", "_job", "_student", "_province", "_college", "_school", "_city",
    "_department", "_photo_wall", "_space_campus", "_friends", "_relation", "_concerned_school",
    "_activity", "_activity_type", "_entertainment", "_news_comments", "_parttime_job",
    "_activity_join", "_group_space", "_notice", "_groups", "_groups_chat",
    "_groups_announcement", "_group_members", "_friend_news", "_group_notice", "_groups_count",
    "_credits_action", "_goods", "_invite_record", "_sms_status", "_received_gift", "_pk_area",
    "_break_area", "_rank", "_message_rank", "_channel", "_schedule", "_video", "_activity_user",
    "_activity_player", "_syn_server"};

// Tables of the messages plug-in (loaded by the store tests) and of the group plug-in (created
// by the core until that plug-in loads).
const std::set<std::string> kBorrowedTables = {"_personal_messages", "_personal_messages_sms",
                                               "_group_setting"};

// Tables of the personal-space plug-in, which the store tests load after the core.
const std::set<std::string> kSpaceTables = {"_space_personal", "_space_comments", "_space_real",
                                            "_spaceinfo", "_space_topic", "_space_ambassador"};

std::set<std::string> allTables() {
  std::set<std::string> tables = kCoreTables;
  tables.insert(kBorrowedTables.begin(), kBorrowedTables.end());
  tables.insert(kSpaceTables.begin(), kSpaceTables.end());
  return tables;
}

class DataBaseManagerTest : public StoreTest {
 protected:
  std::set<std::string> objects(const std::string& type) {
    std::set<std::string> out;
    Value found = rows("SELECT name FROM sqlite_master WHERE type='" + type + "'");
    for (const auto& r : found.arrayRef()->items()) out.insert(r["name"].stringValue());
    out.erase("sqlite_sequence");
    return out;
  }
  static std::string storePath() {
    return base::AppFolders::ensureSubfolder(base::AppFolders::applicationSupport(), "QuadHaven") +
           "/db_quad_haven.db";
  }
  // Closes the store and deletes its file, as before a first start.
  void removeStore() {
    closeStore();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((storePath() + suffix).c_str());
  }
  // A write on the database queue, waited for from a thread of its own.
  int write(const std::string& sql, const Value& params = Value()) {
    int rc = 0;
    offMain([&] {
      rc = DataBaseManager::sharedInstance()->update(
          [&](TFDatabase& db, bool&) { db.executeUpdate(sql, params); }, 0, true, Value());
    });
    return rc;
  }
};

TEST_F(DataBaseManagerTest, FreshStartCreatesCoreSchemaAndMapsIt) {
  auto manager = openStore();
  ASSERT_TRUE(manager->isOpened());
  EXPECT_EQ(objects("table"), allTables());
  EXPECT_EQ(objects("trigger"), (std::set<std::string>{"tg_channel", "tg_group_notice"}));
  EXPECT_EQ(MiscExtension::coreSchemaStatements().size(), 46u);
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("kDatabaseDefault"), "31");
  EXPECT_NE(manager->databasePath().find("/QuadHaven/db_quad_haven.db"), std::string::npos);
  // The new file's tables were committed without waiting for the disk; later reads and writes
  // on this connection wait again (FULL).
  EXPECT_EQ(rows("PRAGMA synchronous")[0]["synchronous"].intValue(), 2);

  auto dts = DatabaseTablesSingleton::sharedInstance();
  EXPECT_EQ(dts->TablesMap().count(), allTables().size());
  EXPECT_EQ(BaseDAO::getColumByTableName("_account", 0), "_account_id");
  EXPECT_EQ(dts->TablesInsertSQLMap()["_syn_server"].stringValue(),
            "_syn_server_url,_syn_server_after,_syn_server_verify");
  EXPECT_EQ(dts->TablesInsertDicMap()["_syn_server"].stringValue(),
            ":_syn_server_url,:_syn_server_after,:_syn_server_verify");
}

// Counts the syncs of write-ahead logs opened while it lives, through a VFS put in front of
// the default one that hands every call but the sync on to it unchanged.
class WalSyncCounter {
 public:
  WalSyncCounter() {
    count_ = 0;
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "wal_sync_counter";
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~WalSyncCounter() { sqlite3_vfs_unregister(&vfs_); }
  int syncs() const { return count_; }

 private:
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
    int rc = base_->xOpen(base_, name, file, flags, out);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && file->pMethods) {
      // Every file of the default VFS shares one table of methods.
      std::call_once(once_, [file] {
        original_ = file->pMethods;
        counting_ = *original_;
        counting_.xSync = [](sqlite3_file* f, int syncFlags) {
          ++count_;
          return original_->xSync(f, syncFlags);
        };
      });
      if (file->pMethods == original_) file->pMethods = &counting_;
    }
    return rc;
  }
  static inline std::atomic<int> count_{0};
  static inline sqlite3_vfs* base_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline std::once_flag once_;
  static inline const sqlite3_io_methods* original_ = nullptr;
  static inline sqlite3_io_methods counting_{};
};

TEST_F(DataBaseManagerTest, ANewFilesTablesWaitForNoDiskAndTheNextWriteMakesThemDurable) {
  removeStore();
  WalSyncCounter counter;
  openStore();
  EXPECT_EQ(counter.syncs(), 0) << "the start-up commit of a new file does not sync its log";
  EXPECT_EQ(rows("PRAGMA synchronous")[0]["synchronous"].intValue(), 2) << "restored";
  ASSERT_EQ(write("INSERT INTO _notice(_notice_notice_id) VALUES('n')"), 0);
  EXPECT_GT(counter.syncs(), 0) << "the next commit syncs the log, and the tables with it";
}

TEST_F(DataBaseManagerTest, ReopenWithCurrentVersionKeepsEverything) {
  openStore();
  ASSERT_EQ(write("INSERT INTO _notice(_notice_notice_id, _notice_type) VALUES('n1', 3)"), 0);
  std::string schema = rows("SELECT sql FROM sqlite_master ORDER BY name").description();
  closeStore();

  openStore();
  EXPECT_EQ(rows("SELECT sql FROM sqlite_master ORDER BY name").description(), schema);
  EXPECT_EQ(count("_notice"), 1u);
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("kDatabaseDefault"), "31");
}

TEST_F(DataBaseManagerTest, OlderVersionWipesAndCarriesAccountsAndStudentsOver) {
  // An older database: _account has a column the current schema dropped.
  {
    TFDatabase old(base::AppFolders::ensureSubfolder(base::AppFolders::applicationSupport(), "QuadHaven") +
                   "/db_quad_haven.db");
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeUpdate(
        "CREATE TABLE _account(_account_id TEXT PRIMARY KEY, _account_mobile TEXT, _account_gone TEXT)"));
    ASSERT_TRUE(old.executeUpdate("INSERT INTO _account VALUES('u1', '13800000000', 'x')"));
    ASSERT_TRUE(old.executeUpdate("CREATE TABLE _notice(_notice_notice_id TEXT PRIMARY KEY)"));
    ASSERT_TRUE(old.executeUpdate("INSERT INTO _notice VALUES('n1')"));
    ASSERT_TRUE(old.executeUpdate("CREATE TABLE _student(_student_user_id TEXT PRIMARY KEY, _student_name TEXT)"));
    ASSERT_TRUE(old.executeUpdate("INSERT INTO _student VALUES('u1', NULL)"));
  }
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject("kDatabaseDefault", Value("30"));
  defaults.setObject("usr", Value::dictionary({{"u1", Value::dictionary({{"k", Value("v")}})}}));
  defaults.setObject("token", Value("secret-ish"));
  defaults.synchronize();

  openStore();
  Value accounts = rows("SELECT * FROM _account");
  ASSERT_EQ(accounts.count(), 1u);
  EXPECT_EQ(accounts[0]["_account_mobile"], Value("13800000000"));
  EXPECT_TRUE(accounts[0]["_account_gone"].isNil());
  EXPECT_EQ(count("_student"), 1u);
  EXPECT_EQ(count("_notice"), 0u);
  // The new _account has every current column.
  EXPECT_TRUE(DatabaseTablesSingleton::sharedInstance()->hasColumn("_account", "_account_carrier"));
  EXPECT_FALSE(DatabaseTablesSingleton::sharedInstance()->hasColumn("_account", "_account_gone"));
  // The queue's connection, open since before the tables changed, writes to the new ones.
  EXPECT_EQ(write("UPDATE _account SET _account_carrier = 'c' WHERE _account_id = 'u1'"), 0);
  EXPECT_EQ(rows("SELECT _account_carrier FROM _account")[0]["_account_carrier"], Value("c"));

  Value all = base::UserDefaults::standard().dictionaryRepresentation();
  EXPECT_EQ(all.count(), 2u) << all.description();
  EXPECT_EQ(all["kDatabaseDefault"], Value("31"));
  EXPECT_EQ(all.valueForKeyPath("usr.u1.k"), Value("v"));
}

TEST_F(DataBaseManagerTest, VersionIsComparedAsText) {
  openStore();
  ASSERT_EQ(write("INSERT INTO _notice(_notice_notice_id) VALUES('n1')"), 0);
  closeStore();
  // The number 31 is not the text "31": an older rule wrote numbers.
  base::UserDefaults::standard().setObject("kDatabaseDefault", Value(31));
  openStore();
  EXPECT_EQ(count("_notice"), 1u) << "31 as a number reads as the text \"31\"";
  closeStore();
  base::UserDefaults::standard().setObject("kDatabaseDefault", Value("31.0"));
  openStore();
  EXPECT_EQ(count("_notice"), 0u);
}

TEST_F(DataBaseManagerTest, ChannelTriggerDeletesSchedulesOfOrdinaryChannelsOnly) {
  openStore();
  write("INSERT INTO _channel(_channel_id, _channel_hot) VALUES('c', 0)");
  write("INSERT INTO _channel(_channel_id, _channel_hot) VALUES('c', 1)");
  write("INSERT INTO _schedule(_schedule_id, _schedule_channel_id) VALUES('s1', 'c')");
  write("INSERT INTO _schedule(_schedule_id, _schedule_channel_id) VALUES('s2', 'other')");

  write("DELETE FROM _channel WHERE _channel_hot = 1");
  EXPECT_EQ(count("_schedule"), 2u);
  write("DELETE FROM _channel WHERE _channel_hot = 0");
  Value left = rows("SELECT _schedule_id FROM _schedule");
  ASSERT_EQ(left.count(), 1u);
  EXPECT_EQ(left[0]["_schedule_id"], Value("s2"));
}

TEST_F(DataBaseManagerTest, GroupNoticeTriggerDeletesItsSiblings) {
  openStore();
  const char* insert =
      "INSERT INTO _group_notice(_group_notice_id, _group_notice_user_id, _group_notice_type, "
      "_group_notice_object_data) VALUES(:id, :u, :t, :d)";
  auto row = [](const char* id, const char* u, const char* t, const char* d) {
    return Value::dictionary({{"id", Value(id)}, {"u", Value(u)}, {"t", Value(t)}, {"d", Value(d)}});
  };
  write(insert, row("1", "u", "1", "x"));
  write(insert, row("2", "u", "1", "x"));  // same user, type, data
  write(insert, row("3", "u", "2", "x"));  // other type
  write(insert, row("4", "v", "1", "x"));  // other user
  write(insert, row("5", "u", "1", "y"));  // other data
  write("DELETE FROM _group_notice WHERE _group_notice_id = '1'");
  Value left = rows("SELECT _group_notice_id FROM _group_notice ORDER BY _group_notice_id");
  EXPECT_EQ(left.description(), rows("SELECT _group_notice_id FROM _group_notice WHERE "
                                     "_group_notice_id IN ('3','4','5') ORDER BY _group_notice_id")
                                    .description());
  EXPECT_EQ(left.count(), 3u);
}

TEST_F(DataBaseManagerTest, FailingWriteUnitRollsBackAndReportsMinusOne) {
  auto manager = openStore();
  manager->update(
      [](TFDatabase& db, bool&) {
        db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES('kept?')");
        db.executeUpdate("INSERT INTO no_such_table VALUES(1)");
        db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES('after')");
      },
      700123, false, Value("arg"));
  manager->update([](TFDatabase& db, bool&) {
    db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES('good')");
  }, 700124, false, Value());
  ASSERT_TRUE(waitForReports(700124));
  auto failed = reportsOf(700123);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].result, -1);
  EXPECT_EQ(failed[0].arg, Value("arg"));
  EXPECT_EQ(reportsOf(700124)[0].result, 0);
  Value ids = rows("SELECT _notice_notice_id FROM _notice");
  ASSERT_EQ(ids.count(), 1u);
  EXPECT_EQ(ids[0]["_notice_notice_id"], Value("good"));

  // A synchronous unit that fails answers -1 the same way.
  EXPECT_EQ(write("INSERT INTO no_such_table VALUES(1)"), -1);
}

TEST_F(DataBaseManagerTest, SynchronousWriteOnMainThreadIsRefused) {
  auto manager = openStore();
  bool ran = false;
  EXPECT_EQ(manager->update([&](TFDatabase&, bool&) { ran = true; }, 0, true, Value()), -1);
  EXPECT_FALSE(ran);
}

TEST_F(DataBaseManagerTest, ReportsFollowTheTypeRules) {
  auto manager = openStore();
  int wakes = 0;
  Value wakeInfo;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, "InvokeUploadModule", nullptr, [&](const base::Notification& n) {
        ++wakes;
        wakeInfo = n.userInfo;
      });
  manager->update([](TFDatabase&, bool&) {}, 0, false, Value("zero"));
  manager->update([](TFDatabase&, bool&) {}, 51, false, Value("outbox"));
  manager->callBackAsync(Value("last"), 700200);
  ASSERT_TRUE(waitForReports(700200));
  env_.runUntilIdle();
  EXPECT_EQ(reportsOf(0).size(), 0u);
  EXPECT_EQ(reportsOf(51).size(), 0u);
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(wakeInfo["_task_status"], Value(1000));
}

TEST_F(DataBaseManagerTest, QueuedWorkAndReportsKeepTheirOrder) {
  auto manager = openStore();
  manager->update([](TFDatabase& db, bool&) {
    db.executeUpdate("INSERT INTO _notice(_notice_notice_id, _notice_type) VALUES('n', NULL)");
  }, 700301, false, Value());
  manager->query("SELECT * FROM _notice", Value(), 700302, false);
  ASSERT_TRUE(waitForReports(700302));
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(reports_[0].type, 700301);
  Value seen = reports_[1].arg;
  ASSERT_EQ(seen.count(), 1u);
  EXPECT_TRUE(seen[0]["_notice_type"].isNil()) << "NULL columns are left out";
  // The main-thread read sees the queued write once it completed.
  EXPECT_EQ(manager->query("SELECT * FROM _notice", Value(), 0, true).count(), 1u);
}

// Writes queued back to back share one commit, each all or nothing; a read queued between two
// writes keeps its place (it sees the first, not the second), and so does every report.
TEST_F(DataBaseManagerTest, WritesQueuedBackToBackCommitOnceEachAllOrNothing) {
  WalSyncCounter counter;
  auto manager = openStore();
  ASSERT_EQ(write("INSERT INTO _notice(_notice_notice_id) VALUES('before')"), 0);
  auto insert = [&manager](const std::string& id, int type, bool fail = false) {
    manager->update(
        [id, fail](TFDatabase& db, bool&) {
          db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES(:id)", Value::dictionary({{"id", Value(id)}}));
          if (fail) db.executeUpdate("INSERT INTO no_such_table VALUES(1)");
        },
        type, false, Value(id));
  };
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  manager->databaseQueue()->async([released] { released.wait(); });  // holds the queue
  insert("p1", 700401);
  insert("p2", 700402, true);
  insert("p3", 700403);
  manager->query("SELECT * FROM _notice ORDER BY _notice_notice_id", Value(), 700404, false);
  insert("p4", 700405);
  const int syncsBefore = counter.syncs();
  release.set_value();
  ASSERT_TRUE(waitForReports(700405));

  std::vector<int> order;
  for (const auto& report : reports_) order.push_back(report.type);
  EXPECT_EQ(order, (std::vector<int>{700401, 700402, 700403, 700404, 700405}));
  EXPECT_EQ(reportsOf(700401)[0].result, 0);
  EXPECT_EQ(reportsOf(700402)[0].result, -1) << "the failing write is rolled back alone";
  EXPECT_EQ(reportsOf(700402)[0].arg, Value("p2"));
  EXPECT_EQ(reportsOf(700403)[0].result, 0);
  std::vector<std::string> seen;
  reportsOf(700404)[0].arg.forEachItem([&](const Value& row) { seen.push_back(row["_notice_notice_id"].stringValue()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "p1", "p3"}));
  Value ids = rows("SELECT _notice_notice_id FROM _notice ORDER BY _notice_notice_id");
  ASSERT_EQ(ids.count(), 4u);
  EXPECT_EQ(ids[3]["_notice_notice_id"], Value("p4"));
  EXPECT_EQ(counter.syncs() - syncsBefore, 2) << "one commit for p1-p3, one for p4";
}

// A write that wakes the outbox ends its transaction: the runner it wakes reads the store as it
// was when that write was queued, not with a write queued after it (a resend's task made ready
// before its jobs were re-armed let a wake-up take the task half re-armed).
TEST_F(DataBaseManagerTest, AWakeUpSeesNoWriteQueuedAfterIt) {
  auto manager = openStore();
  std::mutex seenMutex;
  std::vector<std::vector<std::string>> seenAtWakeUps;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, DataBaseManager::kInvokeUploadModule, nullptr, [&](const base::Notification&) {
        // The runner's reads at a wake-up: on the queue's connection, off the main thread.
        std::vector<std::string> ids;
        Value found = manager->query("SELECT _notice_notice_id FROM _notice ORDER BY _notice_notice_id", Value(), 0, true);
        found.forEachItem([&](const Value& row) { ids.push_back(row["_notice_notice_id"].stringValue()); });
        std::lock_guard<std::mutex> lock(seenMutex);
        seenAtWakeUps.push_back(ids);
      });
  auto insert = [&manager](const std::string& id, int type) {
    manager->update(
        [id](TFDatabase& db, bool&) {
          db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES(:id)", Value::dictionary({{"id", Value(id)}}));
        },
        type, false, Value(id));
  };
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  manager->databaseQueue()->async([released] { released.wait(); });  // holds the queue
  insert("a", 0);
  insert("b", DataBaseManager::kTypeWakeOutbox);
  insert("c", 0);
  insert("d", DataBaseManager::kTypeWakeOutbox);
  release.set_value();
  ASSERT_TRUE(env_.runUntil(
      [&] {
        std::lock_guard<std::mutex> lock(seenMutex);
        return seenAtWakeUps.size() >= 2;
      },
      20.0));
  std::lock_guard<std::mutex> lock(seenMutex);
  EXPECT_EQ(seenAtWakeUps[0], (std::vector<std::string>{"a", "b"})) << "the first wake-up saw a later write";
  EXPECT_EQ(seenAtWakeUps[1], (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(DataBaseManagerTest, ReadsOffTheMainThreadUseTheQueue) {
  auto manager = openStore();
  write("INSERT INTO _notice(_notice_notice_id) VALUES('n')");
  Value got;
  offMain([&] {
    got = manager->query("SELECT * FROM _notice WHERE _notice_notice_id = :id",
                         Value::dictionary({{"id", Value("n")}}), 0, true);
  });
  EXPECT_EQ(got.count(), 1u);
  EXPECT_TRUE(manager->query("SELECT * FROM nowhere", Value(), 0, true).isArray());
}

// Holds the start-up between opening the file and creating the tables until released, so a
// test can act while the schema is not there yet.
class HeldOpening : public DataBaseManagerDelegate {
 public:
  void didConnectToDB(DataBaseManager& manager, TFDatabase& db) override {
    reached.set_value();
    release.get_future().wait();
    DataBaseManagerDelegate::didConnectToDB(manager, db);
  }
  std::promise<void> reached;
  std::promise<void> release;
};

class BackgroundOpeningTest : public DataBaseManagerTest {
 protected:
  void SetUp() override {
    DataBaseManagerTest::SetUp();
    DataBaseManager::setDelegateForTesting(held_);
  }
  void TearDown() override {
    DataBaseManager::setDelegateForTesting(nullptr);
    DataBaseManagerTest::TearDown();
  }
  // Starts the opening and returns once it is held before the tables exist.
  void startHeld() {
    DataBaseManager::openInBackground();
    ASSERT_EQ(held_->reached.get_future().wait_for(std::chrono::seconds(60)),
              std::future_status::ready);
  }
  std::shared_ptr<HeldOpening> held_ = std::make_shared<HeldOpening>();
};

TEST_F(BackgroundOpeningTest, ReadersArrivingBeforeTheSchemaWaitForIt) {
  startHeld();
  // A table object made meanwhile does not wait; readers on other threads do.
  auto dao = std::make_shared<BaseDAO>("_notice");
  std::shared_ptr<DataBaseManager> managerSeen;
  std::set<std::string> tablesSeen;
  bool mapSeen = false;
  std::promise<void> readerStarted;
  std::thread reader([&] {
    readerStarted.set_value();
    managerSeen = DataBaseManager::sharedInstance();
    Value found = managerSeen->query("SELECT name FROM sqlite_master WHERE type='table'",
                                     Value(), 0, true);
    for (const auto& r : found.arrayRef()->items()) tablesSeen.insert(r["name"].stringValue());
    mapSeen = DatabaseTablesSingleton::sharedInstance()->hasColumn("_syn_server", "_syn_server_after");
  });
  readerStarted.get_future().wait();
  held_->release.set_value();
  reader.join();

  auto manager = DataBaseManager::sharedInstance();
  EXPECT_EQ(managerSeen, manager) << "one manager, the one being made";
  tablesSeen.erase("sqlite_sequence");
  EXPECT_EQ(tablesSeen, allTables());
  EXPECT_TRUE(mapSeen);
  EXPECT_EQ(dao->searchWithSQL("SELECT * FROM _notice", 0, true).count(), 0u);
  EXPECT_EQ(dao->databaseManager(), manager);
}

TEST_F(BackgroundOpeningTest, WorkQueuedBehindTheOpeningRunsOnTheCompleteSchemaBeforeLaterWrites) {
  startHeld();
  // The sync marks' store queues its write instead of waiting for the tables.
  auto marks = SyncMarkStore::createDefault();
  marks->save(Value::dictionary({{"_syn_server_url", Value("/0/list")},
                                 {"_syn_server_verify", Value("SELECT 1")}}));
  bool tablesThere = false;
  ASSERT_TRUE(DataBaseManager::queueBehindOpening([&] {
    tablesThere = DatabaseTablesSingleton::sharedInstance()->hasColumn("_notice", "_notice_type");
  }));
  held_->release.set_value();

  // Asked for later, whether or not the opening has ended by then: lands after the first.
  marks->save(Value::dictionary({{"_syn_server_url", Value("/0/list")},
                                 {"_syn_server_verify", Value("SELECT 2")},
                                 {"_syn_server_after", Value("7")}}));
  auto manager = DataBaseManager::sharedInstance();
  manager->databaseQueue()->sync([] {});
  EXPECT_TRUE(tablesThere);
  Value mark = rows("SELECT * FROM _syn_server");
  ASSERT_EQ(mark.count(), 1u);
  EXPECT_EQ(mark[0]["_syn_server_verify"], Value("SELECT 2"));
  EXPECT_EQ(mark[0]["_syn_server_after"], Value("7"));
  EXPECT_FALSE(DataBaseManager::queueBehindOpening([] {})) << "nothing is being opened now";
}

TEST_F(BackgroundOpeningTest, WritesHandedToTheOpeningCommitWithItsTablesEachAllOrNothing) {
  startHeld();
  struct Case {
    const char* name;
    DataBaseManager::UpdateUnit unit;
    int code;
    std::size_t rowsKept;
  };
  auto insert = [](TFDatabase& db, const std::string& id) {
    db.executeUpdate("INSERT INTO _notice(_notice_notice_id) VALUES(:id)",
                     Value::dictionary({{"id", Value(id)}}));
  };
  const std::vector<Case> cases = {
      {"a write", [&](TFDatabase& db, bool&) { insert(db, "a write/1"); insert(db, "a write/2"); },
       0, 2},
      {"a statement failing after a write",
       [&](TFDatabase& db, bool&) {
         insert(db, "a statement failing after a write/1");
         db.executeUpdate("INSERT INTO nowhere VALUES(1)");
       },
       -1, 0},
      {"a unit asking to roll back",
       [&](TFDatabase& db, bool& rollback) {
         insert(db, "a unit asking to roll back/1");
         rollback = true;
       },
       -1, 0},
  };
  std::vector<int> codes(cases.size(), 99);
  std::vector<bool> joined(cases.size(), false);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(DataBaseManager::queueBehindOpening([&, i] {
      auto manager = DataBaseManager::sharedInstance();
      codes[i] = manager->update(
          [&, i, manager](TFDatabase& db, bool& rollback) {
            // On the connection making the tables, inside its transaction: no commit of its own.
            joined[i] = &db == &manager->mainThreadDB() && db.inTransaction() &&
                        db.tableExists("_notice");
            cases[i].unit(db, rollback);
          },
          0, true, Value());
    }));
  }
  held_->release.set_value();
  DataBaseManager::sharedInstance();

  EXPECT_EQ(objects("table"), allTables()) << "the tables were committed with the writes";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(joined[i]);
    EXPECT_EQ(codes[i], cases[i].code);
    Value kept = DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _notice WHERE _notice_notice_id LIKE :p",
        Value::dictionary({{"p", Value(std::string(cases[i].name) + "/%")}}), 0, true);
    EXPECT_EQ(kept.count(), cases[i].rowsKept);
  }
}

TEST_F(BackgroundOpeningTest, NewVersionClearsTheDefaultsBeforeTheCallReturnsAndReleaseWaits) {
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject("kDatabaseDefault", Value("30"));
  defaults.setObject("token", Value("old"));
  defaults.synchronize();
  startHeld();
  // The launch goes on with the defaults the new version leaves.
  EXPECT_TRUE(defaults.objectForKey("token").isNil());
  EXPECT_EQ(defaults.stringForKey("kDatabaseDefault"), "31");

  std::promise<void> released;
  std::thread closer([&] {
    DataBaseManager::releaseInstance();
    released.set_value();
  });
  auto done = released.get_future();
  EXPECT_NE(done.wait_for(std::chrono::milliseconds(100)), std::future_status::ready);
  held_->release.set_value();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  closer.join();
  // Released once whole: the next start finds the complete schema and keeps the version.
  DatabaseTablesSingleton::releaseInstance();
  DataBaseManager::setDelegateForTesting(nullptr);
  EXPECT_EQ(objects("table"), allTables());
  EXPECT_EQ(defaults.stringForKey("kDatabaseDefault"), "31");
}

// A program opens the file as soon as it starts; the tables, the map and the version rule come
// from whichever call first needs the store, and nothing hangs on a rest nobody asked for.
TEST_F(DataBaseManagerTest, AFileOpenedEarlyIsMadeWholeByTheFirstCallThatNeedsTheStore) {
  bool handedWorkSawTables = false;
  struct Case {
    const char* name;
    std::function<void()> next;  // what comes after startOpeningFile()
  };
  const std::vector<Case> cases = {
      {"the launch's opening", [] { DataBaseManager::openInBackground(); }},
      {"a reader on another thread", [] { offMain([] { DataBaseManager::sharedInstance(); }); }},
      {"the schema map", [] { DatabaseTablesSingleton::sharedInstance(); }},
      {"the release at the end", [] { DataBaseManager::releaseInstance(); }},
      {"work handed to the opening, then a reader",
       [&] {
         ASSERT_TRUE(DataBaseManager::queueBehindOpening([&] {
           handedWorkSawTables =
               DatabaseTablesSingleton::sharedInstance()->hasColumn("_account", "_account_id");
         }));
         DataBaseManager::sharedInstance();
         EXPECT_TRUE(handedWorkSawTables);
       }},
  };
  const std::string path = storePath();
  auto& defaults = base::UserDefaults::standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    removeStore();
    defaults.setObject("kDatabaseDefault", Value("30"));
    defaults.setObject("token", Value("old"));

    DataBaseManager::startOpeningFile();
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!base::FileUtil::exists(path) && std::chrono::steady_clock::now() < ceiling) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(base::FileUtil::exists(path)) << "the file is opened at once";
    EXPECT_EQ(defaults.stringForKey("token"), "old") << "the version rule waits for the rest";

    c.next();
    EXPECT_EQ(objects("table"), allTables());
    EXPECT_TRUE(defaults.objectForKey("token").isNil());
    EXPECT_EQ(defaults.stringForKey("kDatabaseDefault"), "31");
    EXPECT_FALSE(DataBaseManager::queueBehindOpening([] {})) << "nothing is being opened now";
  }
}

// Tells when the plug-ins' tables are made, and what the user defaults held then.
class CreationWatch : public DataBaseManagerDelegate {
 public:
  void didConnectToDB(DataBaseManager& manager, TFDatabase& db) override {
    tokenThen = base::UserDefaults::standard().objectForKey("token");
    ++creations;
    created.set_value();
    DataBaseManagerDelegate::didConnectToDB(manager, db);
  }
  Value tokenThen;
  std::atomic<int> creations{0};
  std::promise<void> created;
};

// With the plug-ins loaded early, a new file's tables are made right after the file opens,
// before the version rule; an existing file's wait for it, which decides what they drop and
// carry over. Either way the store comes out the same.
TEST_F(DataBaseManagerTest, PluginTablesOfANewFileAreMadeBeforeTheRestOfTheOpening) {
  struct Case {
    const char* name;
    bool existingFile;       // an older file with an account in it
    const char* version;     // stored schema version
    bool early;              // the tables are made before the version rule
  };
  const std::vector<Case> cases = {
      {"a first start", false, nullptr, true},
      {"a new file under an older version", false, "30", true},
      {"an existing file of an older version", true, "30", false},
      {"an existing file of this version", true, "31", false},
  };
  const std::string path = storePath();
  auto& defaults = base::UserDefaults::standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    removeStore();
    if (c.existingFile) {
      TFDatabase old(path);
      ASSERT_TRUE(old.open());
      ASSERT_TRUE(old.executeUpdate(
          "CREATE TABLE _account(_account_id TEXT PRIMARY KEY, _account_mobile TEXT)"));
      ASSERT_TRUE(old.executeUpdate("INSERT INTO _account VALUES('u1', '13800000000')"));
    }
    defaults.removePersistentDomain();
    if (c.version) defaults.setObject("kDatabaseDefault", Value(c.version));
    defaults.setObject("token", Value("old"));
    auto watch = std::make_shared<CreationWatch>();
    DataBaseManager::setDelegateForTesting(watch);

    DataBaseManager::startOpeningFile();
    DataBaseManager::startCreatingTables();
    if (c.early) {
      EXPECT_EQ(watch->created.get_future().wait_for(std::chrono::seconds(60)),
                std::future_status::ready)
          << "the tables are made without the rest of the opening";
    }
    DataBaseManager::openInBackground();
    DataBaseManager::sharedInstance();
    DataBaseManager::setDelegateForTesting(nullptr);

    EXPECT_EQ(watch->creations.load(), 1);
    const bool versionRuleRan = c.version && std::string(c.version) != "31";
    EXPECT_EQ(watch->tokenThen.isNil(), versionRuleRan && !c.early)
        << "made before the version rule only on a new file";
    EXPECT_EQ(objects("table"), allTables());
    EXPECT_EQ(defaults.stringForKey("kDatabaseDefault"), "31");
    EXPECT_EQ(defaults.objectForKey("token").isNil(), versionRuleRan);
    EXPECT_EQ(count("_account"), c.existingFile ? 1u : 0u) << "accounts carried over or kept";
    // The same version keeps an existing table as it is; otherwise it has the plug-in's columns.
    EXPECT_EQ(DatabaseTablesSingleton::sharedInstance()->hasColumn("_account", "_account_carrier"),
              !c.existingFile || versionRuleRan);
    EXPECT_EQ(write("INSERT INTO _notice(_notice_notice_id) VALUES('n')"), 0);
    EXPECT_EQ(rows("PRAGMA synchronous")[0]["synchronous"].intValue(), 2);
  }
}

// A damaged file that cannot be moved aside is left as it is: the app runs without a store this
// time, once, and says why.
TEST_F(DataBaseManagerTest, ADamagedFileThatCannotBeMovedAsideIsLeftAndTheStoreStaysClosed) {
  if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  removeStore();
  ASSERT_TRUE(base::FileUtil::writeFile(storePath(), "not a store"));
  const std::string folder = storePath().substr(0, storePath().rfind('/'));
  ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
  auto manager = openStore();
  chmod(folder.c_str(), 0700);
  EXPECT_EQ(manager->recoveredFrom(), "");
  EXPECT_FALSE(manager->isOpened());
  EXPECT_EQ(base::FileUtil::readFile(storePath()).value_or(""), "not a store");
}

TEST(DataBaseManagerHelpers, ExcludingNullsLeavesOtherValues) {
  Value d = Value::dictionary({{"a", Value::null()}, {"b", Value(0)}, {"c", Value("")}});
  Value out = dictionaryExludedNullValues(d);
  EXPECT_EQ(out.count(), 2u);
  EXPECT_TRUE(out["a"].isNil());
  EXPECT_EQ(dictionaryExludedNullValues(Value::dictionary({{"x", Value::null()}})).count(), 0u);
}

}  // namespace
}  // namespace data_base_manager_test
