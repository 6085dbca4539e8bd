/*
 * Shows one group's posts and keeps the list equal to what the local store holds. A page reply
 * goes to the store as a save message, and the store's broadcast makes getDataFromDB read the rows
 * back, so handleMessage never fills the list from a reply itself. The first page is asked for as
 * soon as the group id is known, which may be before the view exists; code reached from a reply
 * therefore tests the table or the view for null. Pulling down repeats the first page with
 * reloading_ set, while the footer asks for posts older than the last one held.
 */
#include "UI/MyGroup/Controllers/MyGroupSpaceController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/MyGroup/Controllers/GroupSpaceCell.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

BASE_REGISTER_CLASS(MyGroupSpaceController, BaseTabrinController)

MyGroupSpaceController::MyGroupSpaceController() = default;
MyGroupSpaceController::MyGroupSpaceController(std::string groupId) : groupId_(std::move(groupId)) {}
MyGroupSpaceController::~MyGroupSpaceController() = default;

// A page built with a group id asks for its first page here; one built by the default constructor
// has an empty id and waits for initWithJS.
void MyGroupSpaceController::didInit() {
  BaseTabrinController::didInit();
  if (!groupId_.empty()) requestSpaceData();
}

void MyGroupSpaceController::initWithJS(const base::Value& argument) {
  // Once a first page has been asked for, the group stays fixed: a new id would make isOwnReply
  // drop the reply still on its way.
  if (requested_) return;
  groupId_ = argument["groupId"].stringValue();
  if (!groupId_.empty()) requestSpaceData();
}

// The empty-id test keeps a page that has no group yet from matching a reply whose URL yields an
// empty id as well.
bool MyGroupSpaceController::isOwnReply(const base::Value& arg) const {
  return !groupId_.empty() && GroupResultURL::groupIdOfResult(arg) == groupId_;
}

// ---- requests and the store ------------------------------------------------------------------

void MyGroupSpaceController::requestSpaceData() {
  requested_ = true;
  // The placeholders are filled in order: group 42 gives the path
  // /enterprise/1/group/42/spacemessage/2004?after=1&limit=15.
  sendMessage(kTaskMsgGroupPostsFirstPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?after=1&limit=%@",
                                       {groupId_, std::to_string(kPostMessageType), std::to_string(kPageLimit)})));
}

void MyGroupSpaceController::getDataFromDB() {
  updateData(sendMessageSync(kTaskMsgReadGroupPosts, base::Value(groupId_)));
}

// An empty array clears the list, because the group then has no stored posts; a value that is not
// an array leaves the old posts standing. The new list is built aside and moved in whole.
void MyGroupSpaceController::updateData(const base::Value& rows) {
  if (rows.isArray()) {
    std::vector<std::shared_ptr<DMGroupSpace>> posts;
    rows.forEachItem([&](const base::Value& row) {
      auto post = base::make<DMGroupSpace>();
      post->convertFromGroupDBDic(row);
      posts.push_back(std::move(post));
    });
    spaceInfoArr_ = std::move(posts);
  }
  reloadTable();
}

void MyGroupSpaceController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool MyGroupSpaceController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupPostsFirstPage: {
      if (!isOwnReply(arg)) return false;
      // Cleared on failure too, so the footer can page on from posts that were already stored even
      // when this request failed.
      setIsFirstRequest(false);
      if (result == 0) {
        const base::Value after = arg["myspace"]["after"];
        // A reply without a cursor keeps the previous lastUpdateId_.
        if (after.isPresent() && !after.isNil()) lastUpdateId_ = after.description();
        sendMessage(kTaskMsgSaveGroupPosts, arg);
      }
      // Only a pull sets reloading_, so the first load leaves the header alone. The zero delay
      // puts the closing off to a later turn of the main loop, after this message has been
      // handled.
      if (reloading_) {
        base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
      }
      return false;
    }
    case kTaskMsgGroupPostsNextPage: {
      if (!isOwnReply(arg)) return false;
      std::string tip;
      if (result != 0) {
        tip = "数据请求失败！";
      } else {
        const base::Value messages = arg["myspace"]["messages"];
        // A missing list and an empty one both count as no news, and neither is sent to the store.
        if (!messages.isArray() || messages.count() == 0) {
          tip = "没有更新数据";
        } else {
          // The tip counts what the server sent, so 15 messages read 更新15条新数据. The posts
          // themselves join the list when the store announces the save.
          tip = base::format("更新%d条新数据", static_cast<int>(messages.count()));
          sendMessage(kTaskMsgSaveMoreGroupPosts, arg);
        }
      }
      if (auto target = view()) addTipsView(target, tip);
      // Failure and an empty page pass here too, so loading ends whatever the outcome.
      stopLoading();
      reloadTable();
      return false;
    }
    case kTaskMsgSaveGroupPosts:
    case kTaskMsgSaveMoreGroupPosts:
    case kTaskMsgGroupPostsStored:
      // The store's broadcasts name no group; re-reading this group's posts is right for any.
      getDataFromDB();
      return false;
    default:
      return false;
  }
}

// ---- view ------------------------------------------------------------------------------------

