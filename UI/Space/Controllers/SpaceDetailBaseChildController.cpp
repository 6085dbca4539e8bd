/*
 * Drives the page of one post: a table with the post in its header and its comments as rows.
 * initWithSpaceMessage starts it by reading the stored comments and asking the server for the
 * post, whose reply then starts the request for the first comment page. Replies arrive in
 * handleMessage and must match msg_->messageId before they change the post. Comments are not taken
 * from those replies: the save messages make refreshComment read the rows again. A count lives in
 * msg_, in its RealTimeInfo and in functionView_, so a change has to reach all three.
 */
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "UI/Xiuqiu/Views/BollGettedView.h"

BASE_REGISTER_CLASS(SpaceDetailBaseChildController, DetailBaseChildController)

namespace {

constexpr const char* kSpaceCommentCellIdentifier = "SpaceCommentCell";
constexpr const char* kEditCouplePostScreenName = "EditCouplePostController";
// Both marks are keys of the post's messageInfo and are looked up there as text, "20" and "21".
constexpr int kBallCaughtMark = 20;       // in a catching reply: this comment caught the ball
constexpr int kBallMayNotCatchMark = 21;  // "false": the current user may no longer try
constexpr double kBollGettedViewWidth = 290;
constexpr double kBollGettedViewHeight = 330;
// Used only to centre the popup; the frame itself takes kBollGettedViewHeight.
constexpr double kBollGettedLayoutHeight = 346;

// The server writes its flags as "true" texts or as JSON booleans.
bool serverSaysTrue(const base::Value& value) { return value.isTrueText() || (value.isBool() && value.boolValue()); }

// A counter or flag of the server as the live counters keep it.
std::string liveCounterText(const base::Value& value) {
  // Booleans become the texts "true" and "false" because the flags are later compared with "true"
  // as text. A number such as 12 becomes "12", and an absent value an empty text, which counts as
  // not set.
  if (value.isBool()) return value.boolValue() ? "true" : "false";
  if (!value.isPresent()) return std::string();
  return value.description();
}

bool viewerIsGuest() { return CampusSingleton::sharedInstance()->isGuestUser(); }

std::string viewerUserId() { return CampusSingleton::sharedInstance()->currentUserID(); }

void showDetailToast(const std::string& text) { ResourceHandler::showToast(text, false); }

// The post's live counters, changed by `change` (a new record when the post had none).
template <class Change>
void changeLiveCounters(DMPersonalSpace& post, Change change) {
  // The change is made on a copy, which then replaces the post's record as a whole. realTime_ may
  // hold the earlier record, so code that needs current counters reads them from the post.
  auto live = post.realtimeInfo() ? post.realtimeInfo()->copy() : base::make<RealTimeInfo>();
  change(*live);
  post.setRealtimeInfo(live);
}

}  // namespace

SpaceDetailBaseChildController::SpaceDetailBaseChildController() = default;

// Only stores the arguments. Loading waits for didInit, because self() relies on shared_from_this,
// which does not work before a shared_ptr owns the object.
SpaceDetailBaseChildController::SpaceDetailBaseChildController(std::shared_ptr<DMPersonalSpace> msg,
                                                               std::shared_ptr<UserInfo> student,
                                                               std::string groupId)
    : msg_(std::move(msg)), userInfo_(std::move(student)), groupId_(std::move(groupId)) {}

SpaceDetailBaseChildController::~SpaceDetailBaseChildController() = default;

std::shared_ptr<SpaceDetailBaseChildController> SpaceDetailBaseChildController::self() {
  return std::static_pointer_cast<SpaceDetailBaseChildController>(shared_from_this());
}

void SpaceDetailBaseChildController::didInit() {
  DetailBaseChildController::didInit();
  // Only a page built with a post starts here; one built without arguments waits for a later call
  // of initWithSpaceMessage. The members are passed as copies, so assigning them back inside that
  // call is harmless.
  if (msg_) initWithSpaceMessage(msg_, userInfo_, groupId_);
}

void SpaceDetailBaseChildController::initWithSpaceMessage(std::shared_ptr<DMPersonalSpace> msg,
                                                          std::shared_ptr<UserInfo> student,
                                                          std::string groupId) {
  // The first call with a post wins. A null post does not use up the chance, since created_ is set
  // only after this check.
  if (created_ || !msg) return;
  created_ = true;
  usedForType_ = 0;
  msg_ = std::move(msg);
  userInfo_ = std::move(student);
  groupId_ = std::move(groupId);
  // Stored comments are read before anything is requested, so the page can list them while the
  // server's reply is still on its way.
  refreshComment();
  // Kept until the post's own reply arrives, which is what sends it. It is empty for a spaceType
  // without comment pages, and then no first page is requested.
  commentUrl_ = firstCommentPageURL(*msg_);
  // A post handed over with its author and time counts as complete, so older comments may be
  // loaded before the server answers. Otherwise parseSingleSpaceMessage sets the flag;
  // LoadMoreTableShouldBegin reads it.
  spaceMessageCompleted_ = userInfo_ != nullptr && !msg_->time().empty();
  sendMessage(kSpaceMsgPost, base::Value(postURL(*msg_)));
}

