/*
 * Lists an activity's comment posts from stored rows rather than straight from network replies. A
 * page reply is sent on to be saved, the save message triggers a read of the group, and updateData
 * replaces the list with the rows read. The two remembered request URLs decide which replies
 * belong to this screen. The lottery picture has to be set before the view loads, because
 * viewDidLoad builds the header from it.
 */
#include "UI/Activity/Controllers/MajorActivityCommentController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/CampusSpace/View/CampusSpaceCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

BASE_REGISTER_CLASS(MajorActivityCommentController, TabrinContainerController)

namespace {

constexpr const char* kCommentCellIdentifier = "CampusSpaceCell";

// Creates a screen from its registered class name, so this code needs no header for it. Gives null
// when the name is unknown or the class is not a BaseViewController.
std::shared_ptr<BaseViewController> activityCommentScreenNamed(const char* className) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

}  // namespace

MajorActivityCommentController::MajorActivityCommentController() = default;
MajorActivityCommentController::~MajorActivityCommentController() = default;

std::string MajorActivityCommentController::groupId() const {
  // Empty without an activity. The same id goes into the URLs, the table reads and the owner
  // check, so these always speak of one group.
  return activity_ ? activity_->groupId.description() : std::string();
}

void MajorActivityCommentController::initWithMajorActivityData(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
  selectedIndex_ = -1;
  commentInfoArr_.clear();
  // Resets the type to its default, so a caller's own type has to be set after this method.
  commentType_ = 12;
  // The stored posts are asked for before the network page, so the list need not wait for the
  // server.
  sendMessage(kTaskMsgReadCampusPosts, base::Value(groupId()));
  requestActivityCommentData();
}

void MajorActivityCommentController::initWithJS(const base::Value& argument) {
  // The home hands the activity as "activityData", the activity hub as "activity".
  if (auto activity = argument["activityData"].objectAs<DMActivity>()) {
    initWithMajorActivityData(activity);
  } else if (auto fromHub = argument["activity"].objectAs<DMActivity>()) {
    // Used only when "activityData" holds no DMActivity. With neither key nothing is read or
    // requested, and just the options below are applied.
    initWithMajorActivityData(fromHub);
  }
  if (argument["title"].isPresent()) setTitle(argument["title"].description());
  // Applied after initWithMajorActivityData, which would otherwise put the type back to 12.
  if (argument["commentType"].isPresent()) setCommentType(argument["commentType"].intValue());
  if (argument["lotteryLogo"].isPresent()) setLotteryLogo(argument["lotteryLogo"].description());
}

void MajorActivityCommentController::requestActivityCommentData() {
  // Kept in a member because isOwnReply compares the reply's URL with it. Group 88 asks for
  // "/campus/myspace/88/1706?after=1&limit=50".
  firstPageURL_ = ApiURL::user(base::format("/campus/myspace/%@/%d?after=1&limit=%d", groupId(),
                                            kCommentMessageType, kFirstPageLimit));
  sendMessage(kTaskMsgSpacePage480, base::Value(firstPageURL_));
}

void MajorActivityCommentController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MajorActivityCommentController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<MajorActivityCommentController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  contentView()->addSubview(table);
  // Has to precede loadHeaderView, which takes the table from loadMoreTableView() and does nothing
  // when there is none.
  setLoadMoreTableView(table);
  loadHeaderView();
  // Shows rows that arrived before the view existed; updateData had no table to reload then.
  table->reloadData();
}

void MajorActivityCommentController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // Post objects are shared with the browser screen, so redrawing on each appearance lets changes
  // made to them there show up in the rows.
  if (auto table = loadMoreTableView()) table->reloadData();
}

