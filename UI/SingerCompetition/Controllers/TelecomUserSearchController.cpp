/*
 * Runs one contest player search at a time and shows the answer in a table laid over the contest
 * home's scrolling area. setSearchBar records where the bar sits in the header,
 * searchBarShouldBeginEditing lifts it from there, and searchDisplayControllerDidEndSearch puts it
 * back from the same three saved values. A search goes out from searchBarSearchButtonClicked,
 * which keeps its URL in pendingURL_; handleMessage accepts an answer only while that field is
 * set, then refills singerArray_, the table's data. The parent has to be set before the bar can be
 * lifted or a row opened.
 */
#include "UI/SingerCompetition/Controllers/TelecomUserSearchController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SearchSingerCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TelecomUserSearchController, BaseViewController)

TelecomUserSearchController::TelecomUserSearchController() = default;
TelecomUserSearchController::~TelecomUserSearchController() = default;

// The controller must already be held by a shared_ptr, since shared_from_this is used here. A null
// parent is accepted, but then a tap leaves the bar in its header and a selected row opens
// nothing, because both look the parent up again.
void TelecomUserSearchController::initWithParentController(const std::shared_ptr<TabrinContainerController>& parent) {
  if (parent) parent->addChildViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()));
  singerArray_.clear();
}

ui::View* TelecomUserSearchController::searchBarBackgroundView() const {
  auto* bar = searchDisplayController_ ? searchDisplayController_->searchBar() : nullptr;
  return bar ? bar->backgroundView() : nullptr;
}

void TelecomUserSearchController::setSearchBar(const std::shared_ptr<ui::SearchBar>& bar) {
  // Adopting the same bar while it is lifted would record the search overlay as its home and lose
  // its place in the header, so this check has to come before anything is saved.
  if (searchDisplayController_ && searchDisplayController_->searchBar() == bar.get()) return;
  // The old display controller goes first, so a null bar simply leaves the search without one.
  searchDisplayController_.reset();
  if (!bar) return;
  auto self = std::static_pointer_cast<TelecomUserSearchController>(shared_from_this());
  if (ui::View* parent = bar->superview()) {
    // The header is held weakly: this controller must not keep it alive, and each later use locks
    // it and copes with it being gone.
    originParentView_ = std::static_pointer_cast<ui::View>(parent->shared_from_this());
    const auto& siblings = parent->subviews();
    // The index counts the bar itself. With siblings [a, bar, b] it is 1, and inserting at 1 after
    // the bar has left [a, b] restores the same order.
    subviewIndex_ = static_cast<std::size_t>(
        std::find(siblings.begin(), siblings.end(), bar) - siblings.begin());
  }
  // Measured in the header's coordinates. Lifting and returning both convert from this value, so
  // it must not be overwritten while the bar is away.
  originFrame_ = bar->frame();
  searchDisplayController_ = ui::SearchDisplayController::create(bar, std::weak_ptr<ui::ViewController>(self));
  searchDisplayController_->setDelegate(std::weak_ptr<ui::SearchDisplayDelegate>(self));
  searchDisplayController_->setSearchResultsDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  searchDisplayController_->setSearchResultsDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  bar->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  // In the header the bar shows no background of its own; it fades in as the bar is lifted and out
  // as it returns.
  if (ui::View* background = bar->backgroundView()) background->setAlpha(0);
}

// The display controller's results table gets its look and footer here, when it is loaded, so
// loadMoreView_ is null until then.
void TelecomUserSearchController::didLoadSearchResultsTableView(ui::SearchDisplayController&, ui::TableView& table) {
  table.setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  loadMoreView_ = LoadMoreTableFooterView::create(gfx::Rect(0, 0, table.bounds().width(), 65));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  loadMoreView_->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  loadMoreView_->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(
      std::static_pointer_cast<TelecomUserSearchController>(shared_from_this())));
  // The flag may have been set before this footer existed, so it is copied over now; later changes
  // go through setIsAll.
  loadMoreView_->setNoMoreData(isAll_);
  table.setTableFooterView(loadMoreView_);
}

