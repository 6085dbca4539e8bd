/*
 * Shows the user's friends as a searchable list with ticks and passes the ticked rows to a
 * delegate. refreshData fills friends_ and rebuilds the search index from it, then updateDisplay
 * derives displayList_ from friends_ and filterText_; the table callbacks read displayList_. Ticks
 * live apart from the rows, as id strings in idSet_, so a tap changes the set and a cell looks its
 * tick up there. The views are built in viewDidLoad, and the code that can run earlier allows for
 * their absence.
 */
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PersonalMessage/Controllers/FriendPickerDelegate.h"
#include "UI/PersonalMessage/Views/FriendPickerCell.h"

BASE_REGISTER_CLASS(FriendPickerController, TabrinContainerController)

FriendPickerController::FriendPickerController() = default;
FriendPickerController::~FriendPickerController() {
  // The bar is missing when the picker goes away before its view has loaded.
  if (searchBar_) searchBar_->setDelegate({});
}

void FriendPickerController::initWithIdList(const std::vector<std::string>& ids, int maxCount) {
  // Replaces earlier ticks, and the set folds duplicates: "7", "7", "9" use two places of the
  // maximum, not three.
  idSet_ = std::set<std::string>(ids.begin(), ids.end());
  // 0 or -3 becomes kNoLimit. maxCount_ thus stays positive, which the cast to std::size_t in
  // didSelectRowAtIndexPath relies on: a negative value would turn into a huge one there.
  maxCount_ = maxCount < 1 ? kNoLimit : maxCount;
}

// Null once the delegate is gone. The pointer does not own it, so something else has to keep the
// delegate alive while the pointer is used.
FriendPickerDelegate* FriendPickerController::delegate() const { return delegate_.lock().get(); }

void FriendPickerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void FriendPickerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Needs a picker owned by a shared_ptr. The search bar and the table get weak references,
  // because the picker owns both of them and strong ones would form a cycle.
  auto self = std::static_pointer_cast<FriendPickerController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  const double x = area.minX(), y = area.minY(), w = area.width(), h = area.height();

  searchBar_ = ui::SearchBar::create(gfx::Rect(x, y, w, kSearchBarHeight));
  searchBar_->setPlaceholder(kPlaceholder);
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  contentView()->addSubview(searchBar_);

  const gfx::Color grey = gfx::Color::fromRGB255(206, 206, 206);
  friendTable_ = ui::TableView::create(gfx::Rect(x, y + kSearchBarHeight, w, h - kTableHeightLess));
  friendTable_->layer().setCornerRadius(6);
  friendTable_->layer().setBorderWidth(1);
  friendTable_->layer().setBorderColor(grey);
  friendTable_->setSeparatorColor(grey);
  friendTable_->setSeparatorInset(gfx::EdgeInsets());
  // An empty footer: no separators under the last friend.
  friendTable_->setTableFooterView(ui::View::create(gfx::Rect()));
  friendTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  friendTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(friendTable_);

  // In an area 320 wide and 400 high the table spans 44 to 360 and the button 365 to 395, leaving
  // 5 points above and below it; its left edge is at (320 - 70) / 2 = 125.
  confirmButton_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(x + (w - kConfirmWidth) / 2, y + h - kConfirmFromBottom, kConfirmWidth, kConfirmHeight), kConfirmTitle,
      ControlAdditions::kBtnCyanBgImageName);
  std::weak_ptr<FriendPickerController> weak = self;
  confirmButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto picker = weak.lock()) picker->actionConfirm();
  }, ui::kControlEventTouchUpInside);
  contentView()->addSubview(confirmButton_);

  // By now the table exists, so the reload at the end of updateDisplay reaches it.
  refreshData();
}

