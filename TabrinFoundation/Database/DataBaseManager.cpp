#include "TabrinFoundation/Database/DataBaseManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <set>
#include <utility>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinFoundation/Database/DataBaseManagerDelegate.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFDatabaseQueue.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Global/Global.h"

namespace {

std::mutex g_mutex;  // guards g_manager and g_delegate
std::shared_ptr<DataBaseManager> g_manager;
std::shared_ptr<DataBaseManagerDelegate> g_delegate;

// The manager openInBackground() is making on its database queue. Set under g_mutex (then
// g_openingMutex, never the other order); cleared once it is published into g_manager.
std::mutex g_openingMutex;
std::condition_variable g_opened;
std::shared_ptr<DataBaseManager> g_opening;

std::vector<std::string> splitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string joinCommas(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) {
    if (!out.empty()) out += ",";
    out += i;
  }
  return out;
}

// Whether SQLite can read the open file as a database: its header and schema are read, which
// costs the same whatever the file's size; a file cut short of the size its header records
// fails here too ("database disk image is malformed"). `damaged`: the bytes are no database;
// otherwise a non-empty `error` is a failure to read at all (permissions, the disk).
struct ReadCheck {
  bool damaged = false;
  std::string error;
};

ReadCheck checkReadable(TFDatabase& db) {
  auto rs = db.executeQuery("SELECT count(*) FROM sqlite_master");
  if (rs) rs->next();
  const int code = db.lastErrorCode() & 0xff;
  if (code == SQLITE_OK) return {};
  return {code == SQLITE_NOTADB || code == SQLITE_CORRUPT, db.lastErrorMessage()};
}

// A name beside `path` for a damaged file kept aside, with the time in it; "" when none is
// free.
std::string asideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".damaged-" + stamp;
  for (int n = 1; n < 100; ++n) {
    std::string name = n == 1 ? base : base::format("%@-%d", base, n);
    if (!base::FileUtil::exists(name) && !base::FileUtil::exists(name + "-wal")) return name;
  }
  return std::string();
}

// Moves a damaged database (a file, or a folder where the file belongs) and its log files
// aside, keeping them; the kept file opens with its own log under its new name. The new
// name, or "" when the move failed (a read-only folder, say).
std::string moveAside(const std::string& path) {
  const std::string aside = asideName(path);
  if (aside.empty() || !base::FileUtil::moveItem(path, aside)) return std::string();
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string sidecar = path + suffix;
    if (base::FileUtil::exists(sidecar) && !base::FileUtil::moveItem(sidecar, aside + suffix)) {
      base::FileUtil::removeItem(sidecar);  // a log of the damaged file must not meet the new one
    }
  }
  return aside;
}

}  // namespace

base::Value dictionaryExludedNullValues(const base::Value& dic) {
  base::Value out = base::Value::dictionary();
  auto d = dic.dictionaryRef();
  if (!d) return out;
  out.dictionaryRef()->reserve(d->count());
  for (const auto& [k, v] : *d) {
    if (!v.isNull()) out.set(k, v);
  }
  return out;
}

base::Value rowsExludedNullValues(const base::Value& rows) {
  base::Value out = base::Value::array();
  if (auto a = rows.arrayRef()) {
    for (const auto& r : a->items()) out.append(dictionaryExludedNullValues(r));
  }
  return out;
}

std::shared_ptr<DataBaseManager> DataBaseManager::sharedInstance() {
  while (true) {
    waitUntilOpen();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_manager) return g_manager;
    {
      std::lock_guard<std::mutex> opening(g_openingMutex);
      // Started meanwhile: wait for that one. On the thread making it (the start-up's own
      // steps), it is the manager.
      if (g_opening) {
        if (g_opening->databaseQueue_->isCurrent()) return g_opening;
        continue;
      }
    }
    auto manager = std::make_shared<DataBaseManager>();
    // Publish only after the start-up sequence: table objects created meanwhile on other
    // threads wait on the lock instead of seeing a half-open store.
    manager->openAndCreate(manager->persistentStoreDirectory() + "/" + kDatabaseFileName,
                           manager->settleStoredVersion());
    g_manager = manager;
    return g_manager;
  }
}

