// The store figure: saving 10,000 notice rows through the table object (row completion
// against the column map, one REPLACE per row, one transaction) against the same rows
// written with one hand-prepared statement in one transaction. Prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/TabrinAppDelegate.h"

namespace {

constexpr int kRows = 10000;
double g_daoSeconds = 0;
double g_rawSeconds = 0;

base::Value makeRows() {
  base::Value rows = base::Value::array();
  for (int i = 0; i < kRows; ++i) {
    rows.append(base::Value::dictionary({{"notice_id", base::Value(base::format("n%d", i))},
                                         {"user_id", base::Value("u1")},
                                         {"name", base::Value("name")},
                                         {"time", base::Value("1400000000000")},
                                         {"message", base::Value("a notice of some length")},
                                         {"type", base::Value(i % 7)},
                                         {"read", base::Value(0)},
                                         {"current_user_id", base::Value("u1")}}));
  }
  return rows;
}

void BM_TableObjectSave(benchmark::State& state) {
  auto dao = std::make_shared<NoticeDAO>();
  base::Value rows = makeRows();
  for (auto _ : state) {
    dao->save(rows, 0, true);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PreparedStatement(benchmark::State& state) {
  TFDatabase db(DataBaseManager::sharedInstance()->databasePath());
  db.open();
  base::Value rows = makeRows();
  const std::string sql =
      "REPLACE INTO _notice(_notice_notice_id,_notice_user_id,_notice_name,_notice_time,"
      "_notice_message,_notice_type,_notice_read,_notice_current_user_id) "
      "VALUES(:notice_id,:user_id,:name,:time,:message,:type,:read,:current_user_id)";
  for (auto _ : state) {
    db.beginTransaction();
    for (const auto& r : rows.arrayRef()->items()) db.executeUpdate(sql, r);
    db.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_TableObjectSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreparedStatement)->Unit(benchmark::kMillisecond)->Iterations(5);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      double perIteration = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("TableObjectSave") != std::string::npos) g_daoSeconds = perIteration;
      if (r.benchmark_name().find("PreparedStatement") != std::string::npos) g_rawSeconds = perIteration;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  auto root = std::filesystem::temp_directory_path() / "store_bench_root";
  std::filesystem::remove_all(root);
  base::AppFolders::setRoot(root.string());
  TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
  DataBaseManager::sharedInstance();

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_rawSeconds > 0) {
    std::printf("store figure: table object / prepared statement = %.2f (%.1f ms vs %.1f ms for %d rows)\n",
                g_daoSeconds / g_rawSeconds, g_daoSeconds, g_rawSeconds, kRows);
  }
  benchmark::Shutdown();
  DataBaseManager::releaseInstance();
  std::filesystem::remove_all(root);
  return 0;
}
