/*
 * Finds groups by school, by category or by keyword and lists them two to a row. Each choice goes
 * through beginNewChoice, records itself in currentRequest_ and sends a page request; the footer
 * later reads currentRequest_ to ask for the next page of the same choice. Replies meet in
 * handleMessage, which compares them with currentSearchUrl_ and then replaces or extends
 * searchArray_, depending on pullTableIsLoadingMore_. The category panel is a toggle driven by
 * isExpanding_, and the table moves down and shrinks to make room for it. A tap on a group opens
 * its stored page if the local store has it, otherwise a container with a profile tab and a posts
 * tab.
 */
#include "UI/MyGroup/Controllers/SearchGroupController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Models/OrganisationListPage.h"
#include "UI/MyGroup/Controllers/AllGroupsViewController.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/MyGroup/Views/SearchGroupCell.h"

BASE_REGISTER_CLASS(SearchGroupController, BaseTabrinController)

namespace {

const gfx::Color& searchGroupLineColor() {
  static const gfx::Color color = gfx::Color::fromRGB255(137, 206, 223);
  return color;
}

const gfx::Color& searchGroupTitleColor() {
  static const gfx::Color color = gfx::Color::gray();
  return color;
}

// Makes a screen from its class name and hands it the argument before anyone shows it. An unknown
// name, or a class that is not a BaseViewController, gives null, which the callers must test.
std::shared_ptr<BaseViewController> searchGroupScreenNamed(const std::string& className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, className);
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (screen) screen->initWithJS(argument);
  return screen;
}

// The last segment of a URL's path, the query left out.
std::string searchGroupLastPathComponent(std::string url) {
  // The query goes first, since it may contain slashes of its own, then trailing slashes, which
  // would otherwise leave an empty segment. /enterprise/1/group/42/?x=1 becomes
  // /enterprise/1/group/42 and yields 42; text without a slash is returned whole.
  url = url.substr(0, url.find_first_of("?#"));
  while (!url.empty() && url.back() == '/') url.pop_back();
  const std::size_t slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

// The order matters: a title's position plus kStripTagBase is its button's tag, the first stands
// for the school's list and the last opens the panel. The titles between are themselves sent to
// the server as tags, so changing the wording changes the search.
const std::vector<std::string>& SearchGroupController::stripTitles() {
  static const std::vector<std::string> titles{"本校", "音乐", "游戏", "搞笑", "更多"};
  return titles;
}

// These texts are sent as search tags too. The first is the default when the panel opens with no
// category chosen, and the layout puts five in a row.
const std::vector<std::string>& SearchGroupController::panelTitles() {
  static const std::vector<std::string> titles{"社团", "美女", "摄影", "旅游", "美食",
                                               "宠物", "萌系", "影视", "体育", "休闲"};
  return titles;
}

SearchGroupController::SearchGroupController() = default;
SearchGroupController::~SearchGroupController() = default;

// The open list is 90 lower in height and starts 90 further down (138 instead of 48), so its
// bottom edge stays put. On a screen 480 high it is 327 closed and 237 open, and both end at 375.
double SearchGroupController::listHeight(bool panelOpen) const {
  return ui::Screen::mainScreen().bounds().height() - (panelOpen ? 243 : 153);
}

void SearchGroupController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  auto self = std::static_pointer_cast<SearchGroupController>(shared_from_this());
  view()->setBackgroundColor(gfx::Color::clear());
  createGroupTypeView();

  auto table = ui::TableView::create(gfx::Rect(0, 48, kWidth, listHeight(false)), ui::TableViewStyle::Plain);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setShowsVerticalScrollIndicator(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  std::weak_ptr<SearchGroupController> weak = self;
  // A row holds two groups, so selecting a row would not tell which one was meant. The recognizer
  // passes on the point in table coordinates, and actionCellTap works out the half.
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& recognizer) {
        if (auto me = weak.lock()) me->actionCellTap(recognizer.locationInView(me->groupListTable()));
      },
      weak);
  table->addGestureRecognizer(tap);
  view()->addSubview(table);
  groupListTable_ = table;

  // The footer is prepared here but not added to the table; handleMessage does that once there are
  // enough groups.
  if (!loadMoreView_) {
    const gfx::Rect t = table->frame();
    loadMoreView_ = LoadMoreTableFooterView::create(gfx::Rect(0, t.height(), t.width(), t.height()));
    loadMoreView_->setLoadMoreBg(nullptr);
    const gfx::Color clear = gfx::Color::clear();
    const gfx::Color grey = gfx::Color::gray();
    loadMoreView_->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
    loadMoreView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
    loadMoreView_->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  }
  searchGroupByTag(requestIndex_, kPageSize, std::nullopt, schoolGroupId());
}

