/*
 * Shows the posts of one group from the local store, with a button for writing above them. Replies
 * from the server are not shown directly: handleMessage passes them on to be saved, and the store
 * messages that follow make reloadFromStore read the group's rows again and replace spaceInfoArr_,
 * from which the table draws. A pull on the header asks for the first page again, a pull on the
 * footer for posts older than the last row. Every request and every check of a reply rests on
 * groupId_, which comes from the constructor or from initWithJS and has to be set before the first
 * request.
 */
#include "UI/Group/Controllers/GroupSpaceViewController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupSpaceViewController, BaseTabrinController)

GroupSpaceViewController::GroupSpaceViewController() = default;
GroupSpaceViewController::GroupSpaceViewController(std::string groupId) : groupId_(std::move(groupId)) {}
GroupSpaceViewController::~GroupSpaceViewController() = default;

// A screen made with a group id asks for its posts at once; one made without waits for initWithJS
// to bring the id.
void GroupSpaceViewController::didInit() {
  BaseTabrinController::didInit();
  if (!groupId_.empty()) requestFirstPage();
}

void GroupSpaceViewController::initWithJS(const base::Value& argument) {
  // Once a page has been asked for the group stays fixed, because replies are matched against
  // groupId_ and a change would orphan the one under way. An empty id sends nothing and leaves
  // requested_ false, so a later call may still set it.
  if (requested_) return;
  groupId_ = argument["groupId"].stringValue();
  if (!groupId_.empty()) requestFirstPage();
}

// Replies reach screens of other groups too, so the group named in the result decides. The check
// for an empty groupId_ keeps a screen without a group from matching a result that names none.
bool GroupSpaceViewController::isOwnResult(const base::Value& arg) const {
  return !groupId_.empty() && GroupResultURL::groupIdOfResult(arg) == groupId_;
}

// ---- requests --------------------------------------------------------------------------------

void GroupSpaceViewController::requestFirstPage() {
  // Set here rather than by the callers, so that each way of asking for the first page, including
  // the pull, closes initWithJS.
  requested_ = true;
  sendMessage(kTaskMsgGroupPostsFirstPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?after=1&limit=%@",
                                       {groupId_, std::to_string(kPostMessageType), std::to_string(kPageLimit)})));
}

// Pages by position, not by number: the last row's message id is the point before which posts are
// wanted. If the rows end with id "340", the request says before=340. The list must not be empty,
// since back() on an empty vector is undefined; loadMoreTableFooterDidTriggerLoadMore checks this
// first.
void GroupSpaceViewController::requestOlderPage() {
  sendMessage(kTaskMsgGroupPostsNextPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?before=%@&limit=%@",
                                       {groupId_, std::to_string(kPostMessageType), spaceInfoArr_.back()->messageId,
                                        std::to_string(kPageLimit)})));
}

// Reads the rows synchronously and builds a full new list before replacing the old one, so
// repeated calls cannot double a post. It also works before the table exists: the list is filled
// and the view steps are skipped.
void GroupSpaceViewController::reloadFromStore() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupPosts, base::Value(groupId_));
  std::vector<std::shared_ptr<DMGroupSpace>> posts;
  rows.forEachItem([&](const base::Value& row) {
    auto post = base::make<DMGroupSpace>();
    post->convertFromGroupDBDic(row);
    posts.push_back(std::move(post));
  });
  spaceInfoArr_ = std::move(posts);
  // Has to follow the replacement, as it decides on the tip by whether spaceInfoArr_ is empty.
  updateEmptyFooter();
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool GroupSpaceViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupPostsFirstPage:
      if (!isOwnResult(arg)) return false;
      // Cleared on failure too: it records that the first request was answered, not that it
      // brought posts. The load-more footer depends on it.
      setIsFirstRequest(false);
      // Only a successful reply is saved; after a failure the stored posts stay on screen.
      if (result == 0) sendMessage(kTaskMsgSaveGroupPosts, arg);
      // True only if the header was pulled, so the reply to the opening request leaves the header
      // alone. The finish is put on the main loop with no delay, after this message has been
      // handled, and happens on failure as well.
      if (reloading_) {
        base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
      }
      return false;
    // Each outcome shows a tip and stops the footer: a failed request, a reply without messages,
    // or one with messages, which is also sent on to be saved.
    case kTaskMsgGroupPostsNextPage: {
      if (!isOwnResult(arg)) return false;
      std::string tip;
      if (result != 0) {
        TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
        tip = "数据请求失败！";
      } else {
        const base::Value messages = arg["myspace"]["messages"];
        // A missing or malformed list counts as an empty one, and nothing is saved.
        if (!messages.isArray() || messages.count() == 0) {
          TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
          tip = "没有更新数据";
        } else {
          // The number is what the reply contained, not what was new to the store: five messages
          // give "更新5条新数据" even if some were stored before.
          tip = base::format("更新%d条新数据", static_cast<int>(messages.count()));
          sendMessage(kTaskMsgSaveMoreGroupPosts, arg);
        }
      }
      if (auto target = view()) addTipsView(target, tip);
      stopLoading();
      // Redraws the rows already held. The older posts join spaceInfoArr_ when a store message
      // arrives and reloadFromStore runs.
      if (auto table = loadMoreTableView()) table->reloadData();
      return false;
    }
    case kTaskMsgSaveGroupPosts:
    case kTaskMsgSaveMoreGroupPosts:
    case kTaskMsgGroupPostsStored:
    case kTaskMsgGroupPostsRefreshed:
      // The broadcasts do not say whose posts changed: reading this group's again is right for
      // every group.
      reloadFromStore();
      return false;
    default:
      return false;
  }
}

