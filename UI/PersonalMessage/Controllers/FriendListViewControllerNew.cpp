/*
 * Shows two folding lists of friends in a main table and again in a search results table.
 * updateData alone fills the friend arrays and passes them on to the search indexes and the
 * sections, whether the cause is the first load or a store message. Table callbacks choose the
 * main or the search sections by the table that asks. Row 0 of a section is its title, so the
 * friend at array index i sits at row i + 1. tableView_ is the table the sections work on; a tap
 * in the results moves it there until the search ends.
 */
#include "UI/PersonalMessage/Controllers/FriendListViewControllerNew.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Controllers/TabrinBoardController.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/PersonalMessage/Controllers/FriendFinderEntries.h"
#include "UI/PersonalMessage/Controllers/FriendListSectionController.h"
#include "UI/PersonalMessage/Controllers/FriendListViewController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

BASE_REGISTER_CLASS(FriendListViewControllerNew, BaseTabrinController)

namespace {
namespace friends_tab {

constexpr double kMenuBoardHeight = 83;
constexpr double kMenuMargin = 12;
constexpr double kMenuGap = 20;
constexpr double kMenuLabelHeight = 20;
// The bar's share of the header width when the add buttons stand beside it; otherwise the bar
// takes the full width.
constexpr double kEditableBarShare = 0.55;
constexpr double kAddButtonWidth = 54;
constexpr double kAddButtonHeight = 27;
constexpr double kAddButtonGap = 6;
constexpr double kAddButtonTop = 9;

struct MenuEntry {
  const char* title;
  const char* image;
  const char* touched;
};

// The position in this table is the entry's identity: setHeaderView adds it to kMenuTagBase as the
// button's tag and actionToMenuItem switches on it. Reordering rows here without reordering the
// cases there makes a picture open another entry's screen.
constexpr MenuEntry kMenu[] = {
    {"小组", "tabrin_friend_menu_group_btn_image", "tabrin_friend_menu_group_btn_touched"},
    {"社团", "tabrin_friend_menu_shetuan_btn_image", "tabrin_friend_menu_shetuan_btn_touched"},
    {"身边", "tabrin_friend_menu_shenbian_btn_image", "tabrin_friend_menu_shenbian_btn_touched"},
    {"找Ta", "tabrin_friend_menu_search_Ta_btn_image", "tabrin_friend_menu_search_Ta_btn_touched"},
};

// Turns a store answer into rows. An answer that is no array gives an empty list, and entries that
// are no dictionaries are dropped, so code further on can read fields by key; [{a}, null, {b}]
// gives two rows.
std::vector<base::Value> rowsOf(const base::Value& list) {
  std::vector<base::Value> out;
  if (!list.isArray()) return out;
  for (std::size_t i = 0; i < list.count(); ++i) {
    if (list[i].isDictionary()) out.push_back(list[i]);
  }
  return out;
}

// The way back from a vector to the array value that sections take. It builds a new array on each
// call, so a section doesn't follow later changes to the vector and must be given its content
// again.
base::Value arrayOf(const std::vector<base::Value>& rows) {
  base::Value out = base::Value::array();
  for (const auto& r : rows) out.append(r);
  return out;
}

// An empty text finds every row: each pinyin key holds blanks.
std::vector<base::Value> found(const std::vector<base::Value>& rows, const FriendSearchIndex& index,
                               const std::string& text) {
  // rowsMatching is meant for non-empty texts, so the empty one is answered here.
  if (text.empty()) return rows;
  return FriendListViewController::rowsMatching(rows, index, text);
}

// The shared look of the two header buttons. The caller still has to set the frame and the target.
std::shared_ptr<ui::Button> addButton(const char* title) {
  auto button = ui::Button::create();
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::fromRGB255(51, 51, 51), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(gfx::Color::fromRGB255(204, 204, 204));
  button->layer().setCornerRadius(5);
  button->setClipsToBounds(true);
  return button;
}

}  // namespace friends_tab
}  // namespace

