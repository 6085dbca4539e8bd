// The base of the framed screens: the page background, the load-more forwarding of a paged
// table, the first-request flag list screens consult, portrait-only rotation, and the rule
// that keeps the floating grab-disciple board quiet while certain screens show.
//
// Grab-board rule: a screen whose instance flag acceptNewOnlineUserTip() or whose class
// (classAcceptsNewOnlineUserTip()) says no sends the root kTaskMsgGrabBoardEnable with result 0
// after each will-appear and with result 1 after each did-disappear; the board counts them.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"

class LoadMoreFooteredView;

class BaseTabrinController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(BaseTabrinController)

 public:
  BaseTabrinController();
  ~BaseTabrinController() override;

  // After the base: configureView().
  void viewDidLoad() override;
  // The background hook: unless the screen is a child screen (TabrinChildViewProtocol), the
  // view's background tiles "main_page_bg_view".
  virtual void configureView();
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didMoveToParentViewController(ui::ViewController* parent) override;

  // The screen's paged table, when it has one (set by the subclass that builds it).
  const std::shared_ptr<LoadMoreFooteredView>& loadMoreTableView() const { return loadMoreTableView_; }
  void setLoadMoreTableView(std::shared_ptr<LoadMoreFooteredView> table) {
    loadMoreTableView_ = std::move(table);
  }

  // Yes until the screen's first list request has produced a result; while yes, list screens
  // refuse a load-more pull (ending it with stopLoading after 1 s).
  bool isFirstRequest() const { return isFirstRequest_; }
  void setIsFirstRequest(bool on) { isFirstRequest_ = on; }
  // Removing such a screen from its parent stops the app-wide voice player.
  bool controlCurrentAudioStopping() const { return controlCurrentAudioStopping_; }
  void setControlCurrentAudioStopping(bool on) { controlCurrentAudioStopping_ = on; }
  // The instance half of the grab-board rule.
  bool acceptNewOnlineUserTip() const { return acceptNewOnlineUserTip_; }
  void setAcceptNewOnlineUserTip(bool on) { acceptNewOnlineUserTip_ = on; }
  // The class half: screen classes that must not be covered by the board answer false.
  virtual bool classAcceptsNewOnlineUserTip() const { return true; }

  // Upright portrait only.
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;

  // Drops a tips strip with `tipMsg` onto `view`: it rises from the view's bottom edge, goes
  // down again and removes itself. The strip belongs to `view`; the screen keeps nothing.
  void addTipsView(const std::shared_ptr<ui::View>& view, const std::string& tipMsg);

  // Default table answers; a screen that really feeds a table replaces both.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // Scroll events reach the load-more footer (nothing without a load-more table).
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  // Ends the footer's loading state.
  void stopLoading();

 private:
  void applyGrabBoardRule(int result);

  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
  bool isFirstRequest_ = true;
  bool controlCurrentAudioStopping_ = false;
  bool acceptNewOnlineUserTip_ = true;
};
