/*
 * Turns taps on the duel page into requests, pushed pages and share data. A vote or bet first
 * stores the chosen side in vote_user_id_ or bet_user_id_ and then posts a request; the answer
 * arrives in handleBetOrVote, which confirms the choice through voteSuccess or betSuccess, or
 * clears it again. Both success paths lower their flag before the page is redrawn, because
 * updateEnables depends on it. Commenting, challenging and the share data need pkSpace_, which may
 * still be null, so they test it first.
 */
#include "UI/PK/Controllers/PhotoPKViewController.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ImageAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"

namespace {

const gfx::Color kDuelActionTextColor = gfx::Color::fromRGB255(217, 197, 197);
constexpr double kDuelActionButtonWidth = 75;
constexpr double kDuelActionButtonHeight = 26;
// Distance of each button from the centre line, so the two buttons stand 14 points apart.
constexpr double kDuelActionMiddleGap = 7;
// Result code of a refused bet that selects the toast about missing credits instead of the general
// failure text.
constexpr int kDuelNotEnoughCredits = 96;
// Index into an AttachmentSet: actionTappedLeft reads this slot unless the page is a video duel,
// which uses the video slot.
constexpr int kDuelPictureSlot = 3;
constexpr int kDuelVideoSlot = 5;
constexpr const char* kDuelRulesPage = "/rules/pk.html";
// The more sheet's items, by index.
enum { kDuelSheetHelp = 0, kDuelSheetReport = 1, kDuelSheetShare = 2 };

// The background images are stretched between fixed caps, so their borders keep their shape
// whatever the frame. A background image that cannot be found leaves that state without one.
std::shared_ptr<ui::Button> duelActionButton(const gfx::Rect& frame, const char* imageName, const char* title) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(kDuelActionTextColor, ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(11));
  ControlAdditions::centerImageAndTitleWithSpacing(*button, 5);
  const gfx::EdgeInsets caps{8, 4, 17, 8};
  if (auto normal = gfx::Image::named("pk_action_btn"))
    button->setBackgroundImage(normal->resizable(caps), ui::kControlStateNormal);
  if (auto touched = gfx::Image::named("pk_action_btn_touch"))
    button->setBackgroundImage(touched->resizable(caps), ui::kControlStateHighlighted);
  return button;
}

std::string duelUserID(const std::shared_ptr<UserInfo>& user) { return user ? user->user_id : std::string(); }

}  // namespace

// Places the bet label and both action buttons on the middle line of the band below the top
// margin. With a height of 100 and a margin of 20 the middle is 20 + 80 / 2 = 60, so the buttons
// start at 60 - 13 = 47. Nothing is built before usersView_ exists.
void PhotoPKViewController::configureActionView() {
  if (!usersView_) return;
  const auto self = std::static_pointer_cast<PhotoPKViewController>(shared_from_this());
  const std::weak_ptr<PhotoPKViewController> weak = self;
  const double half = usersView_->bounds().width() / 2;
  const double bandTop = kUsersViewBgTopMargin;
  const double bandMiddle = bandTop + (usersView_->bounds().height() - bandTop) / 2;

  // The label takes the same spot as the bet button: with a half width of 160 it spans 50 to 150
  // and the button 78 to 153. Showing both at once would make them overlap, so their hidden states
  // belong together in updateEnables.
  betedLabel_ = ui::Label::create(gfx::Rect(50, bandMiddle - 7.5, half - 60, 15));
  betedLabel_->setFont(gfx::Font::systemFont(11));
  betedLabel_->setTextAlignment(gfx::TextAlignment::Right);
  betedLabel_->setTextColor(kDuelActionTextColor);
  betedLabel_->setBackgroundColor(gfx::Color::clear());
  betedLabel_->setHidden(true);
  usersView_->addSubview(betedLabel_);

  const double buttonTop = bandMiddle - kDuelActionButtonHeight / 2;
  // Both start hidden: what the user may do is known once the detail is in.
  auto place = [&](double x, const char* imageName, const char* title, void (PhotoPKViewController::*action)()) {
    auto button = duelActionButton(gfx::Rect(x, buttonTop, kDuelActionButtonWidth, kDuelActionButtonHeight), imageName, title);
    // The handler holds the page weakly. The page owns the button, so a strong reference here
    // would form a cycle and keep the page alive.
    button->addTarget(weak, [weak, action](ui::Control&) {
      if (auto page = weak.lock()) ((*page).*action)();
    }, ui::kControlEventTouchUpInside);
    button->setHidden(true);
    usersView_->addSubview(button);
    return button;
  };
  betOnBtn_ = place(half - kDuelActionMiddleGap - kDuelActionButtonWidth, "space_credit", "下注", &PhotoPKViewController::actionBet);
  commentBtn_ = place(half + kDuelActionMiddleGap, "pk_comment", "评论", &PhotoPKViewController::actionComment);
}