void SearchGroupController::createGroupTypeView() {
  auto strip = ui::View::create(gfx::Rect(0, 0, kWidth, 45));
  strip->setBackgroundColor(gfx::Color::clear());
  auto icon = ui::ImageView::create(gfx::Rect(12, 14, 17, 18));
  icon->setImage(gfx::Image::named("my_group_search_groups"));
  strip->addSubview(icon);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The handlers share this lookup and hold the page weakly, since the page owns the buttons that
  // own them.
  auto me = [weakSelf] { return std::static_pointer_cast<SearchGroupController>(weakSelf.lock()); };
  auto iconButton = ui::Button::create();
  iconButton->setFrame(gfx::Rect(0, 0, 34, 40));
  iconButton->setBackgroundColor(gfx::Color::clear());
  iconButton->addTarget(weakSelf, [me](ui::Control&) {
    if (auto self = me()) self->createSearchView();
  }, ui::kControlEventTouchUpInside);
  strip->addSubview(iconButton);
  if (!arrowImage_) {
    arrowImage_ = ui::ImageView::create(gfx::Rect(266, 16, 11.5, 12));
    arrowImage_->setImage(gfx::Image::named("my_group_arrow_image"));
  }
  // Emptied first so that a button's index in stripButtons_ stays equal to its place in
  // stripTitles().
  stripButtons_.clear();
  for (std::size_t i = 0; i < stripTitles().size(); ++i) {
    const bool more = i + 1 == stripTitles().size();
    auto button = ui::Button::create();
    // Buttons start at 34, 80, 126, 172 and 218. The last is wider, and its right inset of 40
    // keeps the title clear of the arrow at 266, so a tap beside the arrow still lands on the
    // button.
    button->setFrame(gfx::Rect(34 + 46.0 * static_cast<double>(i), 0, more ? 75 : 40, 45));
    if (more) button->setTitleEdgeInsets(gfx::EdgeInsets(0, 5, 0, 40));
    button->setTitle(stripTitles()[i], ui::kControlStateNormal);
    button->setTitleColor(searchGroupTitleColor(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    button->setTag(kStripTagBase + static_cast<int>(i));
    button->setBackgroundColor(gfx::Color::clear());
    button->addTarget(weakSelf, [me](ui::Control& sender) {
      if (auto self = me()) self->selectGroupType(static_cast<ui::Button&>(sender));
    }, ui::kControlEventTouchUpInside);
    strip->addSubview(button);
    stripButtons_.push_back(button);
  }
  strip->addSubview(arrowImage_);
  if (!typeSeparateView_) {
    typeSeparateView_ = ui::View::create(gfx::Rect(0, 38, strip->frame().width(), 2));
    typeSeparateView_->setBackgroundColor(searchGroupLineColor());
  }
  strip->addSubview(typeSeparateView_);
  if (!typeLineView_) {
    // The frame fits under the first button (34 + 4 = 38), but the line stays hidden until a
    // choice is made.
    typeLineView_ = ui::View::create(gfx::Rect(38, 36, 32, 2));
    typeLineView_->setBackgroundColor(searchGroupLineColor());
    typeLineView_->setHidden(true);
  }
  strip->addSubview(typeLineView_);
  view()->addSubview(strip);
}

// The pointer belongs to stripButtons_ and is null for an index outside it, so callers test it
// before use.
ui::Button* SearchGroupController::stripButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < stripButtons_.size() ? stripButtons_[index].get() : nullptr;
}

ui::Button* SearchGroupController::panelButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < moreTypeArr_.size() ? moreTypeArr_[index].get() : nullptr;
}

// ---- the keyword bar ----

