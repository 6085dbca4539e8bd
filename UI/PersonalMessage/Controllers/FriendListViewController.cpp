/*
 * Shows the user's friends, ordered by presence, with a search over them and a tap that opens the
 * chat. The server is asked for the list once at initialisation, but the rows come from a
 * synchronous local read in updateData, which runs at each appearance and after each save or
 * refresh message. It passes the ranked rows to showRows, which replaces the list and its search
 * index together. The main table and the search results table share the same data source and
 * delegate methods; rowAt picks the array by the table that asks. During a search the bar leaves
 * the header for the host view and returns when the search ends.
 */
#include "UI/PersonalMessage/Controllers/FriendListViewController.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(FriendListViewController, BaseTabrinController)

namespace {

constexpr double kEditableBarShare = 0.75;
constexpr double kAddButtonGap = 6;
constexpr double kAddButtonWidth = 56;
constexpr double kAddButtonHeight = 32;
// The strip picture stretches between its two drawn ends.
const gfx::EdgeInsets kSearchStripCaps{0, 140, 44, 150};

}  // namespace

FriendListViewController::FriendListViewController() = default;

FriendListViewController::~FriendListViewController() {
  // The parent's view can still hold the search bar after this screen is gone, because
  // searchBarShouldBeginEditing moves it there, so the search callbacks are detached first.
  if (searchController_) {
    searchController_->setDelegate({});
    if (searchBar_) searchBar_->setDisplayListener({});
  }
}

void FriendListViewController::didInit() {
  BaseTabrinController::didInit();
  // The reply is not read here; the rows reach the table when a save message makes handleMessage
  // call updateData.
  sendMessage(kTaskMsgFriends, base::Value(ApiURL::user("/friend?after=0&limit=500&version=1")));
  canEdit_ = true;
}

void FriendListViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  friendList_ = ui::TableView::create(gfx::Rect(0, 0, size.width, size.height), ui::TableViewStyle::Plain);
  friendList_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  friendList_->setBackgroundColor(gfx::Color::clear());
  // The screen owns the table, so the table gets only weak references back; strong ones would keep
  // both alive for ever.
  auto self = std::static_pointer_cast<FriendListViewController>(shared_from_this());
  friendList_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  friendList_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The header is kept as a member because the search bar has to be put back into it after a
  // search.
  header_ = setHeaderView(ui::View::create(gfx::Rect(0, 0, size.width, kHeaderHeight)));
  friendList_->setTableHeaderView(header_);
  view()->addSubview(friendList_);
}