// ---- server paths -----------------------------------------------------------------------------

std::string SpaceDetailBaseChildController::postURL(const DMPersonalSpace& post) {
  return ApiURL::user("/myspace/%@/%@", {post.owner, post.messageId});
}

// Chooses by spaceType. A post of type 4 with owner 7 and messageId 55 gives
// "/campus/myspace/7/55/comment?after=1&limit=20" as its path; types 1 and 5 share the group path,
// with the fixed enterprise "1". Any other type gives an empty text, which callers must take as
// nothing to request.
std::string SpaceDetailBaseChildController::firstCommentPageURL(const DMPersonalSpace& post) {
  switch (post.spaceType) {
    case 0:
      return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {post.owner, post.messageId});
    case 1:
    case 5:
      return ApiURL::user("/enterprise/%@/group/%@/spacemessage/%@/comment?after=1&limit=30",
                          {"1", post.owner, post.messageId});
    case 4:
      return ApiURL::user("/campus/myspace/%@/%@/comment?after=1&limit=20", {post.owner, post.messageId});
    default:
      return std::string();
  }
}

// Chooses by the class of the object, not by spaceType as the first page does, so the result
// depends on which class the post was created as. It never returns an empty text, because a post
// of neither derived class takes the last path.
std::string SpaceDetailBaseChildController::olderCommentPageURL(const DMPersonalSpace& post) {
  // The most specific class first: a campus post is a group post is a personal post.
  if (dynamic_cast<const DMCampusSpace*>(&post)) {
    return ApiURL::user("/campus/myspace/%@/%@/comment?before=%@&limit=20", {post.owner, post.messageId, "0"});
  }
  if (dynamic_cast<const DMGroupSpace*>(&post)) {
    return ApiURL::user("/myspace/%@/myspace/%@/comment?before=%@&limit=20", {post.owner, post.messageId, "0"});
  }
  return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&before=0", {post.owner, post.messageId});
}

// ---- comments ---------------------------------------------------------------------------------

void SpaceDetailBaseChildController::refreshComment() {
  if (!msg_) return;
  // The read is synchronous: the rows are back before updateData runs, so the list is up to date
  // when this method returns.
  updateData(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(msg_->messageId)));
}