// Returns true when the user is a guest and the refusal message has been sent, in which case the
// caller must stop at once.
bool PhotoPKViewController::promptGuestLogin() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
  return true;
}

// Ids are checked before anything is stored, so a side without a user, such as a challenger who
// has not joined, changes nothing and sends nothing.
void PhotoPKViewController::actionVotedLeft(bool left) {
  if (promptGuestLogin()) return;
  const std::string voted = duelUserID(left ? ownerInfo_ : challengerInfo_);
  if (voted.empty() || duelID().empty()) return;
  // Remembered before the answer arrives, because updateEnables marks the voted side from this
  // field; a refusal clears it.
  vote_user_id_ = voted;
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/pk/%@/%@/vote", {duelID(), voted})), kTaskMsgDuelVote);
}

void PhotoPKViewController::actionBet() {
  if (promptGuestLogin() || !isViewLoaded()) return;
  auto alert = PKBetAlertView::create(view()->bounds(), true);
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<PhotoPKViewController>(shared_from_this())));
  // A waiting duel offers no choice of side: the title already names the owner as the one to win.
  const bool waiting = pkSpace_ && pkSpace_->pk_status == kWaiting;
  alert->setTitle(waiting ? "立即下注押 擂主 赢" : "立即下注");
  alert->setShouldBetOnWhich(!waiting);
  view()->addSubview(alert);
  alert->show();
}

// Receives the alert's score and side. The bet is dropped silently when the duel or the chosen
// side has no id.
void PhotoPKViewController::okClick(const base::Value& data, MaskView& view) {
  (void)view;
  const int score = static_cast<int>(data[PKBetAlertView::kScoreKey].intValue());
  const base::Value onOwner = data[PKBetAlertView::kOnOwnerKey];
  // An absent side key counts as the owner, so a bet made without a choice of side goes to the
  // owner.
  const bool owner = !onOwner.isPresent() || onOwner.boolValue();
  const std::string side = duelUserID(owner ? ownerInfo_ : challengerInfo_);
  if (side.empty() || duelID().empty()) return;
  // Score and side are kept together, since updateEnables takes both from here once bet_user_id_
  // is set. For duel 12, user 34 and a score of 50 the path becomes /pk/12/34/bet?bet_score=50.
  bet_score_ = score;
  bet_user_id_ = side;
  RequestEngineCalls::postRequest(
      base::Value(ApiURL::user("/pk/%@/%@/bet?bet_score=%@", {duelID(), side, std::to_string(score)})),
      kTaskMsgDuelBet);
}

bool PhotoPKViewController::handleBetOrVote(int type, int result, const base::Value& arg) {
  // Checked before any field changes, so an answer that does not belong to this duel cannot clear
  // or confirm the choice made here.
  if (!answersThisDuel(arg)) return false;
  if (type == kTaskMsgDuelVote) {
    if (result == 0) {
      voteSuccess();
    } else {
      // The refused vote is no vote of this visit: the switches stay as they were.
      vote_user_id_.clear();
      ResourceHandler::showToast("投票失败", false);
    }
    return true;
  }
  if (type == kTaskMsgDuelBet) {
    if (result == 0) {
      // The response of an accepted bet carries the new pot, not the user's own stake.
      betSuccess(static_cast<int>(arg["response"].intValue()));
    } else {
      // A refused bet leaves no mark of a bet on the page.
      bet_user_id_.clear();
      bet_score_ = 0;
      ResourceHandler::showToast(result == kDuelNotEnoughCredits ? "积分不够，下注失败" : "下注失败", false);
    }
  }
  return false;
}

void PhotoPKViewController::voteSuccess() {
  // The post's own vote mark is not rewritten here, so this flag is what makes canVote refuse a
  // second vote. It must drop before updateEnables runs.
  canVoteFlag_ = false;
  ResourceHandler::showToast("投票成功", false);
  animateHeader([this] {
    updateEnables();
    updatePKRealTime();
  });
}

// Writes the new pot into the post's info so that updatePKRealTime shows it without another
// request.
void PhotoPKViewController::betSuccess(int pot) {
  if (pkSpace_) {
    // Info that is not a dictionary is replaced by an empty one first, so that the pot can be
    // stored under its key.
    if (!pkSpace_->messageInfo.isDictionary()) pkSpace_->messageInfo = base::Value::dictionary({});
    // Key "2" matches kDuelPotKey, under which updatePKRealTime looks up the pot; the two must
    // change together.
    pkSpace_->messageInfo.set("2", base::Value(std::to_string(pot)));
  }
  canBetFlag_ = false;
  ResourceHandler::showToast("下注成功", false);
  animateHeader([this] {
    updateEnables();
    updatePKRealTime();
  });
}

