// A second connection on a database file whose units of work run one at a time, in order,
// on a private serial dispatch queue. The calls wait for their unit; a unit must not call
// back into the same queue. Asked for off the main thread while the queue is idle (the store's
// own queue writing a batch, say), the unit runs on the caller's thread as the queue's task:
// the same order and one unit at a time, without waking the queue's thread and waiting for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"

namespace base {
class DispatchQueue;
}
class TFDatabase;

class TFDatabaseQueue {
 public:
  // Opens the connection; null (and a logged line) when the file cannot be opened.
  static std::unique_ptr<TFDatabaseQueue> databaseQueueWithPath(const std::string& path);
  // Opens the connection as the queue's first unit, on the queue's own thread, and returns at
  // once: the caller goes on meanwhile, and units asked for later run once it is open (on a
  // connection that failed to open, their statements fail). isOpen() tells which.
  static std::unique_ptr<TFDatabaseQueue> openingInBackground(const std::string& path);
  // Whether the connection is open; waits for an opening under way.
  bool isOpen();
  ~TFDatabaseQueue();
  TFDatabaseQueue(const TFDatabaseQueue&) = delete;
  TFDatabaseQueue& operator=(const TFDatabaseQueue&) = delete;

  // Runs the unit plainly on the queue's connection.
  void inDatabase(const std::function<void(TFDatabase&)>& unit);
  // Runs the unit plainly on the queue's connection at once, on the calling thread, when no
  // unit is queued or running there; false (nothing run) otherwise. Never waits.
  bool inDatabaseIfIdle(const std::function<void(TFDatabase&)>& unit);
  // Runs the unit inside a transaction, committed when it returns unless it set `rollback`.
  // Returns true when the transaction was committed.
  bool inTransaction(const std::function<void(TFDatabase&, bool& rollback)>& unit);

  const std::string& path() const { return path_; }

 private:
  TFDatabaseQueue(std::string path, std::unique_ptr<TFDatabase> db);

  std::string path_;
  std::unique_ptr<TFDatabase> db_;
  std::shared_ptr<base::DispatchQueue> queue_;
};