FriendListViewControllerNew::FriendListViewControllerNew() = default;

FriendListViewControllerNew::~FriendListViewControllerNew() {
  // Detaches the screen from objects that others may still hold: the search controller gets no
  // delegate to call, and the result controller leaves the parent it joined if a search was still
  // open.
  if (searchController_) searchController_->setDelegate({});
  if (resultController_) resultController_->removeFromParentViewController();
}

// Builds everything the screen shows, in dependency order: table, sections, result controller,
// header. setCanEdit must be called before this, because the header reads the flag once while it
// is built.
void FriendListViewControllerNew::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  view()->setFrame(gfx::Rect(0, 0, w, h));
  // Needs a shared_ptr to own this object already, so this work can't move into the constructor.
  auto self = std::static_pointer_cast<FriendListViewControllerNew>(shared_from_this());

  tableViewNoramal_ = ui::TableView::create(gfx::Rect(0, 0, w, h), ui::TableViewStyle::Plain);
  tableViewNoramal_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableViewNoramal_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*tableViewNoramal_, gfx::Color::clear());
  tableViewNoramal_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableViewNoramal_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableViewNoramal_);
  // Outside a search both pointers name the same table. tableViewNoramal_ keeps the main table so
  // that tableView_ can be set back to it.
  tableView_ = tableViewNoramal_;

  // Sections get only a weak owner: the screen holds them strongly, and a strong pointer back
  // would keep both alive for good.
  const std::weak_ptr<RetractableSectionOwner> owner = self;
  auto section = [&](const char* title, const char* subtitle, bool open) {
    auto s = base::make<FriendListSectionController>(owner);
    s->setSectionTitle(title);
    if (subtitle) s->setSubTitle(subtitle);
    s->setOpen(open);
    return s;
  };
  smsFriendList_ = section(kCloseFriendsTitle, kCloseFriendsSubtitle, false);
  campusFriendList_ = section(kFriendsTitle, nullptr, true);
  // The search sections start open so that matches show without a tap on the title.
  searchsmsFriendList_ = section(kCloseFriendsTitle, nullptr, true);
  searchCampusFriendList_ = section(kFriendsTitle, nullptr, true);
  // Takes whatever the arrays hold by now. updateData skips sections that don't exist yet, so rows
  // read before the view was built still reach them here.
  smsFriendList_->setContent(friends_tab::arrayOf(smsFriendArr_));
  campusFriendList_->setContent(friends_tab::arrayOf(campusFriendArr_));
  searchsmsFriendList_->setContent(base::Value::array());
  searchCampusFriendList_->setContent(base::Value::array());
  // Close friends are section 0 and friends section 1 in both sets. modifyAlias picks its array by
  // that number, so the order must stay the same in all these places.
  retractableControllers_ = {smsFriendList_, campusFriendList_};
  searchRetractableControllers_ = {searchsmsFriendList_, searchCampusFriendList_};

  // Must exist before setHeaderView runs, which hands it to the search display controller. Its
  // view starts transparent and joins a host view only when editing begins.
  resultController_ = base::make<ui::ViewController>();
  resultController_->view()->setFrame(gfx::Rect(0, 0, w, h));
  resultController_->view()->setAlpha(0);
  resultController_->view()->setBackgroundColor(gfx::Color::clear());
  resultController_->setEdgesForExtendedLayout(ui::kRectEdgeNone);

  header_ = setHeaderView(ui::View::create(gfx::Rect(0, 0, w, kHeaderHeight)));
  tableViewNoramal_->setTableHeaderView(header_);
  tableViewNoramal_->reloadData();
}

// Stored rows are shown first, without waiting for the network. The server's reply isn't handled
// in this class; new rows arrive through the store messages in handleMessage.
void FriendListViewControllerNew::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  updateData();
  sendMessage(kTaskMsgFriends, base::Value(ApiURL::user("/friend?after=0&limit=500&version=1")));
}