void MajorActivityCommentController::loadHeaderView() {
  auto table = loadMoreTableView();
  if (!table) return;
  const double width = table->bounds().width();
  // Height taken by the banner, and so the offset of the publish bar. A 320 wide table with a
  // lottery picture gives 320 * 0.18 = 57.6 and a header 97.6 high; without one the header is 40
  // high.
  double top = 0;
  headerView_ = ui::View::create(gfx::Rect(0, 0, width, kBarHeight));
  headerView_->setBackgroundColor(gfx::Color::clear());
  // The handlers hold the screen weakly, because the screen owns the buttons and a strong capture
  // would form a cycle.
  std::weak_ptr<MajorActivityCommentController> weak =
      std::static_pointer_cast<MajorActivityCommentController>(shared_from_this());
  if (!lotteryLogo_.empty()) {
    top = width * kBannerRatio;
    bannerButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, width, top));
    ButtonImageLoader::setImageWithURL(*bannerButton_, CampusSingleton::convertNeedPath(lotteryLogo_), nullptr);
    bannerButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionLottery();
    }, ui::kControlEventTouchUpInside);
    headerView_->addSubview(bannerButton_);
  }
  publishButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, top, width, kBarHeight));
  auto picture = gfx::Image::named("campus_space_publish");
  publishButton_->setBackgroundImage(picture, ui::kControlStateNormal);
  publishButton_->setBackgroundImage(picture, ui::kControlStateHighlighted);
  auto label = ui::Label::create(gfx::Rect(40, 10, width - 40, 20));
  label->setText(kBarText);
  label->setFont(gfx::Font::systemFont(13.5));
  label->setTextColor(gfx::Color::gray());
  label->setBackgroundColor(gfx::Color::clear());
  // The label lies on top of the button; with interaction off, touches on the text reach the
  // button.
  label->setUserInteractionEnabled(false);
  publishButton_->addSubview(label);
  publishButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionPublish();
  }, ui::kControlEventTouchUpInside);
  headerView_->addSubview(publishButton_);
  // The header was created one bar high, so it is grown to include the banner before the table
  // receives it.
  headerView_->setFrame(gfx::Rect(0, 0, width, top + kBarHeight));
  table->setTableHeaderView(headerView_);
}

void MajorActivityCommentController::actionLottery() {
  auto page = base::make<MajorActivityDetailController>();
  page->initWithActivityData(activity_);
  page->setTitle("详情");
  // Title and page type are set after initWithActivityData, so that call cannot replace them.
  page->setRequestMsgType(MajorActivityDetailController::kLotteryPage);
  pushViewController(page, true);
}

void MajorActivityCommentController::actionPublish() {
  auto composer = base::make<WriteSpaceController>(commentType_, groupId());
  composer->setTitle("说点趣事吧");
  pushViewController(composer, true);
}

bool MajorActivityCommentController::isOwnReply(const base::Value& arg, const std::string& url) const {
  // Queries are ignored, so the first and older page URLs of one group compare equal, and it is
  // the message type that tells those replies apart. An empty url matches nothing, which makes a
  // cleared URL mean that no reply is expected.
  return !url.empty() &&
         WebBridge::withoutQuery(arg["VxUploadModule_url"].stringValue()) == WebBridge::withoutQuery(url);
}

