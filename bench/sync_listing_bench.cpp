// Storing the cloud listing: a run of 20 pages of 500 entries (10,000 in all) handed to the
// listing handler as the root hands them on (300002), each page stored with the five built-in
// folders in one write on the database queue, until the queue has written them all. The limit
// writes the same rows with one reused prepared statement in one transaction. Real time, median
// of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

// The run holds 20 * 500 = 10,000 entries, and both benchmarks check the table against this
// product once their timed loop is over.
constexpr int kPages = 20;
constexpr int kPerPage = 500;
constexpr const char* kOwner = "20001";

// The id sets the file name, the addresses and the parent. parent_id cycles through 50 values:
// 1000000 gives 100, 1000049 gives 149 and 1000050 gives 100 again.
base::Value entry(int id) {
  return base::Value::dictionary({{"file_id", std::to_string(id)},
                                  {"enterprise_id", "1"},
                                  {"disable", "false"},
                                  {"local_date", "1400000000000"},
                                  {"local_uri", base::format("/sdcard/DCIM/IMG_%d.jpg", id)},
                                  {"meta_data", R"({"fileSize":204800,"srcWidth":1024,"srcHeight":768})"},
                                  {"name", base::format("IMG_%d.jpg", id)},
                                  {"parent_id", std::to_string(100 + id % 50)},
                                  {"type", "3"},
                                  {"update_time", "1400000000000"},
                                  {"time", "1400000000000"},
                                  {"uri", base::format("/file/%d/IMG_%d.jpg", id, id)},
                                  {"sub_uri", base::format("/thumb/%d.jpg", id)},
                                  {"user_id", kOwner}});
}

// The run's pages as the engine hands them over: "after" first, then "before" pages, the last
// one saying "all".
std::vector<base::Value> pages() {
  std::vector<base::Value> out;
  for (int p = 0; p < kPages; ++p) {
    base::Value files = base::Value::array();
    // Ids must not repeat across pages, because the final check counts rows. Page 0 holds 1000000
    // to 1000499 and page 19 ends at 1009999. Later iterations send the same ids again, so they
    // must replace rows rather than add any.
    for (int i = 0; i < kPerPage; ++i) files.append(entry(1000000 + p * kPerPage + i));
    base::Value sync = base::Value::dictionary({{"syncFiles", files}, {"all", p == kPages - 1}});
    sync.set("after", "1400000000000");
    // The cursors form a chain: page 2 hands out B3 and page 3 below is asked for with before=B3.
    // Page 0 is asked for with after=1, and the last page hands out no cursor.
    if (p < kPages - 1) sync.set("before", base::format("B%d", p + 1));
    const std::string asked = p == 0 ? "https://127.0.0.1/20001/file?after=1&limit=500"
                                     : base::format("https://127.0.0.1/20001/file?before=B%d&limit=500", p);
    out.push_back(base::Value::dictionary({{"status", "0"}, {"syncfiles", sync}, {UpLoadResource::kKeyRequestURL, asked}}));
  }
  return out;
}

// The empty block runs behind the writes already queued, so the call returns once they are done.
void waitForWrites() { DataBaseManager::sharedInstance()->databaseQueue()->sync([] {}); }

// Counts the stored rows that have no locate value. The callers expect exactly 10,000, so the
// built-in folders written with each page must fall outside this filter.
std::size_t cloudRows() {
  return DataBaseManager::sharedInstance()
      ->query("SELECT _sync_files_file_id FROM _sync_files WHERE _sync_files_locate IS NULL", base::Value(), 0, true)
      .count();
}

void BM_ListingRun(benchmark::State& state) {
  const std::vector<base::Value> run = pages();
  for (auto _ : state) {
    // Each page gets a handler of its own, and the pages go in listing order.
    for (const base::Value& page : run) base::make<SyncFileHandler>()->saveResultFromDic(page, kTaskMsgSyncFileSavePage, false);
    // The wait sits inside the timed loop; otherwise writes still waiting on the queue would be
    // missing from the iteration's time.
    waitForWrites();
  }
  if (cloudRows() != static_cast<std::size_t>(kPages * kPerPage)) state.SkipWithError("the listing was not stored");
}