// Fills the given header from top to bottom and returns it: the menu board, then the search bar
// under it and, when editable, the two add buttons to the right of the bar.
std::shared_ptr<ui::View> FriendListViewControllerNew::setHeaderView(std::shared_ptr<ui::View> header) {
  const double w = header->frame().width();
  auto self = std::static_pointer_cast<FriendListViewControllerNew>(shared_from_this());
  // Button handlers capture this weak pointer. The screen owns the buttons and the buttons own
  // their handlers, so a strong capture would form a cycle.
  std::weak_ptr<FriendListViewControllerNew> weak = self;

  menuBoard_ = ui::ImageView::create(gfx::Rect(2, 0, w - 4, friends_tab::kMenuBoardHeight));
  menuBoard_->setUserInteractionEnabled(true);
  menuBoard_->setBackgroundColor(gfx::Color::clear());
  if (auto bg = gfx::Image::named("tabrin_friend_head_menu_bg_view_image")) {
    menuBoard_->setImage(bg->resizable(gfx::EdgeInsets{15, 15, 15, 15}));
  }
  header->addSubview(menuBoard_);

  const double board = menuBoard_->frame().width();
  // Four square pictures share what two margins and three gaps leave. For a header 320 wide the
  // board is 316, so m = (316 - 24 - 60) / 4 = 58.
  const double m = (board - 2 * friends_tab::kMenuMargin - 3 * friends_tab::kMenuGap) / 4;
  for (int i = 0; i < 4; ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    const double x = friends_tab::kMenuMargin + i * (m + friends_tab::kMenuGap);
    button->setFrame(gfx::Rect(x, friends_tab::kMenuMargin, m, m));
    button->setBackgroundColor(gfx::Color::clear());
    button->setImage(gfx::Image::named(friends_tab::kMenu[i].image), ui::kControlStateNormal);
    button->setImage(gfx::Image::named(friends_tab::kMenu[i].touched), ui::kControlStateHighlighted);
    // All four buttons share one handler, which tells them apart by this tag alone; the third gets
    // 9630 + 2 = 9632.
    button->setTag(kMenuTagBase + i);
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto screen = weak.lock()) screen->actionToMenuItem(control.tag());
    }, ui::kControlEventTouchUpInside);
    menuBoard_->addSubview(button);
    const gfx::Rect f = button->frame();
    // The words take the board's room under the picture, so they end on the board.
    const double room = std::min(friends_tab::kMenuLabelHeight, menuBoard_->bounds().height() - f.maxY());
    auto label = ui::Label::create(gfx::Rect(f.x(), f.maxY(), f.width(), room));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(12));
    label->setTextColor(gfx::Color::fromRGB255(30, 30, 30));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(friends_tab::kMenu[i].title);
    // The words under a picture act as the picture does.
    ControlAdditions::makeCaptionOfButton(*label, button);
    menuBoard_->addSubview(label);
  }

  const double f = canEdit_ ? friends_tab::kEditableBarShare : 1;
  // Kept as a field because it is also the place the bar returns to after a search. At width 320
  // an editable header gives the bar (0, 83, 176, 45), a read-only one (0, 83, 320, 45).
  searchBarFrame_ = gfx::Rect(0, menuBoard_->frame().maxY(), std::ceil(w * f), kSearchBarHeight);
  searchBar_ = ui::SearchBar::create(searchBarFrame_);
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  searchBar_->setPlaceholder(base::Bundle::localizedString("friend_search"));
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  // The bar's own background is hidden while the bar sits in the header and shown while it lies
  // over the results. The pointer is weak since the view belongs to the bar.
  if (ui::View* bg = ViewAdditions::subviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass())) {
    tmpSearchBarBackground_ = std::static_pointer_cast<ui::View>(bg->shared_from_this());
    bg->setAlpha(0);
  }
  searchController_ = ui::SearchDisplayController::create(searchBar_, resultController_);
  searchController_->setDelegate(std::weak_ptr<ui::SearchDisplayDelegate>(self));
  // The results table uses this same object as its source and delegate, which is why table
  // callbacks must first ask which table is calling.
  searchController_->setSearchResultsDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  searchController_->setSearchResultsDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  header->addSubview(searchBar_);

  if (canEdit_) {
    addFriendButton_ = friends_tab::addButton("加好友");
    // Placed relative to the bar: with a bar 176 wide it starts at x = 182 and ends at 236, and
    // the second button runs from 242 to 296.
    addFriendButton_->setFrame(gfx::Rect(searchBar_->frame().width() + friends_tab::kAddButtonGap,
                                         searchBar_->frame().y() + friends_tab::kAddButtonTop,
                                         friends_tab::kAddButtonWidth, friends_tab::kAddButtonHeight));
    addFriendButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->addfriend();
    }, ui::kControlEventTouchUpInside);
    header->addSubview(addFriendButton_);
    addSMSFriendButton_ = friends_tab::addButton("加密友");
    addSMSFriendButton_->setFrame(gfx::Rect(addFriendButton_->frame().maxX() + friends_tab::kAddButtonGap,
                                            addFriendButton_->frame().y(), friends_tab::kAddButtonWidth,
                                            friends_tab::kAddButtonHeight));
    addSMSFriendButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto screen = weak.lock()) screen->addSMSfriend();
    }, ui::kControlEventTouchUpInside);
    header->addSubview(addSMSFriendButton_);
  }
  return header;
}

