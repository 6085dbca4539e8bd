// The friends' news figures. Reading: the stored feed of 10,000 news read as the screens read
// it (the store's newest-first read, each row decoded into its item and the item's record)
// against the bare library reading the same rows with one prepared statement, every column
// fetched. Scrolling: one step of the friends' news screen with 10,000 news against the same
// step with 100 (the table moves by 97 points and lays out; rows coming into view get a reused
// cell that fills itself). The news cycle through every kind of the demo feed. CPU time.
// The read: median of the repetitions. The scroll: in pairs (bench::runPairs), a run of steps
// on each screen back to back, the order swapped every pair, the figure the pair whose ratio is
// the median; both screens are built once, before. Each side's median of five repetitions (a
// screen built for each) moved the figure between 1.01 and 1.34 over four runs on a quiet
// machine: a step is tens of microseconds, and the 100-news side alone swung by a fifth.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/DAO/FriendNewsDAO.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/MessageHandle/ResourceHandle/FriendNewsHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/FriendNews/FriendNewsController.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"
#include "tools/demo-server/FriendNewsService.h"

namespace {

constexpr int kStored = 10000;
constexpr int kBand = 100;

void fillStore() {
  base::Value messages = base::Value::array();
  for (int i = 0; i < kStored; ++i) {
    base::Value m = demo::FriendNewsService::sampleMessage(i);
    m.set("message", "b" + std::to_string(i));
    messages.append(m);
  }
  const base::Value rows =
      DMFriendNews::parserFriendNews(base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}}));
  std::make_shared<FriendNewsDAO>()->save(rows, 0, true);
}

void BM_StoredFeedRead(benchmark::State& state) {
  auto handler = base::make<FriendNewsHandler>();
  for (auto _ : state) {
    const base::Value list = handler->getFriendNews();
    if (list.count() == 0) state.SkipWithError("nothing stored");
    benchmark::DoNotOptimize(list.count());
  }
}

void BM_PreparedStatementRead(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT * FROM _friend_news WHERE _friend_news_userId = ?1 ORDER BY "
                     "CAST(_friend_news_time AS INTEGER) DESC",
                     -1, &stmt, nullptr);
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        if (text) bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
      }
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

struct Screen {
  std::shared_ptr<FriendNewsController> screen;
  ui::TableView* table = nullptr;
  double bandTop = 0;
  double bandHeight = 0;
};

Screen makeScreen(const std::vector<std::shared_ptr<DMFriendNews>>& news) {
  Screen s;
  s.screen = base::make<FriendNewsController>();
  s.screen->loadViewIfNeeded();
  s.screen->setFriendNewsArr(news);
  s.table = s.screen->loadMoreTableView().get();
  s.table->reloadData();
  s.table->layoutIfNeeded();
  const std::size_t first = news.size() / 2 / kBand * kBand;
  s.bandTop = s.table->rectForRowAtIndexPath(ui::IndexPath(0, first)).minY();
  const double last = s.table->rectForRowAtIndexPath(ui::IndexPath(0, first + kBand - 1)).minY();
  s.bandHeight = last - s.bandTop - s.table->bounds().height();
  return s;
}

std::vector<std::shared_ptr<DMFriendNews>> storedNews(std::size_t count) {
  std::vector<std::shared_ptr<DMFriendNews>> out;
  const base::Value list = base::make<FriendNewsHandler>()->getFriendNews();
  for (std::size_t i = 0; i < list.count() && out.size() < count; ++i) {
    auto news = list[i].objectAs<DMFriendNews>();
    if (news && news->type != 8) out.push_back(news);
  }
  return out;
}

constexpr int kSteps = 300;  // a run of steps: about 20 ms
constexpr int kPairs = 41;   // odd: one pair holds the median

// One step: the table moves on by 97 points through its band (back to its top past the end).
void step(Screen& s, double& y) {
  y += 97;
  if (y > s.bandHeight) y = 0;
  s.table->setContentOffset(gfx::Point(0, s.bandTop + y));
  s.table->layoutIfNeeded();
  benchmark::DoNotOptimize(s.table->visibleCells().size());
}

struct Scrolled {
  Screen screen;
  double y = 0;
  bench::Took run() {
    return bench::timeRun([this] {
      for (int i = 0; i < kSteps; ++i) step(screen, y);
      return true;
    });
  }
};

void printScrollFigure() {
  Scrolled tenThousand{makeScreen(storedNews(kStored))};
  Scrolled hundred{makeScreen(storedNews(100))};
  // One untimed run of each first: every cell that the band shows made and filled once.
  tenThousand.run();
  hundred.run();
  std::vector<bench::Pair> pairs =
      bench::runPairs(kPairs, [&] { return tenThousand.run(); }, [&] { return hundred.run(); });
  bench::printPairFigure(pairs, bench::Measure::Cpu, "scroll step of 10,000 friends' news vs 100", "runs", 1.2,
                         1e3 / kSteps, "us");
}

BENCHMARK(BM_StoredFeedRead)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_PreparedStatementRead)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("friend_news_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "20001"}}));
  fillStore();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("stored feed of 10,000 friends' news read vs bare SQLite", reporter.median("BM_StoredFeedRead"),
                     reporter.median("BM_PreparedStatementRead"), "ms", 2.0);
  printScrollFigure();
  benchmark::Shutdown();
  return 0;
}