// Replaces the whole list instead of adding to it, so reading the same rows twice creates no
// duplicates. Anything but an array leaves the old list in place and only redraws the table.
void SpaceDetailBaseChildController::updateData(const base::Value& rows) {
  if (rows.isArray()) {
    std::vector<std::shared_ptr<DMSpaceComments>> comments;
    comments.reserve(rows.count());
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto comment = base::make<DMSpaceComments>();
      comment->convertFromDBDic(rows[i]);
      comments.push_back(std::move(comment));
    }
    spaceCommentsArr_ = std::move(comments);
    // Heights are checked only by count and width, so they must be dropped here: a list of 20
    // replaced by 20 other comments would otherwise keep the old heights.
    rowHeights_.clear();
    hasCommentList_ = true;
    // Rows bring the load-more footer back. An empty list leaves the footer as it was.
    if (!spaceCommentsArr_.empty()) setNoMoreData(false);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

// Takes the page back to the state before its first comment page. It neither reloads the table nor
// sends a request, so the caller has to follow with both. Until a first page is answered,
// isFirstRequest keeps older pages from being requested.
void SpaceDetailBaseChildController::resetComments() {
  setNoMoreData(false);
  spaceCommentsArr_.clear();
  rowHeights_.clear();
  hasCommentList_ = false;
  setIsFirstRequest(true);
}

// The reply comes back through the same case of handleMessage as the page's own first request, so
// the address must name this post or the reply is ignored.
void SpaceDetailBaseChildController::requestClassGroupComments(const std::string& url) {
  if (url.empty()) return;
  sendMessage(kSpaceMsgCommentsFirst, base::Value(url));
}

void SpaceDetailBaseChildController::setNoMoreData(bool on) {
  // The table exists only after viewDidLoadWithMaxSize, while comments can be read earlier;
  // without a table the call does nothing.
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

// ---- header -----------------------------------------------------------------------------------

bool SpaceDetailBaseChildController::isTopicDetail() const { return msg_ && msg_->messageType == kTopicMessageType; }

// Builds the header anew and puts the report button on it, then the ball decoration if the post is
// a ball. It is called once the table is set and again whenever the post has been filled from the
// server. Before the table exists it does nothing, which lets a reply arrive ahead of the view.
void SpaceDetailBaseChildController::refreshHeader() {
  if (!isViewLoaded() || !loadMoreTableView()) return;
  auto header = createHeader();
  // Set even when null, so a header from an earlier build does not stay on the table.
  loadMoreTableView()->setTableHeaderView(header);
  if (!header) return;

  auto normal = gfx::Image::named("reportBtn");
  const gfx::Size size = normal ? normal->size() : gfx::Size(0, 0);
  // Placed 5 points from the header's right and top edges at the size of its image: a header 320
  // wide and an image 40 wide give x = 320 - 40 - 5 = 275. Without the image the button has no
  // size.
  reportButton_ = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(header->bounds().width() - size.width - 5, 5, size.width, size.height));
  reportButton_->setImage(normal, ui::kControlStateNormal);
  reportButton_->setImage(gfx::Image::named("reportBtn_click"), ui::kControlStateHighlighted);
  // The handler holds the page weakly. The page keeps the button in reportButton_, so a strong
  // reference here would form a cycle and the page would never be freed.
  std::weak_ptr<SpaceDetailBaseChildController> weakSelf = self();
  reportButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->report();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(reportButton_);

  // The old ball belonged to the previous header. It is dropped before the type check, so a post
  // that is no ball leaves bollView_ empty.
  bollView_.reset();
  if (!msg_ || msg_->messageType != kBallMessageType) return;
  if (digBtn_) digBtn_->setHidden(true);
  if (functionView_) functionView_->setViewForBoll(true);
  auto ball = ui::ImageView::create(gfx::Rect(5, 0, 40, 60));
  ball->setImage(gfx::Image::named("activity_xiuqiu"));
  // The ball is round: the taller frame keeps it round rather than stretching it to an oval.
  ball->setContentMode(ui::ContentMode::ScaleAspectFit);
  ball->setBackgroundColor(gfx::Color::clear());
  header->addSubview(ball);
  bollView_ = ball;
  // From here on the ball carries a number badge. The function view, switched to its ball form
  // above, is switched back first.
  if (!msg_->isSHowLuckyNumber()) return;
  if (functionView_) functionView_->setViewForBoll(false);
  auto badge = ui::ImageView::create(gfx::Rect(0, 0, 26, 26));
  badge->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
  // The centre is given in the ball's own coordinates, as the badge is its subview: a ball of 40
  // by 60 puts it at (19, 28), slightly up and left of the middle.
  badge->setCenter(gfx::Point(ball->bounds().width() / 2 - 1, ball->bounds().height() / 2 - 2));
  ball->addSubview(badge);
  auto number = ui::Label::create(badge->bounds());
  number->setBackgroundColor(gfx::Color::clear());
  number->setTextAlignment(gfx::TextAlignment::Center);
  number->setTextColor(gfx::Color::white());
  const base::Value lucky = msg_->getTheLuckyNumber();
  number->setText(lucky.isPresent() ? lucky.description() : std::string());
  badge->addSubview(number);
}

void SpaceDetailBaseChildController::report() {
  if (!msg_) return;
  // The argument is a pair in fixed order: the message type as text, then the post's id.
  sendMessage(kTaskMsgReportPost, base::Value::array({base::Value(base::format("%d", msg_->messageType)),
                                                      base::Value(msg_->messageId)}));
}

// ---- results ----------------------------------------------------------------------------------

bool SpaceDetailBaseChildController::belongsToPost(const base::Value& arg) const {
  return msg_ && requestPathNamesItem(arg, msg_->messageId);
}

// Returns true only for the answer to a like of this post; every other message, handled or not,
// returns false. Without a post nothing is looked at, so the cases below may use msg_ freely.
bool SpaceDetailBaseChildController::handleMessage(int type, int result, base::Value arg) {
  if (!msg_) return false;
  switch (type) {
    case kSpaceMsgPost: {
      // A reply without "spacemessage" gives a value that is no dictionary here. The id is then
      // absent too, and the request path decides whether the reply is this post's.
      const base::Value s = arg["spacemessage"];
      const base::Value id = s["message"];
      // A reply that names its post must name this one; a bare failure is judged by its path.
      const bool mine = id.isPresent() ? id.description() == msg_->messageId : belongsToPost(arg);
      if (!mine) return false;
      if (result == 0) {
        if (s.isDictionary() && serverSaysTrue(s["delete"])) {
          // Put off to the main loop instead of being run inside message handling. The weak
          // reference drops the call if the page is gone by then.
          base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { reportNotExistMessage(); });
          return false;
        }
        // The post is filled before its comments are requested, so the comment reply meets the
        // final msg_, which may be a new object by then.
        if (s.isDictionary()) parseSingleSpaceMessage(s);
        // A post of a kind without comment pages asks for none.
        if (!commentUrl_.empty()) sendMessage(kSpaceMsgCommentsFirst, base::Value(commentUrl_));
      } else if (result == kPostGoneResult) {
        reportNotExistMessage();
      }
      return false;
    }
    // A delete is this post's when its address has the delete's own shape with this post in
    // the post's place: an owner or a comment with the same number is another post's.
    case kSpaceMsgDeleteOwnPost:
      if (result == 0 && requestDeletesOwnPost(arg, msg_->messageId)) popBack();
      return false;
    case kSpaceMsgDeleteCampusPost:
      if (result == 0 && requestDeletesHallPost(arg, msg_->owner, msg_->messageId)) popBack();
      return false;
    case kSpaceMsgCommentsFirst: {
      if (!belongsToPost(arg)) return false;
      // Done for a failed reply as well: what matters is that the first page was answered, since
      // loadMoreTableFooterDidTriggerLoadMore refuses older pages until then.
      setIsFirstRequest(false);
      const base::Value s = arg["spacemessage"];
      if (result == 0) {
        mergeLiveCounters(s);
      } else if (result == kSpaceTypeResult) {
        // With this result the reply brings the post's kind instead of counters. filledPost relies
        // on spaceType to decide how a later reply is read.
        msg_->spaceType = s["space_type"].intValue();
      }
      // Checked whatever the result was; "all" says that the server has no further comments.
      if (serverSaysTrue(s["all"])) setNoMoreData(true);
      return false;
    }
    case kSpaceMsgCommentsOlder:
      if (belongsToPost(arg)) olderPageAnswered(result, arg);
      return false;
    // These messages are not matched against the post. That costs only a reread, because
    // refreshComment asks for the rows of this post's own messageId.
    case kSpaceMsgSaveCommentsFirst:
    case kSpaceMsgSaveCommentsOlder:
    case kSpaceMsgCommentsChanged:
    case kTaskMsgReloadPostComments:
      refreshComment();
      return false;
    case kSpaceMsgDeleteComment:
      // The root finishes the confirmed delete (700271) for every screen.
      if (result == 0 && requestDeletesCommentOf(arg, msg_->messageId)) addComments(-1);
      return false;
    // The id is checked first so that a like given on another page changes neither the count nor
    // the button here.
    case kTaskMsgPraiseNewsAgain:
      if (!belongsToPost(arg)) return false;
      likeAnswered(result);
      return true;
    case kTaskMsgShareToCampusSpace:
    case kTaskMsgShareToPersonalSpace:
    case kTaskMsgShareReported:
      if (result == 0 && belongsToPost(arg)) shareAnswered();
      return false;
    case kTaskMsgPublishSpaceComment:
      if (result == 0 && belongsToPost(arg)) addComments(1);
      return false;
    case kTaskMsgBallCatchBegins:
      // Created on the first catch and reused afterwards. Without a view there is nothing to
      // attach it to, so the catch goes on without an indicator.
      if (!progressHUB_ && view()) progressHUB_ = ui::ProgressHUD::create(view());
      if (progressHUB_) progressHUB_->show(true);
      return false;
    case kTaskMsgPublishSpaceComment610:
      // Hidden before the reply is matched, because it was shown without a match as well. Hiding
      // it only for this post's replies could leave it on screen.
      if (progressHUB_) progressHUB_->hide(true);
      if (belongsToPost(arg)) catchAnswered(result, arg);
      return false;
    default:
      return false;
  }
}

