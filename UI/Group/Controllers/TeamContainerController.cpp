/*
 * Puts title, back item and search button on the bar, then lays out a segmented switch with a page
 * area below it. The pages are created by class name from one table whose row number serves as
 * segment index and page index alike. A segment choice meets two gates, the delegate's veto and
 * the value-change handler, and both send a guest to the login instead of the last page. The
 * presented page is placed through switchParentView and switchViewArea, so the area has to exist
 * before the first page is shown.
 */
#include "UI/Group/Controllers/TeamContainerController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/GroupSearchDisplayController.h"
#include "UI/Group/Controllers/TeamHotViewController.h"

BASE_REGISTER_CLASS(TeamContainerController, TabrinContainerController)

namespace {

// One row per segment: its title, its background when pressed or selected, and the registered name
// of the class that serves as its page.
struct Segment {
  const char* title;
  const char* pressedImage;
  const char* pageClass;
};

// Row order is the contract: row i gives button i and pages_[i], and the "我的+" row must stay at
// kMinePage (3) for the guest checks to guard the right page. A row missing here would leave null
// names, so change kPageCount together with the table.
constexpr Segment kSegments[TeamContainerController::kPageCount] = {
    {"热组推荐", "campus_group_segment_pressed_left", "TeamHotViewController"},
    {"附近小组", "campus_group_segment_pressed_middle", "TeamNearbyViewController"},
    {"分类搜索", "campus_group_segment_pressed_middle", "TeamSearchController"},
    {"我的+", "campus_group_segment_pressed_right", "MyTeamController"},
};


// The 5-point edges keep their shape while the middle stretches, so one small image fits a segment
// of any width. A missing image gives null, and the button or switch then simply gets no
// background.
std::shared_ptr<gfx::Image> capped(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->resizable(gfx::EdgeInsets(5, 5, 5, 5)) : nullptr;
}

// A page made by its class name: the pages of later features stand in until they land.
std::shared_ptr<ui::ViewController> makePage(const char* className) {
  // The lookup works on registered names, so a misspelt or unregistered class shows up only at run
  // time, as a warning and a null page. The cast below gives null as well when the class is not a
  // view controller.
  const base::Class* cls = base::Class::named(className);
  if (!cls) {
    TLOG_WARN("<WARN>(%d): no page %@", __LINE__, std::string(className));
    return nullptr;
  }
  return std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance());
}

}  // namespace

TeamContainerController::TeamContainerController() = default;
TeamContainerController::~TeamContainerController() = default;

void TeamContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("小组");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  // Straight on the bar, not a bar item: it keeps its own place right of the title.
  searchButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(270, 9, 30, 31));
  searchButton_->setBackgroundColor(gfx::Color::clear());
  searchButton_->setImage(gfx::Image::named("telecom_activity_navi_search_btn_image"), ui::kControlStateNormal);
  // The screen owns the button and the button owns this handler; a strong pointer captured here
  // would close a cycle and keep both alive.
  const std::weak_ptr<TeamContainerController> weak =
      std::static_pointer_cast<TeamContainerController>(shared_from_this());
  searchButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionSearch();
  }, ui::kControlEventTouchUpInside);
  if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(searchButton_);
}

void TeamContainerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  const auto self = std::static_pointer_cast<TeamContainerController>(shared_from_this());
  const std::weak_ptr<TeamContainerController> weak = self;

  segmentedControl_ = ImageSegmentedControl::create(gfx::Rect(area.minX(), area.minY(), area.width(), 30));
  segmentedControl_->addTarget(weak, [weak](ui::Control& sender) {
    if (auto me = weak.lock()) me->segmentedViewController(sender);
  }, ui::kControlEventValueChanged);
  segmentedControl_->setDelegate(std::weak_ptr<ImageSegmentedControlDelegate>(self));
  setupSegmentedControl();
  // pages_ is still empty here, so a value change raised by this call would present nothing. The
  // first page is shown by initKindsController below.
  segmentedControl_->setSelectedSegmentIndex(0);

  // The switch takes 30 points and a gap of 8 follows. With an area from y = 44 to 460 the pages
  // start at 82 and get 378 points; an area shorter than 38 gives height 0, not a negative one.
  const double top = area.minY() + 38;
  switchView_ = base::make<ui::View>(gfx::Rect(area.minX(), top, area.width(), std::max(0.0, area.maxY() - top)));
  switchView_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(switchView_);

  // Comes last because it presents a page at once, and the page's parent and size come from
  // switchView_.
  initKindsController();
}

