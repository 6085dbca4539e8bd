// NaviBarAlertView: a pop-up that looks like a small screen: the program's navigation bar with a
// centred white title on top, the content panel joined to it below, holding the caller's view
// (or a screen controller's view, kept alive with the pop-up), and, when asked for, a wide
// "确定" button under the content that closes the pop-up. Shown, dimmed and closed by the base
// pop-up's rules.
//
//   auto view = ui::View::create(gfx::Rect(0, 0, NaviBarAlertView::defautlWidth(), 200));
//   auto alert = NaviBarAlertView::create(window->bounds(), view);
//   alert->setShowButton(true);
//   alert->setNaviBarTitle("升级成功啦!");
//   alert->show();
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class Label;
class ViewController;
}  // namespace ui

class TabrinContentView;
class TabrinNavigationBar;

class NaviBarAlertView : public BaseAlertView {
  BASE_DECLARE_CLASS(NaviBarAlertView)

 public:
  static constexpr double kBarHeight = 55.5;
  static constexpr double kButtonHeight = 35;
  static constexpr double kButtonMargin = 15;

  NaviBarAlertView();
  NaviBarAlertView(const gfx::Rect& frame, std::shared_ptr<ui::View> view);
  ~NaviBarAlertView() override;

  static std::shared_ptr<NaviBarAlertView> create(const gfx::Rect& frame,
                                                  std::shared_ptr<ui::View> view);
  // Shows the controller's view and keeps the controller while the pop-up lives.
  static std::shared_ptr<NaviBarAlertView> create(const gfx::Rect& frame,
                                                  std::shared_ptr<ui::ViewController> controller);

  // The width of the visible box; callers make their content this wide.
  static double defautlWidth() { return 300; }

  void didInit() override;
  void layoutSubviews() override;

  void setNaviBarTitle(const std::string& title);
  void confirmAction();

  const std::shared_ptr<ui::ViewController>& controller() const { return controller_; }
  void setController(std::shared_ptr<ui::ViewController> controller) {
    controller_ = std::move(controller);
  }
  bool showButton() const { return showButton_; }
  void setShowButton(bool show) {
    showButton_ = show;
    setNeedsLayout();
  }
  ui::Button& confirmButton() const { return *confirmButton_; }
  TabrinNavigationBar& tabrinNavigationBar() const { return *tabrinNavigationBar_; }
  TabrinContentView& tabrinContentView() const { return *tabrinContentView_; }
  ui::View* contentView() const { return contentView_.lock().get(); }
  ui::Label& naviTitleLabel() const { return *NaviTitleLabel_; }

 private:
  std::shared_ptr<ui::Button> confirmButton_;
  std::shared_ptr<TabrinNavigationBar> tabrinNavigationBar_;
  std::weak_ptr<ui::View> contentView_;  // held by the panel
  std::shared_ptr<ui::View> initialView_;  // until didInit() places it
  std::shared_ptr<TabrinContentView> tabrinContentView_;
  std::shared_ptr<ui::Label> NaviTitleLabel_;
  bool showButton_ = false;
  std::shared_ptr<ui::ViewController> controller_;
};