// Copies the counters of a reply into the post and returns them as a new record, or null, with the
// post untouched, when the reply has no "realtimeInfo". It is the only part that needs no view;
// mergeLiveCounters puts the result on the buttons.
std::shared_ptr<RealTimeInfo> SpaceDetailBaseChildController::mergeLiveCountersIntoPost(DMPersonalSpace& post,
                                                                                      const base::Value& s) {
  const base::Value info = s["realtimeInfo"];
  if (!info.isDictionary()) return nullptr;
  auto live = base::make<RealTimeInfo>();
  live->commendation_count = liveCounterText(info["commendation_count"]);
  live->comment_count = liveCounterText(info["comment_count"]);
  live->share_count = liveCounterText(info["share_count"]);
  live->commendation_flag = liveCounterText(info["commendation_flag"]);
  live->share_flag = liveCounterText(info["share_flag"]);
  // The counts go through text and back to numbers: a server value of 12 is kept as "12" in the
  // record and as 12 in the post.
  post.commentCount = base::Value(live->comment_count).intValue();
  post.commendationCount = base::Value(live->commendation_count).intValue();
  post.shareCount = base::Value(live->share_count).intValue();
  // The flags go with the like and share titles, so a later header build shows the same state.
  post.commendationFlag = live->commendation_flag == "true" ? "true" : "false";
  post.shareFlag = live->share_flag == "true" ? "true" : "false";
  if (s["messageInfo"].isDictionary()) post.messageInfo = s["messageInfo"].copy();
  // The plain counts above are taken in any case, but the record is attached only if the reply
  // names this very post.
  if (liveCounterText(s["message"]) == post.messageId) post.setRealtimeInfo(live);
  return live;
}

