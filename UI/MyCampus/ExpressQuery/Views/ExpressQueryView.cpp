/*
 * Builds the number field, button, status box and record grid once, then switches between status
 * line and grid as results arrive. setQueryResult stores the result, fills the grid or the label
 * and hides the other, but changes no frame of its own; sizeToFit must follow to fit the view to
 * the new content. The grid calls back into this view for rows, widths, heights and cells, and
 * these answers are read from queryResult_, so the result has to be stored before the grid is
 * reloaded or measured.
 */
#include "UI/MyCampus/ExpressQuery/Views/ExpressQueryView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressQueryResult.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressTrack.h"
#include "UI/MyCampus/ExpressQuery/Views/TabrinGridView.h"

BASE_REGISTER_CLASS(ExpressQueryView, ui::View)

namespace {

constexpr double kFieldTop = 10;
constexpr double kRowHeight = 30;
constexpr double kLineTop = 50;
constexpr double kBottomGap = 10;
constexpr double kFontSize = 12;

// Takes white on the 0 to 255 scale and turns it into the 0 to 1 range: 102 gives 0.4.
gfx::Color queryGrey(double white) { return gfx::Color::fromWhite(white / 255.0); }

// The number field keeps its text 5 points off every edge.
class InsetTextField : public ui::TextField {
 public:
  using ui::TextField::TextField;
  gfx::Rect textRectForBounds(const gfx::Rect& bounds) const override {
    return bounds.insetBy(gfx::EdgeInsets(5, 5, 5, 5));
  }
  // Uses the text's own rectangle, so the placeholder and the typed number start at the same
  // place.
  gfx::Rect placeholderRectForBounds(const gfx::Rect& bounds) const override { return textRectForBounds(bounds); }
};

void roundBox(ui::View& view) {
  view.layer().setCornerRadius(8);
  view.layer().setBorderColor(queryGrey(218));
  view.layer().setBorderWidth(1);
}

std::shared_ptr<ui::Label> cellLabel(const gfx::Rect& frame, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(kFontSize));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

ExpressQueryView::ExpressQueryView() = default;
ExpressQueryView::ExpressQueryView(const gfx::Rect& frame) : ui::View(frame) {}
ExpressQueryView::~ExpressQueryView() = default;

std::shared_ptr<ExpressQueryView> ExpressQueryView::create(const gfx::Rect& frame) {
  return base::make<ExpressQueryView>(frame);
}

// Needs the object to be owned by a shared_ptr already, because shared_from_this is called below.
// The widths are worked out here once from the bounds.
void ExpressQueryView::didInit() {
  ui::View::didInit();
  const double W = bounds().width();
  setClipsToBounds(true);

  // The field ends at W - 90 and the button starts at W - 80, which leaves a gap of 10 points.
  postidField_ = base::make<InsetTextField>(gfx::Rect(0, kFieldTop, W - 90, kRowHeight));
  postidField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  postidField_->setFont(gfx::Font::systemFont(14));
  postidField_->setPlaceholder("输入快递单号");
  postidField_->setReturnKeyType(ui::ReturnKeyType::Search);
  addSubview(postidField_);

  queryBtn_ = ui::Button::create(ui::ButtonType::RoundedRect, gfx::Rect(W - 80, kFieldTop, 80, kRowHeight));
  queryBtn_->setTitle("查询", ui::kControlStateNormal);
  queryBtn_->setTitleColor(queryGrey(102), ui::kControlStateNormal);
  addSubview(queryBtn_);

  lineView_ = ui::View::create(gfx::Rect(0, kLineTop, W, 1));
  lineView_->setBackgroundColor(queryGrey(218));
  addSubview(lineView_);

  // The box itself is never hidden. Before an answer it starts at 60, below the view's fitting
  // height of 51, and is clipped away; with records the scroll view, added later at the same
  // origin and width, lies over it.
  statusBox_ = ui::View::create(gfx::Rect(0, kScrollTop, W, kRowHeight));
  roundBox(*statusBox_);
  statusBox_->setBackgroundColor(gfx::Color::clear());
  addSubview(statusBox_);
  latestStatusLabel_ = cellLabel(gfx::Rect(5, 5, W - 10, 20), queryGrey(102));
  statusBox_->addSubview(latestStatusLabel_);

  // The height of 1 is a placeholder until sizeToFit gives the scroll view the grid's height.
  scrollView_ = ui::ScrollView::create(gfx::Rect(0, kScrollTop, W, 1));
  scrollView_->setBounces(false);
  roundBox(*scrollView_);
  scrollView_->setClipsToBounds(true);
  addSubview(scrollView_);

  trackTable_ = base::make<TabrinGridView>(scrollView_->bounds());
  trackTable_->setHeaderHeight(kRowHeight);
  trackTable_->setNumberOfColumes(2);
  // The grid keeps a weak pointer to this view; as the view owns the grid, a strong one would form
  // a cycle and neither would be freed.
  trackTable_->setDataSource(std::weak_ptr<GridViewDataSource>(
      std::static_pointer_cast<ExpressQueryView>(shared_from_this())));
  trackTable_->setBackgroundColor(gfx::Color::white());
  scrollView_->addSubview(trackTable_);
}

bool ExpressQueryView::hasTracks() const { return queryResult_ && !queryResult_->data.empty(); }

void ExpressQueryView::setQueryResult(std::shared_ptr<ExpressQueryResult> result) {
  // Stored first, because hasTracks and the grid's callbacks during reloadData read queryResult_.
  queryResult_ = std::move(result);
  if (!queryResult_) {
    latestStatusLabel_->setText("");
    latestStatusLabel_->setHidden(false);
    scrollView_->setHidden(true);
    return;
  }
  if (hasTracks()) {
    trackTable_->reloadData();
    scrollView_->setHidden(false);
    latestStatusLabel_->setHidden(true);
    return;
  }
  latestStatusLabel_->setHidden(false);
  scrollView_->setHidden(true);
  latestStatusLabel_->setText(queryResult_->statusText());
}

gfx::Size ExpressQueryView::sizeThatFits(const gfx::Size& size) const {
  // The rule starts at 50 and is 1 high, so its lower edge gives 51.
  if (!queryResult_) return gfx::Size(size.width, lineView_->frame().maxY());
  // 60 above the box, 30 for the box and 10 below it make 100.
  if (!hasTracks()) return gfx::Size(size.width, kScrollTop + kRowHeight + kBottomGap);
  return gfx::Size(size.width, kScrollTop + trackTable_->sizeThatFits(size).height + kBottomGap);
}

void ExpressQueryView::sizeToFit() {
  if (hasTracks()) {
    // The grid must be sized before its height is copied to the scroll view. With content and
    // frame equally high, the records are shown in full and there is nothing to scroll vertically.
    trackTable_->sizeToFit();
    const gfx::Size grid = trackTable_->frame().size;
    gfx::Rect holder = scrollView_->frame();
    holder.size.height = grid.height;
    scrollView_->setFrame(holder);
    scrollView_->setContentSize(grid);
  }
  gfx::Rect frame = this->frame();
  frame.size = sizeThatFits(frame.size);
  setFrame(frame);
}

// ---- the grid ----

std::size_t ExpressQueryView::numberOfRowsInGridView(TabrinGridView&) {
  return queryResult_ ? queryResult_->data.size() : 0;
}

double ExpressQueryView::headerWidthForColume(TabrinGridView& gridView, std::size_t colume) {
  if (colume == 0) return kDateColumnWidth;
  // The second column takes what the date leaves, so the widths add up to the grid's width: 300
  // splits into 75 and 225.
  if (colume == 1) return gridView.bounds().width() - kDateColumnWidth;
  return 0;
}

double ExpressQueryView::heightForContentViewAtRow(TabrinGridView& gridView, std::size_t row) {
  // A row outside the result gets the two insets alone, 10 points.
  if (!queryResult_ || row >= queryResult_->data.size()) return 2 * kCellInset;
  // Must equal the width of the label that contentViewAtRow makes, or the text would wrap
  // differently from its measurement: a grid 300 wide gives 300 - 5 - 75 - 5 = 215, the second
  // column's 225 less both insets.
  const double width = gridView.bounds().width() - kCellInset - kDateColumnWidth - kCellInset;
  const gfx::Size text = gfx::TextMeasurer::current().sizeOfText(
      queryResult_->data[row]->context, gfx::Font::systemFont(kFontSize), gfx::Size(width, kMaxContextHeight));
  // A text 40 high gives a row of 50; one above 200 is held at 200, so no row exceeds 210.
  return std::min(text.height, kMaxContextHeight) + 2 * kCellInset;
}

std::shared_ptr<ui::View> ExpressQueryView::headerViewForColume(TabrinGridView&, std::size_t colume,
                                                                const gfx::Rect& maxFrame) {
  // Inset at the sides alone, so the label keeps the full header height.
  auto label = cellLabel(maxFrame.insetBy(kCellInset, 0), queryGrey(102));
  label->setText(colume == 0 ? "扫描时间" : "扫描纪录");
  return label;
}

std::shared_ptr<ui::View> ExpressQueryView::contentViewAtRow(TabrinGridView&, std::size_t row, std::size_t colume,
                                                             const gfx::Rect& maxFrame) {
  auto label = cellLabel(maxFrame.insetBy(kCellInset, kCellInset), gfx::Color::gray());
  // Zero lifts the line limit, so a long record can wrap into the height measured for its row.
  label->setNumberOfLines(0);
  if (queryResult_ && row < queryResult_->data.size()) {
    const auto& track = queryResult_->data[row];
    label->setText(colume == 0 ? track->dayString() : track->context);
  }
  return label;
}