void SearchGroupController::createSearchView() {
  // The bar is built on first use and afterwards just shown again, so the text typed earlier is
  // still in the field. It is added after the strip and therefore covers it.
  if (!searchView_) {
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto me = [weakSelf] { return std::static_pointer_cast<SearchGroupController>(weakSelf.lock()); };
    searchView_ = ui::ImageView::create(gfx::Rect(0, 4, kWidth, 35));
    searchView_->setImage(gfx::Image::named("my_group_search_group_searchBar_bg_view"));
    searchView_->setBackgroundColor(gfx::Color::clear());
    searchView_->setUserInteractionEnabled(true);
    searchView_->setClipsToBounds(true);
    view()->addSubview(searchView_);
    auto field = ui::ImageView::create(gfx::Rect(4, 4, 192, 28));
    field->setImage(gfx::Image::named("my_group_search_group_bg_view"));
    field->setUserInteractionEnabled(true);
    searchView_->addSubview(field);
    if (!searchTextField_) {
      searchTextField_ = ui::TextField::create(gfx::Rect(6, -2, 190, 31));
      searchTextField_->setBackgroundColor(gfx::Color::clear());
      searchTextField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(
          std::static_pointer_cast<SearchGroupController>(shared_from_this())));
      searchTextField_->setReturnKeyType(ui::ReturnKeyType::Search);
      searchTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
      searchTextField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    }
    field->addSubview(searchTextField_);
    searchGroupBtn_ = ui::Button::create();
    searchGroupBtn_->setFrame(gfx::Rect(197, 0, 53, 35));
    searchGroupBtn_->setBackgroundImage(gfx::Image::named("my_group_search_group_searchBtn"), ui::kControlStateNormal);
    searchGroupBtn_->setBackgroundImage(gfx::Image::named("my_group_search_group_searchBtn_focus"),
                                        ui::kControlStateHighlighted);
    searchGroupBtn_->addTarget(weakSelf, [me](ui::Control&) {
      if (auto self = me()) self->searchGroups();
    }, ui::kControlEventTouchUpInside);
    searchView_->addSubview(searchGroupBtn_);
    auto cancel = ui::Button::create();
    cancel->setFrame(gfx::Rect(250, 0, 40, 35));
    cancel->setBackgroundImage(gfx::Image::named("my_group_search_group_cancel"), ui::kControlStateNormal);
    cancel->setBackgroundImage(gfx::Image::named("my_group_search_group_cancel_focus"), ui::kControlStateHighlighted);
    cancel->addTarget(weakSelf, [me](ui::Control&) {
      if (auto self = me()) self->cancelSearch();
    }, ui::kControlEventTouchUpInside);
    searchView_->addSubview(cancel);
  } else {
    searchView_->setHidden(false);
  }
  if (typeSeparateView_) typeSeparateView_->setHidden(true);
  // Comes last because the field must already be in the view tree to take the keyboard.
  searchTextField_->becomeFirstResponder();
}

// Hides the bar but leaves keyword_, currentRequest_ and the list alone, so a keyword result stays
// on screen and can still be paged.
void SearchGroupController::cancelSearch() {
  if (searchView_) searchView_->setHidden(true);
  if (searchTextField_ && searchTextField_->isFirstResponder()) searchTextField_->resignFirstResponder();
}

bool SearchGroupController::enteredTextIsCorrect(const std::optional<std::string>& text) {
  return StringExtends::enteredTextIsCorrect(text);
}

bool SearchGroupController::textFieldShouldReturn(ui::TextField& field) {
  // The keyboard's search key checks the text first; a refused entry shows a toast and leaves the
  // keyboard up for correction.
  const std::string& text = field.text();
  if (text.empty()) TabrinToast::show(kEmptyInputToast, true);
  else if (!enteredTextIsCorrect(text)) TabrinToast::show(kInvalidInputToast, true);
  else searchGroups();
  return true;
}

// The search button calls this directly, without the checks of textFieldShouldReturn; an empty
// keyword then lists all active groups through searchGroupByName. The text is copied to keyword_
// so that later pages use the word searched for, even if the field has been edited since.
void SearchGroupController::searchGroups() {
  keyword_ = searchTextField_ ? searchTextField_->text() : std::string();
  beginNewChoice();
  currentRequest_ = kRequestGroupByWord;
  searchGroupByName(0, kPageSize, keyword_);
  if (searchTextField_ && searchTextField_->isFirstResponder()) searchTextField_->resignFirstResponder();
}

