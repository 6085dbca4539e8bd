/*
 * Stacks a board and a launch grid above the quilt's cells and opens a gap at the top for a tip
 * strip. Set-up makes the cover first and then reserves room for it. Showing or hiding the tip
 * goes through one relative shift of the cover and cells, and a flag keeps those shifts paired.
 */
#include "UI/Main/View/TMQuiltView/MainQuiltView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"

BASE_REGISTER_CLASS(MainQuiltView, TMQuiltView)

MainQuiltView::MainQuiltView() = default;
MainQuiltView::MainQuiltView(const gfx::Rect& frame) : TMQuiltView(frame) {}
MainQuiltView::~MainQuiltView() = default;

std::shared_ptr<MainQuiltView> MainQuiltView::create(const gfx::Rect& frame) {
  return base::make<MainQuiltView>(frame);
}

void MainQuiltView::didInit() {
  TMQuiltView::didInit();
  // Must come before the margin is set, which reads the board's height: 110 + 4 = 114. The header
  // height is 120 + 220 = 340, the grid's bottom edge.
  createTwoMainView();
  setTopMargin(blackBoardView_->bounds().height() + 4);
  setContentHeaderHeight(kGridTop + kGridHeight);
}

void MainQuiltView::createTwoMainView() {
  const double width = bounds().width();
  if (!blackBoardView_) {
    auto board = MainBlackBoardView::create(gfx::Rect(0, 0, width, kBoardHeight));
    board->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
    // Its white words are written on the blackboard's picture, as on the home's cover.
    if (auto picture = gfx::Image::named("topBalckboardBg")) board->setBackgroundColor(gfx::Color::patternImage(picture));
    setBlackBoardView(board);
    addSubview(board);
  }
  quickLaunchView_ = QuickLaunchView::create(
      gfx::Rect(kGridSideMargin, kGridTop, width - 2 * kGridSideMargin, kGridHeight));
  addSubview(quickLaunchView_);
}

// The shift is relative to the current frames, so +30 followed by -30 brings everything back.
void MainQuiltView::relayoutWithOffsetY(double dy) {
  auto shift = [dy](ui::View& v) {
    const gfx::Rect f = v.frame();
    v.setFrame(gfx::Rect(f.minX(), f.minY() + dy, f.width(), f.height()));
  };
  if (blackBoardView_) shift(*blackBoardView_);
  if (quickLaunchView_) shift(*quickLaunchView_);
  for (const auto& path : indexPaths())
    if (auto cell = cellAtIndexPath(path)) shift(*cell);
  // Unlike the frames, this is set outright and not added up: 30 while the tip shows, 0 after the
  // shift of -30.
  setCellOffsetY(dy > 0 ? dy : 0);
  setContentSize(gfx::Size(contentSize().width, contentSize().height + dy));
  relayoutBackgroundView();
}

ui::View& MainQuiltView::topTipView() {
  if (!topTipView_) {
    const gfx::Rect board = blackBoardView_ ? blackBoardView_->frame() : gfx::Rect(0, 0, bounds().width(), 0);
    // Placed at y 0 and left out of the shift, so it fills the gap that opens when the board moves
    // down.
    topTipView_ = ui::View::create(gfx::Rect(board.minX(), 0, board.width(), kTipHeight));
    topTipView_->setAlpha(0);
    topTipView_->setBackgroundColor(gfx::Color::green());
    addSubview(topTipView_);
  }
  return *topTipView_;
}

void MainQuiltView::showTopTipView(bool show, bool animated) {
  // Repeating the current state must do nothing, or the content would be shifted by another 30
  // points.
  if (show == isShowingTopTip_) return;
  isShowingTopTip_ = show;
  ui::View& tip = topTipView();
  // Kept behind the cover, so the board hides the strip until it has moved away.
  sendSubviewToBack(&tip);
  // The weak pointer keeps a pending animation from holding the view alive.
  std::weak_ptr<MainQuiltView> weak = std::static_pointer_cast<MainQuiltView>(shared_from_this());
  auto change = [weak, show]() {
    auto self = weak.lock();
    if (!self) return;
    self->topTipView().setAlpha(show ? 1 : 0);
    self->relayoutWithOffsetY(show ? kTipHeight : -kTipHeight);
  };
  if (animated) {
    // Scrolling waits for the completion, when the shift has been made, and happens only on
    // showing.
    ui::View::animate(kTipDuration, change, [weak, show](bool) {
      auto self = weak.lock();
      if (self && show) self->scrollRectToVisible(self->topTipView().frame(), true);
    });
  } else {
    change();
    if (show) scrollRectToVisible(tip.frame(), false);
  }
}
