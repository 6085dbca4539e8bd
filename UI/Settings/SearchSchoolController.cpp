/*
 * Shows the local school table as a two-column grid of tiles and narrows it while the user types.
 * Table reads arrive through handleMessage and replace the full list; edits go from the text field
 * through a short delay to a filter on a serial queue, whose result comes back to the main thread.
 * One flag decides whether the grid draws the full or the filtered list, and row counts, tiles and
 * taps all go through that same choice. The full list and the typed text are shared with the queue
 * under a mutex; the filtered list belongs to the main thread.
 */
#include "UI/Settings/SearchSchoolController.h"

#include <algorithm>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Settings/SearchSchoolCell.h"

BASE_REGISTER_CLASS(SearchSchoolController, TabrinContainerController)

namespace {
constexpr const char* kTitle = "选择学校";
constexpr const char* kNoResultToast = "亲,未搜索到相应的学校!";
constexpr const char* kTooManyToast = "亲,搜索结果过多,校名再详细点!";
constexpr const char* kSearchKey = "doSearchText";
// The field background ends at 8 + 40 = 48, so the list starts 6 points below it.
constexpr double kListTop = 54;
constexpr double kKeyboardScrollLimit = 30;
constexpr double kLoadMoreDelay = 1.0;

// Blank or only blanks and line breaks.
bool isBlank(const std::string& text) { return StringExtends::isEmpty(text); }

// Keeps the order of the input and works only on its arguments, so both the main thread and the
// search queue can call it without a lock.
std::vector<SimpleSchool> filtered(const std::vector<SimpleSchool>& schools, const std::string& text) {
  std::vector<SimpleSchool> out;
  for (const auto& school : schools)
    if (school.matches(text)) out.push_back(school);
  return out;
}
}  // namespace

// The list starts as an empty vector, not a null pointer, because listOnShow() and dataArr()
// dereference it even before the first table read has come back.
SearchSchoolController::SearchSchoolController()
    : dataArr_(std::make_shared<const std::vector<SimpleSchool>>()),
      operationQueue_(base::DispatchQueue::create("school search")) {}

SearchSchoolController::~SearchSchoolController() = default;

std::shared_ptr<SearchSchoolController> SearchSchoolController::create(
    std::weak_ptr<SearchSchoolOutPut> searcheObject) {
  // viewDidLoad() calls shared_from_this(), so the view may be loaded only once a shared_ptr owns
  // the screen; that is why it happens here and not in the constructor.
  auto screen = base::make<SearchSchoolController>();
  screen->searcheObject_ = std::move(searcheObject);
  // Loading the view at once asks for the school table while the screen is being created.
  screen->view()->setIgnoreGlobalPanGesture(true);
  return screen;
}

void SearchSchoolController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SearchSchoolController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::underPage());
  // Delegates, targets and delayed blocks get weak references made from this one, so the controls
  // the screen owns don't keep it alive in a cycle.
  auto self = std::static_pointer_cast<SearchSchoolController>(shared_from_this());
  std::weak_ptr<SearchSchoolController> weakSelf = self;

  const gfx::Rect area = contentView()->contentArea();
  auto container = ui::View::create(area);
  container->setBackgroundColor(gfx::Color::clear());
  container->setClipsToBounds(true);
  contentView()->addSubview(container);

  auto fieldBackground = ui::ImageView::create(gfx::Rect(10, 8, 266, 40));
  fieldBackground->setImage(gfx::Image::named("find_friend_search_field_bg"));
  fieldBackground->setUserInteractionEnabled(true);
  container->addSubview(fieldBackground);
  auto magnifier = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 10, 19.5, 20));
  magnifier->setBackgroundImage(gfx::Image::named("find_friend_search_btn_fdj"), ui::kControlStateNormal);
  fieldBackground->addSubview(magnifier);

  searchField_ = ui::TextField::create(gfx::Rect(45, 12, 232, 30));
  searchField_->setBackgroundColor(gfx::Color::clear());
  searchField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  searchField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  searchField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  searchField_->setPlaceholder("亲,请输入学校名");
  searchField_->setReturnKeyType(ui::ReturnKeyType::Done);
  searchField_->setFont(gfx::Font::systemFont(16));
  searchField_->addTarget(
      weakSelf, [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->actionTextChanged();
      },
      ui::kControlEventEditingChanged);
  container->addSubview(searchField_);

  const gfx::Size size = area.size;
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, kListTop, size.width, size.height - kListTop),
                                            ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  // The table and its background view are both clear, so that the page colour set on the root view
  // shows between the tiles.
  table->setBackgroundView(ui::View::create(table->bounds()));
  table->backgroundView()->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  auto footer = table->loadMoreFooter();
  footer->loadMoreBg()->setImage(nullptr);
  footer->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setExclusiveTouch(true);
  table->setShowsVerticalScrollIndicator(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  footer->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  container->addSubview(table);
  setLoadMoreTableView(table);

  // Stays up until the first answer to the school read, when handleMessage hides it.
  progressHUD_ = ui::ProgressHUD::create(contentView());
  progressHUD_->setFrame(view()->bounds());
  progressHUD_->setLabelText("数据加载中...");
  progressHUD_->show(true);

  // Sent last, when the table and the HUD exist, since the answer hides the one and reloads the
  // other. The read brings what is stored already; the second message starts the refresh, whose
  // notices lead to further reads.
  sendMessage(kTaskMsgReadSchools, base::Value());
  sendMessage(kTaskMsgLoadSchoolList, base::Value());
}