// Reads both lists anew and brings everything derived from them up to date. The arrays come first,
// since indexes, sections and search results are all made from them. It may run before the view
// exists; the null checks then skip the parts not yet built.
void FriendListViewControllerNew::updateData() {
  const base::Value me(CampusSingleton::sharedInstance()->currentUserID());
  const base::Value friends = sendMessageSync(kTaskMsgReadFriendsNotClose, me);
  smsFriendArr_ = friends_tab::rowsOf(sendMessageSync(kTaskMsgReadCloseFriends, me));
  // Only the friends are regrouped by presence; close friends keep the store's order. With A
  // offline, B online and C offline the result is B, A, C.
  campusFriendArr_ = FriendListViewController::sortedByPresence(friends, XMPPConnetHandle::sharedInstance()->friends());
  // Each index must be made from the very array it is later searched with, in the same order.
  // Changing an array without assigning its index again would make found pair a text with the
  // wrong rows.
  campusIndex_.assign(campusFriendArr_);
  smsIndex_.assign(smsFriendArr_);
  if (smsFriendList_) smsFriendList_->setContent(friends_tab::arrayOf(smsFriendArr_));
  if (campusFriendList_) campusFriendList_->setContent(friends_tab::arrayOf(campusFriendArr_));
  // The search arrays hold rows of the previous read, so an open search is run again with the text
  // now in the bar.
  if (searchController_ && searchController_->isActive()) {
    searchPersonWithText(searchBar_->text());
    if (auto results = searchController_->searchResultsTableView()) results->reloadData();
  }
  if (tableView_) tableView_->reloadData();
  // Sent from the full friend list, so an open search doesn't narrow what the receiver gets.
  Global::sendMessageToControllers(kTaskMsgFriendsForInvite, 0, remvoeSecretary(campusFriendArr_));
}

bool FriendListViewControllerNew::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  switch (type) {
    case kTaskMsgSaveFriends:
    case kTaskMsgSaveMoreFriends:
    case kTaskMsgFriendsRefresh:
      updateData();
      break;
    default:
      break;
  }
  // False in every case, also after a reload, so the message stays open to others.
  return false;
}

// Only the outgoing copy is filtered; flagged rows stay in this screen's own list. Flags false,
// true, false leave the first and third row.
base::Value FriendListViewControllerNew::remvoeSecretary(const std::vector<base::Value>& rows) {
  base::Value out = base::Value::array();
  for (const auto& row : rows) {
    if (!row["_friends_flag"].boolValue()) out.append(row);
  }
  return out;
}

