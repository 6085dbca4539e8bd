/*
 * Keeps one owner's guest book on screen as a view of the local store. Requests go out through
 * sendMessage, but their answers are not put into the rows here: handleMessage lets each result
 * travel on, and a later stored or changed message makes reloadFromStore read the rows again. The
 * owner id taken from dmStudent_ builds the request URLs, filters the answers and decides whether
 * writing is offered, so the student must be set before the bar is set up. firstPageAnswered_ and
 * leaveMessageArr_ together decide whether the empty tip shows.
 */
#include "UI/Space/Controllers/LeaveMessageListController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/LeaveMessageDetailController.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/DMLeaveMessage.h"
#include "UI/Space/Models/UserEntity.h"
#include "UI/Space/Views/LeaveMessageCell.h"

BASE_REGISTER_CLASS(LeaveMessageListController, TabrinContainerController)

LeaveMessageListController::LeaveMessageListController() = default;

LeaveMessageListController::LeaveMessageListController(base::Value student) : dmStudent_(std::move(student)) {}

LeaveMessageListController::~LeaveMessageListController() = default;

void LeaveMessageListController::initWithJS(const base::Value& argument) { initWithStudent(argument["student"]); }

// The student comes in two shapes: an entity is tried first, then a dictionary. Anything else
// gives an empty string, which initWithStudent takes as having no owner.
std::string LeaveMessageListController::ownerId() const {
  if (auto user = dmStudent_.objectAs<UserEntity>()) return user->user_id;
  if (dmStudent_.isDictionary()) return dmStudent_["user_id"].stringValue();
  return std::string();
}

void LeaveMessageListController::initWithStudent(base::Value student) {
  dmStudent_ = std::move(student);
  // Without an id the URL would name no guest book, so nothing is requested or read and the list
  // stays empty.
  if (ownerId().empty()) return;
  sendMessage(kSpaceMsgGuestBookFirst,
              base::Value(ApiURL::user("/myspace/message/%@/%@?after=1&limit=20",
                                       {std::to_string(DMLeaveMessage::kGuestBookMessageType), ownerId()})));
  reloadFromStore();
}

void LeaveMessageListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // Owners do not write in their own guest book.
  if (ownerId() == CampusSingleton::sharedInstance()->currentUserID()) return;
  // The bar item keeps this callback, so a strong pointer in it could keep the screen alive; the
  // weak one makes a late tap do nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto write = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<LeaveMessageListController>(weakSelf.lock())) self->writeLeaveMessage();
  });
  write->setImage(gfx::Image::named("navibar_leave_message"));
  write->setHighlightedImage(gfx::Image::named("navibar_leave_message_touch"));
  item->setRightBarItems({write});
}

void LeaveMessageListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<LeaveMessageListController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  contentView()->addSubview(table);
  // reloadFromStore, updateEmptyTip and handleMessage reach the table through loadMoreTableView()
  // and test it for null, because rows and results may come before the view is loaded.
  setLoadMoreTableView(table);
}

void LeaveMessageListController::reloadFromStore() {
  const base::Value rows = sendMessageSync(kSpaceMsgReadGuestBook, dmStudent_);
  // The array is replaced, not merged, so repeated reloads cannot pile up duplicates. A row that
  // is not a DMPersonalSpace is dropped.
  leaveMessageArr_.clear();
  rows.forEachItem([this](const base::Value& row) {
    if (auto message = row.objectAs<DMPersonalSpace>()) leaveMessageArr_.push_back(message);
  });
  if (auto table = loadMoreTableView()) table->reloadData();
  updateEmptyTip();
}

// The character after the path must end the id. With type 12 and owner "45" the path is
// "/myspace/message/12/45": a URL going on with "?after=1&limit=20" matches, while
// ".../12/456?after=1" contains the path too but is refused because '6' follows.
bool LeaveMessageListController::isOwnGuestBook(const std::string& url) const {
  const std::string path = base::format("/myspace/message/%d/%@", DMLeaveMessage::kGuestBookMessageType, ownerId());
  const std::size_t at = url.find(path);
  if (at == std::string::npos) return false;
  const std::size_t end = at + path.size();
  return end == url.size() || url[end] == '?';
}