void DataBaseManager::startOpeningFile() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::lock_guard<std::mutex> opening(g_openingMutex);
  if (g_manager || g_opening) return;
  auto manager = std::make_shared<DataBaseManager>();
  // The folder is the caller's current one: the app folders may change before the queue runs.
  std::string path = manager->persistentStoreDirectory() + "/" + kDatabaseFileName;
  g_opening = manager;
  // The queue's first task; the rest of the opening follows it on the same queue.
  manager->databaseQueue_->async([manager, path] { manager->openFile(path); });
}

void DataBaseManager::startCreatingTables() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::lock_guard<std::mutex> opening(g_openingMutex);
  if (!g_opening || g_opening->restQueued_ || g_opening->tablesQueued_) return;
  auto manager = g_opening;
  manager->tablesQueued_ = true;
  // Behind the file's opening on the same queue; the rest follows from openInBackground().
  manager->databaseQueue_->async([manager] { manager->beginTablesOfNewFile(); });
}

void DataBaseManager::openInBackground() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::shared_ptr<DataBaseManager> manager;
  {
    std::lock_guard<std::mutex> opening(g_openingMutex);
    if (g_manager || (g_opening && g_opening->restQueued_)) return;
    manager = g_opening;  // the one whose file startOpeningFile() is opening, if any
  }
  if (!manager) manager = std::make_shared<DataBaseManager>();
  // Decided here, on the caller's thread: a new schema version clears the user defaults
  // before the launch reads or writes them any further. The folder is the current one.
  const bool versionChanged = manager->settleStoredVersion();
  std::string path = manager->persistentStoreDirectory() + "/" + kDatabaseFileName;
  {
    std::lock_guard<std::mutex> opening(g_openingMutex);
    g_opening = manager;
    manager->restQueued_ = true;
  }
  // Every write queued on the queue later runs after the tables exist.
  manager->databaseQueue_->async([manager, path, versionChanged] {
    manager->openAndCreate(path, versionChanged);
    // A file that did not open ran no joined work: it runs now and finds no store, as any
    // later work does.
    manager->runJoinedWork();
    std::lock_guard<std::mutex> published(g_mutex);
    g_manager = manager;
    {
      std::lock_guard<std::mutex> done(g_openingMutex);
      g_opening.reset();
    }
    g_opened.notify_all();
  });
}

void DataBaseManager::waitUntilOpen() {
  bool restMissing = false;
  {
    std::lock_guard<std::mutex> lock(g_openingMutex);
    restMissing = g_opening && !g_opening->restQueued_ && !g_opening->databaseQueue_->isCurrent();
  }
  // Only the file is being opened: whoever needs the store first has the rest made.
  if (restMissing) openInBackground();
  std::unique_lock<std::mutex> lock(g_openingMutex);
  // The opening itself reads the schema map on its own queue: it never waits for itself.
  g_opened.wait(lock, [] { return !g_opening || g_opening->databaseQueue_->isCurrent(); });
}

bool DataBaseManager::queueBehindOpening(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(g_openingMutex);
  if (!g_opening) return false;
  {
    std::lock_guard<std::mutex> joining(g_opening->joiningMutex_);
    if (!g_opening->joiningClosed_) {
      g_opening->joining_.push_back(std::move(task));
      return true;
    }
  }
  g_opening->databaseQueue_->async(std::move(task));
  return true;
}

void DataBaseManager::runJoinedWork() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> joining(joiningMutex_);
    work.swap(joining_);
    joiningClosed_ = true;
  }
  for (auto& task : work) task();
}

void DataBaseManager::releaseInstance() {
  waitUntilOpen();
  std::shared_ptr<DataBaseManager> old;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    old = std::move(g_manager);
  }
  if (old && old->databaseQueue_) old->databaseQueue_->sync([] {});
}

void DataBaseManager::setDelegateForTesting(std::shared_ptr<DataBaseManagerDelegate> delegate) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_delegate = std::move(delegate);
}

DataBaseManager::DataBaseManager() : databaseQueue_(base::DispatchQueue::create("databaseQueue")) {}

DataBaseManager::~DataBaseManager() {
  if (databaseQueue_ && !databaseQueue_->isCurrent()) databaseQueue_->sync([] {});
}

std::string DataBaseManager::persistentStoreDirectory() const {
  std::string support = base::AppFolders::applicationSupport();
  std::string dir = base::AppFolders::ensureSubfolder(support, kDatabaseFolder);
  if (dir.empty()) dir = support + "/" + kDatabaseFolder;  // a failure to create is ignored
  return dir;
}

