/*
 * Derives what the duel page shows and allows from the loaded post, the choices made during this
 * visit and the signed-in user. updateEnables sets the buttons, vote switches and bet label, while
 * updatePKRealTime refreshes the pot and comment count. The status line is either a fixed text or
 * a countdown: startTimer reads the remaining time, handleTimer lowers remain_seconds_ on each
 * tick, and at the end timeUp requests the detail again. Local choices take precedence over the
 * marks in the post, which are not rewritten after a vote or bet.
 */
#include "UI/PK/Controllers/PhotoPKViewController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Timer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

// These numbers are keys for messageInfoForType; betSuccess writes the pot under the same key as
// text.
constexpr int kDuelPotKey = 2;
constexpr int kDuelVotedKey = 3;
constexpr int kDuelBetOnKey = 4;
constexpr int kDuelBetAmountKey = 5;
constexpr int kDuelRemainKey = 8;
constexpr double kDuelCountdownInterval = 1.0;
// The pot sits left of the "more" button: its 15-point margin and 65-point width.
constexpr double kDuelPotRightReserve = 15 + 65;

// An id of the per-user keys: absent, empty or "0" is none.
bool duelNamesUser(const std::string& id) { return !id.empty() && base::Value(id).longLongValue() != 0; }

}  // namespace

// True for the owner or the challenger. An empty current id is rejected first, since it would
// otherwise equal a challenger whose id is empty.
bool PhotoPKViewController::joinedPK() const {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  if (me.empty()) return false;
  const std::string owner = ownerUserID();
  if (!owner.empty() && owner == me) return true;
  return challengerInfo_ && challengerInfo_->user_id == me;
}

// Betting needs a running duel, a user who is not taking part, and no bet so far. The flag covers
// a bet made during this visit, the post's mark an earlier one, where 0 means none.
bool PhotoPKViewController::canBet() const {
  if (!canBetFlag_ || !pkSpace_ || joinedPK() || pkSpace_->pk_status != kRunning) return false;
  return pkSpace_->messageInfoForType(kDuelBetOnKey).longLongValue() == 0;
}

// Same rules as canBet, with the vote flag and the vote mark in place of those for bets.
bool PhotoPKViewController::canVote() const {
  if (!canVoteFlag_ || !pkSpace_ || joinedPK() || pkSpace_->pk_status != kRunning) return false;
  return pkSpace_->messageInfoForType(kDuelVotedKey).longLongValue() == 0;
}

// Can be called at any time, as missing views are skipped. Until the detail has been requested and
// a post is present, voting, betting and commenting stay off.
void PhotoPKViewController::updateEnables() {
  if (!detailRequested_ || !pkSpace_) {
    if (photosView_) {
      photosView_->setEnableVoteLeft(false);
      photosView_->setEnableVoteRight(false);
    }
    if (betOnBtn_) betOnBtn_->setHidden(true);
    if (commentBtn_) commentBtn_->setHidden(true);
    return;
  }
  // The marks name the left side by the duel's owner, whichever space holds this copy.
  const std::string owner = pkSpace_->pk_owner;
  std::string betOn = bet_user_id_;
  int amount = bet_score_;
  // Side and amount are taken from the same source, either this visit or the post, so a fresh bet
  // is never shown with an older amount.
  if (betOn.empty()) {
    betOn = record_fields::textOf(pkSpace_->messageInfoForType(kDuelBetOnKey));
    amount = pkSpace_->messageInfoForType(kDuelBetAmountKey).intValue();
  }
  if (betedLabel_) {
    const bool hidden = joinedPK() || !duelNamesUser(betOn);
    betedLabel_->setHidden(hidden);
    if (!hidden) betedLabel_->setText(base::format("已押 %@ %d", std::string(betOn == owner ? "擂主" : "挑战者"), amount));
  }
  if (betOnBtn_) betOnBtn_->setHidden(!canBet());
  if (commentBtn_) commentBtn_->setHidden(false);
  if (!photosView_) return;

  if (pkSpace_->pk_status == kEnded) {
    // An ended duel shows its result only if there was a challenger; otherwise there are no votes
    // to compare and both switches go off.
    if (pkSpace_->otherUser) {
      photosView_->updateWithLeftVote(pkSpace_->owner_votes, pkSpace_->challenger_votes);
    } else {
      photosView_->setEnableVoteLeft(false);
      photosView_->setEnableVoteRight(false);
    }
    return;
  }
  const bool can = canVote();
  // Both switches are set first, which also wipes an earlier state. A user who cannot vote and has
  // not voted leaves with both off.
  photosView_->setEnableVoteLeft(can);
  photosView_->setEnableVoteRight(can);
  if (can) return;
  std::string voted = vote_user_id_;
  if (voted.empty()) voted = record_fields::textOf(pkSpace_->messageInfoForType(kDuelVotedKey));
  if (!duelNamesUser(voted)) return;
  const bool left = voted == owner;
  // The side voted for is enabled again and marked, while the other one stays off.
  left ? photosView_->setEnableVoteLeft(true) : photosView_->setEnableVoteRight(true);
  photosView_->markVoted(true, left);
}

