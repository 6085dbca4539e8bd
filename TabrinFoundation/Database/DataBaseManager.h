// The owner of the app's database file: opens it at start-up under the schema-version rule,
// lets the plug-ins create their tables, keeps the column map, and runs every later read
// and write on the right connection and thread.
//
//   auto db = DataBaseManager::sharedInstance();
//   base::Value rows = db->query("SELECT * FROM _notice", base::Value(), 0, true);
//   db->update([](TFDatabase& c, bool&) { c.executeUpdate("DELETE FROM _notice"); },
//              700123, false, base::Value());           // reports 700123 when done
//
// Completion reports: type 0 reports nothing; 51 posts "InvokeUploadModule" (wakes the
// outbox); any other type goes to the screens through Global::sendMessageToControllers with
// result 0, or -1 when the write unit failed (it is then rolled back).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace base {
class DispatchQueue;
}
class DataBaseManagerDelegate;
class TFDatabase;
class TFDatabaseQueue;

class DataBaseManager : public base::Object {
 public:
  static constexpr const char* kDatabaseFileName = "db_quad_haven.db";
  static constexpr const char* kDatabaseFolder = "QuadHaven";
  static constexpr const char* kDatabaseDefault = "kDatabaseDefault";
  static constexpr const char* kDatabaseVersion = "31";
  static constexpr const char* kInvokeUploadModule = "InvokeUploadModule";
  static constexpr int kTypeNoReport = 0;
  static constexpr int kTypeWakeOutbox = 51;

  // A unit of write work: given the connection and a roll-back flag it may set.
  using UpdateUnit = std::function<void(TFDatabase&, bool& rollback)>;
  // A unit of read work: given a connection, returns its result.
  using QueryUnit = std::function<base::Value(TFDatabase&)>;

  // The one manager, created (and the database opened) on the first call, which blocks until
  // then; a call while openInBackground() is making it waits for that one. The start-up reads
  // run on the connection later kept for the main thread, on the thread that makes it.
  static std::shared_ptr<DataBaseManager> sharedInstance();
  // Starts making the shared manager (the database opened, the plug-ins' tables created) on
  // the manager's own database queue and returns at once; sharedInstance(), the schema map
  // and releaseInstance() wait until it is done, on any thread. The schema-version rule's
  // user-defaults part runs at once, on the caller's thread. After startOpeningFile() it goes
  // on from the file opened there. Nothing when the manager exists or this was called before.
  // Like sharedInstance(), call it once the plug-ins are loaded.
  static void openInBackground();
  // The part of the opening that needs neither the plug-ins nor the user defaults: opens the
  // file (a write-ahead log from then on) on the manager's database queue and returns at once,
  // so a program can start it as soon as its settings name the app folder. The rest follows
  // from openInBackground(), or from the first call that needs the store. Nothing when the
  // manager exists or is being made.
  static void startOpeningFile();
  // After startOpeningFile(), once the plug-ins are loaded: on a new file, the plug-ins create
  // their tables on the database queue right after the file opens, without waiting for the
  // rest (their statements do not depend on the schema version when there is nothing to drop).
  // An existing file waits for the rest as before. Nothing when no file opening is under way,
  // or the rest is queued already.
  static void startCreatingTables();
  // Returns once no manager is being made in the background (at once on the thread making it).
  static void waitUntilOpen();
  // While the shared manager is being made (from startOpeningFile() or openInBackground()
  // until it is published): hands `task` to it and returns true. The task runs on the database
  // queue once the tables and their map exist, before any work queued after this call; handed
  // in early enough, it runs inside the start-up transaction, and its writes
  // (update(..., wait)) are committed with the tables. Otherwise false, and the caller does the
  // work itself.
  static bool queueBehindOpening(std::function<void()> task);
  // Ends the shared manager (waits for its queued work); the next call opens afresh.
  static void releaseInstance();
  // The delegate the next created manager uses (default: DataBaseManagerDelegate itself).
  static void setDelegateForTesting(std::shared_ptr<DataBaseManagerDelegate> delegate);

  DataBaseManager();
  ~DataBaseManager() override;

  // The full path of the "QuadHaven" folder, created when missing.
  std::string persistentStoreDirectory() const;
  std::string databasePath() const { return path_; }
  bool isOpened() const { return queue_ != nullptr; }
  // Where the opening kept a file that SQLite could not read as a database (garbage, a bad
  // header, a file cut short, a folder in its place) before it made a new one; "" when the
  // file was sound.
  std::string recoveredFrom() const { return recoveredFrom_; }

