/*
 * Keeps a list of duels in step with a local table and the server. Replies to page requests are
 * not shown directly: they are sent on to be saved, and the save's own message makes the list read
 * the table again. A duel the user has just published goes straight to the top instead. loading_
 * spans a request until its reply and blocks a second one, while isAnimating_ follows the spinning
 * icon. Rows share their post object with the duel page they open, which lets changes made there
 * show here on return.
 */
#include "UI/PK/Controllers/PKPageController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/PK/Views/PKPageCell.h"
#include "UI/Common/Views/RefreshSpin.h"

BASE_REGISTER_CLASS(PKPageController, TabrinContainerController)

namespace {

// The area's fixed second path segment.
constexpr const char* kPKListArea = "0";

// For posts in the server's shape only; rows read from the local table go through
// convertFromPKAreaDBDic instead.
std::shared_ptr<DMPKSpace> pkListPostOf(const base::Value& dictionary) {
  auto space = base::make<DMPKSpace>();
  space->convertFromServerDictionary(dictionary);
  return space;
}

}  // namespace

PKPageController::PKPageController() = default;
PKPageController::~PKPageController() = default;

void PKPageController::didInit() {
  TabrinContainerController::didInit();
  // This read is synchronous, so the kept duels are in dataArray_ before the view is built, and
  // appending keeps the order of the stored rows.
  const base::Value rows = Global::sendMessageSync(kTaskMsgReadDuelAreas, base::Value());
  rows.forEachItem([this](const base::Value& row) {
    auto space = base::make<DMPKSpace>();
    space->convertFromPKAreaDBDic(row);
    addPKSpaceMessage(space, false);
  });
}

// ---- requests --------------------------------------------------------------------------------

void PKPageController::requestPKSpaceMessage() {
  // Cleared by handleFirstPage; until then startReload and the footer both refuse another request.
  loading_ = true;
  sendMessage(kTaskMsgDuelFirstPage, base::Value(ApiURL::user("/pk/%@/area?after=1&limit=20", {kPKListArea})));
}

void PKPageController::requestPKSpaceMessageBefore(const std::string& time) {
  loading_ = true;
  sendMessage(kTaskMsgDuelOlderPage,
              base::Value(ApiURL::user("/pk/%@/area?before=%@&limit=20", {kPKListArea, time})));
}

void PKPageController::addPKSpaceMessage(const std::shared_ptr<DMPKSpace>& space, bool front) {
  if (!space) return;
  auto item = base::make<PKPageItem>();
  item->pkSpace = space;
  // Filled before it enters the list, at the same kListWidth that heightForRowAtIndexPath measures
  // with, so content and row height agree.
  PKPageCell::parsePKPageItem(*item, PKPageCell::kListWidth);
  if (front) {
    dataArray_.insert(dataArray_.begin(), std::move(item));
  } else {
    dataArray_.push_back(std::move(item));
  }
}

// ---- screen ----------------------------------------------------------------------------------

void PKPageController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void PKPageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<PKPageController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setClipsToBounds(true);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  setLoadMoreTableView(table);

  if (auto bar = tabrinNavigationBar()) {
    updateImage_ = ui::ImageView::create(gfx::Rect(265, 12, 26, 26));
    updateImage_->setImage(gfx::Image::named(kUpdatePicture));
    bar->addSubview(updateImage_);
    // The picture above is 26 points wide and only spins; the transparent 60 by 44 button laid
    // over it takes the taps.
    updateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(250, 0, 60, 44));
    updateBtn_->setBackgroundColor(gfx::Color::clear());
    updateBtn_->setExclusiveTouch(true);
    // A weak reference, because the page owns the button and a strong one captured in its handler
    // would keep both alive.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    updateBtn_->addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto me = std::static_pointer_cast<PKPageController>(weakSelf.lock())) me->startReload();
        },
        ui::kControlEventTouchUpInside);
    bar->addSubview(updateBtn_);
  }
  // Runs last, since startAnimation needs updateImage_ to exist for the spin to show.
  if (isFirstRequest()) startReload();
}

void PKPageController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // The duel page may have changed the opened post in place (a challenger, new counts).
  if (selectedItem_) {
    // The row's item holds the same DMPKSpace object the duel page worked on, so parsing it again
    // is enough; no request is made.
    PKPageCell::parsePKPageItem(*selectedItem_, PKPageCell::kListWidth);
    selectedItem_.reset();
  }
  reloadTable();
}

bool PKPageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgHomePageShowPosted: {
      // Composers publish every kind of post this way; only a duel belongs in this list.
      const base::Value post = arg["spacemessage"];
      if (result == 0 && post.isDictionary() && post["message_type"].intValue() == kDuelMessageType) {
        addPKSpaceMessage(pkListPostOf(post), true);
        reloadTable();
      }
      return false;
    }
    case kTaskMsgDuelFirstPage:
      handleFirstPage(result, arg);
      return true;
    case kTaskMsgDuelOlderPage:
      handleOlderPage(result, arg);
      return true;
    // Both saves end the same way: on success the rows are rebuilt from the table, and the footer
    // is settled even on failure, or it would be left in its loading state.
    case kTaskMsgSaveDuelsRefresh:
    case kTaskMsgSaveDuelsMore:
      if (result == 0) {
        reloadFromStore();
        reloadTable();
      }
      finishFooterLoading();
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void PKPageController::handleFirstPage(int result, const base::Value& reply) {
  // Stopping the spin comes before the loading_ test, so even an unexpected reply ends it.
  // Clearing isAnimating_ is left to animationDidStop.
  if (isAnimating_ && updateImage_) updateImage_->layer().removeAllAnimations();
  if (!loading_) return;
  if (result != 0) {
    TabrinToast::show(kFirstPageFailed);
  } else {
    sendMessage(kTaskMsgSaveDuelsRefresh, reply);
    // Set only on success: until then loadMoreTableFooterDidTriggerLoadMore asks for no older
    // page.
    setIsFirstRequest(false);
  }
  loading_ = false;
}