std::string PhotoPKViewController::audioNameWithNoChallenger() const {
  const int state = pkSpace_ ? pkSpace_->pk_status : 0;
  if (state == kWaiting) return "等待中...";
  if (state == kEnded) return "已留局...";
  return {};
}

// Before the detail is requested the text rests on the status alone; afterwards a duel that has
// not ended gives its remaining time.
std::string PhotoPKViewController::progressDescription() const {
  if (!detailRequested_ || !pkSpace_) {
    if (!pkSpace_) return "PK信息加载中...";
    switch (pkSpace_->pk_status) {
      case kWaiting:
        return "等待挑战者...";
      case kRunning:
        return "PK进行中...";
      case kEnded:
        return "PK已结束";
      default:
        return "未知状态";
    }
  }
  if (pkSpace_->pk_status == kEnded) return "PK已结束";
  // The value is in milliseconds: 5,430,000 / 1000 / 60 gives 90 minutes, shown as 1 hour and 30
  // minutes. Parts of a minute are dropped.
  const long long minutes = pkSpace_->messageInfoForType(kDuelRemainKey).longLongValue() / 1000 / 60;
  if (minutes < 60) return base::format("还剩%d分 揭晓结果", static_cast<int>(minutes));
  return base::format("还剩%d小时%d分 揭晓结果", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
}

void PhotoPKViewController::updatePKRealTime() {
  if (!pkSpace_) {
    if (totalScoreLabel_) totalScoreLabel_->setHidden(true);
    if (commentBtn_) commentBtn_->setTitle("评论", ui::kControlStateNormal);
    return;
  }
  if (totalScoreLabel_) {
    std::string pot = record_fields::textOf(pkSpace_->messageInfoForType(kDuelPotKey));
    if (pot.empty()) pot = "0";
    totalScoreLabel_->setHidden(false);
    if (totalScoreLabel_->textLabel()) totalScoreLabel_->textLabel()->setText(pot);
    // The label's width depends on its text, so the layout has to follow the new pot.
    relayoutTotalScore();
  }
  if (commentBtn_) commentBtn_->setTitle(base::format("评论(%d)", pkSpace_->commentCount), ui::kControlStateNormal);
}

// With a running countdown the text comes from handleTimer, so no fixed text is set here.
void PhotoPKViewController::updateStatus() {
  if (detailRequested_ && pkSpace_ && pkSpace_->pk_status != kEnded) {
    startTimer();
    return;
  }
  updateStatus(progressDescription());
}

void PhotoPKViewController::updateStatus(const std::string& text) {
  if (statusView_) statusView_->setTitle(text, ui::kControlStateDisabled);
}

void PhotoPKViewController::timeUp() {
  if (pkSpace_) requestDetailWithMessage_id(pkSpace_->messageId);
}

void PhotoPKViewController::updateRemainTime() { updateStatus(remainTimeText(remain_seconds_)); }

// Restarts the countdown from the post's remaining milliseconds. Without a value, or with none
// left, the old timer is stopped and no new one starts.
void PhotoPKViewController::startTimer() {
  stopTimer();
  if (!pkSpace_) return;
  const base::Value left = pkSpace_->messageInfoForType(kDuelRemainKey);
  if (!left.isPresent()) return;
  const double seconds = left.doubleValue() / 1000;
  // Written as a negation so that a value that is not a number is refused too, before the
  // conversion to unsigned.
  if (!(seconds > 0)) return;
  // The fraction is cut off: 90,500 ms gives 90, so 89 ticks count down to 1 and the 90th requests
  // the detail, half a second before the end.
  remain_seconds_ = static_cast<unsigned>(seconds);
  auto& wrapper = timerWrapper();
  wrapper.setDelegate(std::weak_ptr<TimerDelegate>(std::static_pointer_cast<PhotoPKViewController>(shared_from_this())));
  // The countdown asks again a little before the end, so the answer may still be running with
  // less than a second left; the detail is then asked once more when that fraction has passed,
  // or the page would go on showing a duel that is over as running.
  if (remain_seconds_ == 0) {
    wrapper.startTimerWithTimeInterval(seconds, false);
    return;
  }
  wrapper.startTimerWithTimeInterval(kDuelCountdownInterval, true);
}

void PhotoPKViewController::handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) {
  (void)wrapper;
  (void)timer;
  if (remain_seconds_ > 1) {
    --remain_seconds_;
    updateRemainTime();
    return;
  }
  // Stopping comes before the request, so the repeating timer cannot ask again while the answer is
  // awaited.
  stopTimer();
  timeUp();
}