// ---- the strip and the panel ----

void SearchGroupController::moveUnderline(ui::View& line, const gfx::Rect& frame) {
  // The animation holds the line weakly, so it does not keep the view alive after the page has
  // gone.
  std::weak_ptr<ui::View> weakLine = std::static_pointer_cast<ui::View>(line.shared_from_this());
  ui::View::animate(0.2, [weakLine, frame] {
    if (auto l = weakLine.lock()) l->setFrame(frame);
  });
}

void SearchGroupController::selectGroupType(ui::Button& button) {
  const int tag = button.tag();
  if (tag == kMoreTag) {
    typeLineView_->setHidden(true);
    typeSeparateView_->setHidden(true);
  } else {
    typeLineView_->setHidden(false);
    moveUnderline(*typeLineView_, gfx::Rect(button.frame().minX() + 4, 36, 32, 2));
  }
  // Every strip tap starts again at page 0, including a second tap on the choice already shown.
  beginNewChoice();
  if (tag == kStripTagBase) {
    // A guest has no school list, so the refusal is broadcast and no request goes out.
    if (CampusSingleton::sharedInstance()->isGuestUser()) {
      Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
      return;
    }
    closePanelIfOpen();
    currentRequest_ = kRequestAllGroups;
    searchGroupByTag(0, kPageSize, std::nullopt, schoolGroupId());
  } else if (tag > kStripTagBase && tag < kMoreTag) {
    closePanelIfOpen();
    // The tag's offset picks the title, and the title is the search tag: offset 1 searches for 音乐.
    currentRequest_ = stripTitles()[tag - kStripTagBase];
    searchGroupByTag(0, kPageSize, currentRequest_, std::nullopt);
  } else if (tag == kMoreTag) {
    // This toggles, so a second tap on the last button closes the panel again; the request below
    // is sent in both cases.
    expandMoreTypeView();
    // The school list and the keyword search carry no category, so the first panel title, 社团,
    // stands in. A category chosen before is kept: coming from 音乐, its first page is asked for
    // again.
    if (currentRequest_ == kRequestAllGroups || currentRequest_ == kRequestGroupByWord) currentRequest_ = panelTitles()[0];
    searchGroupByTag(0, kPageSize, currentRequest_, std::nullopt);
  }
}

void SearchGroupController::selectMoreGroupType(ui::Button& button) {
  const int index = button.tag() - kPanelTagBase;
  // A tag outside the panel's range would index past the titles below.
  if (index < 0 || static_cast<std::size_t>(index) >= panelTitles().size()) return;
  beginNewChoice();
  currentRequest_ = panelTitles()[index];
  searchGroupByTag(0, kPageSize, currentRequest_, std::nullopt);
  // For the first panel button this gives 44 + 2 = 46 and 44 - 6 = 38, the line's starting frame.
  // The third button of the second row is at 136, 44, so the line goes to 138, 78.
  if (bottomLineView_)
    moveUnderline(*bottomLineView_, gfx::Rect(button.frame().minX() + 2, button.frame().maxY() - 6, 34, 3));
  // expandMoreTypeView flips the state, so setting the flag to true first makes this call take the
  // closing branch.
  isExpanding_ = true;
  expandMoreTypeView();
  typeLineView_->setHidden(false);
  // With the panel closed, the strip's underline moves to the last button, showing that the
  // category came from the panel.
  if (ui::Button* more = stripButton(kMoreTag - kStripTagBase))
    moveUnderline(*typeLineView_, gfx::Rect(more->frame().minX() + 2, 36, 32, 2));
}

void SearchGroupController::closePanelIfOpen() {
  // The test is needed because expandMoreTypeView would open a closed panel.
  if (isExpanding_) expandMoreTypeView();
}