// Opens the composer for an answer to this duel. The owner is only known with the post, so a
// missing post is reported before the check for challenging oneself.
void PhotoPKViewController::actionChallenge() {
  if (promptGuestLogin()) return;
  if (!pkSpace_) {
    ResourceHandler::showToast("数据加载中，请稍等...", false);
    return;
  }
  if (ownerUserID() == CampusSingleton::sharedInstance()->currentUserID()) {
    ResourceHandler::showToast("您是擂主，不能跟自己PK", false);
    return;
  }
  auto composer = base::make<ShowMainPageController>();
  composer->initWithPKMessageID(duelID());
  // The place, page type and tag are set before the push, so the composer has them when it
  // appears.
  composer->uploadPlace = ShowMainPageController::kDuel;
  composer->showMainPageType = showMainPageType_;
  composer->tagType = 0;
  pushViewController(composer, true);
}

// Unlike actionChallenge, this returns without a toast while the post is missing.
void PhotoPKViewController::actionComment() {
  if (promptGuestLogin() || !pkSpace_) return;
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(pkSpace_));
  pushViewController(composer, true);
  AnalyticsTracker::trackEvent("space_message_comment", "buttonPress", "comment_button", 100);
}

void PhotoPKViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The table may report a row beyond the comments, so the index is tested before it is used.
  if (indexPath.row >= commentsArray_.size() || !pkSpace_) return;
  auto session = CampusSingleton::sharedInstance();
  const auto& comment = commentsArray_[indexPath.row];
  // Guests and taps on one's own comment are ignored quietly, without the login prompt that the
  // buttons give.
  if (session->isGuestUser() || !comment || comment->publisher == session->currentUserID()) return;
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(pkSpace_), comment);
  composer->setTitle("发表评论");
  pushViewController(composer, true);
}

// Sends the tapped side's pictures or videos as one list to be browsed. A side with nothing in
// that slot sends no message.
void PhotoPKViewController::actionTappedLeft(bool left) {
  const AttachmentSet& set = left ? ownerAttachmentSet_ : challengerAttachmentSet_;
  const auto& items = set[showMainPageType_ == kVideoDuel ? kDuelVideoSlot : kDuelPictureSlot];
  if (items.empty()) return;
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(base::Value(item));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}

void PhotoPKViewController::moreAction() {
  auto sheet = ui::ActionSheet::create(
      "", std::weak_ptr<ui::ActionSheetDelegate>(std::static_pointer_cast<PhotoPKViewController>(shared_from_this())),
      "取消", "", {"帮助", "举报", "分享"});
  sheet->showInView(isViewLoaded() ? view().get() : nullptr);
}

void PhotoPKViewController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  switch (buttonIndex) {
    case kDuelSheetHelp: {
      auto page = base::make<HelpInfoWebContainer>();
      page->setUrlStr(base::Settings::getString("download_host") + kDuelRulesPage);
      page->setTitleStr("PK说明");
      pushViewController(page, true);
      break;
    }
    case kDuelSheetReport:
      // The report names the post's own type, known once the post is in.
      if (pkSpace_)
        sendMessage(kTaskMsgReportPost,
                    base::Value::array({base::Value(std::to_string(pkSpace_->messageType)), base::Value(duelID())}));
      break;
    case kDuelSheetShare:
      shareMessage();
      break;
    default:
      break;
  }
}

// Captures the header into a file and opens the share pad only if that worked; an empty path means
// the capture or the write failed.
void PhotoPKViewController::shareMessage() {
  std::string path;
  if (headerView_) {
    gfx::Rect rect = headerView_->bounds();
    // Widens the area by 12 points on both sides: a header from 0 to 296 is captured from -12 to
    // 308.
    rect.origin.x -= 12;
    rect.size.width += 24;
    path = twoSidedWriteScreenshot(*headerView_, rect);
  }
  if (path.empty()) {
    ResourceHandler::showToast("屏幕截图错误!", false);
    return;
  }
  cropImagePath_ = path;
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
}

std::string PhotoPKViewController::getImageFilePath() { return twoSidedScreenshotPath(); }

// Returns null without a post or when the post yields no share object. The text names the owner
// and falls back to the name stored in the post while ownerInfo_ is missing.
std::shared_ptr<ShareObject> PhotoPKViewController::shareObject() {
  if (!pkSpace_) return nullptr;
  auto object = pkSpace_->shareObject();
  if (!object) return nullptr;
  const std::string name = ownerInfo_ ? ownerInfo_->name : pkSpace_->name;
  object->shareText = base::format("%@发起了一个PK，马上围观！", name);
  return object;
}

// Types 0 and 1 are switched off; 2 and above are offered.
bool PhotoPKViewController::isEnabledShareType(int shareType) { return shareType > 1; }

void PhotoPKViewController::shareToPersonalSpace() {
  if (pkSpace_) pkSpace_->shareToPersonalSpace();
}

void PhotoPKViewController::shareToCampusSpace() {
  if (pkSpace_) pkSpace_->shareToCampusSpace();
}
