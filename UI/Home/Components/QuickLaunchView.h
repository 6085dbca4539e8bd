// The home's quick-launch grid: two rounded columns of four coloured cells. Cells 0 to 5 show
// six components chosen by use (the component manager's order, with the school entry always in
// second place and, for a campus-card student, the two card queries); cell 6 opens the
// leaderboard; cell 7 holds the "暗恋" and "赞" counters of the home information with the
// latest visitor's avatar and name. A tap launches a component; holding a component cell asks
// the delegate for a replacement.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"
#include "UI/Home/Components/QuickLaunchCellDelegate.h"

class HomePage;
class QuickLaunchCell;
class QuickLaunchViewDelegate;
namespace ui {
class Button;
class Label;
class NavigationController;
}

class QuickLaunchView : public ui::View, public QuickLaunchCellDelegate {
 public:
  static constexpr int kCellCount = 8;
  static constexpr int kComponentCells = 6;
  static constexpr int kRankCell = 6;
  static constexpr int kRealTimeCell = 7;
  static constexpr std::array<int, 6> s_orderIndex = {0, 3, 5, 2, 1, 4};
  static constexpr std::array<int, 6> s_wuxieOrderIndex = {0, 2, 4, 5, 1, 3};

  explicit QuickLaunchView(const gfx::Rect& frame);
  ~QuickLaunchView() override;
  // Builds the grid and starts observing the component data and the own profile.
  static std::shared_ptr<QuickLaunchView> create(const gfx::Rect& frame);
  void didInit() override;

  void updateWithComponentOrder(const std::uint16_t* order);
  void updateWithComponentType(std::uint16_t type);
  void updateCellAtIndex(int index);
  // Shows a home information record (HomePage); anything else is ignored.
  void setRealTimeData(const std::shared_ptr<base::Object>& record);

  // Count text of the messages cell (nil for every other type).
  static bool getCountForType(std::uint16_t type, std::string* count);
  static bool shouldDisplayNewTip(std::uint16_t type);
  const std::array<int, 6>& orderIndex() const;
  static bool isZaZaStuent();
  static gfx::Rect rectForAvatarBgFromFrame(const gfx::Rect& frame);

  // The tabs of the visitor screen: the avatar opens its visitors, the "赞" figure its likes.
  enum class VisitorTab { Visitors = 0, Praisers = 1 };
  void seekVisitorList(VisitorTab tab = VisitorTab::Visitors);
  void enterRelationView();
  void tappedOnCell(QuickLaunchCell& cell) override;
  void longPressedOnCell(QuickLaunchCell& cell) override;

  void setDelegate(std::weak_ptr<QuickLaunchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setNavController(std::weak_ptr<ui::NavigationController> nav) { navController_ = std::move(nav); }
  const std::shared_ptr<HomePage>& homePage() const { return homePage_; }
  const std::string& schoolURL() const { return schoolURL_; }
  const std::array<std::uint16_t, 6>& displayTypes() const { return displayTypes_; }
  std::shared_ptr<QuickLaunchCell> cellAtIndex(int index) const;
  const std::shared_ptr<ui::Label>& commendationCount() const { return commendationCount_; }
  const std::shared_ptr<ui::Label>& visitTime() const { return visitTime_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Button>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<ui::Button>& relationButton() const { return relationBtn_; }
  const std::shared_ptr<ui::Button>& visitorButton() const { return visitorBtn_; }

 private:
  void configColumeView(ui::View& column, int colume);
  void configRankCell();
  void configRealTimeCell();
  void appComponentDataChanged(const base::Notification& notification);
  void profileUpdatedNotification();
  // A new screen of the class, given `argument` as a web page's screen is when there is one.
  void push(const std::string& className, const base::Value& argument = base::Value());

  std::array<std::shared_ptr<QuickLaunchCell>, kCellCount> cellArray_;
  std::array<std::uint16_t, 6> displayTypes_{};
  std::shared_ptr<ui::Button> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Button> relationBtn_;
  std::shared_ptr<ui::Button> visitorBtn_;
  std::shared_ptr<ui::Label> commendationCount_;
  std::shared_ptr<ui::Label> visitTime_;
  std::shared_ptr<HomePage> homePage_;
  std::weak_ptr<ui::NavigationController> navController_;
  std::weak_ptr<QuickLaunchViewDelegate> delegate_;
  std::string schoolURL_;
  bool hasSchoolURL_ = false;
  base::NotificationCenter::ObserverToken dataObserver_;
  base::NotificationCenter::ObserverToken profileObserver_;
};
