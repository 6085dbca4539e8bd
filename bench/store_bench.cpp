// The store figure: saving 10,000 notice rows through the table object (rows as the notice
// record writes them, completed against the table's 19 columns, one transaction) against the
// bare library: one sqlite3_prepare_v2 statement of the same 19 columns, reused for every row
// with positional binding, in one transaction, on its own connection to the same file.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kRows = 10000;

// One notice as plain data: what the limit side binds.
struct Notice {
  std::string id, user, name, avatar, enterprise, time, message, messageId, objectJson, current;
  int type, read, objType, likes, comments, shares;
};

const std::vector<Notice>& notices() {
  static const std::vector<Notice> all = [] {
    std::vector<Notice> out;
    for (int i = 0; i < kRows; ++i) {
      out.push_back(Notice{base::format("n%d", i), "u1", "同学一", "http://img.example.test/a.jpg",
                           "e1", base::format("%d", 1400000000 + i), "a notice of some length",
                           base::format("m%d", i),
                           "{\"message\":\"a notice of some length\",\"objType\":3}", "u1", i % 7,
                           0, 3, i % 5, i % 3, 0});
    }
    return out;
  }();
  return all;
}

// The rows as the notice record gives them to the table object: full column names.
base::Value makeRows() {
  base::Value rows = base::Value::array();
  for (const Notice& n : notices()) {
    rows.append(base::Value::dictionary({{"_notice_user_id", n.user},
                                         {"_notice_name", n.name},
                                         {"_notice_avatar", n.avatar},
                                         {"_notice_notice_id", n.id},
                                         {"_notice_enterprise_id", n.enterprise},
                                         {"_notice_time", n.time},
                                         {"_notice_message", n.message},
                                         {"_notice_type", n.type},
                                         {"_notice_read", n.read},
                                         {"_notice_messageid", n.messageId},
                                         {"_notice_message_obj_type", n.objType},
                                         {"_notice_object_json", n.objectJson},
                                         {"_notice_commendation_count", n.likes},
                                         {"_notice_comment_count", n.comments},
                                         {"_notice_share_count", n.shares},
                                         {"_notice_current_user_id", n.current}}));
  }
  return rows;
}

void BM_TableObjectSave(benchmark::State& state) {
  auto dao = std::make_shared<NoticeDAO>();
  base::Value rows = makeRows();
  for (auto _ : state) {
    if (dao->save(rows, 0, true) != 0) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  const char* sql =
      "REPLACE INTO _notice(_notice_notice_id,_notice_user_id,_notice_name,_notice_avatar,"
      "_notice_enterprise_id,_notice_time,_notice_message,_notice_type,_notice_read,"
      "_notice_messageid,_notice_message_obj_type,_notice_object_json,_notice_commendation_count,"
      "_notice_comment_count,_notice_share_count,_notice_current_user_id,_extend1,_extend2,"
      "_extend3) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  auto text = [&](int i, const std::string& s) {
    sqlite3_bind_text64(stmt, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
    for (const Notice& n : notices()) {
      text(1, n.id);
      text(2, n.user);
      text(3, n.name);
      text(4, n.avatar);
      text(5, n.enterprise);
      text(6, n.time);
      text(7, n.message);
      sqlite3_bind_int64(stmt, 8, n.type);
      sqlite3_bind_int64(stmt, 9, n.read);
      text(10, n.messageId);
      sqlite3_bind_int64(stmt, 11, n.objType);
      text(12, n.objectJson);
      sqlite3_bind_int64(stmt, 13, n.likes);
      sqlite3_bind_int64(stmt, 14, n.comments);
      sqlite3_bind_int64(stmt, 15, n.shares);
      text(16, n.current);
      for (int i = 17; i <= 19; ++i) sqlite3_bind_null(stmt, i);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The table object works on its database queue's thread: CPU time of the whole process on both
// sides (wall time would mostly measure the disk's flushes and the neighbours on a shared
// machine).
BENCHMARK(BM_TableObjectSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(bench::kRepetitions)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PreparedStatement)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(bench::kRepetitions)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("store_bench");

  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("10,000 notice rows saved", reporter.median("BM_TableObjectSave"),
                     reporter.median("BM_PreparedStatement"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
