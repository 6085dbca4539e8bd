// The school import figure: 3,000 schools of a bundled list imported by the school handler
// (read, search key, 200 schools per transaction, 16 commits with the emptying) against the
// bare library doing the same work: the same lines read and split, the same search key, one
// prepared insert reused for every school, in the same 200-row transactions. Two figures from
// 25 pairs of imports, one of each side back to back: process CPU time (all threads, the
// kernel's work for the writes and syncs of the commits included), and wall time (what the
// user waits for, the commits' syncs and every hand-off between ours' threads included); each
// is the pair whose ratio is the median.
//
// Measured alike, because this figure swung between 0.95 and 1.94 from one run to the next:
//   - Every thread of the program runs on one CPU, the one it started on (--all-cpus leaves
//     them spread). This is a virtual machine shared with other work, and what an import costs
//     depends on the virtual CPU and the moment: the limit's one thread, alternating with ours,
//     went from 12 to 22 ms in the middle of a run and stayed there for 40 imports while ours
//     did not. Spread out, ours (a reading worker and the database queue's thread, 16 round
//     trips between them an import) meets other CPUs than the limit's one thread, and likely
//     pays for waking another CPU at each hand-off. On one CPU both sides get the same CPU; ours still
//     pays its hand-offs' context switches. With this import, spread, the figure read 0.82-1.46
//     in 22 runs (median 1.18); on one CPU 0.97-1.03 in 17 runs, 8 of them alternated with
//     spread ones.
//   - Pairs, not each side's own repetitions: even on one CPU an import takes either about
//     12-14 ms or about 21-25 ms, on both sides alike, in phases of a second or more. With each
//     side's median taken on its own, the figure depended on which side's median fell into a
//     slow phase (1.74 and 0.91 in consecutive runs, also with the repetitions interleaved);
//     the two imports of a pair almost always share a phase. The order alternates from pair to
//     pair, so neither side always starts after the other's writes.
//   - One untimed import by each side comes first: the process's first-use work (the pinyin
//     table, the table object's columns, each connection's first reads) used to fall into the
//     first repetition of whichever side ran first.
//   - The write-ahead log is emptied, untimed, before every import on both sides (see emptyLog).
//     A commit that takes the log past 1,000 pages copies it into the database, about every
//     fourth import: the copy fell on one side's repetition, often for pages the other side
//     had written.
//   - The limit keeps one connection and one prepared insert for the whole run, as the handler
//     keeps its database queue's connection and its statement cache.
// What ours does that is not timed here: nothing runs the main loop, so the stamp's storing and
// the notices the import posts there (one small settings write) do not run; the handler then
// imports again each time, as the stamp never moves. The wait for the import's end (a poll of
// the loading flag every millisecond) is counted on our side.
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"
#include "Toolkit/FullPinyin.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kSchools = 3000;
// As many imports a side as five repetitions of five; odd, so one pair holds the median.
constexpr int kPairs = 25;
std::string g_listPath;

sqlite3* g_maintenance = nullptr;  // the bench's own connection: counts, empties the log

