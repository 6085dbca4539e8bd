#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"

#include <mutex>

#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/SynServerDAO.h"

SyncMarkStore::~SyncMarkStore() = default;

namespace {

// The marks in the "_syn_server" table, so lists resume after a restart. The table object
// (and with it the database) is taken on first use: an engine that never syncs a list never
// opens the store.
class TableSyncMarkStore : public SyncMarkStore,
                           public std::enable_shared_from_this<TableSyncMarkStore> {
 public:
  std::string searchSynAfterWithURL(const std::string& urlKey) override {
    return dao()->searchSynAfterWithURL(urlKey);
  }
  // The stored mark itself, whether or not the list's local copy still exists.
  std::int64_t storedAfter(const std::string& urlKey) override {
    base::Value rows = dao()->search(
        base::Value::dictionary({{"_syn_server_url", base::Value(SynServerDAO::reduceURL(urlKey))}}),
        0, true);
    if (!rows.isArray() || rows.count() == 0) return 0;
    return rows[rows.count() - 1]["_syn_server_after"].longLongValue();
  }
  void save(const base::Value& row) override {
    // While the launch is still making the database, the row is written on the database
    // queue once the tables exist, ahead of every write queued later: the caller does not
    // wait for the tables.
    auto self = shared_from_this();
    if (DataBaseManager::queueBehindOpening([self, row] { self->dao()->save(row, 0, true); })) return;
    dao()->save(row, 0, false);
  }

 private:
  std::shared_ptr<SynServerDAO> dao() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dao_) dao_ = base::make<SynServerDAO>();
    return dao_;
  }

  std::mutex mutex_;
  std::shared_ptr<SynServerDAO> dao_;
};

}  // namespace

std::shared_ptr<SyncMarkStore> SyncMarkStore::createDefault() {
  return std::make_shared<TableSyncMarkStore>();
}
