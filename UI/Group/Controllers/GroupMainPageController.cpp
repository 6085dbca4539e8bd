/*
 * Shows a group's cover above one of three pages and keeps the cover in step with the group
 * record. Loading the view builds the cover and the switch area, asks for the live counters and
 * presents the default page; the cover's tabs then go through the same presenting method. Results
 * arrive in handleMessage, which changes or replaces the shared record and then redraws the cover
 * from it. Page making is separate from presenting, so a page that can't be made leaves the
 * current one in place.
 */
#include "UI/Group/Controllers/GroupMainPageController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/GroupMemberSubPageController.h"
#include "UI/Group/Controllers/GroupSpaceViewController.h"
#include "UI/Group/Models/GroupRealTimeInfo.h"
#include "UI/Group/Models/GroupResultURL.h"

BASE_REGISTER_CLASS(GroupMainPageController, TabrinContainerController)

namespace {

// Makes a screen from its registered class name, so this code needs no header for it. Null comes
// back when no such class is registered or it isn't a BaseViewController, and callers must check
// for that.
std::shared_ptr<BaseViewController> mainPageScreenNamed(const char* name) {
  const base::Class* cls = base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

}  // namespace

GroupMainPageController::GroupMainPageController() { initWithGroup(nullptr); }
GroupMainPageController::GroupMainPageController(std::shared_ptr<DMGroup> group) { initWithGroup(std::move(group)); }
GroupMainPageController::~GroupMainPageController() = default;

// An empty record stands in for a null group, so group_ can be dereferenced everywhere without a
// check. The index -1 means that no page is presented yet.
void GroupMainPageController::initWithGroup(std::shared_ptr<DMGroup> group) {
  group_ = group ? std::move(group) : base::make<DMGroup>();
  currentSubPageIndex_ = -1;
}

void GroupMainPageController::initWithJS(const base::Value& argument) {
  // The group lists of other features hand the group over as "groupData".
  const base::Value given = argument["group"].isPresent() ? argument["group"] : argument["groupData"];
  // A DMGroup object is taken over as it is and stays shared with the caller, while a dictionary
  // is converted into a new record. Anything else leaves the current group unchanged.
  if (auto group = given.objectAs<DMGroup>()) {
    initWithGroup(std::move(group));
  } else if (given.isDictionary()) {
    auto made = base::make<DMGroup>();
    made->convertFromServerDictionary(given);
    initWithGroup(std::move(made));
  }
  if (argument["defaultIndex"].isPresent()) defaultIndex_ = argument["defaultIndex"].intValue();
}

// A record without an id owns no result; without the first test, a URL that yields an empty id
// would match it.
bool GroupMainPageController::isOwnResult(const base::Value& arg) const {
  return !group_->groupId.empty() && GroupResultURL::groupIdOfResult(arg) == group_->groupId;
}

// ---- screen ----------------------------------------------------------------------------------

void GroupMainPageController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GroupMainPageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  const gfx::Rect area = content ? content->contentArea() : gfx::Rect();
  if (content) content->setClipsToBounds(true);
  const double coverHeight = GroupMainPageHeaderCover::viewHeight();

  coverView_ = GroupMainPageHeaderCover::create(gfx::Rect(area.x(), area.y(), area.width(), coverHeight));
  coverView_->setDelegate(std::weak_ptr<GroupMainPageHeaderCoverDelegate>(
      std::static_pointer_cast<GroupMainPageController>(shared_from_this())));
  coverView_->upadteWithGroup(*group_);
  if (content) content->addSubview(coverView_);

  // The height is held at zero when the cover is taller than the area: 100 under a cover of 150
  // gives 0, not -50.
  switchView_ = ui::View::create(
      gfx::Rect(area.x(), area.y() + coverHeight, area.width(), std::max(0.0, area.height() - coverHeight)));
  switchView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  // Pages that have slid out stay subviews beside the visible one, and this clipping is what hides
  // them.
  switchView_->setClipsToBounds(true);
  if (content) content->addSubview(switchView_);

  sendMessage(kTaskMsgGroupRealTimeInfo,
              base::Value(ApiURL::user("/enterprise/1/group/%@/realtime_info", {group_->groupId})));
  progress_ = ui::ProgressHUD::create(view());
  // Stays up until the counters' reply for this group reaches handleMessage.
  progress_->show(true);

  // Must come after the switch view is made, since presenting does nothing without it. An index
  // outside 0 to 2 presents no page.
  coverView_->setSelectedSegmentIndex(defaultIndex_);
  presentChildControllerAtIndex(defaultIndex_);
}

