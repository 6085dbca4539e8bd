/*
 * Runs the votes, gifts, additions and removals of players for an activity screen. Requests go out
 * through the owning screen, which has to pass the answers to handle(). A stored record id or flag
 * marks what is under way, so an answer to something this object did not ask for changes nothing
 * here. Success reaches the screen through its hooks, which may be left unset, and failures mostly
 * end in a toast.
 */
#include "UI/Activity/Controllers/ActivityPlayerActions.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

struct PlayerVoteFailure {
  int status;
  const char* toast;
};

// Statuses with a text of their own; any other failure of a vote falls back to kPlayerVoteFailed.
const PlayerVoteFailure kPlayerVoteFailures[] = {
    {67, "您已经无票可投了"},
    {59, "活动不存在或者已被删除"},
    {467, "您已经投过他一票了~~"},
};
constexpr const char* kPlayerVoteFailed = "投票失败";

}  // namespace

// The message type for removals is chosen by the screen, and handle() looks for answers under that
// same type.
ActivityPlayerActions::ActivityPlayerActions(BaseViewController& owner, int removeMessage, Hooks hooks)
    : owner_(owner), removeMessage_(removeMessage), hooks_(std::move(hooks)) {}

ActivityPlayerActions::~ActivityPlayerActions() = default;

// Empty while no activity is set, so the activity has to be set before any request whose address
// or body uses this id.
std::string ActivityPlayerActions::activityID() const {
  return activity_ ? activity_->activityId.description() : std::string();
}

std::string ActivityPlayerActions::mySchoolGroupID() const {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

void ActivityPlayerActions::showProgress(const std::string& text) {
  // The progress display is optional; without one the actions run the same, just without a
  // display.
  if (!progressHUD_) return;
  progressHUD_->setLabelText(text);
  progressHUD_->show(true);
}

void ActivityPlayerActions::hideProgress() {
  if (progressHUD_) progressHUD_->hide(true);
}

// Climbs from the touched view through its parents, so a touch on a label inside a button counts
// as being on the control.
bool ActivityPlayerActions::touchIsOnControl(ui::Touch& touch) {
  for (auto* v = touch.view(); v; v = v->superview()) {
    if (dynamic_cast<ui::Control*>(v)) return true;
  }
  return false;
}

bool ActivityPlayerActions::refuseGuest() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(owner_.shared_from_this()));
  return true;
}

void ActivityPlayerActions::requestRemainVoteCount() {
  // A guest is passed over silently here, with no login prompt as in refuseGuest.
  if (CampusSingleton::sharedInstance()->isGuestUser()) return;
  owner_.sendMessage(kTaskMsgActivityBroadcast215,
                     base::Value(ApiURL::user("/campus/activity/%@/%@/voteinfo", {mySchoolGroupID(), activityID()})));
}

void ActivityPlayerActions::vote(const std::string& recordID) {
  // Set before sending, because handle() takes a vote answer only while this id is not empty.
  voting_user_record_id_ = recordID;
  showProgress("投票中...");
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/campus/activity/%@/%@/vote/%@?type=1", {mySchoolGroupID(), activityID(), recordID}),
                      "POST");
  owner_.sendMessage(kTaskMsgCreditsAction270, base::Value(action));
}

void ActivityPlayerActions::handleVoteResult(int result, const base::Value& arg) {
  hideProgress();
  // Copied and cleared before the hook runs, so a hook that starts another vote does not have its
  // new id wiped afterwards.
  const std::string recordID = voting_user_record_id_;
  voting_user_record_id_.clear();
  if (result != 0) {
    TLOG_INFO("vote refused with status %d", result);
    // Status 67 finds its own text in the table; a status such as 500 matches no row and keeps the
    // general one.
    const char* text = kPlayerVoteFailed;
    for (const auto& failure : kPlayerVoteFailures) {
      if (failure.status == result) text = failure.toast;
    }
    TabrinToast::show(text);
    return;
  }
  if (hooks_.voted) hooks_.voted(recordID, arg["response"].intValue());
  TabrinToast::show("投票成功");
}

void ActivityPlayerActions::giveGift(const std::string& userID, const std::string& name, const std::string& avatar) {
  // The chosen player is remembered until the gift list arrives, when showGifts hands it to the
  // gift view.
  selectUser_ = UserInfo::userInfoWithUserID(userID, name, avatar);
  // Marks the next kTaskMsgActivityPage answer as the gift list; without the flag handle() drops
  // it.
  giftsPending_ = true;
  owner_.sendMessage(kTaskMsgActivityPage, base::Value(ApiURL::user("/commodity/%@/gift", {activityID()})));
}

void ActivityPlayerActions::showGifts(const base::Value& reply) {
  giftArr_ = CreditsItem::convertToObjArrFormServerDic(reply);
  const gfx::Rect screen = gfx::Screen::bounds();
  // Covers the screen's width and all but 20 of its height: 548 on a screen 568 high.
  giftView_ = SendGiftView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), true, "给选手送礼物", "",
                                   giftArr_, selectUser_, activityID(), SendGiftView::kChooseGift);
  if (!giftView_) return;
  giftView_->setController(std::static_pointer_cast<ui::ViewController>(owner_.shared_from_this()));
  giftView_->setConfirmButton("发送给Ta");
  giftView_->show();
}