  // The start-up sequence; versionChanged (from settleStoredVersion) drops the old tables and
  // carries the accounts and students over. True when the file opened.
  bool openAndCreate(const std::string& path, bool versionChanged);
  // The schema-version rule in the user defaults: records the version on a first launch; on
  // a new version clears the defaults except "usr" and returns true (the tables go too).
  bool settleStoredVersion();
  // The new version's half in the database: drops every mapped table; returns the saved rows
  // of the accounts and students (table -> rows).
  base::Value dropTables();

  // Runs the unit in a transaction on the database queue. wait: off the main thread only
  // (refused with -1 on it); returns 0, or -1 when a statement failed or the unit asked for
  // a roll-back (then rolled back) or the database is not open. !wait: queued; reports the
  // type with `result` as argument when done; returns 0. Units queued one after another with
  // nothing else queued between them run in one transaction, each in a savepoint (a unit that
  // fails is rolled back alone), and are reported in order once it is committed. A write whose
  // report wakes the outbox (51) is the last of its transaction.
  int update(UpdateUnit unit, int type, bool wait, base::Value result);
  // wait on the main thread: runs at once on the main-thread connection. wait elsewhere: on
  // the database queue. !wait: queued; reports the unit's result; returns nil.
  base::Value query(QueryUnit unit, int type, bool wait);
  // A query as a unit: its rows (NULL columns absent), an empty array when it fails.
  base::Value query(const std::string& sql, const base::Value& param, int type, bool wait);

  void callBack(base::Value result, int type, int resultCode = 0);
  void callBackAsync(base::Value result, int type, int resultCode = 0);

  static base::Value removeNSNullFromDic(const base::Value& dic);

  // The connection used at start-up and for synchronous main-thread reads.
  TFDatabase& mainThreadDB() { return *mainThreadDB_; }
  std::shared_ptr<base::DispatchQueue> databaseQueue() const { return databaseQueue_; }

 private:
  static base::Value runQuery(TFDatabase& db, const std::string& sql, const base::Value& param);
  // Opens the main-thread connection to `path` (nothing when it is open there already). A
  // file SQLite cannot read as a database is moved aside, named with the time, and a new one
  // is made in its place; a file that cannot be moved leaves the app without a store.
  void openFile(const std::string& path);
  int runUpdate(const UpdateUnit& unit);
  // Writes queued by update(!wait) and not yet run; more join while nothing else is queued
  // behind them on the database queue.
  struct QueuedWrite {
    UpdateUnit unit;
    int type;
    base::Value result;
  };
  struct WriteBatch {
    std::vector<QueuedWrite> writes;
    bool started = false;         // batchMutex_
    std::uint64_t queuedAt = 0;   // the database queue's count with the batch's task
  };
  // Runs the batch's writes in one transaction and reports each.
  void runBatch(WriteBatch& batch);
  int runInStartUpTransaction(const UpdateUnit& unit);
  static void runWriteUnit(const UpdateUnit& unit, TFDatabase& db, bool& rollback);
  // Runs the work handed to the opening so far; later work goes to the queue.
  void runJoinedWork();
  bool openAndCreateSteps(const std::string& path, bool versionChanged);
  // The start-up's first half: the delegate, and (when the file opened) what a new version
  // drops, the start-up transaction begun and the plug-ins' tables created. False when the
  // file did not open.
  bool beginTables(bool versionChanged);
  // The first half, early, on a new file only (startCreatingTables()).
  void beginTablesOfNewFile();

  std::string path_;
  std::string recoveredFrom_;
  std::unique_ptr<TFDatabase> mainThreadDB_;
  std::unique_ptr<TFDatabaseQueue> queue_;
  std::shared_ptr<base::DispatchQueue> databaseQueue_;
  std::shared_ptr<DataBaseManagerDelegate> delegate_;
  bool startingUp_ = false;
  bool fresh_ = false;       // the file did not exist before openFile()
  bool fileOpened_ = false;
  bool restQueued_ = false;  // openInBackground() queued the steps after openFile(); g_openingMutex
  bool tablesQueued_ = false;  // startCreatingTables() queued the first half; g_openingMutex
  // Between the start-up's two halves (on the database queue): the first half ran, inside the
  // open transaction; the rows a new version carries over and the old column maps; the
  // synchronous level to restore after the commit (-1: none).
  bool tablesBegun_ = false;
  base::Value saved_;
  base::Value oldColumns_;
  base::Value oldParams_;
  std::int64_t synchronousToRestore_ = -1;
  std::mutex batchMutex_;
  std::shared_ptr<WriteBatch> openBatch_;  // the last batch queued, until it starts
  std::mutex joiningMutex_;
  std::vector<std::function<void()>> joining_;
  bool joiningClosed_ = false;
};

// A new dictionary holding the entries of `dic` whose value is not the null object.
base::Value dictionaryExludedNullValues(const base::Value& dic);
// The rows of a query, each without its null entries.
base::Value rowsExludedNullValues(const base::Value& rows);