// Toggles the category panel. The body branches on the old value of isExpanding_, which is flipped
// at the very end.
void SearchGroupController::expandMoreTypeView() {
  std::weak_ptr<SearchGroupController> weak = std::static_pointer_cast<SearchGroupController>(shared_from_this());
  if (!isExpanding_) {
    // Panel and buttons are made on the first opening and kept. The buttons are collected in
    // moreTypeArr_ without being added to the panel; showMoreType does that once the panel has its
    // full height.
    if (!moreTypeView_) {
      moreTypeView_ = ui::ImageView::create(gfx::Rect(-10, 45, 306, 0));
      moreTypeView_->setImage(gfx::Image::named("my_space_more_type_bg_view"));
      moreTypeView_->setBackgroundColor(gfx::Color::clear());
      moreTypeView_->setUserInteractionEnabled(true);
      view()->addSubview(moreTypeView_);
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      for (std::size_t i = 0; i < panelTitles().size(); ++i) {
        auto button = ui::Button::create();
        // Five to a row: index 7 has column 2 and row 1, which gives x = 44 + 92 = 136 and y = 4 +
        // 40 = 44.
        button->setFrame(gfx::Rect(44 + 46.0 * static_cast<double>(i % 5), 4 + 40.0 * static_cast<double>(i / 5), 40, 40));
        button->setTitle(panelTitles()[i], ui::kControlStateNormal);
        button->setTitleColor(searchGroupTitleColor(), ui::kControlStateNormal);
        button->titleLabel()->setFont(gfx::Font::systemFont(14));
        button->setTag(kPanelTagBase + static_cast<int>(i));
        button->setBackgroundColor(gfx::Color::clear());
        // Starts invisible so that showMoreType can fade the button in.
        button->setAlpha(0);
        button->addTarget(weakSelf, [weak](ui::Control& sender) {
          if (auto self = weak.lock()) self->selectMoreGroupType(static_cast<ui::Button&>(sender));
        }, ui::kControlEventTouchUpInside);
        moreTypeArr_.push_back(button);
      }
      if (!bottomLineView_) {
        bottomLineView_ = ui::View::create(gfx::Rect(46, 38, 34, 3));
        bottomLineView_->setBackgroundColor(searchGroupLineColor());
        bottomLineView_->setHidden(true);
      }
    }
    moreTypeView_->setHidden(false);
    typeLineView_->setHidden(true);
    typeSeparateView_->setHidden(true);
    ui::View::animate(
        0.3,
        [weak] {
          auto self = weak.lock();
          if (!self) return;
          // Two rows of 40 below a margin of 4 need 84 of the 90. The panel ends at 45 + 90 = 135,
          // and the list begins just below, at 138.
          self->moreTypeView_->setFrame(gfx::Rect(-11, 45, 308, 90));
          self->groupListTable_->setFrame(gfx::Rect(0, 138, kWidth, self->listHeight(true)));
        },
        [weak](bool) {
          // Closed again before the panel finished opening: its buttons stay off.
          if (auto self = weak.lock(); self && self->isExpanding_) self->showMoreType();
        });
    arrowImage_->setImage(gfx::Image::named("my_group_arrow_image_focus"));
  } else {
    // The panel shrinks to height 0 and the list returns to its closed frame in one animation, so
    // no gap opens between them.
    ui::View::animate(0.2, [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->moreTypeView_->setFrame(gfx::Rect(-11, 45, 308, 0));
      self->groupListTable_->setFrame(gfx::Rect(0, 48, kWidth, self->listHeight(false)));
    });
    hideMoreType();
    typeLineView_->setHidden(false);
    typeSeparateView_->setHidden(false);
    arrowImage_->setImage(gfx::Image::named("my_group_arrow_image"));
  }
  // The completion above compares against this new value: if a further toggle has closed the panel
  // by the time the opening ends, it finds false and shows no buttons.
  isExpanding_ = !isExpanding_;
}

void SearchGroupController::showMoreType() {
  for (const auto& button : moreTypeArr_) {
    // On later openings the buttons are still children of the panel, so only their fading is
    // repeated.
    if (button->superview() != moreTypeView_.get()) moreTypeView_->addSubview(button);
    std::weak_ptr<ui::Button> weakButton = button;
    ui::View::animate(0.1, [weakButton] {
      if (auto b = weakButton.lock()) b->setAlpha(1);
    });
  }
  if (bottomLineView_->superview() != moreTypeView_.get()) moreTypeView_->addSubview(bottomLineView_);
  bottomLineView_->setHidden(false);
}

