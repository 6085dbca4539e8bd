// The campus blackboard: a paging strip of the school's current major activities (one
// picture page each) with a page control, moved on by a one-second timer (a change every
// fifth counted tick, forward to the last page and back again). A tap on a page tells the
// owner its index. The timer keeps the board alive: the owner stops it (cleanTimer) before
// letting the board go; the notification "CleanBlackboardTimer" stops it too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"

class DMActivity;
class MainBlackBoardViewDelegate;
namespace base {
class Timer;
}
namespace ui {
class Button;
class Label;
class NavigationController;
class PageControl;
}

class MainBlackBoardView : public ui::View, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(MainBlackBoardView)

 public:
  static constexpr int kPageTagBase = 8400;
  static constexpr const char* kCleanTimerNotification = "CleanBlackboardTimer";
  static constexpr const char* kPlaceholderImage = "my_group_select_wallpage_01";

  MainBlackBoardView();
  explicit MainBlackBoardView(const gfx::Rect& frame);
  ~MainBlackBoardView() override;
  // Builds the board, observes the clean-up notification and starts the timer.
  static std::shared_ptr<MainBlackBoardView> create(const gfx::Rect& frame);
  void didInit() override;

  void displayBoard(const std::vector<std::shared_ptr<DMActivity>>& activities);
  void actionToMajorActivity(ui::Button& button);
  void statrtTimer();
  void cleanTimer();
  void handleTimer();
  void changePage();
  void refreshBoard(const std::shared_ptr<DMActivity>& activity, const std::string& schoolName);
  // Makes `activity` the board's current one and pushes its older detail screen on the
  // board's navigation controller.
  void displayFocusList(const std::shared_ptr<DMActivity>& activity);

  // ui::ScrollViewDelegate (the strip).
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  void setM_delegate(std::weak_ptr<MainBlackBoardViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setNavController(std::weak_ptr<ui::NavigationController> nav) { navController_ = std::move(nav); }

  const std::shared_ptr<ui::ScrollView>& mainScroll() const { return mainScroll_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<ui::Label>& schoolName() const { return schoolName_; }
  const std::shared_ptr<ui::Label>& activityContent() const { return activityContent_; }
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  const std::shared_ptr<base::Timer>& timer() const { return timer_; }
  int timeNum() const { return TimeNum; }
  bool tend() const { return Tend; }

 private:
  void build();

  std::shared_ptr<ui::ScrollView> mainScroll_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::Label> schoolName_;
  std::shared_ptr<ui::Label> activityContent_;
  std::shared_ptr<DMActivity> activity_;
  std::weak_ptr<ui::NavigationController> navController_;
  std::weak_ptr<MainBlackBoardViewDelegate> delegate_;
  std::shared_ptr<base::Timer> timer_;
  std::vector<std::shared_ptr<ui::Button>> pages_;
  int m_currentPage = 1;
  int TimeNum = 1;
  bool Tend = false;
  base::NotificationCenter::ObserverToken cleanObserver_;
};