std::shared_ptr<ui::View> FriendListViewController::setHeaderView(std::shared_ptr<ui::View> header) {
  const double w = header->frame().width();
  const double h = header->frame().height();
  // An editable list leaves a quarter of the width to the add button; otherwise the bar fills the
  // header. This is read once, while the header is built, so a later change of canEdit_ does not
  // move anything.
  const double f = canEdit_ ? kEditableBarShare : 1;
  searchBarFrame_ = gfx::Rect(0, 0, w * f, h);

  auto strip = gfx::Image::named("pm_searchBar");
  searchBarImage_ = ui::ImageView::create(searchBarFrame_);
  if (strip) searchBarImage_->setImage(strip->resizable(kSearchStripCaps));
  header->addSubview(searchBarImage_);

  auto self = std::static_pointer_cast<FriendListViewController>(shared_from_this());
  searchBar_ = ui::SearchBar::create(searchBarFrame_);
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  searchBar_->setPlaceholder(base::Bundle::localizedString("friend_search"));
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  // Without its own background the strip picture behind shows through.
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  // Taken after the removal, so the background that was just removed is not the view kept here.
  if (!searchBar_->subviews().empty()) tmpSearchBarBackground_ = searchBar_->subviews().front();
  // Read back from the bar, so that the moves during a search restore the frame it really has,
  // even where that differs from the one asked for.
  searchBarFrame_ = searchBar_->frame();

  // When this screen is the child of another, the search is presented over the parent;
  // searchHostView makes the same choice for the bar.
  std::weak_ptr<ui::ViewController> contents = self;
  if (auto host = parentViewController()) contents = host;
  searchController_ = ui::SearchDisplayController::create(searchBar_, contents);
  searchController_->setDelegate(std::weak_ptr<ui::SearchDisplayDelegate>(self));
  searchController_->setSearchResultsDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  searchController_->setSearchResultsDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  header->addSubview(searchBar_);

  if (canEdit_) {
    addButton_ = ui::Button::create(ui::ButtonType::Custom);
    // With a header of 320 by 44 and a bar of 240, the button starts at x = 240 + 6 = 246 and y =
    // (44 - 32) / 2 = 6, and ends at x = 302.
    addButton_->setFrame(gfx::Rect(searchBar_->frame().width() + kAddButtonGap, (h - kAddButtonHeight) / 2,
                                   kAddButtonWidth, kAddButtonHeight));
    addButton_->setImage(gfx::Image::named("find_friend_add"), ui::kControlStateNormal);
    addButton_->setImage(gfx::Image::named("find_friend_add_focus"), ui::kControlStateHighlighted);
    // The button belongs to this screen, so a strong capture in its action would form a cycle.
    std::weak_ptr<FriendListViewController> weak = self;
    addButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->addfriend();
    }, ui::kControlEventTouchUpInside);
    header->addSubview(addButton_);
  }
  return header;
}

void FriendListViewController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  // Presence can change with no message that handleMessage reacts to, so the order is worked out
  // again at each appearance.
  updateData();
}

std::vector<base::Value> FriendListViewController::sortedByPresence(const base::Value& rows,
                                                                   const base::Value& presence) {
  std::vector<base::Value> out;
  // A read that gives no array yields an empty list.
  if (!rows.isArray()) return out;
  struct Ranked {
    int presence;
    base::Value row;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(rows.count());
  for (std::size_t i = 0; i < rows.count(); ++i) {
    const base::Value& row = rows[i];
    if (!row.isDictionary()) continue;
    // The conditional makes a temporary, which the const reference keeps alive to the end of the
    // pass. If the presence map is not a dictionary, each row gets the same default and the stored
    // order stands.
    const base::Value& p = presence.isDictionary() ? presence[row["_friends_friend"].stringValue()] : base::Value();
    ranked.push_back({p.intValue(), row});
  }
  // Highest presence first; the stable sort keeps the stored order among equals. Friends A, B, C,
  // D with presence 0, 2, 0, 1 come out as B, D, A, C.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.presence > b.presence; });
  out.reserve(ranked.size());
  for (auto& r : ranked) out.push_back(std::move(r.row));
  return out;
}

void FriendListViewController::updateData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadFriendsNotClose,
                                           base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  showRows(sortedByPresence(rows, XMPPConnetHandle::sharedInstance()->friends()));
}

void FriendListViewController::showRows(std::vector<base::Value> rows) {
  friends_ = std::move(rows);
  // The index answers with positions in friends_, so it must be rebuilt with each new list;
  // otherwise a search would return the wrong people. The table is null until the view has loaded,
  // and then reads friends_ by itself.
  searchIndex_.assign(friends_);
  if (friendList_) friendList_->reloadData();
}

bool FriendListViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  switch (type) {
    // The message's result and argument are ignored, since updateData reads the whole list again.
    case kTaskMsgSaveFriends:
    case kTaskMsgSaveMoreFriends:
    case kTaskMsgFriendsRefresh:
      updateData();
      break;
    default:
      break;
  }
  return false;
}

void FriendListViewController::addfriend() {
  const base::Class* cls = base::Class::named(kInviteScreen);
  if (!cls) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kInviteScreen));
    return;
  }
  pushViewControllerWithClass(cls, true);
}