void PhotoPKViewController::stopTimer() {
  if (!timerWrapper_) return;
  timerWrapper_->stopTimer();
  timerWrapper_.reset();
}

// Right-aligns the pot and keeps the title clear of it. On a 320 by 44 bar a 60 by 20 label gets x
// = 320 - 60 - 80 = 180 and y = 12 - 3 = 9.
void PhotoPKViewController::relayoutTotalScore() {
  const auto& bar = tabrinNavigationBar();
  if (!totalScoreLabel_ || !bar) return;
  const gfx::Size barSize = bar->bounds().size;
  const gfx::Size size = totalScoreLabel_->sizeThatFits(barSize);
  const double width = std::min(size.width, barSize.width);
  const double x = barSize.width - width - kDuelPotRightReserve;
  totalScoreLabel_->setFrame(gfx::Rect(x, (barSize.height - size.height) / 2 - 3, width, size.height));
  totalScoreLabel_->setNeedsLayout();
  if (auto title = bar->titleLabel()) {
    gfx::Rect frame = title->frame();
    // A title from 100 to 220 would run under a pot at 180 and is cut to a width of 80. This step
    // narrows the title but does not widen it again when the pot shrinks.
    if (frame.maxX() > x) {
      frame.size.width = std::max(0.0, x - frame.minX());
      title->setFrame(frame);
    }
  }
}

// Creates the wrapper on first use, and again after stopTimer has dropped it, so startTimer has to
// set the delegate each time.
TabrinTimerWrapper& PhotoPKViewController::timerWrapper() {
  if (!timerWrapper_) timerWrapper_ = base::make<TabrinTimerWrapper>();
  return *timerWrapper_;
}

// Minutes and seconds are padded only behind a larger unit: 3725 gives 1:02:05, 65 gives 1:05 and
// 7 gives 0:7.
std::string PhotoPKViewController::remainTimeText(unsigned seconds) {
  const unsigned h = seconds / 3600;
  const unsigned m = seconds / 60 - h * 60;
  const unsigned s = seconds % 60;
  std::string text = "剩余时间 ";
  if (h != 0) {
    text += base::format("%d:", static_cast<int>(h));
    text += base::format("%02d:", static_cast<int>(m));
  } else {
    text += base::format("%d:", static_cast<int>(m));
  }
  text += base::format((h != 0 || m != 0) ? "%02d" : "%d", static_cast<int>(s));
  return text;
}