// ---- view ------------------------------------------------------------------------------------

void GroupSpaceViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // The frames below are set on view(), so the view is made sure of first.
  loadViewIfNeeded();
  auto me = std::static_pointer_cast<GroupSpaceViewController>(shared_from_this());
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setBackgroundColor(gfx::Color::clear());
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, size.width, size.height));
  table->fixLoadMoreFooter();
  table->setBackgroundColor(gfx::Color::clear());
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->addSubview(table);
  // Must come before reloadFromStore at the end, which reaches the table through
  // loadMoreTableView() and would otherwise show neither rows nor tip.
  setLoadMoreTableView(table);
  table->setTableHeaderView(makeComposeHeader(size.width));
  if (!refreshHeaderView_) {
    const double h = table->bounds().height();
    // The header is as tall as the table and sits directly above its content: with a height of 400
    // it spans y from -400 to 0, out of sight until the table is pulled down.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, size.width, h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    // The qualified name calls ui::View's own version, whatever the header class declares under
    // that name.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    table->addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  // What is stored shows at once (the tip, when the group has no post).
  reloadFromStore();
}

// Builds the view above the posts and keeps its button in composeButton_. The positions follow
// from the width: at 320 the text area is 295 wide and the arrow covers x from 305 to 315, leaving
// 5 at the right edge.
std::shared_ptr<ui::View> GroupSpaceViewController::makeComposeHeader(double width) {
  auto header = ui::View::create(gfx::Rect(0, 0, width, kComposeHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  composeButton_ = TabrinHorizontalButton::create(gfx::Rect(0, 10, width, 30));
  auto& button = *composeButton_;
  button.setTitle(kComposeTitle, ui::kControlStateNormal);
  button.titleLabel()->setTextAlignment(gfx::TextAlignment::Left);
  button.titleLabel()->setFont(gfx::Font::systemFont(11));
  button.setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  button.setTitleColor(gfx::Color::gray(), ui::kControlStateHighlighted);
  button.setImage(gfx::Image::named("campus_group_space_write"), ui::kControlStateNormal);
  // The background is optional; without the image the button still works. Both states get the same
  // one, so a press shows in the title's colour.
  if (auto background = gfx::Image::named("telecom_activity_search_zone_bg_image")) {
    button.setBackgroundImage(background->stretchable(5, 5), ui::kControlStateNormal);
    button.setBackgroundImage(background->stretchable(5, 5), ui::kControlStateHighlighted);
  }
  button.setTextAreaWidth(width - 25);
  auto arrow = ui::ImageView::create(gfx::Rect(width - 15, 10, 10, 10));
  arrow->setImage(gfx::Image::named("pm_arrow"));
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  button.addSubview(arrow);
  // The button is held by the screen itself, so its handler captures the screen weakly to avoid a
  // cycle.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button.addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupSpaceViewController>(weakSelf.lock())) self->openComposer();
      },
      ui::kControlEventTouchUpInside);
  header->addSubview(composeButton_);
  return header;
}

// Null as long as there is no table.
std::shared_ptr<EmptyTipView> GroupSpaceViewController::emptyTip() const {
  auto table = loadMoreTableView();
  return table ? EmptyTipView::footerOf(*table, kEmptyTipTag) : nullptr;
}

// Asks for the tip exactly when spaceInfoArr_ is empty. The callback dresses the tip and ties its
// button to the same openComposer as the button at the top, again through a weak pointer.
void GroupSpaceViewController::updateEmptyFooter() {
  auto table = loadMoreTableView();
  if (!table) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  EmptyTipView::showAsFooterOf(*table, kEmptyTipTag, spaceInfoArr_.empty(), [weakSelf](EmptyTipView& tip) {
    tip.showTopLine(true);
    tip.label().setText(kEmptyTipText);
    tip.btn().setTitle(kEmptyTipButton, ui::kControlStateNormal);
    tip.btn().addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto self = std::static_pointer_cast<GroupSpaceViewController>(weakSelf.lock())) self->openComposer();
        },
        ui::kControlEventTouchUpInside);
  });
}

// Draws the rows again from spaceInfoArr_; the store is not read here.
void GroupSpaceViewController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- actions ---------------------------------------------------------------------------------