// Both sides must leave every school of the list in the table, or their times mean nothing.
bool allImported() {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(g_maintenance, "select count(*) from _school", -1, &stmt, nullptr);
  const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  return count == kSchools;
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

// The limit: the bare library on one connection of its own, kept for the whole run as the
// handler keeps its database queue's, with one insert prepared once.
class BareImport {
 public:
  BareImport() {
    sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db_);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_prepare_v2(db_,
                       "insert into _school (_school_id, _school_name, _school_pin_yin, "
                       "_school_disabled) values (?, ?, ?, ?)",
                       -1, &insert_, nullptr);
  }
  ~BareImport() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  BareImport(const BareImport&) = delete;
  BareImport& operator=(const BareImport&) = delete;

  // "" when every school was written, else what failed.
  std::string run() {
    std::ifstream in(g_listPath, std::ios::binary);
    std::string line;
    std::getline(in, line);  // the stamp
    std::string failed;
    auto exec = [&](const char* sql) {
      if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) failed = sqlite3_errmsg(db_);
    };
    auto text = [&](int i, const std::string& s) {
      sqlite3_bind_text64(insert_, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    };
    exec("BEGIN IMMEDIATE");
    exec("delete from _school");
    exec("COMMIT");
    int inBatch = 0;
    while (std::getline(in, line)) {
      if (inBatch == 0) exec("BEGIN IMMEDIATE");
      const auto pieces = base::split(line, ",");
      text(1, pieces[0]);
      text(2, pieces[1]);
      text(3, FullPinyin::mixedPinyin(pieces[1], pieces[2]));
      text(4, "false");
      if (sqlite3_step(insert_) != SQLITE_DONE) failed = sqlite3_errmsg(db_);
      sqlite3_reset(insert_);
      if (++inBatch == static_cast<int>(SchoolHandler::kBatchSize)) {
        exec("COMMIT");
        inBatch = 0;
      }
    }
    if (inBatch > 0) exec("COMMIT");
    return failed;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};


void importWithHandler() {
  base::make<SchoolHandler>()->loadSchoolList();
  // The import runs on a worker and ends by clearing the loading flag (set before the call
  // returns).
  while (SchoolHandler::isLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Untimed, before every import on both sides: the write-ahead log's pages are copied into the
// database and the next commit writes the log from its start again. One import writes about
// 280 pages of log, below the 1,000 at which a commit copies the log back itself, so no side's
// time holds a copy of pages that earlier imports (or the other side) wrote.
bool emptyLog() {
  return sqlite3_wal_checkpoint_v2(g_maintenance, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                   nullptr) == SQLITE_OK;
}

// One import's times, the log emptied (untimed) before.
template <typename Import>
bench::Took timeImport(Import import) {
  if (!emptyLog()) {
    std::fprintf(stderr, "school_import_bench: the write-ahead log could not be emptied\n");
    return {};
  }
  std::string failed;
  const bench::Took took = bench::timeRun([&] {
    failed = import();
    return true;
  });
  if (!failed.empty() || !allImported()) {
    std::fprintf(stderr, "school_import_bench: an import failed: %s\n", failed.c_str());
    return {};
  }
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  // Every thread of both sides on the CPU the program started on (see above); set before the
  // store starts its threads, which inherit it.
  const bool allCpus = argc > 1 && std::string(argv[1]) == "--all-cpus";
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  if (!allCpus && sched_setaffinity(0, sizeof one, &one) != 0) {
    std::perror("school_import_bench: sched_setaffinity");
  }
  bench::BenchStore store("school_import_bench");
  std::filesystem::create_directories(store.root() / "res");
  writeList((store.root() / "res").string());
  base::Bundle::setResourcePathForTesting((store.root() / "res").string());
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &g_maintenance);
  sqlite3_busy_timeout(g_maintenance, 5000);
  BareImport bare;
  auto ours = [] {
    importWithHandler();
    return std::string();
  };
  auto limit = [&bare] { return bare.run(); };

  // One untimed import by each side first: what the process does once (the pinyin table, the
  // table object's column list, each connection's first reads) falls on neither side's time.
  if (timeImport(ours).cpu < 0 || timeImport(limit).cpu < 0) return 1;

  // Pairs of imports, one of each side back to back, the order swapped every pair.
  std::vector<bench::Pair> pairs = bench::runPairs(kPairs, [&] { return timeImport(ours); },
                                                   [&] { return timeImport(limit); });
  if (pairs.empty()) return 1;
  sqlite3_close(g_maintenance);

  bench::printPairFigure(pairs, bench::Measure::Cpu, "school import, 3,000 schools", "imports", 1.5);
  bench::printPairFigure(pairs, bench::Measure::Wall, "school import, 3,000 schools, wall time", "imports", 1.3);
  return 0;
}
