// The personal timeline figure: one scroll step of a space page whose timeline holds 10,000
// posts against the same step with 100. A step moves the table by 97 points and lays it out:
// the rows that come into view get a reused post card that fills itself, the ones that leave go
// back to the reuse pool. The page measures each row once per timeline (when the table loads,
// not timed), so a step asks only for kept heights and should not care how long the list is.
// The posts cycle through plain, duel, shared-link and hand-holding ones. CPU time, median of
// the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kBand = 100;  // the rows a run of steps passes over

base::Value timeline(int count) {
  base::Value rows = base::Value::array();
  const int types[] = {0, 4000, 0, 13};
  for (int i = 0; i < count; ++i) {
    const int type = types[i % 4];
    base::Value row = base::Value::dictionary(
        {{"_space_personal_message", base::Value("m" + std::to_string(i))},
         {"_space_personal_owner", base::Value("0")},
         {"_space_personal_publisher", base::Value("0")},
         {"_space_personal_content", base::Value("第" + std::to_string(i % kBand) + "篇日志 今天去图书馆自习，顺便看了场球赛")},
         {"_space_personal_time", base::Value(std::to_string(1700000000000LL - i * 60000LL))},
         {"_space_personal_message_type", base::Value(std::to_string(type))},
         {"_space_personal_space_type", base::Value("0")},
         {"_space_personal_comment_count", base::Value(i % 7)}});
    if (i % 4 == 2) {
      row.set("_space_personal_extend_info",
              base::Value(base::Json::write(base::Value::dictionary(
                  {{"shareLink", base::Value("http://example.com/a")}, {"contentTitle", base::Value("校园歌手大赛")}}))));
    }
    rows.append(row);
  }
  return rows;
}

struct Page {
  std::shared_ptr<SpaceViewController> page;
  ui::TableView* table = nullptr;
  double bandTop = 0;
  double bandHeight = 0;
};

Page makePage(int posts) {
  Page p;
  auto owner = base::make<DMStudent>();
  owner->user_id = "0";  // no account: the page is the guest's own, and sends nothing out
  p.page = base::make<SpaceViewController>(owner);
  p.page->viewDidLoadWithMaxSize(gfx::Size(296, 568));
  p.page->updateData(timeline(posts));
  p.table = p.page->loadMoreTableView().get();
  p.table->layoutIfNeeded();
  const std::size_t first = static_cast<std::size_t>(posts / 2) / kBand * kBand;
  p.bandTop = p.table->rectForRowAtIndexPath(ui::IndexPath(0, first)).minY();
  const std::size_t last = first + kBand - 1;
  p.bandHeight = p.table->rectForRowAtIndexPath(ui::IndexPath(0, last)).minY() - p.bandTop - 568;
  return p;
}

void scroll(benchmark::State& state, int posts) {
  Page p = makePage(posts);
  double y = 0;
  for (auto _ : state) {
    y += 97;
    if (y > p.bandHeight) y = 0;
    p.table->setContentOffset(gfx::Point(0, p.bandTop + y));
    p.table->layoutIfNeeded();
    benchmark::DoNotOptimize(p.table->visibleCells().size());
  }
}

void BM_ScrollTenThousandPosts(benchmark::State& state) { scroll(state, 10000); }
void BM_ScrollHundredPosts(benchmark::State& state) { scroll(state, 100); }

BENCHMARK(BM_ScrollTenThousandPosts)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_ScrollHundredPosts)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("space_timeline_bench");
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("scroll step of a 10,000-post timeline vs 100", reporter.median("BM_ScrollTenThousandPosts"),
                     reporter.median("BM_ScrollHundredPosts"), "us", 1.2);
  benchmark::Shutdown();
  return 0;
}
