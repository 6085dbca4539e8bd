/*
 * Shows a filtered view of a friend list and keeps a choice that does not depend on what is shown.
 * reloadFriends reads the stored rows into parallel vectors (rows, folded names, mobile numbers)
 * and ends in searchFriends, which works out the matching positions, brings friends_ into line
 * with them and reloads the table. The table callbacks read friends_ alone, while taps change
 * selectedDic_, which is keyed by friend id and so survives any reordering of rows. confirm hands
 * that dictionary to the delegate and closes the screen.
 */
#include "UI/Group/InviteFriendViewController.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

BASE_REGISTER_CLASS(InviteFriendViewController, TabrinContainerController)

namespace {

// Lets chosenMarkOf find the mark again in a recycled cell, so no other view in the cell may carry
// this tag.
constexpr int kFriendMarkTag = 6301;

// Marks the rows whose text in `joined` (each row's text ended by a NUL, starting at its entry
// of `starts`) contains `needle`: one pass over all of them. A needle without a NUL cannot
// match across two rows; an empty one, or one with a NUL, marks nothing.
void markRowsHolding(const std::string& joined, const std::vector<std::size_t>& starts, const std::string& needle,
                     std::vector<bool>& found) {
  if (needle.empty() || needle.find('\0') != std::string::npos) return;
  // `starts` must ascend from 0 and `found` be as long. With "138" and "139" joined, `starts` is
  // {0, 4}. The needle "39" is found at 5, no start lies beyond it, so row 1 is marked and the
  // loop ends. The needle "13" is found at 0, which marks row 0, and the search goes on from 4.
  for (std::size_t at = joined.find(needle); at != std::string::npos;) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), at);
    found[static_cast<std::size_t>(next - starts.begin()) - 1] = true;
    if (next == starts.end()) break;
    // Going on from the next row's start skips further hits in the row just marked.
    at = joined.find(needle, *next);
  }
}

}  // namespace

// The choice is a dictionary from the start, so that lookups, counts and the first tap need no
// check for a missing one.
InviteFriendViewController::InviteFriendViewController()
    : selectedDic_(base::Value::dictionary()), btnTitle_(kDefaultButtonTitle) {}

InviteFriendViewController::~InviteFriendViewController() = default;

void InviteFriendViewController::setSelectedDic(base::Value dic) {
  // The copy keeps taps in this list from changing the caller's dictionary. Anything but a
  // dictionary clears the choice.
  selectedDic_ = dic.isDictionary() ? dic.copy() : base::Value::dictionary();
}

void InviteFriendViewController::setBtnTitle(std::string title) {
  // The title is kept as well as shown: set before the view loads, it waits here until viewDidLoad
  // creates the button.
  btnTitle_ = std::move(title);
  if (confirmButton_) confirmButton_->setTitle(btnTitle_, ui::kControlStateNormal);
}

void InviteFriendViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void InviteFriendViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<InviteFriendViewController>(shared_from_this());
  // The button belongs to this screen, so a strong reference in its action would keep the two
  // alive in a circle.
  std::weak_ptr<InviteFriendViewController> weakSelf = self;

  const gfx::Rect area = contentView()->contentArea();
  // The strip is measured once, here, which is why hideInviteButton has to be set before the view
  // loads. An area 416 high gives a list of 376 with the button and 416 without.
  const double strip = hideInviteButton_ ? 0 : kConfirmStripHeight;
  friendList_ = ui::TableView::create(gfx::Rect(area.x(), area.y(), area.width(), area.height() - strip));
  friendList_->setBackgroundColor(gfx::Color::clear());
  friendList_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  friendList_->setRowHeight(kRowHeight);
  friendList_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  friendList_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  friendList_->setTableHeaderView(setHeaderView(ui::View::create(gfx::Rect(0, 0, area.width(), kSearchHeight))));
  contentView()->addSubview(friendList_);

  if (!hideInviteButton_) {
    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    // Centred on the screen's width: 320 gives a left edge of (320 - 160) / 2 = 80.
    confirmButton_ = ui::Button::create(
        ui::ButtonType::Custom,
        gfx::Rect((screenWidth - kConfirmWidth) / 2, area.y() + area.height() - 35, kConfirmWidth, kConfirmHeight));
    confirmButton_->setBackgroundImage(gfx::Image::named(kConfirmPicture), ui::kControlStateNormal);
    confirmButton_->setTitle(btnTitle_, ui::kControlStateNormal);
    confirmButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    confirmButton_->addTarget(
        weakSelf, [weakSelf](ui::Control&) {
          if (auto me = weakSelf.lock()) me->confirm();
        },
        ui::kControlEventTouchUpInside);
    contentView()->addSubview(confirmButton_);
  }

  resultLabel_ = ui::Label::create(gfx::Rect(205, 10, 100, 30));
  resultLabel_->setTextAlignment(gfx::TextAlignment::Right);
  resultLabel_->setTextColor(gfx::Color::white());
  resultLabel_->setBackgroundColor(gfx::Color::clear());
  resultLabel_->setFont(gfx::Font::systemFont(15));
  // The label sits on the navigation bar, outside the content view. Without a bar it still exists,
  // so updateResultLabel goes on working, but it is not shown.
  if (auto bar = tabrinNavigationBar()) bar->addSubview(resultLabel_);
}

