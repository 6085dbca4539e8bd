// The quilt that carries the home page's cover in its own scrolling content: the school black
// board at the top, the quick-launch grid under it, a header area tall enough for both above
// the cells, and a 30-point tip strip that can slide in above the board, pushing the cover and
// the cells down.
#pragma once

#include <memory>

#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class MainBlackBoardView;
class QuickLaunchView;

class MainQuiltView : public TMQuiltView {
  BASE_DECLARE_CLASS(MainQuiltView)

 public:
  static constexpr double kBoardHeight = 110;
  static constexpr double kGridTop = 120;
  static constexpr double kGridHeight = 220;
  static constexpr double kGridSideMargin = 16;
  static constexpr double kTipHeight = 30;
  static constexpr double kTipDuration = 0.25;

  MainQuiltView();
  explicit MainQuiltView(const gfx::Rect& frame);
  ~MainQuiltView() override;
  static std::shared_ptr<MainQuiltView> create(const gfx::Rect& frame);
  void didInit() override;

  // Makes the black board (unless there is one) and the quick-launch grid.
  void createTwoMainView();
  // Moves the cover and the realised cells down by dy; cellOffsetY() becomes dy when positive,
  // else 0; the content grows by dy.
  void relayoutWithOffsetY(double dy) override;
  // The tip strip, made on first use.
  ui::View& topTipView();
  void showTopTipView(bool show, bool animated);
  bool isShowingTopTip() const { return isShowingTopTip_; }

  const std::shared_ptr<MainBlackBoardView>& blackBoardView() const { return blackBoardView_; }
  void setBlackBoardView(std::shared_ptr<MainBlackBoardView> view) { blackBoardView_ = std::move(view); }
  const std::shared_ptr<QuickLaunchView>& quickLaunchView() const { return quickLaunchView_; }

 private:
  std::shared_ptr<MainBlackBoardView> blackBoardView_;
  std::shared_ptr<ui::View> topTipView_;
  bool isShowingTopTip_ = false;
  std::shared_ptr<QuickLaunchView> quickLaunchView_;
};
