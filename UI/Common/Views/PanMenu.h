// A full-screen menu over the whole app: a title bar, a dimmed background, and the entries of
// one level in the middle, as a two-column grid of picture buttons or a column of wide text
// buttons. An action entry runs (and the menu closes); a container opens the next level over
// the current one. A tap on the background, or on the picture button that opened a list, goes
// back one level; going back from the top level closes the menu. While a 0.35 s transition
// runs, the whole app ignores touches.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class PanMenuItem;
class PanMenuItemContainer;

class PanMenu : public ui::ScrollView, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(PanMenu)

 public:
  static constexpr double kTransitionDuration = 0.35;
  static constexpr int kButtonTagBase = 3000;
  static constexpr double kListButtonWidth = 270;
  static constexpr double kListButtonHeight = 50;
  static constexpr double kListTopUnderPicture = 140;
  static constexpr double kGridShift = 100;

  PanMenu();
  explicit PanMenu(const gfx::Rect& frame);
  ~PanMenu() override;
  static std::shared_ptr<PanMenu> create(const gfx::Rect& frame);
  void didInit() override;

  std::shared_ptr<PanMenuItemContainer> rootMenuItemContainer() const { return root_; }
  void setRootMenuItemContainer(std::shared_ptr<PanMenuItemContainer> root) { root_ = std::move(root); }
  std::shared_ptr<PanMenuItemContainer> currentMenuItemContainer() const { return current_; }
  ui::View* currentContentView() const { return currentContentView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  double topViewsHeight() const { return topViewsHeight_; }
  std::size_t stackDepth() const { return menuStack_.size(); }

  double iconMenuBtnWidth() const { return iconWidth_; }
  void setIconMenuBtnWidth(double w) { iconWidth_ = w; }
  double iconMenuBtnHeight() const { return iconHeight_; }
  void setIconMenuBtnHeight(double h) { iconHeight_ = h; }
  double iconMenuBtnMarginY() const { return iconMarginY_; }
  void setIconMenuBtnMarginY(double m) { iconMarginY_ = m; }

  void show() { showWithTipView(nullptr); }
  // Covers the screen in the key window and opens the root level below the title bar (and the
  // tip view, when given).
  void showWithTipView(std::shared_ptr<ui::View> tipView);
  // Leaves the window at once.
  void dismiss();

  void buttonSelected(ui::Button& button);
  void showNextMenuItemContainer(const std::shared_ptr<PanMenuItemContainer>& container);
  void showPreviousMenuItemContainer();

  void configureIconButtonWithItem(PanMenuItem& item, std::size_t index);
  double configureListButtonWithItem(PanMenuItem& item, std::size_t index, double top);

  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

 private:
  // The grid slot of the entry at `index` (no shift).
  gfx::Rect gridSlot(std::size_t index) const;
  void runAnimation(const std::function<void()>& changes, std::function<void()> completion);
  // Moves `view` into `parent`, keeping its place on screen.
  static void moveKeepingPlace(ui::View& view, ui::View& parent);
  void wireButton(ui::Button& button);

  std::shared_ptr<ui::Label> titleLabel_;
  std::vector<std::shared_ptr<PanMenuItemContainer>> menuStack_;
  std::vector<std::shared_ptr<ui::View>> contentViewStack_;
  double topViewsHeight_ = 0;
  std::shared_ptr<PanMenuItemContainer> root_;
  std::shared_ptr<PanMenuItemContainer> current_;
  std::shared_ptr<ui::View> currentContentView_;
  double iconWidth_ = 85;
  double iconHeight_ = 115;
  double iconMarginY_ = 10;
};
