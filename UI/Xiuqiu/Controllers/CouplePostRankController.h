// CouplePostRankController: "牵手之最", the rankings of the ball-toss game. Two tabs: "神雕侠侣"
// ranks the hand-holding posts (kind 8), each row a CouplePostRankCell; "情圣" ranks the users
// by the hand-holding posts they sent (kind 7), the first three as top views and the rest as the
// leaderboard's rows. Every tab switch shows the kind's stored list at once and asks for its
// first page; the pages, store reload and load-more are PagedRankController's.
//
// Opened by pushing a new instance, or by name with no arguments.
#pragma once

#include <memory>
#include <vector>

#include "UI/FullRank/Controllers/PagedRankController.h"

class SwitchButton;
namespace ui {
class View;
}  // namespace ui

class CouplePostRankController : public PagedRankController {
  BASE_DECLARE_CLASS(CouplePostRankController)

 public:
  static constexpr int kCouplePostRankType = 8;
  static constexpr int kCoupleUserRankType = 7;
  static constexpr double kSwitchHeight = 55;
  static constexpr const char* kTitle = "牵手之最";
  static constexpr const char* kDetailScreen = "BreakPageDetailController";

  CouplePostRankController();
  ~CouplePostRankController() override;

  bool isFreeTopStyle() const override { return true; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void configSwitchView(ui::View& holder);
  void actionSwitch(SwitchButton& sender);
  void displayRankListWithType(int kind);
  // Only hand-holding posts open, in their detail screen.
  void showSpaceDetail(const DMMessageRank& rank) override;

  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }
  const std::shared_ptr<ui::View>& switchHolder() const { return switchHolder_; }

 protected:
  std::shared_ptr<ui::TableViewCell> postRankCell(ui::TableView& tableView, std::size_t row) override;
  double postRankCellHeight(std::size_t row) override;

 private:
  std::shared_ptr<ui::View> switchHolder_;
  std::vector<std::shared_ptr<SwitchButton>> switchButtons_;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
};