// Button titles change only when the reply brought counters. The counts below are written in any
// case, from msg_, so the view matches the post even after a reply without them.
void SpaceDetailBaseChildController::mergeLiveCounters(const base::Value& s) {
  if (auto live = mergeLiveCountersIntoPost(*msg_, s)) {
    realTime_ = live;
    if (functionView_ && functionView_->loveBtn()) {
      functionView_->loveBtn()->setTitle(live->commendation_flag == "true" ? kLiked : kLike, ui::kControlStateNormal);
    }
    // The viewer's share stays shown as the like does: a reload or a later run reads it back.
    if (functionView_ && functionView_->shareBtn()) {
      functionView_->shareBtn()->setTitle(msg_->shareFlag == "true" ? kShared : kShare, ui::kControlStateNormal);
    }
    if (shareBtn) {
      shareBtn->setTitle(kShare, ui::kControlStateNormal);
      shareBtn->setBackgroundImage(gfx::Image::named("common_btn_cyan"), ui::kControlStateNormal);
    }
  }
  if (functionView_) {
    functionView_->setcommendationCount(msg_->commendationCount);
    functionView_->setCommentCount(msg_->commentCount);
    functionView_->setShareCount(msg_->shareCount);
  }
}

// Only the footer, the tip and the load-more state are handled here; the comments themselves show
// up when the save message triggers refreshComment.
void SpaceDetailBaseChildController::olderPageAnswered(int result, const base::Value& arg) {
  auto table = loadMoreTableView();
  // The footer is told first and for every result, so a failed request does not leave it in its
  // loading state.
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  if (result == 0) {
    const base::Value comments = arg.valueForKeyPath("spacemessage.comments");
    const std::size_t count = comments.isArray() ? comments.count() : 0;
    // One comment is the last one already shown: nothing new.
    if (count <= 1) {
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
      showTip("没有更新数据");
      // Clearing the flag makes LoadMoreTableShouldBegin refuse further loads, until a fresh reply
      // for the post sets it again.
      spaceMessageCompleted_ = false;
      setNoMoreData(true);
    } else {
      showTip(base::format("更新%d条新数据", static_cast<int>(count)));
    }
  } else {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
    showTip("数据请求失败！");
  }
  if (table) table->reloadData();
}

// Changes the count by delta in the function view, the post and the live counters. The first two
// are each held at 0 or above, so a delete at count 0 stays at 0; the live text is written from
// the post's count.
void SpaceDetailBaseChildController::addComments(int delta) {
  if (functionView_) functionView_->setCommentCount(std::max(0, functionView_->getCommentCount() + delta));
  msg_->commentCount = std::max(0, msg_->commentCount + delta);
  const int count = msg_->commentCount;
  changeLiveCounters(*msg_, [count](RealTimeInfo& live) { live.comment_count = base::format("%d", count); });
}

void SpaceDetailBaseChildController::likeAnswered(int result) {
  // The function view and its button are both optional; without a button the post's own flag tells
  // whether it was already liked.
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  if (result == 0) {
    // Counted once: a post already liked keeps its count.
    const bool already = love ? love->titleForState(ui::kControlStateNormal) == kLiked
                              : msg_->commendationFlag == "true";
    if (!already) {
      if (love) love->setTitle(kLiked, ui::kControlStateNormal);
      // The visible count leads when there is a view: 4 shown becomes 5 in the view, the post and
      // the live counters. A second successful reply finds the button already in its liked state
      // and leaves 5.
      const int count = functionView_ ? functionView_->getCommendationCount() + 1 : msg_->commendationCount + 1;
      if (functionView_) functionView_->setcommendationCount(count);
      msg_->commendationCount = count;
      changeLiveCounters(*msg_, [count](RealTimeInfo& live) { live.commendation_count = base::format("%d", count); });
    }
    msg_->commendationFlag = "true";
    changeLiveCounters(*msg_, [](RealTimeInfo& live) { live.commendation_flag = "true"; });
  }
  // Undoes the disabling in actionCommendate after success and failure alike; without it a failed
  // like could not be tried again.
  if (love) love->setEnabled(true);
}

// Unlike a like, each successful share counts: two shares raise the count by 2, while the title
// changes only the first time. The view and the post add 1 to their own counts separately.
void SpaceDetailBaseChildController::shareAnswered() {
  if (functionView_) {
    functionView_->setShareCount(functionView_->getShareCount() + 1);
    if (auto* share = functionView_->shareBtn(); share && share->titleForState(ui::kControlStateNormal) == kShare) {
      share->setTitle(kShared, ui::kControlStateNormal);
    }
  }
  msg_->shareCount += 1;
  msg_->shareFlag = "true";
  const int count = msg_->shareCount;
  changeLiveCounters(*msg_, [count](RealTimeInfo& live) {
    live.share_count = base::format("%d", count);
    live.share_flag = "true";
  });
}