void GroupMainPageController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  auto& center = base::NotificationCenter::defaultCenter();
  keyboardShowToken_ = center.addObserver(weak_from_this(), ui::kKeyboardWillShowNotification, nullptr,
                                          [this](const base::Notification&) { keyboardWillShow(); });
  keyboardHideToken_ = center.addObserver(weak_from_this(), ui::kKeyboardWillHideNotification, nullptr,
                                          [this](const base::Notification&) { keyboardWillHide(); });
}

// The keyboard is observed only between appearing and disappearing, so typing on a screen pushed
// above doesn't shift this page.
void GroupMainPageController::viewWillDisappear(bool animated) {
  keyboardShowToken_.reset();
  keyboardHideToken_.reset();
  TabrinContainerController::viewWillDisappear(animated);
}

ui::View* GroupMainPageController::switchParentView() { return switchView_.get(); }

gfx::Rect GroupMainPageController::switchViewArea() { return switchView_ ? switchView_->bounds() : gfx::Rect(); }

// ---- pages -----------------------------------------------------------------------------------

std::shared_ptr<ui::ViewController> GroupMainPageController::subPageController(int index) const {
  if (index < 0 || index >= kPageCount) return nullptr;
  return subPageControllers_[static_cast<std::size_t>(index)];
}

std::shared_ptr<ui::ViewController> GroupMainPageController::controllerAtIndex(int index) {
  if (index < 0 || index >= kPageCount) return nullptr;
  // A reference into the array, so assigning to page below also stores it for the next call. A
  // chat page that couldn't be made stays null and is tried again next time.
  auto& page = subPageControllers_[static_cast<std::size_t>(index)];
  if (page) return page;
  switch (index) {
    case 0: {
      auto posts = base::make<GroupSpaceViewController>(group_->groupId);
      posts->setHideComposeButton(true);
      page = posts;
      break;
    }
    case 1:
      // The chat room's group page comes with the chat feature; it is made by name. It adds
      // back the cover's height by which this page shifts it when the keyboard shows.
      if (auto chat = mainPageScreenNamed(kChatPage)) {
        chat->initWithJS(base::Value::dictionary({{"group", base::Value(std::static_pointer_cast<base::Object>(group_))},
                                                  {"offsetYWhenKeyboardShowing", base::Value(-GroupMainPageHeaderCover::kViewHeight)}}));
        page = chat;
      }
      break;
    case 2:
      page = base::make<GroupMemberSubPageController>(group_);
      break;
    default:
      break;
  }
  return page;
}

// Switches to a page in two stages: a page whose view isn't loaded is first loaded and placed,
// then old and new slide together if another page was showing. Choosing the current page again
// does nothing.
void GroupMainPageController::presentChildControllerAtIndex(int index) {
  if (index == currentSubPageIndex_ || index < 0 || index >= kPageCount || !switchView_) return;
  const int previousIndex = currentSubPageIndex_;
  auto page = controllerAtIndex(index);
  // Returns before the index changes, so a failed page leaves the current one selected and its tab
  // can be tried again.
  if (!page) return;
  currentSubPageIndex_ = index;
  addChildViewController(page);
  const gfx::Rect bounds = switchView_->bounds();
  // Runs once per page, because the view stays in the switch view afterwards. Pages that follow
  // the child protocol are told the room they have while loading; the others just load.
  if (!page->isViewLoaded()) {
    if (auto* child = dynamic_cast<TabrinChildViewProtocol*>(page.get())) {
      child->viewDidLoadWithMaxSize(bounds.size);
    } else {
      page->loadViewIfNeeded();
    }
    switchView_->addSubview(page->view());
    page->viewWillAppear(false);
    page->view()->setFrame(bounds);
    page->viewDidAppear(false);
  }
  // On the first presentation the previous index is -1, which gives null here, so the page appears
  // without a slide.
  auto previous = subPageController(previousIndex);
  if (!previous) return;

  // The sign of d sets the direction. With a width of 320, going from 0 to 2 starts the new page
  // at x 320 and ends the old one at -320; going from 2 to 0 starts at -320 and ends at 320.
  const double d = index < previousIndex ? -bounds.width() : bounds.width();
  previous->viewWillDisappear(true);
  page->viewWillAppear(true);
  page->view()->setFrame(gfx::Rect(bounds.x() + d, bounds.y(), bounds.width(), bounds.height()));
  previous->removeFromParentViewController();
  auto oldView = previous->view();
  auto newView = page->view();
  ui::View::animate(
      kSwitchDuration,
      [oldView, newView, bounds, d] {
        oldView->setFrame(gfx::Rect(bounds.x() - d, bounds.y(), bounds.width(), bounds.height()));
        newView->setFrame(bounds);
      },
      [previous, page](bool) {
        previous->viewDidDisappear(true);
        page->viewDidAppear(true);
      });
}