bool DataBaseManager::openAndCreate(const std::string& path, bool versionChanged) {
  startingUp_ = true;
  bool opened = openAndCreateSteps(path, versionChanged);
  startingUp_ = false;
  return opened;
}

void DataBaseManager::openFile(const std::string& path) {
  if (mainThreadDB_ && path_ == path) return;
  path_ = path;
  tablesBegun_ = false;  // a transaction begun on the connection replaced here ends with it
  queue_.reset();
  recoveredFrom_.clear();
  // A folder where the file belongs is no database either; SQLite would only fail on it later.
  std::string damage = base::FileUtil::isDirectory(path) ? "a folder stands where the file belongs" : "";
  fresh_ = !base::FileUtil::exists(path);
  mainThreadDB_ = std::make_unique<TFDatabase>(path);
  if (damage.empty()) {
    fileOpened_ = mainThreadDB_->open();
    const ReadCheck check = fileOpened_ && !fresh_ ? checkReadable(*mainThreadDB_) : ReadCheck();
    if (!check.damaged && !check.error.empty()) {
      // Nothing says the bytes are bad: the file stays as it is, and so does the app's data.
      TLOG_ERROR("database %@ cannot be read (%@): left as it is, the app runs without a store", path,
                 check.error);
      mainThreadDB_->close();
      fileOpened_ = false;
      return;
    }
    if (check.damaged) damage = check.error;
    if (damage.empty()) {
      if (fileOpened_ && sqlite3_db_readonly(mainThreadDB_->handle(), "main") == 1) {
        TLOG_ERROR("database %@ can be read but not written: nothing will be saved", path);
      }
      return;
    }
  }
  // Unreadable: kept aside for whoever wants to look at it, and a new store takes its place
  // (the account to log in with lives in the secure store, not here). Tried once: when the
  // file cannot be moved, the app runs without a store rather than lose it.
  mainThreadDB_->close();
  recoveredFrom_ = moveAside(path);
  if (recoveredFrom_.empty()) {
    TLOG_ERROR("database %@ cannot be read (%@) nor moved aside: the app runs without a store", path,
               damage);
    fileOpened_ = false;
    return;
  }
  TLOG_ERROR("database %@ cannot be read (%@): kept as %@, a new one is made", path, damage,
             recoveredFrom_);
  fresh_ = true;
  mainThreadDB_ = std::make_unique<TFDatabase>(path);
  fileOpened_ = mainThreadDB_->open();
}

bool DataBaseManager::beginTables(bool versionChanged) {
  {
    // g_mutex may be held by sharedInstance(); the delegate is read without it there.
    delegate_ = g_delegate ? g_delegate : std::make_shared<DataBaseManagerDelegate>();
  }
  auto dts = DatabaseTablesSingleton::sharedInstance();
  if (!fileOpened_) {
    if (delegate_) delegate_->prepareTableMappingWithDTS(*this, *dts);
    TLOG_DEBUG("<DEBUG>(%d): open db failed", __LINE__);
    return false;
  }
  tablesBegun_ = true;
  // The tables there before the plug-ins' statements: what a new version drops and carries
  // over. A file made just now has none.
  if (delegate_ && (!fresh_ || versionChanged)) delegate_->prepareTableMappingWithDTS(*this, *dts);
  TLOG_DEBUG("<DEBUG>(%d): begin create table", __LINE__);
  // A file made now holds nothing that could be lost, so its start-up transaction (the tables)
  // is committed without waiting for the disk, not even for the new log's header and folder
  // entry: the first later commit that does wait, on the queue's connection, syncs the log
  // (header, the frames before its own) and the folder, and so makes both durable. A power
  // loss before then leaves a log without a valid header or with only whole transactions in
  // it, so at most an empty file, whose tables the next start makes again. Only checkpoints
  // write the file itself, and they sync the log first at the level restored after the commit.
  synchronousToRestore_ = -1;
  if (fresh_) {
    if (auto rs = mainThreadDB_->executeQuery("PRAGMA synchronous"); rs && rs->next()) {
      synchronousToRestore_ = rs->longLongForColumn("synchronous");
    }
    if (synchronousToRestore_ > 0) mainThreadDB_->executeStatements("PRAGMA synchronous=OFF;");
  }
  mainThreadDB_->beginTransaction();
  // The queue's connection opens on its own thread while the tables are made: it reads them at
  // its first statement, as it reads any change another connection commits. Opened only once
  // the write lock is held, its first read never makes the start-up wait for the lock.
  if (!queue_) queue_ = TFDatabaseQueue::openingInBackground(path_);
  saved_ = versionChanged ? dropTables() : base::Value();
  if (delegate_) delegate_->didConnectToDB(*this, *mainThreadDB_);
  oldColumns_ = dts->TablesInsertSQLMap();
  oldParams_ = dts->TablesInsertDicMap();
  return true;
}