// Handles the reply to a comment that tried to catch the ball. A refused attempt only shows the
// toast and counts nothing; other failures are passed over silently. An accepted one counts as a
// comment, whether or not it caught the ball.
void SpaceDetailBaseChildController::catchAnswered(int result, const base::Value& arg) {
  if (result == kCatchRefusedResult) {
    showDetailToast(kCatchDoneToast);
    return;
  }
  if (result != 0) return;
  addComments(1);
  base::Value info = msg_->messageInfo.isDictionary() ? msg_->messageInfo.copy() : base::Value::dictionary();
  // Set after any accepted attempt. actionComment reads this mark and refuses the next try at
  // once, without asking the server.
  info.set(std::to_string(kBallMayNotCatchMark), base::Value("false"));
  msg_->messageInfo = info;
  const base::Value s = arg["spacemessage"];
  if (serverSaysTrue(s["messageInfo"][std::to_string(kBallCaughtMark)])) showBollGetted(s);
}

std::optional<SpaceDetailBaseChildController::BallCatch> SpaceDetailBaseChildController::ballCatchOf(
    const base::Value& s) {
  const base::Value comments = s["comments"];
  if (!comments.isArray() || comments.count() == 0) return std::nullopt;
  BallCatch caught;
  // The last comment in the reply supplies the number: if the comments end with floor 12, the
  // number is 12. An empty list gives no result at all, which the caller can tell apart from a
  // floor of 0.
  caught.number = comments[comments.count() - 1]["floor"].intValue();
  caught.credits = s.valueForKeyPath("userCredit.now_credit").intValue();
  return caught;
}

void SpaceDetailBaseChildController::showBollGetted(const base::Value& s) {
  // The catcher's lucky number is the floor of the last comment; without one there is nothing
  // to announce.
  const auto caught = ballCatchOf(s);
  if (!caught || !view()) {
    TLOG_WARN("<WARN>(%d): a caught ball without its floor", __LINE__);
    return;
  }
  // Centred with the layout height: on a screen of 320 by 480, x = (320 - 290) / 2 = 15 and y =
  // (480 - 20 - 346) / 2 = 57, for a frame of 290 by 330.
  const gfx::Rect frame((gfx::Screen::width() - kBollGettedViewWidth) / 2,
                        (gfx::Screen::height() - 20 - kBollGettedLayoutHeight) / 2, kBollGettedViewWidth,
                        kBollGettedViewHeight);
  auto popup = base::make<BollGettedView>(frame, caught->number, caught->credits, msg_);
  popup->setM_delegate(std::static_pointer_cast<BollGettedViewDelegate>(self()));
  popup->show();
  bollGettedView_ = popup;
}

std::shared_ptr<DMPersonalSpace> SpaceDetailBaseChildController::filledPost(const std::shared_ptr<DMPersonalSpace>& post,
                                                                            const base::Value& dic) {
  if (!post || !dic.isDictionary()) return nullptr;
  // Remembered because the conversion may write spaceType, or a new DMTopic may replace the post;
  // the page goes on choosing by the kind it was opened with.
  const int kept = post->spaceType;
  std::shared_ptr<DMPersonalSpace> filled = post;
  switch (kept) {
    case 0:
      // Either side may reveal a topic: the post as it was opened or the server's record. Only
      // then is a new object made; in all other cases the given post is filled in place, so others
      // holding it see the new content.
      if (post->messageType == kTopicMessageType || dic["message_type"].intValue() == kTopicMessageType) {
        auto topic = base::make<DMTopic>();
        topic->convertFromServerDictionary(dic);
        filled = topic;
      } else {
        post->convertFromServerDictionary(dic);
      }
      break;
    case 1:
    case 4:
    case 5:
      post->convertFromServerDictionary(dic);
      break;
    default:
      // An unknown kind is refused before anything is converted, and parseSingleSpaceMessage then
      // leaves the page as it is.
      return nullptr;
  }
  filled->spaceType = kept;
  return filled;
}

void SpaceDetailBaseChildController::parseSingleSpaceMessage(const base::Value& dic) {
  auto filled = filledPost(msg_, dic);
  if (!filled) return;
  // msg_ is replaced before the author and the header are rebuilt, since both are derived from it.
  // Pointers to the earlier post taken before this call may now refer to another object.
  msg_ = filled;
  userInfo_ = UserInfo::userInfoWithUserID(msg_->publisher, msg_->name, msg_->avatar);
  spaceMessageCompleted_ = true;
  refreshHeader();
}

void SpaceDetailBaseChildController::reportNotExistMessage() {
  showDetailToast(kPostGoneToast);
  // The delay leaves the page on screen with the toast before it closes. If it is closed by hand
  // meanwhile, the weak reference or the check in popBack prevents a second pop.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kPopDelay, [this] { popBack(); });
}

void SpaceDetailBaseChildController::popBack() {
  auto nav = navigationController();
  if (!nav) return;
  // The screen the page belongs to: the ancestor the navigation stack holds.
  std::shared_ptr<ui::ViewController> screen = std::static_pointer_cast<ui::ViewController>(shared_from_this());
  // Climbs from this page until the parent is the navigation controller or there is none. A page
  // nested two levels deep thus ends at its outermost container, the object to compare with the
  // stack.
  while (screen->parentViewController() && screen->parentViewController() != nav) {
    screen = screen->parentViewController();
  }
  const auto& stack = nav->viewControllers();
  // Only a page that is still on top goes; one covered by another screen leaves that alone.
  if (!stack.empty() && stack.back() == screen) nav->popViewControllerAnimated(true);
}