void LeaveMessageListController::updateEmptyTip() {
  auto table = loadMoreTableView();
  if (!table) return;
  // Before the first page is answered, an empty array may only mean that the store holds nothing
  // yet, so both conditions are needed.
  const bool empty = firstPageAnswered_ && leaveMessageArr_.empty();
  if (!empty) {
    // The header is cleared only when the tip was put there, which spares the table a needless
    // change on ordinary reloads.
    if (emptyTip_) table->setTableHeaderView(nullptr);
    emptyTip_.reset();
    return;
  }
  // The tip is already up; building it again on each reload would only replace it with an equal
  // one.
  if (emptyTip_) return;
  // A blank page would look like one still loading.
  emptyTip_ = EmptyTipView::create(gfx::Rect(0, 0, table->bounds().width(), EmptyTipView::viewHeight()));
  if (ownerId() == CampusSingleton::sharedInstance()->currentUserID()) {
    emptyTip_->label().setText(kOwnEmptyText);
    emptyTip_->btn().setHidden(true);
  } else {
    emptyTip_->label().setText(kEmptyText);
    emptyTip_->btn().setTitle(kEmptyButton, ui::kControlStateNormal);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    emptyTip_->btn().addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto self = std::static_pointer_cast<LeaveMessageListController>(weakSelf.lock())) self->writeLeaveMessage();
    }, ui::kControlEventTouchUpInside);
  }
  table->setTableHeaderView(emptyTip_);
}

// Both the bar item and the tip's button end here. The message type is set before the push, so the
// composer has it by the time it appears.
void LeaveMessageListController::writeLeaveMessage() {
  auto nav = navigationController();
  if (!nav) return;
  auto composer = base::make<WriteSpaceController>(0, ownerId());
  composer->setSpaceMessageType(DMLeaveMessage::kGuestBookMessageType);
  nav->pushViewController(composer, true);
}

std::size_t LeaveMessageListController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return leaveMessageArr_.size();
}

std::shared_ptr<ui::TableViewCell> LeaveMessageListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<LeaveMessageCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<LeaveMessageCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    // Set once per created cell; a reused cell comes back with its selected background in place.
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->layer().setCornerRadius(4);
    cell->setSelectedBackgroundView(selected);
  }
  // Guards the array access below; the cell then goes back without new data.
  if (indexPath.row >= leaveMessageArr_.size()) return cell;
  // The width goes in before the data and is the same table width that heightForRowAtIndexPath
  // measures with. Keep the two in step, or the content will not fit its row.
  cell->setCellWidth(tableView.bounds().width());
  cell->updateWithData(leaveMessageArr_[indexPath.row]);
  return cell;
}

double LeaveMessageListController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= leaveMessageArr_.size()) return 0;
  return LeaveMessageCell::cellHeightForData(leaveMessageArr_[indexPath.row], tableView.bounds().width());
}

void LeaveMessageListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Comes before the checks, so the highlight goes away even when no screen is pushed.
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto nav = navigationController();
  if (!nav || indexPath.row >= leaveMessageArr_.size()) return;
  // The detail screen shares this record with the list; it does not get a copy.
  nav->pushViewController(base::make<LeaveMessageDetailController>(leaveMessageArr_[indexPath.row], dmStudent_), true);
}

// There is no end-of-list test here: a pull at the end still sends its request, and the answer
// puts the footer back.
bool LeaveMessageListController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }

void LeaveMessageListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  // The engine puts the list's oldest mark in place of "before=0", or answers at once when the
  // guest book is read to its end.
  sendMessage(kSpaceMsgGuestBookOlder,
              base::Value(ApiURL::user("/myspace/message/%@/%@?before=0&limit=20",
                                       {std::to_string(DMLeaveMessage::kGuestBookMessageType), ownerId()})));
}

bool LeaveMessageListController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kSpaceMsgGuestBookFirst: {
      // The newest page names no message: nothing will come to the store for it.
      if (result != 0 || !isOwnGuestBook(arg[UpLoadResource::kKeyURL].stringValue())) break;
      // Set only for a successful answer about this owner, so a failed request never makes the
      // guest book look empty.
      firstPageAnswered_ = true;
      // A page with messages needs no call here, since the reload that follows its storing updates
      // the tip. If older rows are still in the array, updateEmptyTip shows nothing.
      if (arg["myspace"]["messages"].count() == 0) updateEmptyTip();
      break;
    }
    case kSpaceMsgGuestBookChanged:
    case kSpaceMsgGuestBookStored:
      reloadFromStore();
      break;
    case kSpaceMsgGuestBookOlder:
      // The result is not looked at: the footer must leave its loading state after a failure as
      // well.
      if (auto table = loadMoreTableView()) {
        if (table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
      }
      break;
    default:
      break;
  }
  // The results go on: the root stores the pages.
  return false;
}
