// The grab list, the tab "抢学妹" of the master-and-disciple home: the juniors the server
// recommends to the user, each with a grab button; a countdown to the server's next renewal of
// the list and a paid renewal at once; a success alert after a grab that leads to the chat.
// Juniors offered on the floating grab board are put on top of the list and stay there across
// the next list reply.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/MasterDisciple/Views/GrabSuccessAlert.h"
#include "UI/MasterDisciple/Views/RecommandDiscipleCell.h"

namespace ui {
class Button;
class Label;
class ProgressHUD;
class TableView;
}
class MARecommendUser;

class GrabDiscipleController : public BaseTabrinController,
                               public TabrinChildViewProtocol,
                               public RecommandDiscipleCellDelegate,
                               public TimerDelegate,
                               public MaskViewDelegate,
                               public GrabSuccessAlertDelegate {
  BASE_DECLARE_CLASS(GrabDiscipleController)

 public:
  // The credits action whose cost a paid renewal pays.
  static constexpr int kRefreshCreditsAction = 1005;
  static constexpr int kNotEnoughCredits = 96;
  static constexpr const char* kRefreshingText = "正在刷新...";
  static constexpr const char* kCountdownFormat = "刷新倒计时 %02d:%02d";
  static constexpr const char* kShortCreditsToast = "亲，你的积分不够哟~";
  static constexpr const char* kServerCreditsToast = "亲,你的积分不够哟~";
  static constexpr const char* kNetworkToast = "亲,网络超时,请稍后再试!";

  GrabDiscipleController();
  ~GrabDiscipleController() override;
  // Both lists and the timer holder, aimed at this screen.
  void didInit() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Puts the junior of an offer dictionary on top of the list.
  void insertUser(const base::Value& dic);
  bool handleMessage(int type, int result, base::Value arg) override;

  void grabDiscipleOnCell(RecommandDiscipleCell& cell) override;
  void okClick(const base::Value& data, MaskView& view) override;
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;
  void chatWithUser(const std::shared_ptr<UserInfo>& user) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // The list request, and the paid renewal's button.
  void requestUsers();
  void actionRefresh();

  const std::vector<std::shared_ptr<MARecommendUser>>& userList() const { return userList_; }
  const std::vector<std::shared_ptr<MARecommendUser>>& cachedUserList() const { return cachedUserList_; }
  bool reloading() const { return _reloading; }
  bool requested() const { return _requested; }
  std::int32_t total_count() const { return total_count_; }
  std::int32_t remain_seconds() const { return remain_seconds_; }
  const std::shared_ptr<MARecommendUser>& grabbingUser() const { return grabbingUser_; }
  ui::TableView* userTable() const { return userTable_.get(); }
  ui::Label* stateLabel() const { return stateLabel_.get(); }
  ui::Button* refreshButton() const { return refreshButton_.get(); }
  ui::ProgressHUD* progressHUB() const { return progressHUB_.get(); }
  const std::shared_ptr<TabrinTimerWrapper>& timerWrapper() const { return timerWrapper_; }

 private:
  void showStateLabel();
  void startCountdown(const base::Value& remainTime);
  void handleUsers(int result, const base::Value& arg);
  void handleGrab(int result);
  // Cached juniors on top; the cache is emptied once a list reply has been shown.
  void insertCachedUsers();
  void insertOne(const std::shared_ptr<MARecommendUser>& user);
  void removeUser(const std::string& userId);
  void sendListRequest(const std::string& url);
  void showSuccessAlert(const std::shared_ptr<MARecommendUser>& user);
  int refreshCost();
  std::shared_ptr<GrabDiscipleController> self();

  std::shared_ptr<ui::View> containerView_;
  std::shared_ptr<ui::TableView> userTable_;
  std::vector<std::shared_ptr<MARecommendUser>> userList_;
  std::vector<std::shared_ptr<MARecommendUser>> cachedUserList_;
  bool _reloading = false;
  bool _requested = false;
  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<ui::Button> refreshButton_;
  std::shared_ptr<TabrinTimerWrapper> timerWrapper_;
  std::int32_t total_count_ = 0;
  std::int32_t remain_seconds_ = 0;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<MARecommendUser> grabbingUser_;
};
