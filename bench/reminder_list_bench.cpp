// The system reminder list figure: the list's re-read over 10,000 stored notices in 1,000 folds
// (ten notices about each object, of one kind, from one sender), as the screen does it: the
// store's read of the user's notices, the fold by object, kind and sender keeping the newest of
// each, the newest-first order, and the first screen of rows laid out at the top. The limit is two
// prepared SQLite statements over the same table: one with a window function that returns the
// newest row of each fold, and one that reads the id and fold columns of every notice (the list
// marks and deletes whole folds by their ids); every column of every row is read. Real time,
// median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Controllers/SpaceRemindController.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStatement.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kFolds = 1000;
constexpr int kPerFold = 10;
constexpr const char* kUser = "20001";

void fill() {
  base::Value rows = base::Value::array();
  const int kinds[] = {0, 1, 2, 3, 5, 7, 12};
  for (int f = 0; f < kFolds; ++f) {
    for (int i = 0; i < kPerFold; ++i) {
      const std::string post = std::to_string(60000 + f);
      rows.append(base::Value::dictionary({
          {"_notice_notice_id", "n" + std::to_string(f) + "_" + std::to_string(i)},
          {"_notice_current_user_id", kUser},
          {"_notice_user_id", std::to_string(30000 + f % 97)},
          {"_notice_name", "同学" + std::to_string(f % 97)},
          {"_notice_avatar", ""},
          {"_notice_type", std::to_string(kinds[f % 7])},
          {"_notice_time", std::to_string(1500000000000LL + (i * kFolds + f) * 1000LL)},
          {"_notice_read", i % 2 ? "1" : "0"},
          {"_notice_message", "赞了你的帖子"},
          {"_notice_messageid", post},
          {"_notice_message_obj_type", "1"},
          {"_notice_object_json", "{\"id\":\"" + post + "\",\"text\":\"周末去爬山\",\"type\":\"0\"}"},
      }));
    }
  }
  NoticeDAO().save(rows, 0, true);
}

// The same read the list asks the store for (newest first, the current user's rows), waited for
// here rather than answered on the bus.
base::Value readNotices() {
  auto dao = std::make_shared<NoticeDAO>();
  return dao->searchWithSQL("SELECT * FROM " + dao->tableName() +
                                " WHERE _notice_current_user_id = :user ORDER BY _notice_time DESC",
                            CampusSingleton::userQueryParams(), 0, true);
}

void BM_ReminderList(benchmark::State& state) {
  auto screen = base::make<SpaceRemindController>();
  screen->view()->setFrame(gfx::Rect(0, 0, 320, 568));
  screen->view()->layoutIfNeeded();
  auto table = screen->loadMoreTableView();
  if (!table) {
    state.SkipWithError("the list has no table");
    return;
  }
  std::size_t shown = 0;
  for (auto _ : state) {
    screen->updateWithData(readNotices());
    table->layoutIfNeeded();
    shown = table->visibleCells().size();
    benchmark::DoNotOptimize(shown);
  }
  const std::size_t rows = table->numberOfRowsInSection(0);
  if (rows != static_cast<std::size_t>(kFolds) || shown == 0) {
    state.SkipWithError(("the list is not the folds: " + std::to_string(rows) + " rows, " +
                         std::to_string(shown) + " shown").c_str());
  }
}

void BM_TwoPreparedStatements(benchmark::State& state) {
  bench::runUserStatements(
      state,
      {{"SELECT * FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY _notice_messageid, _notice_type, "
        "_notice_user_id ORDER BY _notice_time DESC) AS newest FROM _notice WHERE "
        "_notice_current_user_id = :user) WHERE newest = 1 ORDER BY _notice_time DESC",
        kFolds},
       {"SELECT _notice_notice_id, _notice_messageid, _notice_type, _notice_user_id FROM _notice WHERE "
        "_notice_current_user_id = :user",
        kFolds * kPerFold}},
      kUser);
}

BENCHMARK(BM_ReminderList)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_TwoPreparedStatements)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("reminder_list_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  fill();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("system reminder list over 10,000 notices in 1,000 folds vs two prepared statements",
                     reporter.median("BM_ReminderList"), reporter.median("BM_TwoPreparedStatements"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