// ---- actions ----------------------------------------------------------------------------------

void SpaceDetailBaseChildController::trackEvent(const char* category, const char* label) const {
  AnalyticsTracker::trackEvent(category, "buttonPress", label, 100);
}

void SpaceDetailBaseChildController::push(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void SpaceDetailBaseChildController::actionBrowseResource() {
  TLOG_TRACE("<TRACE>(%d): browse", __LINE__);
  if (msg_) Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, msg_->contentArray);
}

void SpaceDetailBaseChildController::actionCommendate() {
  if (!msg_) return;
  if (viewerIsGuest()) {
    // The page passes itself as the argument, and nothing is sent to the server for a guest.
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  ui::Button* love = functionView_ ? functionView_->loveBtn() : nullptr;
  // A liked post cannot be liked again or unliked from here.
  if (love && love->titleForState(ui::kControlStateNormal) == kLiked) return;
  sendMessage(kTaskMsgPraiseNewsAgain,
              base::Value(ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {msg_->messageId})));
  // Disabled until likeAnswered enables it again, so a quick second tap does not send a second
  // like.
  if (love) love->setEnabled(false);
  trackEvent("space_message_prefer", "perfer_button");
}

void SpaceDetailBaseChildController::actionComment() {
  if (!msg_) return;
  if (viewerIsGuest()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // Holds for ball posts only: after one accepted attempt catchAnswered has set the mark to
  // "false", and the composer is no longer opened.
  if (msg_->messageType == kBallMessageType && msg_->messageInfoForType(kBallMayNotCatchMark).stringValue() == "false") {
    showDetailToast(kCatchDoneToast);
    return;
  }
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(msg_));
  composer->setTitle("发表评论");
  push(composer);
  trackEvent("space_message_comment", "comment_button");
}

void SpaceDetailBaseChildController::actionShare() {
  // The receiver gets this page, not the post.
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
  trackEvent("space_message_share", "share_button");
}

void SpaceDetailBaseChildController::BollGetted() {
  // The editor is found by its registered name, so this code does not depend on its header. An
  // unregistered name or a class that is no BaseViewController ends the action without a screen.
  const base::Class* cls = base::Class::named(kEditCouplePostScreenName);
  if (!cls || !msg_) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary(
      {{"spaceMessage", base::Value(std::static_pointer_cast<base::Object>(msg_))}}));
  push(screen);
}

// ---- share pad --------------------------------------------------------------------------------

std::string SpaceDetailBaseChildController::shareFormatWithAttachment(const ContentInfo* attachment) {
  constexpr const char* kPost = "%@发布了一条帖子，马上围观";
  if (!attachment) return kPost;
  switch (base::Value(attachment->itemType).intValue()) {
    case ContentInfo::kPicture:
      return "%@发布了一张惊天地、泣鬼神的图片，马上围观";
    case ContentInfo::kMusic:
      return "%@发布了一首音乐，马上围观";
    case ContentInfo::kVideo:
      return "%@发布了一段精彩视频，马上围观";
    case ContentInfo::kVoice:
      return "%@发布了一段语音，马上围观";
    default:
      return kPost;
  }
}

std::shared_ptr<ShareObject> SpaceDetailBaseChildController::shareObject() {
  if (!msg_) return nullptr;
  auto share = msg_->shareObject();
  if (!share) return nullptr;
  if (msg_->messageType == kBallMessageType) {
    // A ball post always gets this text, even if the share object brought its own. For other posts
    // an existing text is kept and only an empty one is filled in.
    share->shareText = base::format("%@抛了一个绣球，大家赶紧来抢啊！", msg_->name);
  } else if (share->shareText.empty()) {
    share->shareText = base::format(shareFormatWithAttachment(share->attachment.get()), msg_->name);
  }
  return share;
}

void SpaceDetailBaseChildController::shareToPersonalSpace() {
  if (msg_) msg_->shareToPersonalSpace();
}

void SpaceDetailBaseChildController::shareToCampusSpace() {
  if (msg_) msg_->shareToCampusSpace();
}

base::Value SpaceDetailBaseChildController::generateSpaceMessageData(const std::string& text,
                                                                     const base::Value& idList) const {
  return msg_ ? msg_->generateSpaceMessageData(text, idList) : base::Value();
}

base::Value SpaceDetailBaseChildController::generateSpaceMessageData() const {
  return generateSpaceMessageData(std::string(), base::Value());
}

// ---- view -------------------------------------------------------------------------------------

void SpaceDetailBaseChildController::viewDidLoad() { DetailBaseChildController::viewDidLoad(); }

