/*
 * Lists a group's announcements from the local store, while the server's pages are only requested
 * and watched here. viewDidLoad asks for the first page and shows the stored rows meanwhile;
 * handleMessage takes the cursor and the end of loading from the answers, and
 * refreshAnnounceDataFromDB refills the rows on a store change. A pull on the footer raises
 * pullTableIsLoadingMore_, which stays up until a store change or a page without rows. Publishing
 * goes out through the composer, which calls back into sendNewAnnounce.
 */
#include "UI/Group/Controllers/AnnounceViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Views/AnnounceItemCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(AnnounceViewController, TabrinContainerController)

AnnounceViewController::AnnounceViewController() = default;

AnnounceViewController::~AnnounceViewController() = default;

std::shared_ptr<AnnounceViewController> AnnounceViewController::initWithGroupData(std::shared_ptr<DMGroup> group) {
  auto screen = base::make<AnnounceViewController>();
  screen->dmGroup_ = std::move(group);
  return screen;
}

void AnnounceViewController::initWithJS(const base::Value& argument) {
  // The group itself, or {"group": the group} as the other group screens take it.
  auto given = argument.objectAs<DMGroup>();
  if (!given) given = argument["group"].objectAs<DMGroup>();
  if (given) {
    dmGroup_ = given;
    return;
  }
  if (!argument.isDictionary()) return;
  auto group = base::make<DMGroup>();
  // The "_groups_id" key marks a stored row; a dictionary without it is read in the server's form.
  if (argument["_groups_id"].isPresent()) {
    group->convertFromDBDic(argument);
  } else {
    group->convertFromServerDictionary(argument);
  }
  dmGroup_ = group;
}

bool AnnounceViewController::canPublish() const {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The check for an empty id keeps a missing login from matching a manager whose user_id is empty
  // too.
  return dmGroup_ && dmGroup_->manager && !me.empty() && dmGroup_->manager->user_id == me;
}

void AnnounceViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(title().empty() ? std::string(kTitle) : title());
  // Decided while the bar is built, so the group must have been given before that, through
  // initWithGroupData or initWithJS.
  if (!canPublish()) return;
  // Held weakly, so the bar item does not keep the screen alive and a tap after it is gone does
  // nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto publish = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<AnnounceViewController>(weakSelf.lock())) self->createNewAnnounce();
  });
  publish->setImage(gfx::Image::named("group_publish_nav"));
  publish->setHighlightedImage(gfx::Image::named("group_publish_nav_touched"));
  item->setRightBarItems({publish});
}

void AnnounceViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The table and its footer get weak references made from this pointer, which requires the screen
  // itself to be owned by a shared_ptr.
  auto self = std::static_pointer_cast<AnnounceViewController>(shared_from_this());
  auto content = contentView();
  const gfx::Rect bounds = content->bounds();
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 8, bounds.width(), bounds.height() - 16));
  table->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->setBackgroundColor(clear);
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setClipsToBounds(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setSectionHeaderHeight(12);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  content->addSubview(table);
  // Must precede the two calls below: the refresh finds the table through loadMoreTableView and
  // would otherwise read the rows without showing them.
  setLoadMoreTableView(table);

  requestAnnounceData();
  // The stored rows are read synchronously, so the list can fill without waiting for the server's
  // page.
  refreshAnnounceDataFromDB();
}

void AnnounceViewController::requestAnnounceData() {
  // The group id is part of the request path, so without one there is nothing to ask for.
  if (!dmGroup_ || dmGroup_->groupId.empty()) return;
  sendMessage(kTaskMsgGroupPostsNewer,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/2002?after=1&limit=%@",
                                       {dmGroup_->groupId, std::to_string(kPageSize)})));
}

void AnnounceViewController::requestMoreData() {
  if (!beforeTime_.empty() && dmGroup_) {
    sendMessage(kTaskMsgGroupPostsOlder,
                base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/2002?before=0&limit=%@",
                                         {dmGroup_->groupId, std::to_string(kPageSize)})));
    return;
  }
  // Without a cursor or a group no request goes out and no answer will stop the footer, so a
  // delayed reload does it after one second. If the screen is gone by then, the weak reference
  // makes it a no-op.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  base::MainLoop::current().postDelayed(kNoCursorReloadDelay, [weakSelf] {
    if (auto self = std::static_pointer_cast<AnnounceViewController>(weakSelf.lock())) self->loadMoreDataToTable();
  });
}

