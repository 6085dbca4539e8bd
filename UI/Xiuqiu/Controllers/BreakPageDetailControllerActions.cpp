/*
 * Answers the taps on a post's detail screen: like, comment, reply, share and photo browsing. Most
 * taps end in a message or a pushed composer rather than in work done here. The post record and
 * the function bar are shared by nearly all of the methods, and the code allows for either one
 * being null. A changed counter is written to the bar, to the record's own field and to the
 * record's live info, so that the three keep up with one another. A like takes two steps:
 * likeTheNews sends the request and locks the button, then likeAnswered applies the result and
 * unlocks it.
 */
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"

#include <algorithm>
#include <functional>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"

namespace {

// The post's live counters, changed on a copy so that other holders of the old record keep it.
void breakChangeLive(DMBreakSpace& post, const std::function<void(RealTimeInfo&)>& change) {
  // A post that has no live info yet gets a fresh one, so the change has an object to write to in
  // both cases.
  auto live = post.realtimeInfo() ? post.realtimeInfo()->copy() : base::make<RealTimeInfo>();
  change(*live);
  post.setRealtimeInfo(live);
}

}  // namespace

// True means that the user is a guest, the refusal message has gone out and the caller must stop.
// The message carries this controller as its argument.
bool BreakPageDetailController::promptGuestLogin() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
  return true;
}

void BreakPageDetailController::updateFunctionView() {
  if (!functionView_ || !breakSpace_) return;
  // The button's title doubles as the liked state: likeTheNews and likeAnswered read it back and
  // compare it with kLiked. Changing the title anywhere else would change what they decide.
  if (auto* love = functionView_->loveBtn()) {
    love->setTitle(breakSpace_->commendationFlag == "true" ? kLiked : kLike, ui::kControlStateNormal);
  }
  functionView_->setShareCount(breakSpace_->shareCount, breakSpace_->commentCount, breakSpace_->commendationCount);
}

// ---- like -------------------------------------------------------------------------------------

void BreakPageDetailController::likeTheNews() {
  if (promptGuestLogin()) return;
  const std::string id = breakID();
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  // A post without an id cannot be addressed, and one already liked is not sent again. With no
  // button there is no title to test, so the request goes out.
  if (id.empty() || (love && love->titleForState(ui::kControlStateNormal) == kLiked)) return;
  sendMessage(kTaskMsgPraiseNewsAgain,
              base::Value(ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {id})));
  // One like on its way at a time.
  if (love) love->setEnabled(false);
  AnalyticsTracker::trackEvent("space_message_prefer", "buttonPress", "perfer_button", 100);
}

// Zero is success. Any other result leaves title, counts and flag as they were and just frees the
// button for another try.
void BreakPageDetailController::likeAnswered(int result) {
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  if (result == 0 && breakSpace_) {
    // Counted once: a title already turned by the first comment page keeps its count.
    const bool already =
        love ? love->titleForState(ui::kControlStateNormal) == kLiked : breakSpace_->commendationFlag == "true";
    if (!already) {
      if (love) love->setTitle(kLiked, ui::kControlStateNormal);
      // The bar's number is the base when there is a bar, and the record then takes over the
      // result. With 12 on the bar, the bar and the record get 13 and the live info gets the text
      // "13".
      const int count = functionView_ ? functionView_->getCommendationCount() + 1 : breakSpace_->commendationCount + 1;
      if (functionView_) functionView_->setcommendationCount(count);
      breakSpace_->commendationCount = count;
      breakChangeLive(*breakSpace_, [count](RealTimeInfo& live) { live.commendation_count = base::format("%d", count); });
    }
    // Set outside the test above, so that the record says liked even when the title had turned
    // earlier and nothing was counted.
    breakSpace_->commendationFlag = "true";
  }
  // Runs on failure too, since likeTheNews disabled the button when it sent the request.
  if (love) love->setEnabled(true);
}

// ---- counters ---------------------------------------------------------------------------------

void BreakPageDetailController::changeCommentCount(int step) {
  // Step may be negative. The bar, the record and the live info are each stepped from their own
  // value and stop at zero, so a step of -1 on 0 stays 0.
  if (functionView_) functionView_->setCommentCount(std::max(0, functionView_->getCommentCount() + step));
  if (!breakSpace_) return;
  breakSpace_->commentCount = std::max(0, breakSpace_->commentCount + step);
  breakChangeLive(*breakSpace_, [step](RealTimeInfo& live) {
    // The live count is text: it is parsed, stepped and formatted again, so "5" with a step of 1
    // becomes "6".
    live.comment_count = base::format("%d", std::max(0, static_cast<int>(base::Value(live.comment_count).intValue()) + step));
  });
}

