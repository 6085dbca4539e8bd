// The leaderboard figure: showing a ranking of 5,000 stored users of one kind. Ours is the
// store's read in ranking order as the bus answers it (700588: every row of the kind, most
// praised first, ties in arrival order), the rows kept as the screen keeps them (an entry is
// made from its row when first asked for), then the first screen's rows made as the list makes
// them: the two rows of the top three (their views filled) and the plain rows from rank 4 that
// fit on a 568-point screen. The limit is one prepared SQLite statement over the same table
// reading every column of the same rows in the same order. A second figure, without a goal, is
// the read alone. Real time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/RankDAO.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/DataModel/RankEntries.h"
#include "TabrinData/MessageHandle/ResourceHandle/RankHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStatement.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kUsers = 5000;
constexpr int kKind = 0;
constexpr double kScreenHeight = 568;
constexpr double kHeaderHeight = 230;
constexpr const char* kUser = "20001";
const char* const kNames[] = {"林晓雨", "周明", "欧阳明月", "Lucy", "陈一鸣", "赵子龙"};
const char* const kSchools[] = {"演示大学", "北方理工学院", "南城师范大学"};
const char* const kDeparts[] = {"中文系", "计算机学院", "外国语学院", "美术学院"};

// The kind's users as the ranking stores them (praise counts with ties).
int fill() {
  base::Value users = base::Value::array();
  for (int i = 0; i < kUsers; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    users.append(base::Value::dictionary({{"id", std::to_string(30000 + i)},
                                          {"name", kNames[n % 6]},
                                          {"avatar", "/files/avatars/a.jpg"},
                                          {"school_name", kSchools[n % 3]},
                                          {"depart_name", kDeparts[n % 4]},
                                          {"praiseNum", std::to_string((i * 7919) % 3000)},
                                          {"boy_count", i % 9},
                                          {"girl_count", i % 11}}));
  }
  const base::Value reply = base::Value::dictionary(
      {{"userranks", base::Value::dictionary({{"type", kKind}, {"sum", kUsers}, {"users", users}})}});
  const base::Value rows = DMRank::parseObjects(reply);
  // A waited write is refused on the main thread.
  int saved = -1;
  std::thread writer([&] { saved = RankDAO().save(rows, 0, true); });
  writer.join();
  if (saved != 0) return 0;
  return static_cast<int>(RankHandler().getRankListWithType(base::Value(kKind), kTaskMsgReadRankList).count());
}

base::Value readRanking() { return Global::sendMessageSync(kTaskMsgReadRankList, base::Value(std::to_string(kKind))); }

void BM_RankListOpen(benchmark::State& state) {
  std::size_t read = 0;
  int shown = 0;
  for (auto _ : state) {
    const RankEntries ranks(readRanking());
    read = ranks.size();
    shown = 0;
    double y = kHeaderHeight;
    std::vector<std::shared_ptr<ui::TableViewCell>> cells;
    // The top three: one view, then two.
    for (int row = 0; row < 2 && static_cast<std::size_t>(row) < ranks.size() && y < kScreenHeight; ++row) {
      auto cell = base::make<TiledContentCell>(ui::TableViewCellStyle::Default, "");
      std::vector<std::shared_ptr<ui::View>> views;
      for (int index = row == 0 ? 0 : 1; index <= (row == 0 ? 0 : 2); ++index) {
        auto top = TopRankView::load();
        top->updateWithRank(ranks[static_cast<std::size_t>(index)], kKind, static_cast<unsigned>(index));
        views.push_back(std::move(top));
      }
      cell->setTiledContentViews(std::move(views));
      y += TiledContentCell::cellBasicHeight() + (row == 0 ? 190 : 100);
      cells.push_back(std::move(cell));
      ++shown;
    }
    for (std::size_t i = 3; i < ranks.size() && y < kScreenHeight; ++i) {
      auto cell = base::make<FullRankCell>(ui::TableViewCellStyle::Default, FullRankCell::kIdentifier);
      cell->updateWithRank(*ranks[i], static_cast<int>(i), kKind);
      y += FullRankCell::cellHeight();
      cells.push_back(std::move(cell));
      ++shown;
    }
    benchmark::DoNotOptimize(cells.data());
  }
  if (read != static_cast<std::size_t>(kUsers) || shown < 3)
    state.SkipWithError(("read " + std::to_string(read) + " rows, " + std::to_string(shown) + " shown").c_str());
}

void BM_OnePreparedStatement(benchmark::State& state) {
  bench::runUserStatement(state,
                          "SELECT * FROM _rank WHERE _rank_type = 0 ORDER BY _rank_praiseNum DESC, _rank_inner_id ASC",
                          kUser, kUsers);
}

// The read alone: what of ours is the store's, not the screen's.
void BM_RankingRead(benchmark::State& state) {
  std::size_t read = 0;
  for (auto _ : state) {
    read = readRanking().count();
    benchmark::DoNotOptimize(read);
  }
  if (read != static_cast<std::size_t>(kUsers)) state.SkipWithError("the read did not give every stored user");
}

BENCHMARK(BM_RankListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_RankingRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("rank_list_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  if (fill() != kUsers) {
    std::fprintf(stderr, "the ranking was not stored\n");
    return 1;
  }
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("leaderboard over 5,000 stored users (700588 read + entries + first screen) vs one prepared statement",
                     reporter.median("BM_RankListOpen"), reporter.median("BM_OnePreparedStatement"), "ms", 1.5);
  bench::printFigure("the store's read of a 5,000-user ranking alone vs one prepared statement",
                     reporter.median("BM_RankingRead"), reporter.median("BM_OnePreparedStatement"), "ms", 0);
  benchmark::Shutdown();
  return 0;
}