// Flag and footer are changed together here, so that they can't disagree. Before the table has
// loaded only the flag is kept.
void TelecomUserSearchController::setIsAll(bool all) {
  isAll_ = all;
  if (loadMoreView_) loadMoreView_->setNoMoreData(all);
}

void TelecomUserSearchController::reset() {
  searchText_.clear();
  // With no pending URL, an answer still on its way is ignored by handleMessage and can't refill
  // the list just cleared.
  pendingURL_.clear();
  setIsAll(false);
  singerArray_.clear();
  reloadResults();
}

void TelecomUserSearchController::reloadResults() {
  if (searchDisplayController_ && searchDisplayController_->searchResultsTableView())
    searchDisplayController_->searchResultsTableView()->reloadData();
}

// Returns true on each path, so editing always starts. The lift is skipped when the parent is no
// TabrinBoardController, when it has no main scroll view, or when the bar is already lifted.
bool TelecomUserSearchController::searchBarShouldBeginEditing(ui::SearchBar& bar) {
  auto parent = std::dynamic_pointer_cast<TabrinBoardController>(parentViewController());
  auto* scroll = parent ? parent->mainScrollView() : nullptr;
  if (!scroll || searching_) return true;
  searching_ = true;
  // The overlay becomes a child of the scroll view, so it takes that view's bounds, not its frame.
  view()->setFrame(scroll->bounds());
  view()->setAlpha(1);
  scroll->addSubview(view());
  auto header = originParentView_.lock();
  // This shared reference keeps the bar alive between leaving the header and joining the overlay,
  // and the animation captures it too.
  auto barRef = std::static_pointer_cast<ui::SearchBar>(bar.shared_from_this());
  // The overlay must already be in the scroll view for this conversion to make sense. It keeps the
  // bar from jumping: with the bar at y 120 in the header and the overlay starting 100 below the
  // header's top, the bar starts at y 20 and slides to 0 from there.
  const gfx::Rect moved = header ? header->convertRectToView(originFrame_, view().get()) : originFrame_;
  barRef->removeFromSuperview();
  barRef->setFrame(moved);
  view()->addSubview(barRef);
  const double width = ui::Screen::mainScreen().bounds().width();
  ui::View::animate(kMoveDuration, [barRef, width] {
    if (ui::View* background = barRef->backgroundView()) background->setAlpha(1);
    barRef->setFrame(gfx::Rect(0, 0, width, kBarHeight));
  });
  return true;
}

void TelecomUserSearchController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  const std::string text = bar.text();
  // The same search is not sent twice in a row.
  if (text == searchText_) return;
  // The reset has to precede the assignment below, as it clears searchText_ too. It also empties
  // the old results and drops an earlier search that is still unanswered.
  reset();
  searchText_ = text;
  // Text that fails this check is already stored in searchText_, so pressing search again on it
  // doesn't raise the alert a second time.
  if (!StringExtends::enteredTextIsCorrect(text)) {
    ui::AlertView::create(kBlankTitle, kBlankMessage, {}, "确定")->show();
    return;
  }
  // The name is form-encoded here (a blank as "+"), so it is appended as it stands.
  pendingURL_ = ApiURL::user("/telecom/activity/search") + "?name=" + StringExtends::urlencode(text) +
                base::format("&type=%d", activityType_);
  // For the text "Li Lei" and activity type 3 the URL ends in "?name=Li+Lei&type=3". The very same
  // string is sent and kept, because handleMessage compares the two exactly.
  sendMessage(kTaskMsgContestSearch, base::Value(pendingURL_));
}

bool TelecomUserSearchController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string&) {
  return false;
}

