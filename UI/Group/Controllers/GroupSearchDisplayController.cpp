/*
 * Runs a group search as an overlay inside another controller's view, from the fading in of its
 * bar to its own removal. Submitting a text resets the state and sends page 0; each reply with
 * groups is appended to resultsArray_, and a pull past the end of the results asks for the next
 * page. timestamp_ is the key that ties replies to the current search, so late pages of an earlier
 * one are dropped. close() fades the bar out and then detaches the controller.
 */
#include "UI/Group/Controllers/GroupSearchDisplayController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Models/GroupMemberCounts.h"
#include "UI/Group/Models/GroupSearchReply.h"
#include "UI/Group/Views/GroupSearchCell.h"

BASE_REGISTER_CLASS(GroupSearchDisplayController, BaseViewController)

GroupSearchDisplayController::GroupSearchDisplayController() = default;

GroupSearchDisplayController::~GroupSearchDisplayController() = default;

// Adds this controller as a child covering the parent's view or, for a container, only its content
// panel. A null parent is ignored.
void GroupSearchDisplayController::showInParentViewController(const std::shared_ptr<BaseViewController>& parent) {
  if (!parent) return;
  auto self = std::static_pointer_cast<GroupSearchDisplayController>(shared_from_this());
  gfx::Rect frame = parent->view()->bounds();
  if (auto container = std::dynamic_pointer_cast<TabrinContainerController>(parent)) {
    // The content panel, in the parent's view: the groups home's bar stays uncovered.
    if (auto content = container->contentView())
      frame = content->convertRectToView(content->bounds(), parent->view().get());
  }
  view()->setFrame(frame);
  parent->addChildViewController(self);
  // The transition is opened before the view is inserted and closed after it, so the appearance
  // callbacks, including the viewDidAppear that fades the bar in, surround the insertion.
  beginAppearanceTransition(true, false);
  parent->view()->addSubview(view());
  didMoveToParentViewController(parent.get());
  endAppearanceTransition();
}

void GroupSearchDisplayController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<GroupSearchDisplayController>(shared_from_this());
  // Clear, so the groups home stays in sight under the bar.
  view()->setBackgroundColor(gfx::Color::clear());
  searchBar_ = ui::SearchBar::create(gfx::Rect(0, 0, 320, 44));
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  searchBar_->setPlaceholder(kPlaceholder);
  // Starts invisible; viewDidAppear fades it in.
  searchBar_->setAlpha(0);
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  view()->addSubview(searchBar_);
  searchController_ = ui::SearchDisplayController::create(searchBar_, std::weak_ptr<ui::ViewController>(self));
  searchController_->setDelegate(std::weak_ptr<ui::SearchDisplayDelegate>(self));
  searchController_->setSearchResultsDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  searchController_->setSearchResultsDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  indicatorView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::Gray);
  indicatorView_->setHidesWhenStopped(true);
}

void GroupSearchDisplayController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // An appearance during closing must not bring the keyboard and the bar back while they are
  // leaving.
  if (!searchBar_ || closing_) return;
  searchBar_->becomeFirstResponder();
  auto bar = searchBar_;
  ui::View::animate(kFadeDuration, [bar] { bar->setAlpha(1); });
}

void GroupSearchDisplayController::didLoadSearchResultsTableView(ui::SearchDisplayController&, ui::TableView& table) {
  // The spinner at the foot of the results.
  auto footer = base::make<ui::View>(gfx::Rect(0, 0, view()->bounds().width(), 40));
  footer->setBackgroundColor(gfx::Color::clear());
  // Centres the 40-wide spinner: in a footer 320 wide it starts at (320 - 40) / 2 = 140.
  indicatorView_->setFrame(gfx::Rect((footer->bounds().width() - 40) / 2, 0, 40, 40));
  footer->addSubview(indicatorView_);
  table.setTableFooterView(footer);
}

// Returns to the state before any search. It must run before a new text is stored, because it
// clears searchText_ as well.
void GroupSearchDisplayController::reset() {
  // The time in whole seconds becomes the new search key; 1234.9 gives "1234". Replies carrying
  // the earlier key no longer match in handleMessage.
  timestamp_ = std::to_string(static_cast<long>(std::floor(base::Clock::now())));
  requestIndex_ = 0;
  // No value means no search, which differs from a search for an empty text.
  searchText_.reset();
  isLoading_ = false;
  isAll_ = false;
  if (indicatorView_ && indicatorView_->isAnimating()) indicatorView_->stopAnimating();
  resultsArray_.clear();
  if (searchController_ && searchController_->searchResultsTableView())
    searchController_->searchResultsTableView()->reloadData();
}

void GroupSearchDisplayController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  const std::string text = bar.text();
  // The same text again neither repeats nor refreshes the search.
  if (searchText_ && *searchText_ == text) return;
  reset();
  // Stored before the check, so submitting the same rejected text again returns early and does not
  // repeat the alert.
  searchText_ = text;
  if (StringExtends::enteredTextIsCorrect(text)) {
    requestData();
    return;
  }
  ui::AlertView::create(kBlankTitle, kBlankMessage, {}, "确定")->show();
}

