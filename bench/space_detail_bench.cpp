// The post detail figures.
//
// Opening: a post with 5,000 stored comments. The page reads them through the bus (200017: the
// personal-space plug-in's ordered select through its table object), turns each row into a
// comment record, and measures the rows of the first screen. The limit is the bare library on
// the same file: one prepared select of the same rows in the same order, every column read as
// text. Goal: at most 2 times the limit.
//
// Scrolling: one step of the comment table (97 points, then a layout) with 5,000 comments
// against 50. The page keeps each row's height once measured, so a step should not care how
// long the list is. The comments' texts repeat every 50 rows and the long list's steps pass
// over a band of 50 rows in its middle, so both sides lay out the same texts. Goal: at most 1.2.
//
// CPU time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/DAO/SpaceCommentDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinMessageHandler.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kLong = 5000;
constexpr int kShort = 50;
constexpr double kScreenHeight = 568;

std::string postId(int comments) { return base::format("p%d", comments); }

void storeComments(int count) {
  base::Value rows = base::Value::array();
  for (int i = 0; i < count; ++i) {
    rows.append(base::Value::dictionary(
        {{"_space_comments_id", base::Value(base::format("c%d_%d", count, i))},
         {"_space_comments_message", base::Value(postId(count))},
         {"_space_comments_content_message", base::Value(base::format("第%d楼 说得好，下次叫上我一起去图书馆自习", i % kShort + 1))},
         {"_space_comments_avatar", base::Value("/files/avatar_20003.jpg")},
         {"_space_comments_publisher", base::Value(i % 3 == 0 ? "20001" : "20003")},
         {"_space_comments_name", base::Value("小刚")},
         {"_space_comments_verified", base::Value("0")},
         {"_space_comments_time", base::Value(std::to_string(1400000000000LL + i * 60000LL))},
         {"_space_comments_attachment", base::Value("[]")},
         {"_space_comments_status", base::Value(0)},
         {"_space_comments_special_emo", base::Value("[]")},
         {"_space_comments_floor", base::Value(std::to_string(i % kShort + 1))}}));
  }
  SpaceCommentDAO().save(rows, 0, true);
}

// Made before the bus has a handler, so their post requests go nowhere.
struct Pages {
  std::shared_ptr<SpaceDetailBaseChildController> opening;  // no view: the read and the records
  std::shared_ptr<ui::TableView> firstScreen;                // the width the rows are measured at
  std::shared_ptr<SpaceDetailBaseChildController> longList;
  std::shared_ptr<SpaceDetailBaseChildController> shortList;
};
Pages& pages() {
  static Pages all;
  return all;
}

std::shared_ptr<SpaceDetailBaseChildController> makePage(int comments, bool withView) {
  auto post = base::make<DMPersonalSpace>();
  post->messageId = postId(comments);
  post->owner = "20002";
  post->publisher = "20002";
  auto page = base::make<SpaceDetailBaseChildController>(post, nullptr);
  if (withView) page->viewDidLoadWithMaxSize(gfx::Size(296, kScreenHeight));
  return page;
}

// The page's open: the store read, the records, and the first screen's row heights.
void BM_OpenPostWithFiveThousandComments(benchmark::State& state) {
  auto& page = pages().opening;
  auto& table = *pages().firstScreen;
  for (auto _ : state) {
    page->refreshComment();
    double y = 0;
    for (std::size_t row = 0; row < page->spaceCommentsArr().size() && y < kScreenHeight; ++row) {
      y += page->heightForRowAtIndexPath(table, ui::IndexPath::forRow(row, 0));
    }
    benchmark::DoNotOptimize(y);
    if (page->spaceCommentsArr().size() != static_cast<std::size_t>(kLong)) state.SkipWithError("rows missing");
  }
}

void BM_BareSelectOfTheSameRows(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DataBaseManager::sharedInstance()->databasePath().c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT * FROM _space_comments WHERE _space_comments_message = ?1 "
                     "ORDER BY _space_comments_time DESC",
                     -1, &stmt, nullptr);
  const std::string id = postId(kLong);
  for (auto _ : state) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
    std::size_t rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        std::string value = text ? reinterpret_cast<const char*>(text) : "";
        bytes += value.size();
      }
      ++rows;
    }
    benchmark::DoNotOptimize(bytes);
    if (rows != static_cast<std::size_t>(kLong)) state.SkipWithError("rows missing");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

void scroll(benchmark::State& state, const std::shared_ptr<SpaceDetailBaseChildController>& page) {
  auto& table = *page->loadMoreTableView();
  table.layoutIfNeeded();
  const std::size_t rows = page->spaceCommentsArr().size();
  const std::size_t first = rows > static_cast<std::size_t>(kShort) ? rows / 2 / kShort * kShort : 0;
  const double bandTop = table.rectForRowAtIndexPath(ui::IndexPath::forRow(first, 0)).minY();
  const double bandEnd = first + kShort < rows ? table.rectForRowAtIndexPath(ui::IndexPath::forRow(first + kShort, 0)).minY()
                                               : table.contentSize().height;
  const double range = bandEnd - bandTop - kScreenHeight;
  double y = 0;
  for (auto _ : state) {
    y += 97;
    if (y > range) y = 0;
    table.setContentOffset(gfx::Point(0, bandTop + y));
    table.layoutIfNeeded();
    benchmark::DoNotOptimize(table.visibleCells().size());
  }
}

void BM_ScrollFiveThousandComments(benchmark::State& state) { scroll(state, pages().longList); }
void BM_ScrollFiftyComments(benchmark::State& state) { scroll(state, pages().shortList); }

BENCHMARK(BM_OpenPostWithFiveThousandComments)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_ScrollFiveThousandComments)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_ScrollFiftyComments)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The plug-in makes the comment table when the store opens, and answers 200017.
  TabrinAppDelegate::addExtension(std::make_shared<PersonalSpaceExtension>());
  bench::BenchStore store("space_detail_bench");
  storeComments(kLong);
  storeComments(kShort);
  // The page reads on the main thread, as it does in the app (the rows were written before).
  base::MainLoop::current().bindToCurrentThread();
  pages().opening = makePage(kLong, false);
  pages().firstScreen = ui::TableView::create(gfx::Rect(0, 0, 296, kScreenHeight));
  pages().longList = makePage(kLong, true);
  pages().shortList = makePage(kShort, true);
  // From here the stored comments are read through the plug-in walk; the lists load once (and
  // measure their rows once), outside the timing.
  auto handler = base::make<TabrinMessageHandler>();
  for (auto* page : {&pages().longList, &pages().shortList}) {
    (*page)->refreshComment();
    (*page)->loadMoreTableView()->layoutIfNeeded();
  }
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("opening a post with 5,000 stored comments vs a bare select", reporter.median("BM_OpenPostWithFiveThousandComments"),
                     reporter.median("BM_BareSelectOfTheSameRows"), "ms", 2.0);
  bench::printFigure("scroll step of 5,000 comments vs 50", reporter.median("BM_ScrollFiveThousandComments"),
                     reporter.median("BM_ScrollFiftyComments"), "us", 1.2);
  benchmark::Shutdown();
  pages() = Pages();
  return 0;
}