// Fills both the arrays and the sections, because the sections draw the rows while modifyAlias
// reads the arrays. It doesn't reload the results table; that is left to the caller.
void FriendListViewControllerNew::searchPersonWithText(const std::string& text) {
  searchSMSfriendArr_ = friends_tab::found(smsFriendArr_, smsIndex_, text);
  searchCampusFriendArr_ = friends_tab::found(campusFriendArr_, campusIndex_, text);
  if (searchsmsFriendList_) searchsmsFriendList_->setContent(friends_tab::arrayOf(searchSMSfriendArr_));
  if (searchCampusFriendList_) searchCampusFriendList_->setContent(friends_tab::arrayOf(searchCampusFriendArr_));
}

// Finds the screen class by its name at run time, so a renamed class shows up only as the warning
// and a null result, not as a build error. The class must derive from BaseViewController.
std::shared_ptr<BaseViewController> FriendListViewControllerNew::pushNamed(const char* className,
                                                                           base::Value argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return nullptr;
  // The argument goes in before the push, so the screen has it before it is shown.
  if (argument.isPresent()) screen->initWithJS(argument);
  pushViewController(screen, true);
  return screen;
}

// Tags run from kMenuTagBase in the order of kMenu; 9632 - 9630 = 2 opens the nearby screen. Any
// other tag does nothing.
void FriendListViewControllerNew::actionToMenuItem(int tag) {
  switch (tag - kMenuTagBase) {
    case 0:
      AppComponentManager::launch(kComponentGroups);
      break;
    case 1:
      AppComponentManager::launch(kComponentOrganisations);
      break;
    case 2:
      pushNamed(kNearByScreen, base::Value());
      break;
    case 3:
      AppComponentManager::launch(kComponentSearch);
      break;
    default:
      break;
  }
}

void FriendListViewControllerNew::addfriend() { pushNamed(kInviteScreen, base::Value()); }

void FriendListViewControllerNew::addSMSfriend() {
  // Passes the friends as they stand now; later reads reach the screen through the message at the
  // end of updateData. The field becomes null when the screen can't be made.
  addsmsFriendController_ =
      pushNamed(kSMSFriendScreen, base::Value::dictionary({{"friends", remvoeSecretary(campusFriendArr_)}}));
}

void FriendListViewControllerNew::launchRecommandControllerWithRecommandType(int type) {
  FriendFinderEntries::launchRecommandController(*this, type);
}

void FriendListViewControllerNew::openNearByPerson() { pushNamed(kPhotoWallScreen, base::Value()); }

void FriendListViewControllerNew::openRecommend() { pushNamed(kInviteScreen, base::Value()); }

// Finds the friend behind a cell from its index path, which cellForRowAtIndexPath stored in it,
// and opens an editor for the alias.
void FriendListViewControllerNew::modifyAlias(FriendListViewCell& cell) {
  const ui::IndexPath path = cell.indexPath();
  // The cell carries only a path, so whether a search is active decides between the full arrays
  // and the found ones.
  const bool searching = searchController_ && searchController_->isActive();
  const std::vector<base::Value>& rows = path.section == 0 ? (searching ? searchSMSfriendArr_ : smsFriendArr_)
                                                           : (searching ? searchCampusFriendArr_ : campusFriendArr_);
  // Row 0 is the title and friends start at row 1. With three friends, row 3 is rows[2], and row 4
  // is refused, as can happen when the list shrank after the cell was drawn.
  if (path.row == 0 || path.row > rows.size()) return;
  // The editor gets its own copy, because updateData may replace the arrays while it is open.
  const base::Value row = rows[path.row - 1].copy();
  auto editor = base::make<FieldInputController>();
  editor->setTitle(kAliasEditorTitle);
  editor->setDelegate(std::weak_ptr<FieldInputDelegate>(
      std::static_pointer_cast<FriendListViewControllerNew>(shared_from_this())));
  editor->setFieldValue(row["_friends_alias"].stringValue());
  editor->setUserInfo(row);
  pushViewController(editor, true);
}