void FriendPickerController::refreshData() {
  const base::Value rows =
      sendMessageSync(kTaskMsgReadFriends, base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  friends_.clear();
  rows.forEachItem([&](const base::Value& row) {
    // Rows that are not dictionaries are dropped, since the rest of the class looks fields up by
    // key.
    if (row.isDictionary()) friends_.push_back(row.copy());
  });
  // The index answers with positions in friends_, so it has to be rebuilt after the refill and
  // before updateDisplay asks it for matches.
  searchIndex_.assign(friends_, FriendSearchIndex::Keys::NameAndMobile);
  updateDisplay();
}

void FriendPickerController::updateDisplay() {
  if (!filterText_ || filterText_->empty()) {
    displayList_ = friends_;
  } else {
    displayList_.clear();
    // Matches are positions, not ids; one beyond the end of friends_ is skipped instead of read.
    for (std::size_t i : searchIndex_.match(*filterText_)) {
      if (i < friends_.size()) displayList_.push_back(friends_[i]);
    }
  }
  // A message can cause a refresh before the view has loaded; then just the lists change.
  if (friendTable_) friendTable_->reloadData();
}

std::vector<base::Value> FriendPickerController::pickedRows(const std::vector<base::Value>& friends,
                                                            const std::set<std::string>& ids) {
  std::vector<base::Value> out;
  for (const base::Value& row : friends) {
    // With friends 3, 5, 8 and ids {8, 3, 99} the result is the rows of 3 and 8: the order comes
    // from the friends, and 99 adds nothing.
    if (ids.count(row["_friends_friend"].stringValue())) out.push_back(row);
  }
  return out;
}

void FriendPickerController::actionConfirm() {
  // Picks from friends_ and not displayList_, so a ticked friend hidden by the search is still
  // handed over.
  const std::vector<base::Value> picked = pickedRows(friends_, idSet_);
  if (auto d = delegate_.lock()) d->friendPickerDidPickFriends(*this, picked);
}

void FriendPickerController::reportExceed() {
  TabrinToast::show(base::format(kExceedFormat, maxCount_), true);
}

bool FriendPickerController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  switch (type) {
    // These three re-read the friends whatever the result code says. filterText_ is kept, so an
    // active search applies to the new rows too.
    case kTaskMsgSaveFriends:
    case kTaskMsgSaveMoreFriends:
    case kTaskMsgFriendsRefresh:
      refreshData();
      break;
    default:
      break;
  }
  return false;
}

std::size_t FriendPickerController::numberOfRowsInSection(ui::TableView&, std::size_t) { return displayList_.size(); }

std::shared_ptr<ui::TableViewCell> FriendPickerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<FriendPickerCell>(tableView.dequeueReusableCellWithIdentifier(FriendPickerCell::kReuseIdentifier));
  // The cast gives null both for an empty reuse queue and for a cell of another class; either way
  // a new cell is made.
  if (!cell) cell = base::make<FriendPickerCell>(ui::TableViewCellStyle::Default, FriendPickerCell::kReuseIdentifier);
  // A row past the end still gets a cell, just without new data.
  if (indexPath.row < displayList_.size()) {
    const base::Value& row = displayList_[indexPath.row];
    // The tick is looked up anew at each update, so a reused cell is not left to the state of the
    // friend it showed before.
    cell->updateWithData(row, idSet_.count(row["_friends_friend"].stringValue()) > 0);
  }
  return cell;
}

double FriendPickerController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void FriendPickerController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= displayList_.size()) return;
  const std::string id = displayList_[indexPath.row]["_friends_friend"].stringValue();
  // The untick test comes before the limit test, so a full set can still shrink. With a maximum of
  // 2 and 4 and 9 ticked, tapping 6 is refused; tapping 4 unticks it, and then 6 fits.
  if (idSet_.count(id)) {
    idSet_.erase(id);
  } else if (idSet_.size() >= static_cast<std::size_t>(maxCount_)) {
    reportExceed();
    return;
  } else {
    idSet_.insert(id);
  }
  // A tick does not alter displayList_, so redrawing the tapped row is enough. A refused tap has
  // returned earlier and redraws nothing.
  tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Fade);
}

void FriendPickerController::searchBarTextDidBeginEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void FriendPickerController::searchBarTextDidEndEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(false, true); }

void FriendPickerController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
  // Kept as a member so that a later refreshData filters by the same text.
  filterText_ = text;
  updateDisplay();
}

// The list already follows the text on each change, so the button has nothing left to do but end
// editing.
void FriendPickerController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }

void FriendPickerController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
  // The typed text stays in the bar; the list shows every friend again.
  displayList_ = friends_;
  // Without the reset, updateDisplay would apply the old text again, now and after later
  // refreshes.
  filterText_.reset();
  updateDisplay();
  bar.resignFirstResponder();
}