// Needs both the view and clipView_, so viewDidLoadWithMaxSize creates the clip view first.
void SpaceDetailBaseChildController::configClipView() {
  clipView_->setFrame(view()->bounds());
  clipView_->setBackgroundColor(gfx::Color::clear());
  clipView_->setClipsToBounds(true);
}

void SpaceDetailBaseChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // The view must exist before its bounds are read below.
  loadViewIfNeeded();
  DetailBaseChildController::viewDidLoadWithMaxSize(size);
  clipView_ = ui::View::create(view()->bounds());
  view()->addSubview(clipView_);
  configClipView();

  auto me = self();
  auto table = LoadMoreFooteredView::create(view()->bounds(), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  // The stored comments were already read when the post was set, so the footer can start in the
  // right state: no more data for an empty list, until updateData finds rows.
  table->loadMoreFooter()->setNoMoreData(spaceCommentsArr_.empty());
  // Must come before refreshHeader, which returns at once without a registered table, and before
  // refreshComment, which reloads it.
  setLoadMoreTableView(table);
  clipView_->addSubview(table);

  refreshHeader();
  refreshComment();
}

// ---- comment table ----------------------------------------------------------------------------

std::size_t SpaceDetailBaseChildController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return spaceCommentsArr_.size();
}

double SpaceDetailBaseChildController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  if (indexPath.row >= spaceCommentsArr_.size()) return 0;
  // Measured once per list: a scroll step of a long list asks only for kept heights.
  const double width = tableView.bounds().width();
  // A new number of comments or a new table width makes all heights invalid. Each slot starts at
  // -1, meaning not measured: three comments give -1, -1, -1, and asking for the second row fills
  // only that slot.
  if (rowHeights_.size() != spaceCommentsArr_.size() || rowHeightsWidth_ != width) {
    rowHeights_.assign(spaceCommentsArr_.size(), -1);
    rowHeightsWidth_ = width;
  }
  double& height = rowHeights_[indexPath.row];
  if (height < 0) height = SpaceCommentCell::cellHeightForData(spaceCommentsArr_[indexPath.row], width);
  return height;
}

std::shared_ptr<ui::TableViewCell> SpaceDetailBaseChildController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast yields null both when no cell is waiting for reuse and when it is of another class; a
  // new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(tableView.dequeueReusableCellWithIdentifier(kSpaceCommentCellIdentifier));
  if (!cell) cell = base::make<SpaceCommentCell>(ui::TableViewCellStyle::Default, std::string(kSpaceCommentCellIdentifier));
  if (indexPath.row >= spaceCommentsArr_.size() || !msg_) return cell;
  cell->setPublishId(msg_->publisher);
  cell->setSpaceOwner(msg_->owner);
  cell->setSpaceId(msg_->messageId);
  cell->updateWithData(spaceCommentsArr_[indexPath.row]);
  if (msg_->messageType == kBallMessageType) cell->setCanNotBeDeleted(true);
  return cell;
}

void SpaceDetailBaseChildController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselected before the checks, so a row that may not be answered does not stay highlighted.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= spaceCommentsArr_.size() || !msg_ || viewerIsGuest()) return;
  const auto& comment = spaceCommentsArr_[indexPath.row];
  const std::string me = viewerUserId();
  // One's own comment is not answered.
  if (comment->publisher == me) return;
  // On a ball post only its owner answers comments.
  if (msg_->messageType == kBallMessageType && msg_->owner != me) return;
  auto composer = base::make<WriteCommentController>(std::static_pointer_cast<base::Object>(msg_), comment);
  composer->setTitle("回复评论");
  push(composer);
}

void SpaceDetailBaseChildController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Pulling down past the top is cancelled by going back to offset 0. Setting it may report
  // another scroll, which then finds y at 0 and does not set it again.
  if (scrollView.contentOffset().y < 0) scrollView.setContentOffset(gfx::Point(0, 0));
  BaseTabrinController::scrollViewDidScroll(scrollView);
}

bool SpaceDetailBaseChildController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) {
  // Both are needed: comments to continue from, and a post known to be complete. olderPageAnswered
  // clears the second when nothing older came.
  return !spaceCommentsArr_.empty() && spaceMessageCompleted_;
}

void SpaceDetailBaseChildController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space comment", __LINE__);
  if (spaceCommentsArr_.empty() || isFirstRequest() || !msg_) {
    // The footer is already loading when it calls this, so a refused request still has to end that
    // state; stopLoading does so after a short delay. An accepted request ends it in
    // olderPageAnswered.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreRefusedDelay, [this] { stopLoading(); });
    return;
  }
  const std::string url = olderCommentPageURL(*msg_);
  if (!url.empty()) sendMessage(kSpaceMsgCommentsOlder, base::Value(url));
}

void SpaceDetailBaseChildController::showTip(const std::string& text) {
  // Replies can arrive before the view is built; the tip is then dropped.
  if (clipView_) addTipsView(clipView_, text);
}
