/*
 * Units reach the connection through a blocking sync on the queue, so their lambdas can capture
 * the caller's locals by reference; the background open is asynchronous and captures a plain
 * pointer instead.
 */
#include "TabrinFoundation/Database/TFDatabaseQueue.h"

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFDatabase.h"

std::unique_ptr<TFDatabaseQueue> TFDatabaseQueue::databaseQueueWithPath(const std::string& path) {
  auto db = std::make_unique<TFDatabase>(path);
  if (!db->open()) return nullptr;
  return std::unique_ptr<TFDatabaseQueue>(new TFDatabaseQueue(path, std::move(db)));
}

std::unique_ptr<TFDatabaseQueue> TFDatabaseQueue::openingInBackground(const std::string& path) {
  std::unique_ptr<TFDatabaseQueue> queue(new TFDatabaseQueue(path, std::make_unique<TFDatabase>(path)));
  TFDatabase* db = queue->db_.get();
  // The result of open() is dropped here; isOpen() reads the state later, queued behind this
  // block. The pointer stays valid because the destructor drains the queue before freeing the
  // connection.
  queue->queue_->async([db] { db->open(); });
  return queue;
}

bool TFDatabaseQueue::isOpen() {
  bool open = false;
  TFDatabase* db = db_.get();
  queue_->sync([&] { open = db->isOpen(); });
  return open;
}

// The queue's label reads path_, not the moved-from parameter, so path_ must stay declared before
// queue_.
TFDatabaseQueue::TFDatabaseQueue(std::string path, std::unique_ptr<TFDatabase> db)
    : path_(std::move(path)), db_(std::move(db)),
      queue_(base::DispatchQueue::create("tfdatabase." + path_)) {}

TFDatabaseQueue::~TFDatabaseQueue() {
  // Let queued units finish before the connection goes.
  queue_->sync([] {});
  queue_.reset();
  db_.reset();
}

void TFDatabaseQueue::inDatabase(const std::function<void(TFDatabase&)>& unit) {
  if (!unit) return;
  TFDatabase* db = db_.get();
  if (!queue_->sync([&] { unit(*db); })) {
    TLOG_ERROR("database queue refused a unit of work (it would deadlock)");
  }
}

bool TFDatabaseQueue::inTransaction(const std::function<void(TFDatabase&, bool&)>& unit) {
  if (!unit) return false;
  TFDatabase* db = db_.get();
  bool committed = false;
  bool ran = queue_->sync([&] {
    if (!db->beginTransaction()) return;
    bool rollback = false;
    unit(*db, rollback);
    if (rollback) {
      db->rollback();
    } else {
      committed = db->commit();
      // A COMMIT refused as busy leaves SQLite's transaction open, and the next unit's begin would
      // then fail.
      if (!committed) db->rollback();
    }
  });
  if (!ran) TLOG_ERROR("database queue refused a transaction (it would deadlock)");
  return committed;
}