// Turning the pages into rows happens before the timed loop, so this side's time covers only
// binding, stepping and the transaction.
void BM_OnePreparedStatement(benchmark::State& state) {
  const std::vector<base::Value> run = pages();
  // The same rows, column by column, as the handler stores them (its columns, in its order).
  std::vector<std::vector<std::string>> rows;
  // Runs parallel to rows and keeps a missing value apart from an empty string. A missing one is
  // bound as NULL, which SQL does not treat as equal to an empty string.
  std::vector<std::vector<bool>> present;
  std::vector<std::string> columns;
  for (const base::Value& page : run) {
    const RowList list = SyncFileHandler::rowListOfPage(page);
    // The last page's columns end up in the statement and index every row, so all pages must yield
    // the same columns in the same order.
    columns = list.columns();
    for (std::size_t r = 0; r < list.count(); ++r) {
      std::vector<std::string> values;
      std::vector<bool> has;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const base::Value v = list.value(r, c);
        has.push_back(v.isPresent());
        values.push_back(v.isPresent() ? v.stringValue() : std::string());
      }
      rows.push_back(std::move(values));
      present.push_back(std::move(has));
    }
  }
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE this cannot make a new database, so the file must already exist.
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // This is a second connection to the app's database file. If the file is locked, a call waits up
  // to 5,000 ms before it gives up with SQLITE_BUSY.
  sqlite3_busy_timeout(db, 5000);
  std::string sql = "INSERT OR REPLACE INTO _sync_files(";
  // The comma goes before every column but the first, here and in the placeholders: columns a and
  // b give (a,b) VALUES (?,?).
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? "," : "") + columns[i];
  sql += ") VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += i ? ",?" : "?";
  sql += ")";
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
    // The message belongs to the connection, so it must be read before the close.
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  for (auto _ : state) {
    // Without an explicit transaction SQLite would commit after every insert, and the commits
    // would dominate the time.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // A statement that has been stepped must be reset before it can be bound again. The reset
      // keeps the old bindings, so the loop below sets every parameter, NULLs included.
      sqlite3_reset(insert);
      for (std::size_t c = 0; c < columns.size(); ++c) {
        // SQLite numbers its parameters from 1, the columns here from 0.
        const int at = static_cast<int>(c) + 1;
        if (present[r][c]) {
          // SQLITE_STATIC makes SQLite use the string's own memory without copying it. That holds
          // because rows is complete before the loop and outlives the statement.
          sqlite3_bind_text(insert, at, rows[r][c].c_str(), static_cast<int>(rows[r][c].size()), SQLITE_STATIC);
        } else {
          sqlite3_bind_null(insert, at);
        }
      }
      sqlite3_step(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(insert);
  sqlite3_close(db);
  if (cloudRows() != static_cast<std::size_t>(kPages * kPerPage)) state.SkipWithError("the statement did not store the rows");
}

// Real time is needed because the rows are written on the database queue, whose work the calling
// thread's CPU time would leave out.
BENCHMARK(BM_ListingRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  static_assert(kPages <= SyncFileHandler::kMaxPagesPerRun, "the run must fit under the page cap");
  // The cloud tables are made with the store's when the plug-in is loaded.
  TabrinAppDelegate::addExtension(TabrinExtension::named("CloudStorageExtension"));
  bench::BenchStore store("sync_listing_bench");
  base::MainLoop::current().bindToCurrentThread();
  // The signed-in user has the same id as the entries' user_id and the request addresses.
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kOwner}}));
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("a cloud listing of 10,000 entries in 20 pages (300002) vs one prepared statement in one transaction",
                     reporter.median("BM_ListingRun"), reporter.median("BM_OnePreparedStatement"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