void TeamContainerController::setupSegmentedControl() {
  segmentedControl_->setContentInsets(gfx::EdgeInsets());
  segmentedControl_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleRightMargin |
                                         ui::kAutoresizingFlexibleBottomMargin);
  segmentedControl_->setBackgroundImage(capped("campus_group_segment_bg"));
  segmentedControl_->setSeparatorImage(gfx::Image::named("segmented-separator"));
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (const Segment& segment : kSegments) {
    // Buttons are added in table order, which makes the control's selected index usable as a page
    // index. The null icon leaves each segment with text only.
    buttons.push_back(createSegmentButton(capped(segment.pressedImage), nullptr, segment.title));
  }
  segmentedControl_->setButtons(std::move(buttons));
  contentView()->addSubview(segmentedControl_);
}

std::shared_ptr<ui::Button> TeamContainerController::createSegmentButton(
    const std::shared_ptr<gfx::Image>& background, const std::shared_ptr<gfx::Image>& icon,
    const std::string& title) {
  auto button = ui::Button::create(ui::ButtonType::Custom);
  // Pressing a segment that is already selected is a state of its own, both flags together. It is
  // set explicitly so that the background and white title stay while the finger is down.
  const unsigned selectedHighlighted = ui::kControlStateSelected | ui::kControlStateHighlighted;
  for (unsigned state : {static_cast<unsigned>(ui::kControlStateHighlighted),
                         static_cast<unsigned>(ui::kControlStateSelected), selectedHighlighted}) {
    button->setBackgroundImage(background, state);
    button->setTitleColor(gfx::Color::white(), state);
  }
  for (unsigned state : {static_cast<unsigned>(ui::kControlStateNormal),
                         static_cast<unsigned>(ui::kControlStateSelected),
                         static_cast<unsigned>(ui::kControlStateHighlighted), selectedHighlighted}) {
    button->setImage(icon, state);
  }
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(13));
  return button;
}

void TeamContainerController::initKindsController() {
  // The pages and the search of later features open as stand-ins until they land.
  StandInScreen::registerStandIns();
  // Has to follow the registration above, since makePage finds classes by name. A page that could
  // not be made leaves its slot null, and choosing that segment later changes nothing.
  for (int i = 0; i < kPageCount; ++i) pages_[i] = makePage(kSegments[i].pageClass);
  if (pages_[0]) presentChildViewController(pages_[0]);
}

std::shared_ptr<ui::ViewController> TeamContainerController::page(int index) const {
  if (index < 0 || index >= kPageCount) return nullptr;
  return pages_[index];
}

void TeamContainerController::segmentedViewController(ui::Control& sender) {
  if (&sender != segmentedControl_.get()) return;
  // The index can be outside the table, for instance when no segment is selected, so it is checked
  // before it reaches pages_.
  const int index = segmentedControl_->selectedSegmentIndex();
  if (index < 0 || index >= kPageCount) return;
  // Repeats the delegate's check for a selection that arrives without having been refused there.
  // Returning early leaves the current page on screen.
  if (index == kMinePage && CampusSingleton::sharedInstance()->isGuestUser()) {
    GuestLogin();
    return;
  }
  if (pages_[index]) presentChildViewController(pages_[index]);
}

// Answers whether the segment may become selected, and for a guest asking for "我的+" it also starts
// the login. It is therefore not a plain query: calling it merely to test an index can send the
// login message.
bool TeamContainerController::segmentedControlShouldSelectSegment(ImageSegmentedControl&, int index) {
  if (index != kMinePage) return index >= 0 && index < kPageCount;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    GuestLogin();
    return false;
  }
  return true;
}

void TeamContainerController::GuestLogin() {
  // Callers have checked this already; the test here makes a direct call harmless for a user with
  // an account.
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(shared_from_this())));
}

void TeamContainerController::actionSearch() {
  // The search by name lies over this screen as its child, which holds it from then on.
  auto search = base::make<GroupSearchDisplayController>();
  search->showInParentViewController(std::static_pointer_cast<BaseViewController>(shared_from_this()));
}

// The pointer is borrowed from switchView_ and is null until viewDidLoad has made the view.
ui::View* TeamContainerController::switchParentView() { return switchView_.get(); }

gfx::Rect TeamContainerController::switchViewArea() {
  // Bounds, not frame: a page is a subview of switchView_, so its area starts at (0, 0) whatever
  // the offset below the bar.
  return switchView_ ? switchView_->bounds() : gfx::Rect();
}
