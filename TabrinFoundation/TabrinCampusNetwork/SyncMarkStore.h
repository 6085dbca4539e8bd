// Where the request engine keeps the newest mark of each incrementally synced list, so a
// list resumes across runs. The engine's default store is the "_syn_server" table; tests may
// give the engine a store of their own (UpLoadResource::setSyncMarkStore).
//
// Keys are URL keys (no version mark, no paging part); the table reduces a leading API base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"

class SyncMarkStore {
 public:
  virtual ~SyncMarkStore();

  // The mark the next request of the list starts from: the stored one while the list's
  // local copy exists, else "1". Reads synchronously.
  virtual std::string searchSynAfterWithURL(const std::string& urlKey) = 0;
  // The stored mark of the list as a number, 0 when nothing is stored. Reads synchronously.
  virtual std::int64_t storedAfter(const std::string& urlKey) = 0;
  // Stores a row: "_syn_server_url" and one or both of "_syn_server_after" and
  // "_syn_server_verify". Columns the row lacks keep their stored values. Asynchronous.
  virtual void save(const base::Value& row) = 0;

  // The store over the "_syn_server" table.
  static std::shared_ptr<SyncMarkStore> createDefault();
};
