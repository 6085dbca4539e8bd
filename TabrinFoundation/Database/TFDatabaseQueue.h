// A second connection on a database file whose units of work run one at a time, in order,
// on a private serial dispatch queue. The calls wait for their unit; a unit must not call
// back into the same queue.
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