bool FriendListViewController::isSearchResultsTable(const ui::TableView& tableView) const {
  // Tables are told apart by address. Before the search controller exists, each table counts as
  // the friend list.
  return searchController_ && searchController_->searchResultsTableView().get() == &tableView;
}

const base::Value* FriendListViewController::rowAt(ui::TableView& tableView, std::size_t row) const {
  const std::vector<base::Value>& rows = isSearchResultsTable(tableView) ? searchResult_ : friends_;
  // The pointer leads into friends_ or searchResult_ and is good only until that vector is
  // replaced; null means the row is past the end.
  return row < rows.size() ? &rows[row] : nullptr;
}

std::size_t FriendListViewController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)section;
  return isSearchResultsTable(tableView) ? searchResult_.size() : friends_.size();
}

std::shared_ptr<ui::TableViewCell> FriendListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = FriendListViewCell::loadFromInterface();
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  // Set here as well because the search results table also asks for cells, and its separators are
  // set nowhere else in this class.
  tableView.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  if (const base::Value* row = rowAt(tableView, indexPath.row)) {
    cell->setData(*row);
    // A row can be deleted only when the list is editable and its "_friends_flag" is false; a set
    // flag or a list that is not editable blocks it.
    cell->setCanNotBeDeleted(!(canEdit_ && !(*row)["_friends_flag"].boolValue()));
  }
  return cell;
}

double FriendListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void FriendListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const base::Value* found = rowAt(tableView, indexPath.row);
  if (!found) return;
  // Copied because showRows may replace the vector the pointer leads into while the chat is being
  // opened.
  const base::Value row = found->copy();
  auto user = UserInfo::userInfoWithUserID(row["_friends_friend"].stringValue(), row["_friends_name"].stringValue(),
                                           row["_friends_avatar"].stringValue());
  const base::Class* cls = base::Class::named(kChatScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kChatScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The chat receives its user before it is pushed. Without a navigation controller the new screen
  // is simply dropped.
  screen->initWithJS(base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(user))}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void FriendListViewController::didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}

std::shared_ptr<ui::View> FriendListViewController::searchHostView() {
  if (auto host = parentViewController()) return host->view();
  return view();
}

bool FriendListViewController::searchBarShouldBeginEditing(ui::SearchBar& bar) {
  (void)bar;
  if (!searchBar_) return true;
  auto host = searchHostView();
  // Adding the bar to the host takes it out of the header. The saved frame starts at (0, 0), so in
  // the host's coordinates the bar lands in the top left corner.
  ui::View::animate(0.3, [this, host] {
    host->addSubview(searchBar_);
    searchBar_->setFrame(searchBarFrame_);
  });
  return true;
}

bool FriendListViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&,
                                                               const std::string& searchString) {
  // An emptied text keeps what was found last.
  if (!searchString.empty()) searchResult_ = rowsMatching(friends_, searchIndex_, searchString);
  // The results table is reloaded for an empty text too, with searchResult_ unchanged.
  return true;
}

std::vector<base::Value> FriendListViewController::rowsMatching(const std::vector<base::Value>& rows,
                                                                const FriendSearchIndex& index,
                                                                std::string_view text) {
  std::vector<base::Value> out;
  for (std::size_t i : index.match(text)) {
    // The bounds check skips positions from an index that does not fit these rows. Rows are copied
    // out in the order the index gives, so the results survive a later replacement of friends_.
    if (i < rows.size()) out.push_back(rows[i]);
  }
  return out;
}

void FriendListViewController::searchDisplayControllerDidEndSearch(ui::SearchDisplayController&) {
  if (!searchBar_) return;
  ui::View::animate(0.3, [this] {
    // The reverse of searchBarShouldBeginEditing. Being added last, the bar lies in front of the
    // strip picture again, and its saved width leaves the add button uncovered.
    searchBar_->removeFromSuperview();
    searchBar_->setFrame(searchBarFrame_);
    if (header_) header_->addSubview(searchBar_);
  });
}