void MyGroupSpaceController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  loadViewIfNeeded();
  auto me = std::static_pointer_cast<MyGroupSpaceController>(shared_from_this());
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
  // reloadTable finds the table through this property, so it must be set before getDataFromDB runs
  // below, or that call would read the posts without showing them.
  setLoadMoreTableView(table);
  if (!refreshHeaderView_) {
    // The header is as tall as the table and starts at minus that height: for a table 400 high it
    // spans -400 to 0, out of sight until the list is pulled down.
    const double h = table->bounds().height();
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, size.width, h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    // The qualified name calls the ui::View version directly, whatever the header class declares
    // under the same name.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    table->addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  // The flag is read just here, so setHideComposeButton has to be called before the view is built
  // to have an effect.
  if (!hideComposeButton_) table->setTableHeaderView(makeComposeBar(size.width));
  // What is stored shows at once; the first page's save brings the rest.
  getDataFromDB();
}

std::shared_ptr<ui::Button> MyGroupSpaceController::makeComposeBar(double width) {
  composeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, width, kComposeBarHeight));
  composeButton_->setBackgroundColor(gfx::Color::clear());
  const auto image = gfx::Image::named("campus_space_publish");
  composeButton_->setImage(image, ui::kControlStateNormal);
  composeButton_->setImage(image, ui::kControlStateHighlighted);
  auto label = ui::Label::create(gfx::Rect(40, 10, width - 40, 20));
  label->setText(kComposeText);
  label->setTextColor(gfx::Color::gray());
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::systemFont(13.5));
  composeButton_->addSubview(label);
  // The page owns the button and the button owns this handler; a strong reference to the page
  // would close a cycle and keep both alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  composeButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<MyGroupSpaceController>(weakSelf.lock())) self->actionPublish();
      },
      ui::kControlEventTouchUpInside);
  return composeButton_;
}

void MyGroupSpaceController::viewDidAppear(bool animated) {
  BaseTabrinController::viewDidAppear(animated);
  // Redraws the posts already held and does not read the store again.
  reloadTable();
}

// ---- actions ---------------------------------------------------------------------------------

void MyGroupSpaceController::actionPublish() {
  // A guest gets no composer: the refusal is broadcast with this page as its argument, and nothing
  // is pushed.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  auto composer = base::make<WriteSpaceController>(WriteSpaceController::kGroupSpace, groupId_);
  composer->setTitle(kComposerTitle);
  pushViewController(composer, true);
}

// ---- table -----------------------------------------------------------------------------------

std::size_t MyGroupSpaceController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return spaceInfoArr_.size();
}

std::shared_ptr<ui::TableViewCell> MyGroupSpaceController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupSpaceCell>(
      tableView.dequeueReusableCellWithIdentifier(GroupSpaceCell::kReuseIdentifier));
  if (!cell) cell = base::make<GroupSpaceCell>();
  // heightForRowAtIndexPath measures with this same table width; if the two differed, the text
  // would wrap differently from the height reserved for it.
  cell->setCellWidth(tableView.bounds().width());
  if (indexPath.row < spaceInfoArr_.size()) cell->updateWithData(spaceInfoArr_[indexPath.row]);
  return cell;
}

double MyGroupSpaceController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= spaceInfoArr_.size()) return 0;
  return GroupSpaceCell::cellHeightForData(spaceInfoArr_[indexPath.row], tableView.bounds().width());
}

void MyGroupSpaceController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  selectedIndex_ = static_cast<int>(indexPath.row);
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= spaceInfoArr_.size()) return;
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(std::static_pointer_cast<base::Object>(spaceInfoArr_[indexPath.row])));
  browser->setUsedForType(kBrowserUseType);
  browser->setIsInSpecialArea(false);
  browser->setTitle(kBrowserTitle);
  pushViewController(browser, true);
}

void MyGroupSpaceController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto table = loadMoreTableView();
  // Scrolling by another scroll view that reports to this delegate must not move the header and
  // footer of this table.
  if (table && &scrollView == table.get()) {
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), table->loadMoreFooter().get());
  }
}

void MyGroupSpaceController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  auto table = loadMoreTableView();
  if (table && &scrollView == table.get()) {
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), table->loadMoreFooter().get());
  }
}

// ---- pull header and footer --------------------------------------------------------------------

void MyGroupSpaceController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Set before the request, because the reply handler closes the header only while this flag is
  // true.
  reloading_ = true;
  requestSpaceData();
}

bool MyGroupSpaceController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> MyGroupSpaceController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

void MyGroupSpaceController::doneLoadingTableViewData() {
  // Lowered before the header is told, so that egoRefreshTableHeaderDataSourceIsLoading already
  // answers false if the header asks during the call.
  reloading_ = false;
  auto table = loadMoreTableView();
  if (refreshHeaderView_ && table) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void MyGroupSpaceController::setPullTableIsLoadingMore(bool loading) {
  // Acting on changes alone keeps each start of the footer's animation paired with one finish. The
  // flag is updated below even when there is no table to animate.
  if (loading == pullTableIsLoadingMore_) return;
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) {
    if (loading) {
      table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    } else {
      table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  pullTableIsLoadingMore_ = loading;
}

void MyGroupSpaceController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Without a post there is no id to page from, and back() on an empty vector is undefined. The
  // footer still has to be released, so loading is stopped after kLoadMoreDelay.
  if (isFirstRequest() || spaceInfoArr_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  // The list runs newest first, so the last post is the oldest held. With group 42 and last id 880
  // the query ends in before=880&limit=15.
  sendMessage(kTaskMsgGroupPostsNextPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?before=%@&limit=%@",
                                       {groupId_, std::to_string(kPostMessageType), spaceInfoArr_.back()->messageId,
                                        std::to_string(kPageLimit)})));
}