// Fades the buttons without removing them from the panel, so the next showMoreType finds them in
// place.
void SearchGroupController::hideMoreType() {
  for (const auto& button : moreTypeArr_) {
    std::weak_ptr<ui::Button> weakButton = button;
    ui::View::animate(0.1, [weakButton] {
      if (auto b = weakButton.lock()) b->setAlpha(0);
    });
  }
  if (bottomLineView_) bottomLineView_->setHidden(true);
}

// ---- requests ----

std::string SearchGroupController::schoolGroupId() const {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  const base::Value id = student["school_group_id"];
  // description() gives text whether the session holds the id as a string or a number; a student
  // without the field yields an empty string.
  return id.isPresent() ? id.description() : std::string();
}

// Every new choice must pass here before its request. Clearing the loading flag makes the next
// reply replace the list instead of extending it, page 0 restarts the count, and the footer stays
// away until handleMessage sees enough results.
void SearchGroupController::beginNewChoice() {
  setPullTableIsLoadingMore(false);
  requestIndex_ = 0;
  removeFooter();
}

void SearchGroupController::removeFooter() {
  if (loadMoreView_ && footerInList()) loadMoreView_->removeFromSuperview();
}

// The footer's superview is the record of whether it is shown, so no separate flag can drift from
// it.
bool SearchGroupController::footerInList() const {
  return loadMoreView_ && groupListTable_ && loadMoreView_->superview() == groupListTable_.get();
}

void SearchGroupController::sendPageRequest(const std::string& url) {
  sendMessage(kTaskMsgGroupTypeAll, base::Value(url));
  // Remembered so that handleMessage can tell the latest request's reply from an older one.
  // Tapping 音乐 and then 游戏 leaves the second URL here, and the first reply is dropped. Page
  // requests must go through this method for that to work.
  currentSearchUrl_ = url;
}

void SearchGroupController::searchAllGroup(int index, int pageSize) {
  sendPageRequest(ApiURL::user("/enterprise/1/group/active?verify=0&key=%@&index=%@&limit=%@",
                               {AllGroupsViewController::requestKey(), std::to_string(index), std::to_string(pageSize)}));
}

void SearchGroupController::searchGroupByName(int index, int pageSize, const std::optional<std::string>& name) {
  // No name or an empty one means no filter, so the list of active groups is asked for instead.
  if (!name || StringExtends::isEmpty(*name)) {
    searchAllGroup(index, pageSize);
    return;
  }
  // "q" is form-encoded already, so it is joined as it stands.
  sendPageRequest(ApiURL::user("/enterprise/1/group/search?key=%@&index=%@&pageSize=%@",
                               {AllGroupsViewController::requestKey(), std::to_string(index), std::to_string(pageSize)}) +
                  "&q=" + StringExtends::urlencode(*name));
}

void SearchGroupController::searchGroupByTag(int index, int pageSize, const std::optional<std::string>& tag,
                                             const std::optional<std::string>& schoolGroupId) {
  // The missing tag selects the school's list; pageSize and schoolGroupId have no part in this
  // URL.
  if (!tag) {
    // The school's list: ten a page, whatever the page size.
    sendPageRequest(ApiURL::user("/enterprise/1/group/active?limit=10&index=%@", {std::to_string(index)}));
    return;
  }
  // The result is joined straight after "tag=" below, so it has to begin with the tag's value.
  std::string pairs = OrganisationListPage::tagParameter(index, pageSize, *tag);
  if (schoolGroupId && !schoolGroupId->empty()) pairs += "&school_group_id=" + *schoolGroupId;
  sendPageRequest(ApiURL::user("/enterprise/1/group/tag/search?verify=0&tag=") + pairs +
                  "&key=" + AllGroupsViewController::requestKey() + "&index=" + std::to_string(index));
}

// ---- replies ----