void DataBaseManager::beginTablesOfNewFile() {
  // What an existing file keeps, drops or carries over waits for the version rule.
  if (!fileOpened_ || !fresh_ || tablesBegun_) return;
  startingUp_ = true;
  // A new file holds no tables: a new version would drop nothing and carry nothing over, so
  // the statements are those of any version.
  beginTables(false);
  startingUp_ = false;
}

bool DataBaseManager::openAndCreateSteps(const std::string& path, bool versionChanged) {
  openFile(path);
  // A new file's tables are begun as soon as the plug-ins are loaded (startCreatingTables()).
  if (!tablesBegun_ && !beginTables(versionChanged)) return false;
  tablesBegun_ = false;
  auto dts = DatabaseTablesSingleton::sharedInstance();
  const base::Value saved = std::exchange(saved_, base::Value());
  const base::Value oldColumns = std::exchange(oldColumns_, base::Value());
  const base::Value oldParams = std::exchange(oldParams_, base::Value());
  const std::int64_t synchronous = synchronousToRestore_;
  if (mainThreadDB_->hadError()) {
    // A trigger that already exists fails here harmlessly; the transaction still commits.
    TLOG_ERROR("<ERROR>(%d): Error %d : %@", __LINE__, mainThreadDB_->lastErrorCode(),
               mainThreadDB_->lastErrorMessage());
  }
  if (delegate_) delegate_->prepareTableMappingWithDTS(*this, *dts);

  // Carry the saved rows over into the new tables, column by common column.
  if (saved.isDictionary()) {
    base::Value newColumns = dts->TablesInsertSQLMap();
    base::Value newParams = dts->TablesInsertDicMap();
    for (const auto& [table, rows] : *saved.dictionaryRef()) {
      auto oldCols = splitCommas(oldColumns[table].stringValue());
      auto newCols = splitCommas(newColumns[table].stringValue());
      auto oldPs = splitCommas(oldParams[table].stringValue());
      auto newPs = splitCommas(newParams[table].stringValue());
      std::set<std::string> newColSet(newCols.begin(), newCols.end());
      std::set<std::string> newPSet(newPs.begin(), newPs.end());
      std::vector<std::string> common;
      std::vector<std::string> values;
      for (const auto& c : oldCols)
        if (newColSet.count(c)) common.push_back(c);
      for (const auto& p : oldPs)
        if (newPSet.count(p)) values.push_back(p);
      if (common.empty()) {
        TLOG_WARN("no column of %@ left to carry over", table);
        continue;
      }
      std::string sql = base::format("REPLACE INTO %@(%@) VALUES(%@)", table, joinCommas(common),
                                     joinCommas(values));
      if (!rows.isArray()) continue;
      for (const auto& row : rows.arrayRef()->items()) {
        base::Value params = base::Value::dictionary();
        for (const auto& c : common) {
          base::Value v = row[c];
          params.set(c, v.isNil() ? base::Value::null() : v);
        }
        if (!mainThreadDB_->executeUpdate(sql, params)) {
          TLOG_ERROR("%d %@", mainThreadDB_->lastErrorCode(), mainThreadDB_->lastErrorMessage());
        }
      }
    }
  }
  // Writes handed in while the store was being made join its transaction: they cost no
  // commit (and no wait for the disk) of their own, and work queued later, such as the
  // launch's first reads, does not wait behind them.
  runJoinedWork();
  if (!mainThreadDB_->commit()) {
    TLOG_ERROR("<ERROR>(%d): Error %d : %@", __LINE__, mainThreadDB_->lastErrorCode(),
               mainThreadDB_->lastErrorMessage());
    mainThreadDB_->rollback();
  }
  if (synchronous > 0) {
    mainThreadDB_->executeStatements(base::format("PRAGMA synchronous=%d;", int(synchronous)));
  }
  if (!queue_ || !queue_->isOpen()) {
    queue_ = TFDatabaseQueue::databaseQueueWithPath(path);
  } else {
    // The queue's connection reads the new tables now, before the store is handed out, so the
    // launch's first read finds them read.
    queue_->inDatabase(
        [](TFDatabase& db) { db.executeStatements("SELECT 1 FROM sqlite_master LIMIT 1;"); });
  }
  return true;
}

