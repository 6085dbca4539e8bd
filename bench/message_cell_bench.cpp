// The message list figure: one scroll step of a table of 10,000 message cells against the same
// step in a table of 100. A step moves the offset by 97 points and lays the table out: the rows
// that come into view get a reused cell that fills itself (styled text, attachment block with
// thumbnails, letter paper or a music bar, status line), the ones that leave go back to the
// reuse pool. Row heights come from the attachment block's class height and the text's
// measure, asked for every row when the table loads (not timed). The steps run over the same
// band of rows (the table's middle), so both sides fill the same messages; only the table's
// length differs, and a step should not care. CPU time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Cells/MsgContentCell.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr double kWidth = 300;
constexpr int kBand = 100;  // the rows a run of steps passes over

std::shared_ptr<ContentInfo> file(int type, const std::string& name = "") {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(type);
  item->name = name;
  return item;
}

// The messages of a band: every fourth one on letter paper, every third with pictures, every
// fifth with a song, in four states.
std::vector<std::shared_ptr<MContent>> band() {
  std::vector<std::shared_ptr<MContent>> out;
  const char* statuses[] = {"0", "1", "201", "0"};
  for (int i = 0; i < kBand; ++i) {
    auto m = base::make<MContent>();
    m->content = "第" + std::to_string(i) + "条消息[微笑] 今天的课下午三点开始";
    m->status = statuses[i % 4];
    m->time = std::to_string(1700000000000LL + i * 60000LL);
    m->contentId = std::to_string(i);
    base::Value items = base::Value::array();
    if (i % 3 == 0) {
      for (int p = 0; p < 1 + i % 4; ++p) items.append(file(3));
    }
    if (i % 5 == 0) items.append(file(4, "song.mp3"));
    if (i % 4 == 1) {
      auto paper = base::make<ContentInfo>();
      paper->contentType = "28";
      paper->contentMessage = "写在信纸上的一段话，" + std::to_string(i);
      paper->object_data = R"({"name":"default2","fontSize":14,"textColor":"333333"})";
      items.append(paper);
    }
    m->attachmentArr = items;
    out.push_back(std::move(m));
  }
  return out;
}

class MessageList : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  MessageList(std::size_t rows, std::vector<std::shared_ptr<MContent>> band)
      : rows_(rows), band_(std::move(band)) {
    for (const auto& m : band_) {
      heights_.push_back(8 + TTTabrinStyledTextLabel::getContentViewHeightWithContent(
                                 m->content, kWidth, 16, 0) +
                         4 + AttachmentView::viewHeightForAttachments(m->attachmentArr, 20, 80, kWidth) +
                         26);
    }
  }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return rows_; }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    return heights_[path.row % band_.size()];
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    auto cell = std::dynamic_pointer_cast<MsgContentCell>(table.dequeueReusableCellWithIdentifier("m"));
    if (!cell) {
      cell = base::make<MsgContentCell>(ui::TableViewCellStyle::Default, "m");
      cell->setCellWidth(kWidth);
    }
    const auto& m = *band_[path.row % band_.size()];
    cell->loadData(m, false, {});
    // The row's own layout, as a feature row places the shared pieces.
    const double text = heights_[path.row % band_.size()];
    cell->contentMsgView()->setFrame(gfx::Rect(10, 8, kWidth, 40));
    auto block = cell->attachmentView();
    block->setFrame(gfx::Rect(10, 52, kWidth, block->frame().size.height));
    cell->dateLabel()->setFrame(gfx::Rect(10, text - 22, kWidth, 18));
    return cell;
  }

 private:
  std::size_t rows_;
  std::vector<std::shared_ptr<MContent>> band_;
  std::vector<double> heights_;
};

struct Table {
  std::shared_ptr<MessageList> list;
  std::shared_ptr<ui::TableView> view;
  double bandTop = 0;     // the offset where the band of the table's middle starts
  double bandHeight = 0;  // what the steps may cover
};

Table makeTable(std::size_t rows) {
  Table t;
  t.list = std::make_shared<MessageList>(rows, band());
  t.view = ui::TableView::create(gfx::Rect(0, 0, 320, 568), ui::TableViewStyle::Plain);
  t.view->setDataSource(t.list);
  t.view->setDelegate(t.list);
  t.view->reloadData();
  t.view->layoutIfNeeded();
  const std::size_t first = (rows / 2) / kBand * kBand;
  t.bandTop = t.view->rectForRowAtIndexPath(ui::IndexPath(0, first)).minY();
  const std::size_t last = first + kBand - 1;
  t.bandHeight = t.view->rectForRowAtIndexPath(ui::IndexPath(0, last)).minY() - t.bandTop - 568;
  return t;
}

void scroll(benchmark::State& state, std::size_t rows) {
  Table t = makeTable(rows);
  double y = 0;
  for (auto _ : state) {
    y += 97;
    if (y > t.bandHeight) y = 0;
    t.view->setContentOffset(gfx::Point(0, t.bandTop + y));
    t.view->layoutIfNeeded();
    benchmark::DoNotOptimize(t.view->visibleCells().size());
  }
}

void BM_ScrollTenThousandMessages(benchmark::State& state) { scroll(state, 10000); }
void BM_ScrollHundredMessages(benchmark::State& state) { scroll(state, 100); }

BENCHMARK(BM_ScrollTenThousandMessages)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::kRepetitions);
BENCHMARK(BM_ScrollHundredMessages)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("message_cell_bench");
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("scroll step of 10,000 message cells vs 100",
                     reporter.median("BM_ScrollTenThousandMessages"),
                     reporter.median("BM_ScrollHundredMessages"), "us", 1.2);
  benchmark::Shutdown();
  return 0;
}