// Ends the footer's animation but leaves pullTableIsLoadingMore_ as it is; the next pull resets
// it.
void AnnounceViewController::loadMoreDataToTable() {
  auto table = loadMoreTableView();
  if (!table) return;
  table->reloadData();
  table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void AnnounceViewController::refreshAnnounceDataFromDB() {
  if (!dmGroup_) return;
  const base::Value rows = sendMessageSync(kTaskMsgReadAnnouncements, base::Value(dmGroup_->groupId));
  // A failed read keeps what is shown.
  if (!rows.isArray()) return;
  // The table's callbacks index itemArray_ directly, so the reload follows at once: row count,
  // heights and cells must come from the same array.
  itemArray_ = rows.copy();
  if (auto table = loadMoreTableView()) table->reloadData();
  updateEmptyFooter();
}

std::shared_ptr<EmptyTipView> AnnounceViewController::emptyTip() const {
  auto table = loadMoreTableView();
  return table ? EmptyTipView::footerOf(*table, kEmptyTipTag) : nullptr;
}

// Called after each successful read of the store and after a first page without announcements, the
// two moments at which the answer to "is the list empty" can change.
void AnnounceViewController::updateEmptyFooter() {
  auto table = loadMoreTableView();
  if (!table) return;
  const bool publishes = canPublish();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto fill = [publishes, weakSelf](EmptyTipView& tip) {
    tip.label().setText(kEmptyTipText);
    // Only the manager publishes.
    tip.btn().setHidden(!publishes);
    if (!publishes) return;
    tip.btn().setTitle(kComposerTitle, ui::kControlStateNormal);
    tip.btn().addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto self = std::static_pointer_cast<AnnounceViewController>(weakSelf.lock())) self->createNewAnnounce();
        },
        ui::kControlEventTouchUpInside);
  };
  // Both conditions are needed: no rows before the first answer means still loading, and stored
  // rows rule the tip out even once the server has answered.
  EmptyTipView::showAsFooterOf(*table, kEmptyTipTag, listAnswered_ && itemArray_.count() == 0, fill);
}

void AnnounceViewController::setPullTableIsLoadingMore(bool loading) {
  // A repeated value is dropped, so the footer is started or finished once per change of the flag.
  if (loading == pullTableIsLoadingMore_) return;
  pullTableIsLoadingMore_ = loading;
  auto table = loadMoreTableView();
  if (!table) return;
  if (loading) {
    table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  } else {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

// Keeps another group's answer from moving this list's cursor or ending its loading. For group
// "12" the path is "/group/12/spacemessage/2002": a URL ending there or going on with "?after=1"
// matches, while "/group/112/spacemessage/2002" and "/group/12/spacemessage/20021" do not.
bool AnnounceViewController::isOwnResult(const base::Value& arg) const {
  if (!dmGroup_ || dmGroup_->groupId.empty() || !arg.isDictionary()) return false;
  // The list's path, with or without its query.
  const std::string url = arg["VxUploadModule_url"].description();
  const std::string path = base::format("/group/%@/spacemessage/2002", dmGroup_->groupId);
  const std::size_t at = url.find(path);
  if (at == std::string::npos) return false;
  const std::size_t end = at + path.size();
  return end == url.size() || url[end] == '?';
}

// Observes three kinds of result and claims none: first pages, further pages and changes in the
// store. Rows from the server are not put into the list here; they appear through the store change
// that follows.
bool AnnounceViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupPostsNewer) {
    if (result == 0 && isOwnResult(arg)) {
      const base::Value before = arg["myspace"]["before"];
      // An answer without "before" leaves the earlier cursor in place.
      if (before.isPresent()) beforeTime_ = before.stringValue();
      // Set before updateEmptyFooter runs, which shows no tip while this is false.
      listAnswered_ = true;
      // A page with announcements shows them once they are stored (700133 re-reads); only an
      // answer without any can say so at once, and no store change follows it.
      if (DMGroupAnnouncement::parseSpace(arg).count() == 0) updateEmptyFooter();
    }
  } else if (type == kTaskMsgGroupPostsOlder) {
    // A further page that stores nothing (a failure, an empty page, the end of the list) is
    // followed by no store change: the footer ends here instead of spinning on.
    if (isOwnResult(arg) || !arg.isDictionary()) {
      // A failure becomes a null value and so counts as no rows. An argument that is not a
      // dictionary carries no URL to compare and is let through as well, or the footer could go on
      // spinning.
      const base::Value rows = result == 0 ? DMGroupAnnouncement::parseSpace(arg) : base::Value();
      if (!rows.isArray() || rows.count() == 0) {
        // Only a successful page without rows marks the end of the list; a failure just stops the
        // animation.
        if (result == 0 && pullTableIsLoadingMore_) {
          if (auto table = loadMoreTableView()) table->loadMoreFooter()->setNoMoreData(true);
        }
        setPullTableIsLoadingMore(false);
      }
    }
  } else if (type == kTaskMsgAnnouncementsChanged) {
    // The rows are read before the footer stops, so a new page is in the table when the loading
    // ends. A failed change keeps the rows but still ends the loading.
    if (result == 0) refreshAnnounceDataFromDB();
    if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
  }
  // The root still stores the pages.
  return false;
}