bool DataBaseManager::settleStoredVersion() {
  auto& defaults = base::UserDefaults::standard();
  base::Value version = defaults.objectForKey(kDatabaseDefault);
  if (version.isNil()) {
    defaults.setObject(kDatabaseDefault, base::Value(kDatabaseVersion));
    defaults.synchronize();
    return false;
  }
  if (version.stringValue() == kDatabaseVersion) return false;

  base::Value usr = defaults.objectForKey("usr");
  defaults.removePersistentDomain();
  if (!usr.isNil()) defaults.setObject("usr", usr);
  defaults.setObject(kDatabaseDefault, base::Value(kDatabaseVersion));
  defaults.synchronize();
  return true;
}

base::Value DataBaseManager::dropTables() {
  base::Value saved = base::Value::dictionary();
  base::Value tables = DatabaseTablesSingleton::sharedInstance()->TablesMap();
  for (const auto& table : tables.dictionaryRef()->keys()) {
    if (table == "_account" || table == "_student") {
      // Table names here come from the live schema, never from outside input.
      saved.set(table, mainThreadDB_->queryRows(base::format("SELECT * FROM %@", table)));
    }
    mainThreadDB_->executeUpdate(base::format("DROP TABLE IF EXISTS %@", table));
  }
  return saved;
}

// Runs a write unit and asks for its roll-back when any statement in it failed: a half-done
// write unit is not saved, all of it or none.
void DataBaseManager::runWriteUnit(const UpdateUnit& unit, TFDatabase& db, bool& rollback) {
  const std::uint64_t failuresBefore = db.failureCount();
  if (unit) unit(db, rollback);
  if (db.failureCount() != failuresBefore) {
    TLOG_ERROR("<ERROR>(%d): Error %d : %@", __LINE__, db.lastErrorCode(), db.lastErrorMessage());
    rollback = true;
  }
}

int DataBaseManager::runUpdate(const UpdateUnit& unit) {
  if (startingUp_) return runInStartUpTransaction(unit);
  if (!queue_) return -1;
  int result = 0;
  bool committed = queue_->inTransaction(
      [&](TFDatabase& db, bool& rollback) { runWriteUnit(unit, db, rollback); });
  if (!committed) result = -1;
  return result;
}

int DataBaseManager::runInStartUpTransaction(const UpdateUnit& unit) {
  // Only the thread making the store reaches it before it is published: the start-up's own
  // steps and the work joined to them, inside the start-up transaction. A savepoint keeps the
  // unit's all-or-nothing rule without ending that transaction.
  TFDatabase& db = *mainThreadDB_;
  if (!db.executeStatements("SAVEPOINT joined_work;")) return -1;
  bool rollback = false;
  runWriteUnit(unit, db, rollback);
  if (rollback) db.executeStatements("ROLLBACK TO joined_work;");
  db.executeStatements("RELEASE joined_work;");
  return rollback ? -1 : 0;
}

int DataBaseManager::update(UpdateUnit unit, int type, bool wait, base::Value result) {
  if (wait) {
    if (base::MainLoop::isMainThread()) {
      TLOG_ERROR("synchronous database write on the main thread refused");
      return -1;
    }
    return runUpdate(unit);
  }
  // Writes queued back to back (nothing else queued between them) share one transaction, each
  // in a savepoint of its own: a list saved a page at a time commits (and syncs the file) once,
  // not once a page. Each is still reported in order, with its own result, after the commit.
  //
  // A write that wakes the outbox ends its batch: the wake-up is given after the commit, and
  // the runner it wakes must find the store as it was when that write was queued, never with
  // the first half of a later change (a resend's task made ready, its jobs not yet re-armed).
  const bool endsBatch = type == kTypeWakeOutbox;
  QueuedWrite write{std::move(unit), type, std::move(result)};
  std::lock_guard<std::mutex> lock(batchMutex_);
  if (openBatch_ && !openBatch_->started && openBatch_->queuedAt != 0 &&
      databaseQueue_->queuedCount() == openBatch_->queuedAt) {
    openBatch_->writes.push_back(std::move(write));
    if (endsBatch) openBatch_.reset();
    return 0;
  }
  auto batch = std::make_shared<WriteBatch>();
  batch->writes.push_back(std::move(write));
  auto self = std::static_pointer_cast<DataBaseManager>(shared_from_this());
  batch->queuedAt = databaseQueue_->asyncCounted([self, batch] { self->runBatch(*batch); });
  if (endsBatch) {
    openBatch_.reset();
  } else {
    openBatch_ = std::move(batch);
  }
  return 0;
}