void GroupSearchDisplayController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
  // The results leave with the text: the same text can then be searched again.
  if (text.empty()) reset();
}

bool GroupSearchDisplayController::shouldReloadTableForSearchString(ui::SearchDisplayController&,
                                                                    const std::string&) {
  // Typing alone never searches.
  return false;
}

void GroupSearchDisplayController::requestData() {
  // With the text cleared there is nothing to ask for, so a pull on the empty results ends here.
  if (!searchText_) return;
  isLoading_ = true;
  if (indicatorView_) indicatorView_->startAnimating();
  // "q" is form-encoded (a blank as "+"), so it is appended as it stands.
  sendMessage(kTaskMsgGroupSearchByName,
              base::Value(ApiURL::user("/enterprise/1/group/search?key=%@&index=%@&pageSize=%@",
                                       {timestamp_, std::to_string(requestIndex_), std::to_string(kPageSize)}) +
                          "&q=" + StringExtends::urlencode(*searchText_)));
}

bool GroupSearchDisplayController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupDetailsChanged) {
    // Brings the changed group's details into the rows already found; the table is reloaded only
    // if take reports a change.
    if (auto changed = GroupMemberCounts::changedGroup(arg); changed && GroupMemberCounts::take(resultsArray_, *changed)) {
      if (searchController_ && searchController_->searchResultsTableView())
        searchController_->searchResultsTableView()->reloadData();
    }
    return false;
  }
  if (type != kTaskMsgGroupSearchByName) return false;
  const GroupSearchReply page(arg);
  // Other searches use the same message, so a reply counts only if its key is that of the current
  // search. A reply without a key is ignored.
  if (page.key().empty() || page.key() != timestamp_) return false;
  isLoading_ = false;
  if (indicatorView_) indicatorView_->stopAnimating();
  // requestIndex_ and isAll_ stay as they were after a failure, so the next pull asks for the same
  // page again.
  if (result != 0) return false;
  if (page.hasGroups()) {
    for (const auto& group : page.groups()) resultsArray_.push_back(group);
    if (searchController_ && searchController_->searchResultsTableView())
      searchController_->searchResultsTableView()->reloadData();
    // Moves on only after a page that held groups: page 0 is followed by page 1, while an empty
    // page leaves the index alone.
    ++requestIndex_;
  } else {
    TabrinToast::show(kEmptyToast);
  }
  isAll_ = page.isAll();
  // Other screens that search with the same message still see the reply.
  return false;
}

void GroupSearchDisplayController::searchDisplayControllerWillEndSearch(ui::SearchDisplayController&) { close(); }

void GroupSearchDisplayController::close() {
  // closing_ is not cleared again, so repeated calls start only one fade and one removal.
  if (closing_) return;
  closing_ = true;
  // The strong pointer held by the completion block keeps the controller alive until it has been
  // detached, even though the removal may drop the parent's reference.
  auto self = std::static_pointer_cast<GroupSearchDisplayController>(shared_from_this());
  auto bar = searchBar_;
  ui::View::animate(
      kFadeDuration, [bar] { if (bar) bar->setAlpha(0); },
      [self](bool) {
        self->willMoveToParentViewController(nullptr);
        self->view()->removeFromSuperview();
        self->removeFromParentViewController();
      });
}

std::size_t GroupSearchDisplayController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return resultsArray_.size();
}

std::shared_ptr<ui::TableViewCell> GroupSearchDisplayController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupSearchCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<GroupSearchCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // An index past the results leaves the cell unfilled instead of reading outside the array.
  if (indexPath.row < resultsArray_.size()) cell->updateTeamData(base::Value(resultsArray_[indexPath.row]));
  return cell;
}

double GroupSearchDisplayController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return GroupSearchCell::cellHeight();
}

void GroupSearchDisplayController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= resultsArray_.size()) return;
  GroupExtension::launchGroup(resultsArray_[indexPath.row],
                              std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

void GroupSearchDisplayController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Holds the inset at zero, so the distances measured in scrollViewDidEndDragging need no
  // correction for it.
  scrollView.setContentInset(gfx::EdgeInsets());
}

void GroupSearchDisplayController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  // Nothing is requested after the last page or while a page is still on its way, which would
  // otherwise be asked for twice.
  if (isAll_ || isLoading_) return;
  const double height = scrollView.bounds().height();
  const double content = scrollView.contentSize().height;
  const double offset = scrollView.contentOffset().y;
  // For long content the pull is the part dragged past the bottom: height 400, offset 650 and
  // content 1000 give 50. Content of 100 would give 300 without any drag, so for short content the
  // offset alone is compared.
  const bool pulled = content > height ? (height + offset) - content > kPullDistance : offset > kPullDistance;
  if (pulled) requestData();
}