bool SearchGroupController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupTypeAll) {
    if (result == 0) {
      const OrganisationListPage page(arg, currentSearchUrl_);
      // An outdated reply leaves before anything changes: the rows, the page count and the loading
      // flag still belong to the newer request.
      if (!page.answersLastRequest()) return false;
      // The flag is read here and cleared by loadMoreDataToTable further down; clearing it earlier
      // would turn every further page into a replacement of the list.
      if (pullTableIsLoadingMore_) searchArray_.insert(searchArray_.end(), page.groups().begin(), page.groups().end());
      else searchArray_ = page.groups();
      // Five groups, which make three rows, are the fewest that bring in the footer.
      if (searchArray_.size() > 4 && !footerInList() && groupListTable_ && loadMoreView_)
        groupListTable_->addSubview(loadMoreView_);
      if (groupListTable_) groupListTable_->reloadData();
      // Counts pages, not groups, and moves on success alone, so a page that failed is asked for
      // again under the same index.
      ++requestIndex_;
    }
    if (groupListTable_ && loadMoreView_) loadMoreView_->egoRefreshScrollViewDidScroll(*groupListTable_);
    // Runs on failure as well, or the footer would go on showing that it is loading.
    loadMoreDataToTable();
    if (result == 0 && groupListTable_ && loadMoreView_) {
      // Placed after the reload and after loading has ended, so that the content height is that of
      // the new rows and the footer sits right below them.
      const gfx::Rect t = groupListTable_->frame();
      loadMoreView_->setFrame(gfx::Rect(0, groupListTable_->contentSize().height, t.width(), t.height()));
    }
    return false;
  }
  if (type == kTaskMsgDisbandGroup && result == 0 && arg.isDictionary()) {
    // The id of the disbanded group is taken from the end of the request's URL; the test for an
    // empty id below keeps groups without an id from matching.
    const std::string id = searchGroupLastPathComponent(arg["VxUploadModule_url"].description());
    auto it = std::find_if(searchArray_.begin(), searchArray_.end(),
                           [&id](const std::shared_ptr<DMGroup>& g) { return !id.empty() && g->groupId == id; });
    if (it != searchArray_.end()) {
      searchArray_.erase(it);
      // The whole table reloads because each later group moves up by half a row, from right to
      // left or to the row above.
      if (groupListTable_) groupListTable_->reloadData();
    }
  }
  return false;
}

// ---- list ----

std::size_t SearchGroupController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  // Rounds up so that a last single group gets a row: 5 groups make 3 rows, and none make 0.
  return (searchArray_.size() + 1) / 2;
}

double SearchGroupController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> SearchGroupController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SearchGroupCell>(
      tableView.dequeueReusableCellWithIdentifier(SearchGroupCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<SearchGroupCell>(ui::TableViewCellStyle::Default, SearchGroupCell::kReuseIdentifier);
    cell->setCanNotBeDeleted(true);
  }
  // Row 2 shows items 4 and 5. With 5 groups item 5 does not exist, and null is passed for the
  // right half.
  const std::size_t left = indexPath.row * 2;
  cell->loadSearchGroupLeftData(left < searchArray_.size() ? searchArray_[left] : nullptr,
                                left + 1 < searchArray_.size() ? searchArray_[left + 1] : nullptr);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void SearchGroupController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidScroll(scrollView);
}

void SearchGroupController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

void SearchGroupController::actionCellTap(const gfx::Point& point) {
  // Any tap in the list puts the keyboard away, even one that hits no row.
  if (searchTextField_ && searchTextField_->isFirstResponder()) searchTextField_->resignFirstResponder();
  if (!groupListTable_) return;
  const auto indexPath = groupListTable_->indexPathForRowAtPoint(point);
  if (!indexPath) return;
  auto cell = std::dynamic_pointer_cast<SearchGroupCell>(groupListTable_->cellForRowAtIndexPath(*indexPath));
  if (!cell) return;
  // The tap arrives in table coordinates, while the left view's frame is compared inside the cell,
  // so the point is converted first.
  const gfx::Point inCell = cell->contentView().convertPointFromView(point, groupListTable_.get());
  const bool leftHalf = cell->leftView()->frame().contains(inCell);
  // Whatever lies outside the left view counts as the right half. In row 2 that is item 5, which
  // the next test turns away when there are only 5 results, the last half being empty.
  const std::size_t item = indexPath->row * 2 + (leftHalf ? 0 : 1);
  if (item >= searchArray_.size()) {
    TLOG_DEBUG("<DEBUG>(%d): item %d of %d results", __LINE__, static_cast<int>(item),
               static_cast<int>(searchArray_.size()));
    return;
  }
  openGroup(searchArray_[item]);
}

