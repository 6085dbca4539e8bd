#include "UI/Space/Controllers/CommentViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Views/SpaceCommentCell.h"

BASE_REGISTER_CLASS(CommentViewController, TabrinContainerController)

namespace {

constexpr const char* kCommentListTitle = "评论列表";
constexpr const char* kWriteTitle = "发表评论";
constexpr const char* kReplyTitle = "回复评论";

bool isCurrentUser(const std::string& id) {
  return !id.empty() && id == CampusSingleton::sharedInstance()->currentUserID();
}

}  // namespace

CommentViewController::CommentViewController() = default;

CommentViewController::CommentViewController(std::shared_ptr<DMPersonalSpace> msg) : msg_(std::move(msg)) {}

CommentViewController::~CommentViewController() = default;

void CommentViewController::didInit() {
  TabrinContainerController::didInit();
  if (msg_) initWithSpaceMessage();
}

void CommentViewController::initWithSpaceMessage() {
  if (msg_->spaceType == kPersonalSpace) {
    commentUrl_ = ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {msg_->owner, msg_->messageId});
  } else if (msg_->spaceType == kCampusHallSpace) {
    commentUrl_ = ApiURL::user("/campus/myspace/%@/%@/comment?after=1&limit=20", {msg_->owner, msg_->messageId});
  }
  // A post of another space kind has no page address here: it lists what the store holds.
  if (!commentUrl_.empty()) sendMessage(kSpaceMsgCommentsFirst, base::Value(commentUrl_));
}

void CommentViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kCommentListTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto write = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<CommentViewController>(weakSelf.lock())) self->writeComment();
  });
  write->setItemTitle(kWriteTitle);
  item->setRightBarItems({write});
}

void CommentViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<CommentViewController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  if (spaceCommentsArr_.empty()) table->loadMoreFooter()->setNoMoreData(true);
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
  refreshComment();
}

void CommentViewController::writeComment() {
  auto nav = navigationController();
  if (!msg_ || !nav) return;
  nav->pushViewController(base::make<WriteCommentController>(msg_), true);
}

void CommentViewController::refreshComment() {
  if (!msg_) return;
  updateData(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(msg_->messageId)));
}

void CommentViewController::setNoMoreData(bool on) {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(on);
}

void CommentViewController::updateData(const base::Value& rows) {
  if (rows.isArray()) {
    spaceCommentsArr_ = DMSpaceComments::convertFromDBDicArr(rows);
    if (!spaceCommentsArr_.empty()) setNoMoreData(false);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

std::size_t CommentViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return spaceCommentsArr_.size();
}

std::shared_ptr<ui::TableViewCell> CommentViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<SpaceCommentCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  if (indexPath.row >= spaceCommentsArr_.size()) return cell;
  const auto& comment = spaceCommentsArr_[indexPath.row];
  cell->setPublishId(comment->publisher);
  cell->setSpaceOwner(msg_ ? msg_->owner : std::string());
  cell->updateWithData(comment);
  // Nobody deletes a comment under a ball-toss post.
  if (!cell->canNotBeDeleted() && msg_ && msg_->messageType == kBallPostMessage) cell->setCanNotBeDeleted(true);
  return cell;
}

double CommentViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= spaceCommentsArr_.size()) return 0;
  return SpaceCommentCell::cellHeightForData(spaceCommentsArr_[indexPath.row], tableView.bounds().width());
}

void CommentViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (!msg_ || indexPath.row >= spaceCommentsArr_.size()) return;
  const auto& comment = spaceCommentsArr_[indexPath.row];
  if (CampusSingleton::sharedInstance()->isGuestUser()) return;
  if (isCurrentUser(comment->publisher)) return;
  // On a ball-toss post only its owner answers.
  if (msg_->messageType == kBallPostMessage && !isCurrentUser(msg_->owner)) return;
  auto nav = navigationController();
  if (!nav) return;
  auto composer = base::make<WriteCommentController>(msg_, comment);
  composer->setTitle(kReplyTitle);
  nav->pushViewController(composer, true);
}

bool CommentViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !spaceCommentsArr_.empty(); }

void CommentViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space comment", __LINE__);
  if (spaceCommentsArr_.empty() || isFirstRequest() || !msg_) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  // The engine puts the list's own paging position in place of "before=0".
  std::string next;
  if (std::dynamic_pointer_cast<DMCampusSpace>(msg_)) {
    next = ApiURL::user("/campus/myspace/%@/%@/comment?before=%@&limit=20", {msg_->owner, msg_->messageId, "0"});
  } else {
    next = ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&before=0", {msg_->owner, msg_->messageId});
  }
  sendMessage(kSpaceMsgCommentsOlder, base::Value(next));
}

bool CommentViewController::isOwnResult(const base::Value& arg) const {
  return msg_ && requestPathNamesItem(arg, msg_->messageId);
}

void CommentViewController::handleNextPage(int result, const base::Value& arg) {
  std::string tip;
  if (result != 0) {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
    tip = "数据请求失败！";
  } else {
    const base::Value comments = arg["spacemessage"]["comments"];
    const std::size_t count = comments.isArray() ? comments.count() : 0;
    if (count <= 1) {
      // A page of one comment is the last one.
      setNoMoreData(true);
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
      tip = "没有更新数据";
    } else {
      tip = base::format("更新%d条新数据", static_cast<int>(count));
    }
  }
  addTipsView(contentView(), tip);
  auto table = loadMoreTableView();
  if (!table) return;
  if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  table->reloadData();
}

bool CommentViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kSpaceMsgCommentsFirst:
      if (!isOwnResult(arg)) break;
      setIsFirstRequest(false);
      // "all" comes as true or as the text "true".
      if (arg["spacemessage"]["all"].boolValue()) setNoMoreData(true);
      break;
    case kSpaceMsgCommentsOlder:
      if (isOwnResult(arg)) handleNextPage(result, arg);
      break;
    case kSpaceMsgSaveCommentsFirst:
    case kSpaceMsgSaveCommentsOlder:
    case kSpaceMsgCommentsChanged:
      refreshComment();
      break;
    default:
      break;
  }
  // The results go on: the root stores the pages.
  return false;
}