void DataBaseManager::runBatch(WriteBatch& batch) {
  std::vector<QueuedWrite> writes;
  {
    std::lock_guard<std::mutex> lock(batchMutex_);
    batch.started = true;
    writes.swap(batch.writes);
    if (openBatch_.get() == &batch) openBatch_.reset();
  }
  std::vector<int> codes(writes.size(), -1);
  if (writes.size() == 1 || startingUp_ || !queue_) {
    for (std::size_t i = 0; i < writes.size(); ++i) codes[i] = runUpdate(writes[i].unit);
  } else {
    const bool committed = queue_->inTransaction([&](TFDatabase& db, bool&) {
      for (std::size_t i = 0; i < writes.size(); ++i) {
        if (!db.executeStatements("SAVEPOINT queued_write;")) continue;
        bool rollback = false;
        runWriteUnit(writes[i].unit, db, rollback);
        if (rollback) db.executeStatements("ROLLBACK TO queued_write;");
        db.executeStatements("RELEASE queued_write;");
        codes[i] = rollback ? -1 : 0;
      }
    });
    if (!committed) std::fill(codes.begin(), codes.end(), -1);
  }
  for (std::size_t i = 0; i < writes.size(); ++i) callBack(writes[i].result, writes[i].type, codes[i]);
}

base::Value DataBaseManager::query(QueryUnit unit, int type, bool wait) {
  if (!unit) return base::Value();
  if (wait) {
    // The start-up reads run on the creating thread before the queue exists; nobody else can
    // reach the manager until it is published.
    if (base::MainLoop::isMainThread() || startingUp_) return unit(*mainThreadDB_);
    if (!queue_) return base::Value();
    base::Value out;
    queue_->inDatabase([&](TFDatabase& db) { out = unit(db); });
    return out;
  }
  auto self = std::static_pointer_cast<DataBaseManager>(shared_from_this());
  databaseQueue_->async([self, unit = std::move(unit), type] {
    base::Value out;
    if (self->queue_) self->queue_->inDatabase([&](TFDatabase& db) { out = unit(db); });
    self->callBack(out, type);
  });
  return base::Value();
}

base::Value DataBaseManager::runQuery(TFDatabase& db, const std::string& sql,
                                      const base::Value& param) {
  base::Value rows = base::Value::array();
  auto rs = param.isNil() ? db.executeQuery(sql) : db.executeQuery(sql, param);
  if (db.hadError()) {
    TLOG_ERROR("<ERROR>(%d): Error %d : %@", __LINE__, db.lastErrorCode(), db.lastErrorMessage());
  }
  if (!rs) return rows;
  // A row holds no null: a SQL NULL column is left out of it already. The rows are gathered
  // into one block (column names once, texts in one arena) rather than a dictionary per row:
  // a list of thousands of rows is read through once to make records, and a dictionary per row
  // cost an allocation per key and value and most of the read's time.
  TFCompactRows gathered;
  while (rs->next()) gathered.add(*rs);
  return gathered.take();
}

base::Value DataBaseManager::query(const std::string& sql, const base::Value& param, int type,
                                   bool wait) {
  return query([sql, param](TFDatabase& db) { return runQuery(db, sql, param); }, type, wait);
}

void DataBaseManager::callBack(base::Value result, int type, int resultCode) {
  if (type == kTypeNoReport) return;
  if (type == kTypeWakeOutbox) {
    base::NotificationCenter::defaultCenter().post(
        kInvokeUploadModule, nullptr, base::Value::dictionary({{"_task_status", base::Value(1000)}}));
    return;
  }
  Global::sendMessageToControllers(type, resultCode, std::move(result));
}

void DataBaseManager::callBackAsync(base::Value result, int type, int resultCode) {
  auto self = std::static_pointer_cast<DataBaseManager>(shared_from_this());
  databaseQueue_->async(
      [self, result = std::move(result), type, resultCode] { self->callBack(result, type, resultCode); });
}

base::Value DataBaseManager::removeNSNullFromDic(const base::Value& dic) {
  return dictionaryExludedNullValues(dic);
}