void SearchGroupController::openGroup(const std::shared_ptr<DMGroup>& group) {
  auto nav = navigationController();
  if (!nav || !group) return;
  // Starts as an empty array, so a group without an id fails the test for one row and goes on to
  // the container.
  base::Value rows = base::Value::array();
  if (!group->groupId.empty()) rows = sendMessageSync(kTaskMsgReadGroup, base::Value(group->groupId));
  else TLOG_TRACE("<TRACE>(%d): groupId = nil", __LINE__);
  // Exactly one stored row opens the group's own page, built from the stored record rather than
  // the search result. The method ends here even if that screen could not be made.
  if (rows.isArray() && rows.count() == 1) {
    auto stored = base::make<DMGroup>();
    stored->convertFromDBDic(rows[0]);
    if (auto page = searchGroupScreenNamed(kOrganisationPage, base::Value::dictionary({{"groupData", base::Value(stored)}})))
      nav->pushViewController(page, true);
    return;
  }
  // The user's role in the group picks the first tab: manager, member, or the joining page for any
  // other value.
  const int role = base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group->groupId));
  const char* profile = role == MyGroupHandler::kManager ? kManagerPage
                        : role == MyGroupHandler::kMember ? kMemberPage
                                                          : kJoinPage;
  auto container = base::make<TabrinContainerController>();
  auto item = container->tabrinNavigationItem();
  TabrinNavigationItem::Items tabs;
  auto addTab = [&tabs](std::shared_ptr<BaseViewController> child, const char* image) {
    // A screen that could not be made gets no tab, and the container opens with the rest.
    if (!child) return;
    auto tab = TabrinBarNavChildItem::tabrinBarItemWithChildController(child);
    tab->setImage(gfx::Image::named(image));
    // The highlighted picture is found by name, so an image passed here needs a partner ending in
    // _focus.
    tab->setHighlightedImage(gfx::Image::named(std::string(image) + "_focus"));
    tabs.push_back(std::move(tab));
  };
  addTab(searchGroupScreenNamed(profile, base::Value::dictionary({{"group", base::Value(group)}})), "my_group_navi_setting");
  addTab(searchGroupScreenNamed(kPostsPage, base::Value::dictionary({{"groupId", base::Value(group->groupId)}})),
         "my_group_navi_space");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems(std::move(tabs));
  item->setShowSeperator(false);
  nav->pushViewController(container, true);
}

// ---- footer ----

void SearchGroupController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The footer animates by itself; only the flag is set.
  pullTableIsLoadingMore_ = true;
  // requestIndex_ already points to the next page, since the last good reply advanced it. The
  // stored keyword is used rather than the field's text, so the pages of one search stay together.
  if (currentRequest_ == kRequestAllGroups) searchGroupByTag(requestIndex_, kPageSize, std::nullopt, schoolGroupId());
  else if (currentRequest_ == kRequestGroupByWord) searchGroupByName(requestIndex_, kPageSize, keyword_);
  else searchGroupByTag(requestIndex_, kPageSize, currentRequest_, std::nullopt);
}

// Acts on a change of state alone, so a repeated call neither restarts the animation nor finishes
// it twice. The flag changes even when there is no footer or table, because handleMessage relies
// on it.
void SearchGroupController::setPullTableIsLoadingMore(bool loading) {
  if (!pullTableIsLoadingMore_ && loading) {
    if (loadMoreView_ && groupListTable_) loadMoreView_->startAnimatingWithScrollView(*groupListTable_);
    pullTableIsLoadingMore_ = true;
  } else if (pullTableIsLoadingMore_ && !loading) {
    if (loadMoreView_ && groupListTable_) loadMoreView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*groupListTable_);
    pullTableIsLoadingMore_ = false;
  }
}

void SearchGroupController::loadMoreDataToTable() { setPullTableIsLoadingMore(false); }