// Only opens the picker; the request is made by addPlayers, which expects the chosen friends under
// the picker's kResultKey.
void ActivityPlayerActions::showPlayerSelector(std::weak_ptr<InviteFriendDelegate> delegate) {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setMode(SelectAtFriendListController::kPlayerMode);
  picker->setDelegate(std::move(delegate));
  picker->setBtnTitle("完成");
  owner_.pushViewController(picker, true);
}

void ActivityPlayerActions::addPlayers(const base::Value& dic) {
  const base::Value list = dic[SelectAtFriendListController::kResultKey];
  base::Value ids = base::Value::array();
  for (std::size_t i = 0; i < list.count(); ++i) {
    // Entries that are not a DMFriend are skipped, so the request may hold fewer ids than the list
    // has entries.
    if (auto f = list[i].objectAs<DMFriend>()) ids.append(base::Value(f->serverId));
  }
  // With no usable id nothing is sent and no progress is shown, which would otherwise wait for an
  // answer that cannot come.
  if (ids.count() == 0) return;
  addingPlayers_ = true;
  showProgress("正在添加选手...");
  owner_.sendMessage(kTaskMsgAddActivityPlayers,
                     base::Value::dictionary({{"activityID", base::Value(activityID())}, {"playersList", ids}}));
}

void ActivityPlayerActions::askRemoval(const std::string& recordID, std::shared_ptr<ui::AlertViewDelegate> delegate) {
  // Held while the alert is open, since its answer brings only a button index.
  deleting_user_record_id_ = recordID;
  removalAlert_ = ui::AlertView::create("管理选手", "删除该选手", std::move(delegate), "取消", {"删除"});
  removalAlert_->show();
}

void ActivityPlayerActions::removalAnswered(int buttonIndex) {
  // Index 1 is "删除"; any other answer forgets the player and sends nothing.
  if (buttonIndex == 1) {
    removePlayer(deleting_user_record_id_);
  } else {
    deleting_user_record_id_.clear();
  }
}

void ActivityPlayerActions::removePlayer(const std::string& recordID) {
  if (recordID.empty()) return;
  // Set again because a screen may call this directly, without askRemoval; the answer is matched
  // by this id.
  deleting_user_record_id_ = recordID;
  showProgress("删除中...");
  owner_.sendMessage(removeMessage_, base::Value::dictionary({{"player_record_id", base::Value(recordID)},
                                                             {"activity_id", base::Value(activityID())}}));
}

// Returns true for every message type it knows, even when nothing was under way and the answer is
// ignored; false leaves the message to the caller.
bool ActivityPlayerActions::handle(int type, int result, const base::Value& arg) {
  // Tested ahead of the switch because the type is only known at run time and cannot be a case
  // label.
  if (type == removeMessage_) {
    if (deleting_user_record_id_.empty()) return true;
    hideProgress();
    const std::string recordID = deleting_user_record_id_;
    // Cleared before the hook, so a second answer for the same removal finds no id and is ignored.
    deleting_user_record_id_.clear();
    if (result == 0) {
      if (hooks_.removed) hooks_.removed(recordID);
    } else {
      TabrinToast::show("删除选手失败~");
    }
    return true;
  }
  switch (type) {
    case kTaskMsgActivityBroadcast215:
      if (result == 0) {
        const int rest = arg["userVoteInfoes"]["rest_vote_count"].intValue();
        // A rest of 3 shows "剩余3票"; 0 or less shows that no votes are left. A failed request shows
        // nothing.
        TabrinToast::show(rest < 1 ? std::string("你已经没有票了!") : base::format("剩余%d票", rest));
      }
      return true;
    case kTaskMsgCreditsAction270:
      if (!voting_user_record_id_.empty()) handleVoteResult(result, arg);
      return true;
    case kTaskMsgActivityPage:
      if (!giftsPending_) return true;
      // Lowered on success and failure alike, so one request opens the gift view at most once.
      giftsPending_ = false;
      if (result == 0) {
        showGifts(arg);
      } else {
        TabrinToast::show("sorry,数据请求失败！");
      }
      return true;
    case kTaskMsgSendGiftForCredits:
      // Needs no flag: any successful gift message calls the hook, and a failed one is taken
      // without a toast.
      if (result == 0 && hooks_.giftSent) hooks_.giftSent();
      return true;
    case kTaskMsgAddActivityPlayers:
      if (!addingPlayers_) return true;
      addingPlayers_ = false;
      hideProgress();
      if (result == 0) {
        if (hooks_.playersAdded) hooks_.playersAdded();
      } else {
        TabrinToast::show("抱歉，添加选手失败...");
      }
      return true;
    default:
      return false;
  }
}
