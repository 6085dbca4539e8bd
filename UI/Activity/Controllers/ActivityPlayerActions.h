// ActivityPlayerActions: what every list of an activity's players does alike for one player:
// the remaining votes, a vote with its refusals, a gift through the gift popup, friends added
// as players through the friend picker, and a removal confirmed in an alert. The list owns one,
// forwards its results to `handle`, and keeps its own rows: the hooks tell it what changed.
// One vote and one removal are remembered at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "UI/Activity/Views/UserInfoCell.h"

namespace ui {
class AlertView;
class AlertViewDelegate;
class ProgressHUD;
class Touch;
}  // namespace ui
class BaseViewController;
class CreditsItem;
class DMActivity;
class InviteFriendDelegate;
class SendGiftView;
class UserInfo;

class ActivityPlayerActions {
 public:
  struct Hooks {
    std::function<void(const std::string& recordID, int votes)> voted;  // before the toast
    std::function<void()> playersAdded;
    std::function<void(const std::string& recordID)> removed;
    std::function<void()> giftSent;  // may be empty
  };

  // `removeMessage`: the task message that removes a player entry on the server.
  ActivityPlayerActions(BaseViewController& owner, int removeMessage, Hooks hooks);
  ~ActivityPlayerActions();

  void setActivity(std::shared_ptr<DMActivity> activity) { activity_ = std::move(activity); }
  void setProgressHUD(std::shared_ptr<ui::ProgressHUD> hud) { progressHUD_ = std::move(hud); }

  // A guest is asked to log in (700050) and true comes back.
  bool refuseGuest();
  void requestRemainVoteCount();
  void vote(const std::string& recordID);
  void giveGift(const std::string& userID, const std::string& name, const std::string& avatar);
  void showPlayerSelector(std::weak_ptr<InviteFriendDelegate> delegate);
  // The friend picker's result: {SelectAtFriendListController::kResultKey: [DMFriend...]}.
  void addPlayers(const base::Value& dic);
  void askRemoval(const std::string& recordID, std::shared_ptr<ui::AlertViewDelegate> delegate);
  // The removal alert's answer: 1 removes.
  void removalAnswered(int buttonIndex);
  void removePlayer(const std::string& recordID);

  // A long press on a row leaves its buttons alone.
  static bool touchIsOnControl(ui::Touch& touch);

  // True for a result of these actions (the list still answers NO to it).
  bool handle(int type, int result, const base::Value& arg);

  const std::string& votingRecordID() const { return voting_user_record_id_; }
  const std::string& deletingRecordID() const { return deleting_user_record_id_; }
  const std::shared_ptr<SendGiftView>& giftView() const { return giftView_; }
  const std::shared_ptr<UserInfo>& selectUser() const { return selectUser_; }

 private:
  std::string activityID() const;
  std::string mySchoolGroupID() const;
  void showProgress(const std::string& text);
  void hideProgress();
  void handleVoteResult(int result, const base::Value& arg);
  void showGifts(const base::Value& reply);

  BaseViewController& owner_;
  int removeMessage_;
  Hooks hooks_;
  std::shared_ptr<DMActivity> activity_;
  std::shared_ptr<ui::ProgressHUD> progressHUD_;
  std::string voting_user_record_id_;
  std::string deleting_user_record_id_;
  std::vector<std::shared_ptr<CreditsItem>> giftArr_;
  std::shared_ptr<UserInfo> selectUser_;
  std::shared_ptr<SendGiftView> giftView_;
  std::shared_ptr<ui::AlertView> removalAlert_;
  bool giftsPending_ = false;   // the gift list asked for and not yet answered
  bool addingPlayers_ = false;  // chosen friends on their way to the server
};

// A new row of a players list: its vote and gift buttons call the screen's actionVote and
// actionGiveGift when `vote`, and a long press on it calls actionLongPress when `edit`.
template <class Screen>
void wirePlayerRow(UserInfoCell& cell, const std::shared_ptr<Screen>& screen, bool vote, bool edit) {
  std::weak_ptr<Screen> weak = screen;
  if (vote && cell.voteBtn() && cell.giveGiftBtn()) {
    cell.voteBtn()->addTarget(weak, [weak](ui::Control& button) {
      if (auto s = weak.lock()) s->actionVote(button);
    }, ui::kControlEventTouchUpInside);
    cell.giveGiftBtn()->addTarget(weak, [weak](ui::Control& button) {
      if (auto s = weak.lock()) s->actionGiveGift(button);
    }, ui::kControlEventTouchUpInside);
  }
  if (edit) {
    auto press = base::make<ui::LongPressGestureRecognizer>();
    press->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(screen));
    press->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
      if (auto s = weak.lock()) s->actionLongPress(recognizer);
    });
    cell.addGestureRecognizer(press);
  }
}