bool MajorActivityCommentController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSpacePage480: {
      // A failed first page is left unhandled here, and the first-request flag is not cleared.
      if (result != 0 || !isOwnReply(arg, firstPageURL_)) return false;
      // From here on the footer may ask for older pages.
      setIsFirstRequest(false);
      sendMessage(kTaskMsgSaveCampusPosts, arg);
      auto table = loadMoreTableView();
      // "all" tells that the server has nothing further, which the footer needs to know.
      if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(arg["myspace"]["all"].boolValue());
      return true;
    }
    case kTaskMsgSpacePage481: {
      if (!isOwnReply(arg, olderPageURL_)) return false;
      // Cleared whatever the result, so a repeated reply for the same request is no longer taken
      // as ours.
      olderPageURL_.clear();
      std::string tip;
      auto table = loadMoreTableView();
      if (result != 0) {
        TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
        tip = kFailedTip;
      } else {
        if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(arg["myspace"]["all"].boolValue());
        const base::Value messages = arg["myspace"]["messages"];
        if (!messages.isArray() || messages.count() == 0) {
          TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
          tip = kNoMoreTip;
        } else {
          tip = base::format("更新%d条新数据", static_cast<int>(messages.count()));
          // Added to what is stored: the newer posts stay listed.
          sendMessage(kTaskMsgSaveOlderCampusPosts, arg);
        }
      }
      // Failure, an empty page and new posts each set a tip and all end here, so the footer leaves
      // its loading state in every case. The saved posts are not in the list yet; they arrive
      // through the read that follows the save.
      if (auto target = view()) addTipsView(target, tip);
      endLoading();
      if (table) table->reloadData();
      return true;
    }
    case kTaskMsgSaveCampusPosts:
    case kTaskMsgSaveOlderCampusPosts:
    case kTaskMsgCampusPostsStored:
      // Reads the whole group again instead of merging, so the list follows what the table holds.
      // Returning false leaves the message unhandled.
      sendMessage(kTaskMsgReadCampusPosts, base::Value(groupId()));
      return false;
    case kTaskMsgReadCampusPosts: {
      // Rows of another owner answer another screen's read.
      if (arg.isArray() && arg.count() > 0) {
        // Only the first row is examined. The owner is looked up under "_space_campus_owner" and
        // then under "owner"; rows that name neither are accepted.
        const base::Value first = arg[0];
        std::string owner = first["_space_campus_owner"].stringValue();
        if (owner.empty()) owner = first["owner"].stringValue();
        if (!owner.empty() && owner != groupId()) return false;
      }
      updateData(arg);
      return false;
    }
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void MajorActivityCommentController::updateData(const base::Value& rows) {
  // Nil leaves the present list alone, whereas an empty array clears it.
  if (rows.isNil()) return;
  std::vector<std::shared_ptr<DMCampusSpace>> posts;
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto post = base::make<DMCampusSpace>();
    post->convertFromSpaceDBDic(rows[i]);
    posts.push_back(std::move(post));
  }
  // The new list is built aside and swapped in whole, so the table's callbacks never see it half
  // filled.
  commentInfoArr_ = std::move(posts);
  if (auto table = loadMoreTableView()) table->reloadData();
}

void MajorActivityCommentController::endLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void MajorActivityCommentController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // An older page needs a finished first request and at least one listed post, whose messageId
  // serves as the cursor.
  if (!isFirstRequest() && !commentInfoArr_.empty()) {
    // Stored before sending, because the reply is accepted only if it matches this URL. With group
    // 88 and last post 500 the path is "/campus/myspace/88/1706?before=500&limit=30".
    olderPageURL_ = ApiURL::user(base::format("/campus/myspace/%@/%d?before=%@&limit=%d", groupId(),
                                              kCommentMessageType, commentInfoArr_.back()->messageId, kPageLimit));
    sendMessage(kTaskMsgSpacePage481, base::Value(olderPageURL_));
    return;
  }
  // No request goes out on this path, so no reply would end the loading state; the delayed call
  // does it instead.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
}

std::size_t MajorActivityCommentController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return commentInfoArr_.size();
}

std::shared_ptr<ui::TableViewCell> MajorActivityCommentController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell is waiting for reuse and when the cell is of another
  // class; a new one is made in either case.
  auto cell = std::dynamic_pointer_cast<CampusSpaceCell>(tableView.dequeueReusableCellWithIdentifier(kCommentCellIdentifier));
  if (!cell) cell = base::make<CampusSpaceCell>(ui::TableViewCellStyle::Default, kCommentCellIdentifier);
  if (indexPath.row < commentInfoArr_.size()) cell->updateWithData(commentInfoArr_[indexPath.row]);
  return cell;
}

double MajorActivityCommentController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A row beyond the current list gets no height, matching the bounds checks in the other row
  // callbacks.
  if (indexPath.row >= commentInfoArr_.size()) return 0;
  return CampusSpaceCell::cellHeightForData(commentInfoArr_[indexPath.row], tableView.bounds().width());
}

void MajorActivityCommentController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  selectedIndex_ = static_cast<int>(indexPath.row);
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= commentInfoArr_.size()) return;
  auto browser = activityCommentScreenNamed("PostBrowserController");
  // When the browser class cannot be created the row is merely deselected.
  if (!browser) return;
  // The browser receives the listed post object itself, and gets its arguments before it is
  // pushed.
  browser->initWithJS(base::Value::dictionary({{"messageData", base::Value(commentInfoArr_[indexPath.row])},
                                               {"usedForType", base::Value(1)},
                                               {"isInSpecialArea", base::Value(false)},
                                               {"title", base::Value("活动评论")}}));
  pushViewController(browser, true);
}