void GroupSpaceViewController::openComposer() {
  // A guest gets no composer. The refusal is broadcast with this screen as its argument, and
  // nothing is pushed.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  auto composer = base::make<WriteSpaceController>(WriteSpaceController::kGroupSpace, groupId_);
  composer->setTitle(kComposerTitle);
  pushViewController(composer, true);
}

// Only sends the request. The row stays in spaceInfoArr_ until a store message has the list read
// again. A post without a message id is passed over, as there is nothing to name in the request.
void GroupSpaceViewController::deletePost(const std::shared_ptr<DMGroupSpace>& post) {
  if (!post || post->messageId.empty()) return;
  // Only one's own post: the row offers no delete for others, and a stale row must not either.
  if (post->publisher != CampusSingleton::sharedInstance()->currentUserID()) return;
  Global::sendMessage(kTaskMsgDelete1900027, base::Value::array({base::Value(groupId_), base::Value(post->messageId)}));
}

void GroupSpaceViewController::groupSpaceNewCellDidClickedOnDeleteButton(GroupSpaceNewCell& cell) {
  deletePost(cell.post());
}

// ---- table -----------------------------------------------------------------------------------

std::size_t GroupSpaceViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return spaceInfoArr_.size();
}

std::shared_ptr<ui::TableViewCell> GroupSpaceViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupSpaceNewCell>(
      tableView.dequeueReusableCellWithIdentifier(GroupSpaceNewCell::kReuseIdentifier));
  // The delegate is set when a cell is made; a reused cell already has this screen as its
  // delegate.
  if (!cell) {
    cell = base::make<GroupSpaceNewCell>();
    cell->setDelegate(std::weak_ptr<GroupSpaceNewCellDelegate>(
        std::static_pointer_cast<GroupSpaceViewController>(shared_from_this())));
  }
  // Set on reused cells as well, from the same table width that heightForRowAtIndexPath measures
  // with. If the two differed, the content would not fit its row.
  cell->setCellWidth(tableView.bounds().width());
  if (indexPath.row < spaceInfoArr_.size()) cell->updateWithData(spaceInfoArr_[indexPath.row]);
  return cell;
}

double GroupSpaceViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A row beyond the list takes no space; cellForRowAtIndexPath likewise leaves its cell without
  // new data.
  if (indexPath.row >= spaceInfoArr_.size()) return 0;
  return GroupSpaceNewCell::cellHeightForData(spaceInfoArr_[indexPath.row], tableView.bounds().width());
}

double GroupSpaceViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return kSectionHeaderHeight; }

// A clear strip that serves as spacing; its height is the constant heightForHeaderInSection
// returns, and the two have to agree.
std::shared_ptr<ui::View> GroupSpaceViewController::viewForHeaderInSection(ui::TableView& tableView, std::size_t) {
  auto header = ui::View::create(gfx::Rect(0, 0, tableView.bounds().width(), kSectionHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

void GroupSpaceViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= spaceInfoArr_.size()) return;
  const auto& post = spaceInfoArr_[indexPath.row];
  auto detail = base::make<SpaceMessageDetailController>(
      post, UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar),
      post->owner.empty() ? groupId_ : post->owner);
  detail->setUsedForType(kDetailUseType);
  detail->setTitle(kDetailTitle);
  pushViewController(detail, true);
}

void GroupSpaceViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto table = loadMoreTableView();
  // Only the posts table drives the pull views; scrolling of another view that reports here is
  // ignored. One relay feeds both header and footer, since both watch the same table.
  if (table && &scrollView == table.get()) {
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), table->loadMoreFooter().get());
  }
}

void GroupSpaceViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  auto table = loadMoreTableView();
  if (table && &scrollView == table.get()) {
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), table->loadMoreFooter().get());
  }
}

// ---- pull header and footer --------------------------------------------------------------------

void GroupSpaceViewController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set before the request goes out, because handleMessage looks at it when the reply comes to
  // decide whether the header has to be finished.
  reloading_ = true;
  requestFirstPage();
}

// Stays true from the pull until doneLoadingTableViewData, which tells the header that a refresh
// is still under way.
bool GroupSpaceViewController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

// Gives the time of asking; the screen keeps no time of its last reply.
std::optional<double> GroupSpaceViewController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

// Ends a refresh begun by a pull. The flag goes down first, so that the header, if it asks while
// finishing, hears that loading is over.
void GroupSpaceViewController::doneLoadingTableViewData() {
  reloading_ = false;
  auto table = loadMoreTableView();
  if (refreshHeaderView_ && table) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// An older page needs a last row to start from, so it is requested only after the first reply and
// with at least one post. The footer then runs until handleMessage gets the answer and calls
// stopLoading.
void GroupSpaceViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  if (!isFirstRequest() && !spaceInfoArr_.empty()) {
    requestOlderPage();
    return;
  }
  // No request was sent, so no reply will stop the footer; it is stopped here after a short delay
  // instead.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
}
