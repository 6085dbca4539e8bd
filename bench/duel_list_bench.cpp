// The duel list figure: opening the duel list over 10,000 stored duels. Ours is the read of the
// kept duels as the bus answers it (every row of the local duel table as a dictionary, newest
// first), then the first screen's rows made as the list makes them: each row's post, its
// thumbnails and picture height, and its row height, for the rows that fit on a 568-point
// screen. The limit is one prepared SQLite statement over the same table reading every column of
// every row. A second figure, without a goal, is the store's read alone, to tell the list's own
// cost from the store's. Real time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/PKAreaDAO.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/PK/Views/PKPageCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStatement.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kDuels = 10000;
constexpr double kScreenHeight = 568;
constexpr const char* kUser = "20001";
const char* const kNames[] = {"林晓雨", "周明", "欧阳明月", "Lucy", "陈一鸣", "赵子龙"};

base::Value file(const std::string& user, int i, int w, int h) {
  const std::string meta = base::format("{\"srcWidth\":%d,\"srcHeight\":%d,\"thumbnailWidth\":%d,\"thumbnailHeight\":%d}",
                                        w, h, w / 4, h / 4);
  return base::Value::dictionary(
      {{"type", 7},
       {"object_data",
        base::Json::write(base::Value::dictionary({{"uri", base::format("/files/pk/%d_%@.jpg", i, user)},
                                                   {"sub_uri", base::format("/files/pk/%d_%@_s.jpg", i, user)},
                                                   {"type", 3},
                                                   {"user_id", user},
                                                   {"meta_data", meta},
                                                   {"name", "entry.jpg"}}))}});
}

base::Value duel(int i) {
  const std::size_t n = static_cast<std::size_t>(i);
  const std::string owner = std::to_string(30000 + i % 500);
  const std::string other = std::to_string(40000 + i % 700);
  const bool challenged = i % 4 != 0;
  const long long time = 1700000000000LL + i * 60000LL;
  base::Value items = base::Value::array({base::Value::dictionary({{"type", 25}, {"item", owner}}),
                                          base::Value::dictionary({{"type", 0}, {"item", owner},
                                                                   {"message", "第" + std::to_string(i) + "场，来比比看！"}}),
                                          file(owner, i, 800 + i % 300, 600 + i % 500)});
  base::Value others = base::Value::array();
  if (challenged) {
    items.append(file(other, i, 640, 960));
    others.append(base::Value::dictionary({{"id", other}, {"name", kNames[(n + 1) % 6]}, {"avatar", "/files/avatars/b.jpg"}}));
  }
  return base::Value::dictionary(
      {{"message", std::to_string(500000 + i)},
       {"owner", owner},
       {"message_type", 4000},
       {"space_type", 0},
       {"messageInfo", base::Value::dictionary({{"1", challenged ? (i % 3 ? "2" : "3") : "1"},
                                                {"2", std::to_string(i * 10 % 9000)},
                                                {"6", std::to_string(time - 7200000)},
                                                {"7", std::to_string(time - 3600000)},
                                                {"8", std::to_string(3725000 + i)}})},
       {"realtimeInfo", base::Value::dictionary({{"comment_count", std::to_string(i % 40)},
                                                 {"commendation_count", "0"},
                                                 {"share_count", "0"}})},
       {"content", base::Value::dictionary({{"publisher", owner},
                                            {"name", kNames[n % 6]},
                                            {"avatar", "/files/avatars/a.jpg"},
                                            {"time", std::to_string(time)},
                                            {"content", items}})},
       {"otherUsers", others},
       {"userVoteInfo", base::Value::dictionary()}});
}

int fill() {
  base::Value infos = base::Value::array();
  for (int i = 0; i < kDuels; ++i) infos.append(duel(i));
  const base::Value rows =
      DMPKSpace::parsePKAreaData(base::Value::dictionary({{"area", base::Value::dictionary({{"infos", infos}})}}));
  PKAreaDAO().save(rows, 0, true);
  return static_cast<int>(rows.count());
}

// The kept duels as the bus's synchronous read answers them.
base::Value readKept() { return PKAreaDAO().searchWithSQL(DMPKSpace::kPKAreaListSQL, 0, true); }

void BM_DuelListOpen(benchmark::State& state) {
  std::size_t read = 0;
  int shown = 0;
  for (auto _ : state) {
    const base::Value rows = readKept();
    read = rows.count();
    double y = 0;
    shown = 0;
    for (std::size_t i = 0; i < read && y < kScreenHeight; ++i) {
      auto item = base::make<PKPageItem>();
      item->pkSpace = base::make<DMPKSpace>();
      item->pkSpace->convertFromPKAreaDBDic(rows[i]);
      PKPageCell::parsePKPageItem(*item, PKPageCell::kListWidth);
      y += PKPageCell::cellHeightWithData(*item, PKPageCell::kListWidth);
      ++shown;
    }
    benchmark::DoNotOptimize(y);
  }
  if (read != static_cast<std::size_t>(kDuels) || shown == 0)
    state.SkipWithError(("read " + std::to_string(read) + " rows, " + std::to_string(shown) + " shown").c_str());
}

void BM_OnePreparedStatement(benchmark::State& state) {
  bench::runUserStatement(state, DMPKSpace::kPKAreaListSQL, kUser, kDuels);
}

// The read alone: what of ours is the store's, not the list's.
void BM_KeptDuelsRead(benchmark::State& state) {
  std::size_t read = 0;
  for (auto _ : state) {
    read = readKept().count();
    benchmark::DoNotOptimize(read);
  }
  if (read != static_cast<std::size_t>(kDuels)) state.SkipWithError("the read did not give every kept duel");
}

BENCHMARK(BM_DuelListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_KeptDuelsRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("duel_list_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  if (fill() != kDuels) {
    std::fprintf(stderr, "the duels were not stored\n");
    return 1;
  }
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("duel list opening over 10,000 kept duels (read + first screen) vs one prepared statement",
                     reporter.median("BM_DuelListOpen"), reporter.median("BM_OnePreparedStatement"), "ms", 2.0);
  bench::printFigure("the store's read of 10,000 kept duels alone vs one prepared statement",
                     reporter.median("BM_KeptDuelsRead"), reporter.median("BM_OnePreparedStatement"), "ms", 0);
  benchmark::Shutdown();
  return 0;
}