bool FriendListViewControllerNew::fieldInputShouldEndInputting(FieldInputController& screen) {
  // The trimmed text is written back into the editor, since fieldInputDidEndInputting reads the
  // alias from there.
  screen.setFieldValue(base::trimWhitespaceAndNewlines(screen.fieldValue()));
  return true;
}

void FriendListViewControllerNew::fieldInputDidEndInputting(FieldInputController& screen) {
  // The row modifyAlias gave the editor; it supplies both ids. The arrays aren't touched here, so
  // the new alias appears in the list only with a later read of the store.
  const base::Value& row = screen.userInfo();
  sendMessage(kTaskMsgFriendAlias, base::Value::dictionary({{"id", row["_friends_id"]},
                                                            {"friend", row["_friends_friend"]},
                                                            {"alias", base::Value(screen.fieldValue())}}));
}

// Compares identity, not content. Before the search controller exists, each table counts as the
// main one.
bool FriendListViewControllerNew::isSearchResultsTable(const ui::TableView& tableView) const {
  return searchController_ && searchController_->searchResultsTableView().get() == &tableView;
}

const std::vector<std::shared_ptr<FriendListSectionController>>& FriendListViewControllerNew::sectionsOf(
    const ui::TableView& tableView) const {
  return isSearchResultsTable(tableView) ? searchRetractableControllers_ : retractableControllers_;
}

std::size_t FriendListViewControllerNew::numberOfSectionsInTableView(ui::TableView& tableView) {
  return sectionsOf(tableView).size();
}

std::size_t FriendListViewControllerNew::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  const auto& sections = sectionsOf(tableView);
  // A section number out of range gives no rows instead of reading past the vector.
  return section < sections.size() ? sections[section]->numberOfRow() : 0;
}

std::shared_ptr<ui::TableViewCell> FriendListViewControllerNew::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto& sections = sectionsOf(tableView);
  if (indexPath.section >= sections.size()) return nullptr;
  // The section dequeues from the table it is asked by.
  auto inUse = tableView_;
  // Sections reach their table through tableView(), so it has to name the asking table during the
  // call, also when results are drawn while the main table is in use.
  tableView_ = std::static_pointer_cast<ui::TableView>(tableView.shared_from_this());
  auto cell = sections[indexPath.section]->cellForRow(indexPath.row);
  // Put back at once; otherwise merely drawing a results cell would redirect later reloads and
  // deselections.
  tableView_ = inUse;
  if (auto friendCell = std::dynamic_pointer_cast<FriendListViewCell>(cell)) {
    // modifyAlias depends on this path, so it is set each time a cell is handed out, including a
    // reused one.
    friendCell->setIndexPath(indexPath);
    friendCell->setFriendCellDelegate(std::weak_ptr<FriendCellDelegate>(
        std::static_pointer_cast<FriendListViewControllerNew>(shared_from_this())));
  }
  return cell;
}

double FriendListViewControllerNew::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.row == 0 ? kTitleRowHeight : kFriendRowHeight;
}

// Titles are ordinary rows at index 0, so the table's own section headers take no room.
double FriendListViewControllerNew::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<ui::View> FriendListViewControllerNew::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto empty = ui::View::create(gfx::Rect());
  empty->setBackgroundColor(gfx::Color::clear());
  return empty;
}