// Returns false on each path, even for an answer it has used.
bool TelecomUserSearchController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgContestSearch) return false;
  // Only the answer to this search: the contest's search screen asks with the same message.
  const base::Value asked = arg["VxUploadModule_requestUrl"];
  // A reply that carries no request URL is accepted as long as a search is pending. Clearing the
  // field below makes a second reply to the same search count for nothing.
  if (pendingURL_.empty() || (asked.isPresent() && asked.stringValue() != pendingURL_)) return false;
  pendingURL_.clear();
  if (result != 0) {
    TabrinToast::show(kFailureToast);
    return false;
  }
  const base::Value found = arg["telecomUsers"];
  const base::Value users = found["users"];
  setIsAll(found["all"].boolValue());
  // The new list replaces the old one. An empty or missing list leaves no rows and shows the
  // toast, and the table is reloaded in both cases.
  singerArray_.clear();
  if (users.isArray() && users.count() > 0) {
    users.forEachItem([this](const base::Value& entry) {
      auto user = base::make<DMTelecomUser>();
      user->convertFromServerDictionary(entry);
      singerArray_.push_back(user);
    });
  } else {
    TabrinToast::show(kEmptyToast);
  }
  reloadResults();
  return false;
}

void TelecomUserSearchController::searchDisplayControllerDidEndSearch(ui::SearchDisplayController& controller) {
  // Hiding the results forgets the search: the same text can be searched again.
  reset();
  ui::SearchBar* rawBar = controller.searchBar();
  // If the bar was never lifted there is nothing to move back; the search itself has been
  // forgotten by now.
  if (!rawBar || !searching_) return;
  auto bar = std::static_pointer_cast<ui::SearchBar>(rawBar->shared_from_this());
  auto header = originParentView_.lock();
  // The bar is still a child of the overlay during the slide, so its home is expressed in overlay
  // coordinates. Only once it is back in the header does the completion block use originFrame_
  // unconverted.
  const gfx::Rect back = header ? header->convertRectToView(originFrame_, view().get()) : originFrame_;
  auto self = std::static_pointer_cast<TelecomUserSearchController>(shared_from_this());
  ui::View::animate(
      kMoveDuration,
      [bar, back] {
        bar->setFrame(back);
        if (ui::View* background = bar->backgroundView()) background->setAlpha(0);
      },
      [self, bar](bool) {
        self->view()->setAlpha(0);
        bar->removeFromSuperview();
        bar->setFrame(self->originFrame_);
        // The header may have lost children meanwhile, so the index is capped: a saved 3 with 2
        // subviews left inserts at 2, the end.
        if (auto parent = self->originParentView_.lock())
          parent->insertSubview(bar, std::min(self->subviewIndex_, parent->subviews().size()));
        self->view()->removeFromSuperview();
        // Cleared only once the bar is home. A tap during the slide still finds the flag set and
        // doesn't start a second lift from a half-moved bar.
        self->searching_ = false;
      });
}

std::size_t TelecomUserSearchController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return singerArray_.size();
}

std::shared_ptr<ui::TableViewCell> TelecomUserSearchController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SearchSingerCell>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
  if (!cell) {
    cell = base::make<SearchSingerCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // The bound check guards the array should the table ask for a row after the results were
  // cleared.
  if (indexPath.row < singerArray_.size()) cell->updateSingerData(singerArray_[indexPath.row]);
  return cell;
}

double TelecomUserSearchController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void TelecomUserSearchController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= singerArray_.size()) return;
  auto parent = std::dynamic_pointer_cast<BaseViewController>(parentViewController());
  if (!parent) return;
  const auto& player = singerArray_[indexPath.row];
  // The search field gives up the keyboard, which would otherwise cover the player's page.
  if (auto* window = tableView.window()) window->endEditing(true);
  // The contest ID comes from the player found, while the template is the one given to
  // setActivityTemplate, which must therefore be called before a row is opened.
  ActivityHubActions::pushNamed(*parent, "TelecomUserDetailController",
                                base::Value::dictionary({{"telecomUser", base::Value(player)},
                                                         {"activityID", base::Value(player->activity_id)},
                                                         {"activityTemplate", base::Value(activityTemplate_)},
                                                         {"showRegion", base::Value(true)}}));
}