void AnnounceViewController::createNewAnnounce() {
  auto nav = navigationController();
  if (!nav) return;
  // The composer opens with an empty text and a limit of 150, and reports back through the weak
  // delegate set below.
  auto composer = CreateAnnounceController::initWithTitle(kComposerTitle, "", "", kMaxCount);
  composer->setDelegate(std::weak_ptr<CreateAnnounceDelegate>(
      std::static_pointer_cast<AnnounceViewController>(shared_from_this())));
  nav->pushViewController(composer, true);
}

// Returns kRefused when the text is blank or there is no group, which tells the composer not to
// wait. Zero means only that the post was handed on; its outcome arrives later as a
// kTaskMsgPublishAnnouncement result.
int AnnounceViewController::sendNewAnnounce(const std::string& text) {
  if (StringExtends::isEmpty(text) || !dmGroup_) return CreateAnnounceController::kRefused;
  // The text's item comes first and the emo items are appended behind it.
  base::Value items = base::Value::array({base::Value(ContentInfo::generateContentWithMessage(text))});
  for (const auto& emo : ContentInfo::generateEmoContentArray()) items.append(base::Value(emo));
  auto post = DMSpace::generateSpacewithContentArray(items, kMessageType, kSpaceType, dmGroup_->groupId);
  sendMessage(kTaskMsgPublishAnnouncement, base::Value(post));
  return 0;
}

// ---- table ----

std::size_t AnnounceViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return itemArray_.count(); }

std::shared_ptr<ui::TableViewCell> AnnounceViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  // The cast also gives null for an empty reuse queue, so a new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<AnnounceItemCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = AnnounceItemCell::initWithStyle(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->updateAnnounceWithData(itemArray_[indexPath.row]);
  return cell;
}

// Measures the same item cellForRowAtIndexPath shows, at the fixed text width of 257 whatever the
// table's width.
double AnnounceViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return AnnounceItemCell::cellHeightForAnnounceItem(itemArray_[indexPath.row], kRowTextWidth);
}

// As the table's delegate this screen receives the scrolling, and passes it on so that the footer
// can follow the pull.
void AnnounceViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void AnnounceViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

// ---- footer ----

bool AnnounceViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return itemArray_.count() > 0; }

void AnnounceViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag may still be up from a pull without a cursor (it waits for a store change); the
  // footer starts loading again either way.
  pullTableIsLoadingMore_ = false;
  setPullTableIsLoadingMore(true);
  // Sent after the flag is up, since handleMessage looks at the flag when the answer arrives.
  requestMoreData();
}