void BreakPageDetailController::addShare() {
  if (functionView_) functionView_->setShareCount(functionView_->getShareCount() + 1);
  if (!breakSpace_) return;
  breakSpace_->shareCount += 1;
  // Here the live count takes the record's new total instead of stepping its own text: 4 shares in
  // the record become 5, and the live info gets "5".
  const int count = breakSpace_->shareCount;
  breakChangeLive(*breakSpace_, [count](RealTimeInfo& live) { live.share_count = base::format("%d", count); });
}

// ---- comments ---------------------------------------------------------------------------------

void BreakPageDetailController::actionComment() {
  // The guest test comes first, so a guest is prompted even when there is no post.
  if (promptGuestLogin() || !breakSpace_) return;
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(breakSpace_));
  composer->setTitle("发表评论");
  pushViewController(composer, true);
}

void BreakPageDetailController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the checks, so the row loses its highlight even when the tap leads nowhere.
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Guards the indexing below: a row past the end of the comments is ignored.
  if (indexPath.row >= commentsArray_.size() || !breakSpace_) return;
  const auto session = CampusSingleton::sharedInstance();
  const auto& comment = commentsArray_[indexPath.row];
  // Nobody answers a guest's tap, their own comment or one still being sent.
  if (session->isGuestUser() || !comment || comment->publisher == session->currentUserID()) return;
  if (!comment->status.empty() && comment->status != "0") return;
  // The tapped comment goes in as a second argument, which makes this a reply; actionComment
  // passes the post alone.
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(breakSpace_), comment);
  composer->setTitle("发表评论");
  pushViewController(composer, true);
}

// ---- share ------------------------------------------------------------------------------------

void BreakPageDetailController::shareTheNews() {
  std::string path;
  if (headerView_) {
    // Photos, users, clips and messages: the full-width photos included, the bar left out.
    gfx::Rect rect = headerView_->bounds();
    // Moving the left edge out by the outset and adding it twice to the width widens both sides
    // equally. With an outset of 10, a header 300 wide at x 0 is captured from -10 to 310.
    rect.origin.x -= kSideOutset;
    rect.size.width += 2 * kSideOutset;
    // The height ends at the bar's top edge. The floor of zero keeps the rectangle from getting a
    // negative height if the bar lies above its top.
    if (functionView_) rect.size.height = std::max(0.0, functionView_->frame().minY() - rect.minY());
    path = twoSidedWriteScreenshot(*headerView_, rect);
  }
  // Reached with an empty path both when there is no header and when the screenshot gave none.
  if (path.empty()) {
    ResourceHandler::showToast("屏幕截图错误!", false);
    return;
  }
  cropImagePath_ = path;
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
}

std::string BreakPageDetailController::getImageFilePath() { return twoSidedScreenshotPath(); }

std::shared_ptr<ShareObject> BreakPageDetailController::shareObject() {
  if (!breakSpace_) return nullptr;
  auto object = breakSpace_->shareObject();
  if (!object) return nullptr;
  // With names A and B and the content "hi" the text is "A和B有缘牵手 hi". A side whose user is not
  // known adds an empty name, and the sentence is still built.
  object->shareText = base::format("%@和%@有缘牵手 %@", ownerInfo_ ? ownerInfo_->name : std::string(),
                                   challengerInfo_ ? challengerInfo_->name : std::string(), breakSpace_->content());
  return object;
}

// Not to the user's own space nor the campus hall: out, to friends and by link only.
bool BreakPageDetailController::isEnabledShareType(int shareType) { return shareType > 1; }

void BreakPageDetailController::shareToPersonalSpace() {
  if (breakSpace_) breakSpace_->shareToPersonalSpace();
}

void BreakPageDetailController::shareToCampusSpace() {
  if (breakSpace_) breakSpace_->shareToCampusSpace();
}

// ---- photos -----------------------------------------------------------------------------------

void BreakPageDetailController::actionTappedLeft(bool left) {
  // Left is the owner's side and right the challenger's. All pictures of that side go to the
  // browser in their stored order, and a side without pictures opens nothing.
  const auto& pictures = (left ? ownerAttachmentSet_ : challengerAttachmentSet_)[ContentInfo::kPicture];
  if (pictures.empty()) return;
  base::Value list = base::Value::array();
  for (const auto& item : pictures) list.append(base::Value(item));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
}
