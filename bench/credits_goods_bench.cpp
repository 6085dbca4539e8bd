// The owned titles figure: 500 owned titles of a list reply saved and read back by type, as the
// title manager has it done: the reply handed to the core's goods handler (700396), which clears
// the user's titles and saves the list on the database queue, the announcement of the save
// (700398) delivered to the screens on the main loop, then the titles of one type read back as
// goods records (700399). The limit writes the same 500 rows with one reused prepared statement
// in one transaction and runs the same SELECT, reading every column of every row. Real time,
// median of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/CreditsTitlesHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kTitles = 500;
constexpr int kType = 1;
constexpr const char* kUser = "20001";

base::Value titleList() {
  base::Value list = base::Value::array();
  for (int i = 0; i < kTitles; ++i) {
    list.append(base::Value::dictionary({{"id", base::Value(std::to_string(7000 + i))},
                                         {"name", base::Value("称号" + std::to_string(i))},
                                         {"type", kType},
                                         {"src", base::Value("files/credits/t" + std::to_string(i % 9) + ".png")},
                                         {"disabled", "false"},
                                         {"count", 1}}));
  }
  return base::Value::dictionary({{"status", "0"}, {"goodsList", base::Value::dictionary({{"list", list}})}});
}

// The title manager's side of the bus: counts the announcements of a save.
class Announcements : public BaseViewController {
 public:
  bool handleMessage(int type, int, base::Value) override {
    if (type == kTaskMsgGoodsStored) ++seen;
    return false;
  }
  int seen = 0;
};

void BM_SaveAnnounceRead(benchmark::State& state) {
  const base::Value reply = titleList();
  auto screen = base::make<Announcements>();
  auto handler = base::make<CreditsTitlesHandler>();
  std::size_t read = 0;
  for (auto _ : state) {
    const int before = screen->seen;
    handler->saveResultFromDic(reply, kTaskMsgSaveGoods, true);
    while (screen->seen == before) base::MainLoop::current().runOnce(true);
    read = handler->getTitleByType(kType).count();
    benchmark::DoNotOptimize(read);
  }
  Global::removeController(screen.get());
  if (read != static_cast<std::size_t>(kTitles)) state.SkipWithError("the titles did not come back");
}

void BM_OnePreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* write = nullptr;
  sqlite3_stmt* select = nullptr;
  const bool prepared =
      sqlite3_prepare_v2(db,
                         "REPLACE INTO _goods(_goods_id, _goods_name, _goods_type, _goods_src, _goods_disabled, "
                         "_goods_userId, _goods_count) VALUES(?, ?, ?, ?, ?, ?, ?)",
                         -1, &write, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT * FROM _goods WHERE _goods_type = ? AND _goods_userId = ?", -1, &select, nullptr) ==
          SQLITE_OK;
  if (!prepared) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_finalize(write);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return;
  }
  std::string ids[kTitles], names[kTitles], srcs[kTitles];
  for (int i = 0; i < kTitles; ++i) {
    ids[i] = std::to_string(7000 + i);
    names[i] = "称号" + std::to_string(i);
    srcs[i] = "files/credits/t" + std::to_string(i % 9) + ".png";
  }
  int rows = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kTitles; ++i) {
      sqlite3_reset(write);
      sqlite3_bind_text(write, 1, ids[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 2, names[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(write, 3, kType);
      sqlite3_bind_text(write, 4, srcs[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 5, "false", -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 6, kUser, -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 7, "1", -1, SQLITE_STATIC);
      sqlite3_step(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_reset(select);
    sqlite3_bind_int(select, 1, kType);
    sqlite3_bind_text(select, 2, kUser, -1, SQLITE_STATIC);
    rows = 0;
    std::size_t bytes = 0;
    const int columns = sqlite3_column_count(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_text(select, c)) bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, c));
      }
      ++rows;
    }
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_finalize(write);
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (rows != kTitles) state.SkipWithError("the statement did not give the titles");
}

BENCHMARK(BM_SaveAnnounceRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("credits_goods_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("500 owned titles saved from a reply, announced and read back by type vs one prepared statement",
                     reporter.median("BM_SaveAnnounceRead"), reporter.median("BM_OnePreparedStatement"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