std::shared_ptr<ui::View> InviteFriendViewController::setHeaderView(std::shared_ptr<ui::View> header) {
  // Without a header no search bar is made, which is why cancelSearch and searchField check for
  // one.
  if (!header) return header;
  auto self = std::static_pointer_cast<InviteFriendViewController>(shared_from_this());
  searchBar_ = ui::SearchBar::create(gfx::Rect(0, 0, header->frame().width(), header->frame().height()));
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  searchBar_->setPlaceholder(base::Bundle::localizedString(kPlaceholderKey));
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  // Without the bar's own background the header's shows through.
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  // Taken after the removal, so this is the first of the subviews that are left. The search bar
  // owns it; the reference here is weak.
  if (!searchBar_->subviews().empty()) tmpSearchBarBackground_ = searchBar_->subviews().front();
  searchBarFrame_ = searchBar_->frame();
  header->addSubview(searchBar_);
  return header;
}

void InviteFriendViewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  reloadFriends();
}

bool InviteFriendViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgSaveFriends || type == kTaskMsgSaveMoreFriends || type == kTaskMsgFriendsRefresh)
    reloadFriends();
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

// Rebuilds the parallel vectors and then repeats the search in force. friends_ still holds the old
// rows at that point, but with shownRows_ empty none of them is reused: searchFriends copies each
// match afresh, or empties friends_ when nothing matches.
void InviteFriendViewController::reloadFriends() {
  const base::Value rows =
      Global::sendMessageSync(kTaskMsgReadFriends, base::Value(CampusSingleton::signedInUserID()));
  allFriends_.clear();
  shownRows_.clear();  // the rows shown no longer stand for these positions
  foldedNames_.clear();
  mobiles_.clear();
  mobileStarts_.clear();
  rows.forEachItem([this](const base::Value& row) {
    if (!row.isDictionary()) return;
    const std::string id = row["_friends_friend"].stringValue();
    // Excluded friends are dropped before anything is appended. Index i must mean the same friend
    // in allFriends_, foldedNames_ and mobileStarts_.
    if (std::find(except_.begin(), except_.end(), id) != except_.end()) return;
    allFriends_.push_back(row.copy());
    foldedNames_.push_back(base::foldCaseAndDiacritics(row["_friends_name"].stringValue()));
    // The start is noted before the number is appended. The closing NUL gives even a friend
    // without a number one byte, so the starts stay strictly ascending and markRowsHolding can
    // tell the rows apart.
    mobileStarts_.push_back(mobiles_.size());
    mobiles_ += row["_friends_mobile"].stringValue();
    mobiles_ += '\0';
  });
  // The rows shown always answer the text in the bar, also after the list changed under it.
  searchFriends(searchText_);
}