// ---- cover -----------------------------------------------------------------------------------

void GroupMainPageController::swithToTabAtIndex(int index) { presentChildControllerAtIndex(index); }

void GroupMainPageController::launchDetail() {
  auto detail = mainPageScreenNamed(kDetailScreen);
  if (!detail) return;
  detail->initWithJS(base::Value::dictionary({{"group", base::Value(std::static_pointer_cast<base::Object>(group_))}}));
  pushViewController(detail, true);
}

// ---- sub-page delegate -----------------------------------------------------------------------

void GroupMainPageController::verticallyScrollOffset(SubPageChildController&, double) {}
void GroupMainPageController::verticallyScroll(SubPageChildController&, ui::ScrollView&) {}
void GroupMainPageController::showProgress(const std::string&, bool) {}
void GroupMainPageController::hideProgressAnimated(bool) {}

// ---- keyboard --------------------------------------------------------------------------------

void GroupMainPageController::keyboardWillShow() {
  // Further show notices while the keyboard is up are ignored, so the shift is animated once.
  if (keyboardShowing_ || !switchView_) return;
  keyboardShowing_ = true;
  auto view = switchView_;
  ui::View::animate(kKeyboardDuration, [view] {
    view->setTransform(gfx::AffineTransform::makeTranslation(0, -GroupMainPageHeaderCover::kViewHeight));
  });
}

// The flag is cleared even without a switch view, so the next show notice is acted on. The
// identity transform puts the pages back under the cover.
void GroupMainPageController::keyboardWillHide() {
  keyboardShowing_ = false;
  if (!switchView_) return;
  auto view = switchView_;
  ui::View::animate(kKeyboardDuration, [view] { view->setTransform(gfx::AffineTransform()); });
}

// ---- results ---------------------------------------------------------------------------------

void GroupMainPageController::applyLiveCounters(const base::Value& reply) {
  auto info = GroupRealTimeInfo::groupRealTimeInfoFromDict(reply["groupRealTimeInfo"]);
  if (!info) return;
  group_->setLocTag(info->loc_tag);
  group_->signature = info->announcement;
  group_->memberCount = std::to_string(info->member_count);
  if (coverView_) coverView_->upadteWithGroup(*group_);
}

// Reads the record synchronously and uses the last row returned. It is converted into a new object
// that replaces group_ only if it has an id, so an empty or unusable row can't wipe what the page
// shows.
void GroupMainPageController::reloadStoredGroup() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroup158, base::Value(group_->groupId));
  if (!rows.isArray() || rows.count() == 0) return;
  auto group = base::make<DMGroup>();
  group->convertFromDBDic(rows[rows.count() - 1]);
  if (group->groupId.empty()) return;
  group_ = std::move(group);
  if (coverView_) coverView_->upadteWithGroup(*group_);
}

// The toast comes first, so the user is told even when no navigation controller is there to close
// the page.
void GroupMainPageController::closeDissolvedGroup() {
  ResourceHandler::showToast(kDissolvedToast);
  auto nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  std::size_t at = stack.size();
  // The page looks up its own position because other screens may lie above it.
  for (std::size_t i = 0; i < stack.size(); ++i)
    if (stack[i].get() == this) at = i;
  if (at == stack.size()) return;
  // A notice list directly below is closed along with this page. In a stack of home, groups,
  // notices and this page, the position is 3, so it pops to groups at 1.
  if (stack.size() > 2 && at >= 2 && stack[at - 1]->className() == kNoticeListScreen) {
    nav->popToViewController(stack[at - 2], true);
    return;
  }
  // Pops only when this page is on top; otherwise the pop would close some other screen.
  if (at + 1 == stack.size()) nav->popViewControllerAnimated(true);
}

bool GroupMainPageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupRealTimeInfo:
      if (!isOwnResult(arg)) return false;
      // Hidden whatever the result, so a failed request doesn't leave the indicator up.
      if (progress_) progress_->hide(true);
      if (result == 0) applyLiveCounters(arg);
      return false;
    // Neither message is checked for its group: the reload reads by this page's own id, so a
    // change to another group costs only an extra read.
    case kTaskMsgPushedGroupLeft:
    case kTaskMsgSaveChangedGroup:
      reloadStoredGroup();
      return false;
    case kTaskMsgGroupInformation:
      if (!isOwnResult(arg)) return false;
      if (result == 0 && arg["group"].isDictionary()) {
        group_->convertFromServerDictionary(arg["group"]);
        if (coverView_) coverView_->upadteWithGroup(*group_);
      } else if (result == 2) {
        closeDissolvedGroup();
      }
      return false;
    default:
      return false;
  }
}