void PKPageController::handleOlderPage(int result, const base::Value& reply) {
  if (!loading_) return;
  loading_ = false;
  auto target = view();
  if (result != 0) {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
    if (target) addTipsView(target, kOlderPageFailed);
    finishFooterLoading();
    return;
  }
  // A reply without the array counts as 0. With 0 or 1 duels the list is taken as complete:
  // nothing is saved and the footer is told there is no more. From 2 up they are announced and
  // saved, so 20 duels give 更新20条新数据.
  const base::Value infos = reply.valueForKeyPath("area.infos");
  const std::size_t count = infos.isArray() ? infos.count() : 0;
  if (count <= 1) {
    TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
    if (target) addTipsView(target, kNoMoreData);
    auto table = loadMoreTableView();
    if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(true);
    finishFooterLoading();
    return;
  }
  if (target) addTipsView(target, base::format("更新%d条新数据", static_cast<int>(count)));
  // The footer is not settled here; the save's message does that in handleMessage once the rows
  // are stored.
  sendMessage(kTaskMsgSaveDuelsMore, reply);
}

void PKPageController::reloadFromStore() {
  const base::Value rows = Global::sendMessageSync(kTaskMsgReadDuelAreas, base::Value());
  // An empty or unusable read keeps the rows already on screen rather than blanking the list.
  if (!rows.isArray() || rows.count() == 0) return;
  dataArray_.clear();
  rows.forEachItem([this](const base::Value& row) {
    auto space = base::make<DMPKSpace>();
    space->convertFromPKAreaDBDic(row);
    addPKSpaceMessage(space, false);
  });
}

void PKPageController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

void PKPageController::finishFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// ---- refresh icon ----------------------------------------------------------------------------

void PKPageController::startReload() {
  // Two tests, as the two can end at different moments: the spin stops after its repeats even
  // while a slow request is still open.
  if (isAnimating_ || loading_) return;
  startAnimation();
  requestPKSpaceMessage();
}

void PKPageController::startAnimation() {
  // Without a navigation bar there is no icon; the request in startReload still goes out.
  if (!updateImage_) return;
  updateImage_->layer().addAnimation(
      refresh_spin::group(kSpinRepeats, std::static_pointer_cast<PKPageController>(shared_from_this())), kAnimationKey);
}

void PKPageController::animationDidStart(ui::Animation&) { isAnimating_ = true; }

void PKPageController::animationDidStop(ui::Animation&, bool) { isAnimating_ = false; }

// ---- table and footer ------------------------------------------------------------------------

std::size_t PKPageController::numberOfRowsInSection(ui::TableView&, std::size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> PKPageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PKPageCell>(tableView.dequeueReusableCellWithIdentifier(PKPageCell::kIdentifier));
  if (!cell) cell = base::make<PKPageCell>(ui::TableViewCellStyle::Default, PKPageCell::kIdentifier);
  if (indexPath.row < dataArray_.size()) cell->updateWithData(dataArray_[indexPath.row]);
  return cell;
}

double PKPageController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= dataArray_.size()) return 0;
  return PKPageCell::cellHeightWithData(*dataArray_[indexPath.row], PKPageCell::kListWidth);
}

void PKPageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  // Kept until viewWillAppear, which refreshes this row's layout and then drops it.
  selectedItem_ = dataArray_[indexPath.row];
  auto page = base::make<PhotoPKViewController>();
  page->initWithData(selectedItem_->pkSpace);
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// loading_ is shared with the first page, so pulling the footer during a refresh starts nothing.
bool PKPageController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !loading_; }

void PKPageController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (!dataArray_.empty() && dataArray_.back()->pkSpace && !isFirstRequest()) {
    // Rows run newest first, so the last one's time is the cursor: with times 90, 70 and 50 the
    // request says before=50.
    requestPKSpaceMessageBefore(dataArray_.back()->pkSpace->time());
    return;
  }
  // With nothing to ask from, the footer is let go after a second instead of waiting for a reply
  // that will not come.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kFooterSettleDelay, [this] { stopLoading(); });
}

// ---- other loaders ---------------------------------------------------------------------------

void PKPageController::appendDatas(const base::Value& posts, bool refresh) {
  if (refresh) dataArray_.clear();
  std::vector<std::shared_ptr<DMPKSpace>> spaces;
  posts.forEachItem([&spaces](const base::Value& post) { spaces.push_back(pkListPostOf(post)); });
  // Larger times first; equal times keep the reply's order.
  std::stable_sort(spaces.begin(), spaces.end(), [](const auto& a, const auto& b) {
    // Times are compared as numbers: 1000 comes before 999, where comparing the text would put 999
    // first.
    return base::Value(a->time()).doubleValue() > base::Value(b->time()).doubleValue();
  });
  for (const auto& space : spaces) addPKSpaceMessage(space, false);
  reloadTable();
}

void PKPageController::insertWithDict(const base::Value& post) {
  addPKSpaceMessage(pkListPostOf(post), true);
  reloadTable();
}
