// The group notice list figure: the list's re-read over 10,000 stored notices in 1,000 folds
// (ten notices of each sender, kind and object), as the screen does it: the fold's read through
// the notice handler into notice records, the newest-first order, and the first screen of rows
// (a table of the list's cells filled from the records, laid out at the top). The limit is one
// prepared SQLite statement that selects the newest row of each fold from the same table and
// reads every column of every row. Real time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupNoticeHandler.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/MyGroup/GroupRemindCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStatement.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kFolds = 1000;
constexpr int kPerFold = 10;
constexpr const char* kUser = "20001";

void fill() {
  base::Value rows = base::Value::array();
  const int kinds[] = {10, 11, 13, 14, 20, 22, 31};
  for (int f = 0; f < kFolds; ++f) {
    for (int i = 0; i < kPerFold; ++i) {
      rows.append(base::Value::dictionary({
          {"_group_notice_id", "n" + std::to_string(f) + "_" + std::to_string(i)},
          {"_group_notice_userID", kUser},
          {"_group_notice_user_id", std::to_string(30000 + f % 97)},
          {"_group_notice_user_name", "同学" + std::to_string(f % 97)},
          {"_group_notice_type", std::to_string(kinds[f % 7])},
          {"_group_notice_time", std::to_string(1500000000000LL + (i * kFolds + f) * 1000LL)},
          {"_group_notice_read", i % 2 ? "true" : "false"},
          {"_group_notice_name", "小组" + std::to_string(f)},
          {"_group_notice_group_id", std::to_string(50000 + f)},
          {"_group_notice_message", "请让我加入吧"},
          {"_group_notice_object_data", "{\"id\":\"" + std::to_string(50000 + f) + "\",\"name\":\"小组\"}"},
          {"_group_notice_status", "0"},
      }));
    }
  }
  GroupNoticeDAO().save(rows, 0, true);
}

class FirstScreen : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::vector<std::shared_ptr<DMGroupNotice>> notices;
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return notices.size(); }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    return GroupRemindCell::rowHeight(notices[path.row]->type);
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    auto cell = std::dynamic_pointer_cast<GroupRemindCell>(table.dequeueReusableCellWithIdentifier(GroupRemindCell::kReuseIdentifier));
    if (!cell) cell = base::make<GroupRemindCell>(ui::TableViewCellStyle::Default, GroupRemindCell::kReuseIdentifier);
    cell->loadMyGroupNoticeData(base::Value(notices[path.row]));
    return cell;
  }
};

void BM_NoticeList(benchmark::State& state) {
  auto screen = std::make_shared<FirstScreen>();
  auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 568), ui::TableViewStyle::Plain);
  table->setDataSource(screen);
  table->setDelegate(screen);
  std::size_t shown = 0;
  for (auto _ : state) {
    const base::Value read = base::make<GroupNoticeHandler>()->getGroupNotices();
    std::vector<std::shared_ptr<DMGroupNotice>> list;
    read.forEachItem([&](const base::Value& item) {
      if (auto n = item.objectAs<DMGroupNotice>()) list.push_back(n);
    });
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return base::Value(a->time).doubleValue() > base::Value(b->time).doubleValue();
    });
    screen->notices = std::move(list);
    table->reloadData();
    table->layoutIfNeeded();
    shown = table->visibleCells().size();
    benchmark::DoNotOptimize(shown);
  }
  if (screen->notices.size() != kFolds || shown == 0) state.SkipWithError("the list is not the folds");
}

void BM_OnePreparedStatement(benchmark::State& state) {
  bench::runUserStatement(state, GroupNoticeDAO::newestOfEachFoldSQL(), kUser, kFolds);
}

BENCHMARK(BM_NoticeList)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("group_notice_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  fill();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("group notice list over 10,000 notices in 1,000 folds vs one prepared statement",
                     reporter.median("BM_NoticeList"), reporter.median("BM_OnePreparedStatement"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