void SearchSchoolController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  if (searchField_) searchField_->resignFirstResponder();
}

// The result code is not looked at. An import or change notice only triggers a new read of the
// whole table; the list itself changes only when the rows of such a read arrive.
bool SearchSchoolController::handleMessage(int type, int, base::Value arg) {
  if (type == kTaskMsgSchoolListImported || type == kTaskMsgSchoolChangesSaved) {
    sendMessage(kTaskMsgReadSchools, base::Value());
  } else if (type == kTaskMsgReadSchools) {
    if (progressHUD_) progressHUD_->hide(true);
    updateWithArr(arg);
  }
  return false;
}

// Returns a copy, so the caller can go on using it after the lock is released and the list has
// been replaced.
std::vector<SimpleSchool> SearchSchoolController::dataArr() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return *dataArr_;
}

std::string SearchSchoolController::currentSearchText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return currentSearchText_;
}

// The reference holds only until the list behind it is replaced, so use it at once and don't store
// it. Row count, tile titles and taps must all come from here, or a tile would stand for another
// school than the one it names.
const std::vector<SimpleSchool>& SearchSchoolController::listOnShow() const {
  // Only the main thread replaces the list, and this runs there.
  return isSearching_ ? searchArr_ : *dataArr_;
}

void SearchSchoolController::updateWithArr(const base::Value& rows) {
  // The new list is built aside without the lock. A value that is not an array leaves it empty,
  // and it then still replaces the old list.
  auto schools = std::make_shared<std::vector<SimpleSchool>>();
  if (rows.isArray()) {
    for (const auto& row : rows.arrayRef()->items()) {
      schools->push_back({row["_school_name"].stringValue(), row["_school_pin_yin"].stringValue()});
    }
  }
  bool searchInForce;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the pointer is exchanged; the old vector is not altered. A filter already running on
    // the queue keeps its own reference to it and finishes undisturbed.
    dataArr_ = std::move(schools);
    searchInForce = hasSearchText_;
  }
  // The filtered list was made from the old rows, so it is made anew. It stays on show until that
  // search is through; without a search, the reload below shows the new rows directly.
  if (searchInForce) searchSchool();
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// Filters on the calling thread, without delay or queue, and takes the text straight from the box.
// With no match the grid becomes empty and the keyboard stays up for another try; otherwise the
// keyboard closes. 200 matches pass silently, 201 bring the toast asking for a more exact name,
// and the matches are shown all the same.
void SearchSchoolController::beginToSearch() {
  searchArr_ = filtered(dataArr(), searchField_ ? searchField_->text() : std::string());
  isSearching_ = true;
  if (searchArr_.empty()) {
    TabrinToast::show(kNoResultToast, true);
  } else {
    if (searchArr_.size() > kTooManyResults) TabrinToast::show(kTooManyToast, true);
    if (searchField_) searchField_->resignFirstResponder();
  }
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

void SearchSchoolController::actionTextChanged() {
  {
    // The queue compares its text with this one, so both fields are written under the lock and
    // before the search is scheduled.
    std::lock_guard<std::mutex> lock(mutex_);
    currentSearchText_ = searchField_->text();
    hasSearchText_ = true;
  }
  searchSchool();
}

void SearchSchoolController::searchSchool() {
  std::weak_ptr<SearchSchoolController> weakSelf =
      std::static_pointer_cast<SearchSchoolController>(shared_from_this());
  // Scheduled under kSearchKey so that doSearchText() can find and cancel the requests still
  // waiting.
  base::MainLoop::current().performAfterDelay(
      weakSelf, kSearchDelay,
      [weakSelf] {
        if (auto me = weakSelf.lock()) me->doSearchText();
      },
      kSearchKey);
}

void SearchSchoolController::doSearchText() {
  std::weak_ptr<SearchSchoolController> weakSelf =
      std::static_pointer_cast<SearchSchoolController>(shared_from_this());
  // Cancels what is still pending under the key, so that several edits waiting together end in
  // this one search; the text is read only now and thus includes the latest of them.
  base::MainLoop::current().cancelPreviousPerformRequests(weakSelf, kSearchKey);
  const std::string text = currentSearchText();
  // Blank text means no filter, so the full list returns at once without a trip to the queue.
  if (!hasSearchText_ || isBlank(text)) {
    clearSearch();
    return;
  }
  // The block holds the screen only weakly and carries its own copy of the text, so a waiting
  // search doesn't prolong the screen's life.
  operationQueue_->async([weakSelf, text] {
    auto me = weakSelf.lock();
    if (!me) return;  // the screen is gone: the search is cancelled
    std::shared_ptr<const std::vector<SimpleSchool>> schools;
    {
      std::lock_guard<std::mutex> lock(me->mutex_);
      // Searches run one after another, so the text may have changed while this one waited. With
      // "ab" queued and "abc" now in the box, the "ab" pass stops here and leaves the work to the
      // search for "abc".
      if (text != me->currentSearchText_) {
        TLOG_TRACE("school search for an outdated text dropped");
        return;
      }
      // Taking a reference under the lock is enough: the vector is const and never changed in
      // place, so the slow filtering below runs unlocked and doesn't hold up the main thread.
      schools = me->dataArr_;
    }
    auto found = std::make_shared<std::vector<SimpleSchool>>(filtered(*schools, text));
    me.reset();  // the main thread may end the screen meanwhile
    // searchArr_, isSearching_ and the table are touched only on the main thread, so the result is
    // handed over instead of being stored from the queue.
    base::DispatchQueue::main()->async([weakSelf, found] {
      auto screen = weakSelf.lock();
      if (!screen) return;
      const std::string current = screen->currentSearchText();
      // The box may have been emptied while the filter ran; then the result is discarded and the
      // full list stays, instead of a filtered list under an empty box.
      if (!isBlank(current)) {
        screen->searchArr_ = std::move(*found);
        screen->isSearching_ = true;
        if (screen->loadMoreTableView()) screen->loadMoreTableView()->reloadData();
      } else {
        screen->clearSearch();
      }
    });
  });
}

// Only drops the flag: searchArr_ keeps its old matches, which listOnShow() no longer returns.
void SearchSchoolController::clearSearch() {
  isSearching_ = false;
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

std::shared_ptr<ui::Button> SearchSchoolController::makeTopRankViewForIndex(std::size_t i) {
  // Even places go left at x = 3, odd ones right at x = 147; with a width of 136 that leaves a gap
  // of 8. The height of 30 from y = 6 fits the row height of 44.
  auto tile = ui::Button::create(ui::ButtonType::Custom,
                                 gfx::Rect(static_cast<double>(i % 2) * 144 + 3, 6, 136, 30));
  std::weak_ptr<SearchSchoolController> weakSelf =
      std::static_pointer_cast<SearchSchoolController>(shared_from_this());
  tile->addTarget(
      weakSelf, [weakSelf](ui::Control& control) {
        if (auto me = weakSelf.lock()) me->SelectTheData(static_cast<ui::Button&>(control));
      },
      ui::kControlEventTouchUpInside);
  tile->setBackgroundColor(gfx::Color::fromRGB255(159, 213, 219));
  tile->setContentMode(ui::ContentMode::ScaleAspectFill);
  tile->titleLabel()->setContentMode(ui::ContentMode::ScaleAspectFill);
  // The tag carries the place in the list to SelectTheData(), which subtracts the base again:
  // place 5 becomes 7975.
  tile->setTag(static_cast<int>(i) + kTileTagBase);
  const auto& list = listOnShow();
  tile->setTitle(i < list.size() ? list[i].school_name : std::string(), ui::kControlStateNormal);
  // A deep teal title: white does not read on the pale tile.
  tile->setTitleColor(gfx::Color::fromRGB255(28, 74, 80), ui::kControlStateNormal);
  tile->titleLabel()->setFont(gfx::Font::fontWithName("Arial", 15));
  tile->setTitleEdgeInsets(gfx::EdgeInsets(4, 0, 0, 0));
  return tile;
}

void SearchSchoolController::SelectTheData(ui::Button& tile) {
  if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
  // With no schools loaded a tap announces nothing.
  if (dataArr().empty()) return;
  const auto& list = listOnShow();
  // Reverses the tag: 7973 gives place 3, the right tile of the second row.
  const int place = tile.tag() - kTileTagBase;
  std::string name;
  bool taken = false;
  // The list may have become shorter since the tile was made, so the place is checked against the
  // present one. Outside it, the message goes out with an empty value and the receiver gets an
  // empty name.
  if (place >= 0 && static_cast<std::size_t>(place) < list.size()) {
    name = list[static_cast<std::size_t>(place)].school_name;
    taken = true;
  } else {
    TLOG_WARN("Error!!!!!");
  }
  sendMessage(kTaskMsgSchoolSearchChosen, taken ? base::Value(name) : base::Value());
  if (auto receiver = searcheObject_.lock()) receiver->TheSchoolName(name);
}

void SearchSchoolController::setPullTableIsLoadingMore(bool loading) {
  // Repeating the current state does nothing, so the footer's animation is started or finished
  // only on a real change.
  if (loading == pullTableIsLoadingMore_) return;
  pullTableIsLoadingMore_ = loading;
  auto table = loadMoreTableView();
  if (!table || !table->loadMoreFooter()) return;
  if (loading) {
    table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  } else {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

std::size_t SearchSchoolController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  // Rounds up, so an odd last school gets a row of its own: 5 schools make 3 rows, 4 make 2, none
  // make 0.
  return (listOnShow().size() + 1) / 2;
}

std::shared_ptr<ui::TableViewCell> SearchSchoolController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SearchSchoolCell>(
      tableView.dequeueReusableCellWithIdentifier(SearchSchoolCell::kReuseIdentifier));
  if (!cell) cell = SearchSchoolCell::create();
  // Row 2 starts at place 4. With 5 schools, place 5 is past the end and the row gets its left
  // tile only.
  const std::size_t first = indexPath.row * 2;
  std::vector<std::shared_ptr<ui::View>> tiles{makeTopRankViewForIndex(first)};
  if (first + 1 < listOnShow().size()) tiles.push_back(makeTopRankViewForIndex(first + 1));
  // Tiles are built anew for each request, so a reused cell loses those of its former row along
  // with their tags and titles.
  cell->setTiledContentViews(std::move(tiles));
  return cell;
}

double SearchSchoolController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void SearchSchoolController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void SearchSchoolController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The keyboard closes once the list is scrolled further than 30 points down; smaller movements
  // leave it open. The base gets every scroll event either way.
  if (scrollView.contentOffset().y > kKeyboardScrollLimit && searchField_) {
    searchField_->resignFirstResponder();
  }
  TabrinContainerController::scrollViewDidScroll(scrollView);
}

bool SearchSchoolController::textFieldShouldReturn(ui::TextField& field) {
  // The Done key only closes the keyboard; filtering already follows the edits.
  field.resignFirstResponder();
  return true;
}

bool SearchSchoolController::textFieldShouldClear(ui::TextField&) {
  // Brings the full list back at once, without waiting for the search delay; returning true lets
  // the field empty itself.
  clearSearch();
  return true;
}

void SearchSchoolController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  setPullTableIsLoadingMore(true);
  std::weak_ptr<SearchSchoolController> weakSelf =
      std::static_pointer_cast<SearchSchoolController>(shared_from_this());
  // The screen may be gone when the second is over, hence the weak reference. The reload also
  // picks up the list on show at that moment, filtered or full, before the footer is told to stop.
  base::MainLoop::current().performAfterDelay(weakSelf, kLoadMoreDelay, [weakSelf] {
    auto me = weakSelf.lock();
    if (!me || !me->loadMoreTableView()) return;
    me->loadMoreTableView()->reloadData();
    me->setPullTableIsLoadingMore(false);
  });
}