void InviteFriendViewController::searchFriends(const std::string& text) {
  // Remembered so that a reload can apply the same search to the new rows.
  searchText_ = text;
  // Both branches fill this in ascending order. std::includes and the merge below depend on that,
  // and so does the next search, as these positions become shownRows_.
  std::vector<std::size_t> rows;
  if (text.empty()) {
    rows.resize(allFriends_.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  } else {
    // Folded texts are whole UTF-8 sequences, so a byte match is a match of characters. A text
    // of accents alone folds to nothing and finds no name.
    const std::string needle = base::foldCaseAndDiacritics(text);
    std::vector<bool> mobileFound(allFriends_.size(), false);
    // Numbers are compared with the text as typed, not with its folded form.
    markRowsHolding(mobiles_, mobileStarts_, text, mobileFound);
    for (std::size_t i = 0; i < allFriends_.size(); ++i) {
      // The check for an empty needle matters because find("") succeeds at 0 and would match every
      // name.
      if (mobileFound[i] || (!needle.empty() && foldedNames_[i].find(needle) != std::string::npos))
        rows.push_back(i);
    }
  }
  // The rows already shown are kept rather than copied again (each copy and each release of a
  // row is an atomic count on its dictionary, most of a keystroke's time when every match was
  // copied anew). A narrowing keystroke, the usual one, keeps a part of them: they close up in
  // place. Otherwise the rows still shown move to the new list and only the others are copied.
  if (std::includes(shownRows_.begin(), shownRows_.end(), rows.begin(), rows.end())) {
    // With shownRows_ {0, 2, 5} and rows {2, 5}, position 0 is passed over, the friends at 2 and 5
    // move to the front and the last slot is erased. std::includes has shown that each wanted
    // position is there, so `before` cannot run off the end. With no rows wanted the loop is
    // skipped and the erase empties the list.
    std::size_t kept = 0;
    for (std::size_t before = 0; kept < rows.size(); ++before) {
      if (shownRows_[before] != rows[kept]) continue;
      // A row already in its place is left alone, which avoids moving a value onto itself.
      if (before != kept) friends_[kept] = std::move(friends_[before]);
      ++kept;
    }
    friends_.erase(friends_.begin() + static_cast<std::ptrdiff_t>(kept), friends_.end());
  } else {
    std::vector<base::Value> shown;
    shown.reserve(rows.size());
    // With shownRows_ {2, 5} and rows {0, 2, 5}, friend 0 is copied and the other two are moved.
    // Both lists ascend, so `before` only goes forward, and no old row is moved out twice.
    std::size_t before = 0;
    for (const std::size_t row : rows) {
      while (before < shownRows_.size() && shownRows_[before] < row) ++before;
      if (before < shownRows_.size() && shownRows_[before] == row)
        shown.push_back(std::move(friends_[before]));
      else
        shown.push_back(allFriends_[row]);
    }
    friends_.swap(shown);
  }
  // Comes last because the steps above still need the old positions to find their rows in
  // friends_.
  shownRows_ = std::move(rows);
  // The table does not exist until viewDidLoad; a search before that just prepares the rows.
  if (friendList_) friendList_->reloadData();
}

void InviteFriendViewController::cancelSearch() {
  if (searchBar_) {
    searchBar_->setText("");
    searchBar_->resignFirstResponder();
  }
  // Searching here shows the full list whether or not setText reports the change to the delegate.
  searchFriends("");
}

void InviteFriendViewController::updateResultLabel(std::size_t count) {
  if (resultLabel_) resultLabel_->setText(base::format(kCountFormat, static_cast<int>(count)));
}

bool InviteFriendViewController::isChosen(const base::Value& row) const {
  // Presence decides, not the value: a preset entry marks its friend as chosen even if it holds
  // something other than true.
  return selectedDic_[row["_friends_friend"].stringValue()].isPresent();
}

void InviteFriendViewController::confirm() {
  // With nothing chosen the screen stays open and the delegate hears nothing.
  if (selectedDic_.count() == 0) return;
  // The delegate is told before the screen is popped. If it is already gone, the screen closes all
  // the same.
  if (auto d = delegate()) d->confirmInviteFriend(selectedDic_);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::size_t InviteFriendViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return friends_.size();
}

double InviteFriendViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> InviteFriendViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // The mark is put in once per cell, when the cell is made; a recycled cell already has it and
  // needs just its data and picture.
  if (!cell) {
    cell = FriendListViewCell::loadFromInterface();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The chosen mark takes the arrow's place: at its top-left corner, at the mark's own size.
    auto picture = gfx::Image::named(kUnchosenMark);
    auto mark = ui::ImageView::create(gfx::Rect(0, 0, picture ? picture->size().width : 0,
                                                picture ? picture->size().height : 0));
    mark->setTag(kFriendMarkTag);
    // The layout is drawn for a full-width row; the mark keeps to the right edge of a narrower one.
    mark->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
    auto arrow = cell->arrowImage();
    // The mark goes in before the arrow comes out, because the arrow is the way to their common
    // superview. A cell without an arrow gets the mark in its content view, at the origin.
    if (arrow && arrow->superview()) {
      mark->setFrame(gfx::Rect(arrow->frame().origin, mark->frame().size));
      arrow->superview()->addSubview(mark);
      arrow->removeFromSuperview();
    } else {
      cell->contentView().addSubview(mark);
    }
    cell->setCanNotBeDeleted(true);
  }
  // A row beyond the list gets a cell that is not filled in, as reading friends_ there would be
  // out of range.
  if (indexPath.row >= friends_.size()) return cell;
  const base::Value& row = friends_[indexPath.row];
  cell->setData(row);
  // Set on each pass, since a recycled cell still shows the mark of the row it had before.
  if (auto* mark = chosenMarkOf(*cell)) mark->setImage(gfx::Image::named(isChosen(row) ? kChosenMark : kUnchosenMark));
  return cell;
}

ui::ImageView* InviteFriendViewController::chosenMarkOf(ui::TableViewCell& cell) {
  // Null both when no view has the tag and when the view that has it is not an image view.
  return dynamic_cast<ui::ImageView*>(cell.viewWithTag(kFriendMarkTag));
}

void InviteFriendViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= friends_.size()) return;
  const std::string id = friends_[indexPath.row]["_friends_friend"].stringValue();
  // Unchoosing removes the key instead of storing false, because isChosen and the count go by the
  // keys present.
  if (selectedDic_[id].isPresent())
    selectedDic_.removeKey(id);
  else
    selectedDic_.set(id, base::Value(true));
  // The reload redraws the marks from selectedDic_; the count is taken after the change, so it
  // includes this tap.
  tableView.reloadData();
  updateResultLabel(selectedDic_.count());
}

void InviteFriendViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  bar.setShowsCancelButton(true, true);
}

void InviteFriendViewController::searchBarTextDidEndEditing(ui::SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
}

void InviteFriendViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
  searchFriends(text);
}

// The rows already follow each change of the text, so the search key has nothing left to do but
// put the keyboard away.
void InviteFriendViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }

void InviteFriendViewController::searchBarCancelButtonClicked(ui::SearchBar&) { cancelSearch(); }
