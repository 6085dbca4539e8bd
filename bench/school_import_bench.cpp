// The school import figure: 3,000 schools of a bundled list imported by the school handler
// (read, search key, 200 schools per transaction, 16 commits with the emptying) against the
// bare library doing the same work: the same lines read and split, the same search key, one
// prepared insert reused for every school, in the same 200-row transactions.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"
#include "Toolkit/FullPinyin.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kSchools = 3000;
std::string g_listPath;

// Both sides must leave every school of the list in the table, or their times mean nothing.
void checkImported(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from _school", -1, &stmt, nullptr);
  const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (count != kSchools) state.SkipWithError("the schools were not all imported");
}

void writeList(const std::string& dir) {
  const char* names[] = {"北京大学", "清华大学", "复旦大学", "南京师范大学", "华中科技大学"};
  const char* pinyin[] = {"bei jing da xue", "qing hua da xue", "fu dan da xue",
                          "nan jing shi fan da xue", "hua zhong ke ji da xue"};
  std::ofstream out(dir + "/school_list.txt", std::ios::binary);
  out << "1398873600000\n";
  for (int i = 0; i < kSchools; ++i) {
    out << (10000 + i) << ',' << names[i % 5] << i / 5 << ',' << pinyin[i % 5] << '\n';
  }
  g_listPath = dir + "/school_list.txt";
}

void BM_SchoolHandlerImport(benchmark::State& state) {
  for (auto _ : state) {
    base::make<SchoolHandler>()->loadSchoolList();
    // The import runs on a worker and ends by clearing the loading flag (set before the call
    // returns).
    while (SchoolHandler::isLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  checkImported(state);
}

void BM_PreparedInserts(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into _school (_school_id, _school_name, _school_pin_yin, "
                     "_school_disabled) values (?, ?, ?, ?)",
                     -1, &stmt, nullptr);
  auto text = [&](int i, const std::string& s) {
    sqlite3_bind_text64(stmt, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };
  for (auto _ : state) {
    std::ifstream in(g_listPath, std::ios::binary);
    std::string line;
    std::getline(in, line);  // the stamp
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from _school", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    int inBatch = 0;
    while (std::getline(in, line)) {
      if (inBatch == 0) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      const auto pieces = base::split(line, ",");
      text(1, pieces[0]);
      text(2, pieces[1]);
      text(3, FullPinyin::mixedPinyin(pieces[1], pieces[2]));
      text(4, "false");
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(stmt);
      if (++inBatch == static_cast<int>(SchoolHandler::kBatchSize)) {
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        inBatch = 0;
      }
    }
    if (inBatch > 0) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  checkImported(state);
}

// The handler imports on worker threads: CPU time of the whole process on both sides (wall time
// would mostly measure the disk's flushes and the neighbours on a shared machine).
BENCHMARK(BM_SchoolHandlerImport)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(bench::kRepetitions)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PreparedInserts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(bench::kRepetitions)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("school_import_bench");
  std::filesystem::create_directories(store.root() / "res");
  writeList((store.root() / "res").string());
  base::Bundle::setResourcePathForTesting((store.root() / "res").string());

  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("school import, 3,000 schools", reporter.median("BM_SchoolHandlerImport"),
                     reporter.median("BM_PreparedInserts"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