// Lets the section handle the tap first. When it answers with a friend's row, the selection is
// cleared and the friend's id, name and avatar are sent on.
void FriendListViewControllerNew::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Keeps the screen alive to the end of the method, whatever the calls below set off.
  auto keep = shared_from_this();
  if (searchBar_) searchBar_->resignFirstResponder();
  // From here on the section and the deselection work on the results table, not the main one.
  // searchDisplayControllerWillEndSearch sets it back.
  if (isSearchResultsTable(table)) tableView_ = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
  const auto& sections = sectionsOf(table);
  if (indexPath.section >= sections.size()) return;
  const base::Value row = sections[indexPath.section]->didSelectCellAtRow(indexPath.row);
  // No friend was tapped, as with a title row, so no space is opened.
  if (!row.isDictionary()) return;
  if (tableView_) {
    if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRowAtIndexPath(*selected, true);
  }
  auto student = base::make<DMStudent>();
  student->user_id = row["_friends_friend"].stringValue();
  student->name = row["_friends_name"].stringValue();
  student->avatar = row["_friends_avatar"].stringValue();
  Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(student)));
}

// Lays the result view over the host and moves the bar from the header to its top.
// searchDisplayControllerDidEndSearch undoes each of these steps.
bool FriendListViewControllerNew::searchBarShouldBeginEditing(ui::SearchBar&) {
  if (!searchBar_ || !resultController_) return true;
  auto keep = shared_from_this();
  // The result view lies over the hosting board's scroll view, else over the host's view.
  auto parent = parentViewController();
  std::shared_ptr<ui::View> host;
  // Three choices in turn: the board's scroll view, the parent's view if there is no board or it
  // has no scroll view, and this screen's own view without a parent.
  if (auto board = std::dynamic_pointer_cast<TabrinBoardController>(parent)) host = board->mainScrollViewRef();
  if (!host && parent) host = parent->view();
  if (!host) host = view();
  if (parent) parent->addChildViewController(resultController_);
  auto results = resultController_->view();
  results->setFrame(host->bounds());
  ui::View::animate(0.4, [this, host, results] {
    results->setAlpha(1);
    host->addSubview(results);
    searchBar_->removeFromSuperview();
    // The bar may be only part of the header's width, so it is stretched over the whole result
    // view here. searchBarFrame_ is left alone and keeps the header position.
    searchBar_->setFrame(gfx::Rect(0, 0, results->frame().width(), kSearchBarHeight));
    results->addSubview(searchBar_);
    if (auto bg = tmpSearchBarBackground_.lock()) bg->setAlpha(1);
  });
  return true;
}

void FriendListViewControllerNew::searchBarCancelButtonClicked(ui::SearchBar&) {
  TLOG_DEBUG("<DEBUG>(%d): search cancelled", __LINE__);
}

bool FriendListViewControllerNew::shouldReloadTableForSearchString(ui::SearchDisplayController&,
                                                                  const std::string& searchString) {
  searchPersonWithText(searchString);
  // True asks for a reload of the results table, which has to follow because the sections have
  // just been given new content.
  return true;
}

void FriendListViewControllerNew::didLoadSearchResultsTableView(ui::SearchDisplayController&, ui::TableView& table) {
  // The search controller makes this table itself, so the main table's separator style has to be
  // repeated here.
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
}

void FriendListViewControllerNew::searchDisplayControllerWillEndSearch(ui::SearchDisplayController&) {
  // Undoes the switch made by a tap in the results, before the result view goes away.
  tableView_ = tableViewNoramal_;
}

void FriendListViewControllerNew::searchDisplayControllerDidEndSearch(ui::SearchDisplayController&) {
  if (!searchBar_ || !resultController_) return;
  auto keep = shared_from_this();
  auto results = resultController_->view();
  // The bar must be back in the header before the result view leaves its host; left inside, it
  // would vanish with that view.
  ui::View::animate(0.3, [this, results] {
    results->setAlpha(0);
    searchBar_->removeFromSuperview();
    searchBar_->setFrame(searchBarFrame_);
    if (header_) header_->addSubview(searchBar_);
    results->removeFromSuperview();
    if (auto bg = tmpSearchBarBackground_.lock()) bg->setAlpha(0);
  });
  // Matches addChildViewController at the start of the search, so the next one can add the result
  // controller again, perhaps to another parent.
  resultController_->removeFromParentViewController();
}
