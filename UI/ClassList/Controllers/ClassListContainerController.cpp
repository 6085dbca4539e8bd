/*
 * Shows one user's courses for a teaching week on a ClassListView and leads to the editor, photo,
 * friend and search screens. initWithUserID settles whose timetable it is before set-up, which
 * builds different bar items for an own timetable and another user's. reloadCourses reads the rows
 * synchronously; results arriving in handleMessage trigger another read. The week shown is worked
 * out from a pair in the current user's data: a teaching week and the calendar week in which it
 * was set.
 */
#include "UI/ClassList/Controllers/ClassListContainerController.h"

#include <algorithm>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/ClassList/Controllers/CoursePhotoBrowser.h"
#include "UI/ClassList/Controllers/SelectFirendViewController.h"
#include "UI/ClassList/Views/CourseButton.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

BASE_REGISTER_CLASS(ClassListContainerController, TabrinContainerController)

namespace {

constexpr const char* kSearchScreen = "SearchFriendController";
constexpr double kMenuTitleWidth = 48;

// The week of the year of an instant, and the number of weeks of a year, by the calendar's
// week rules (a week holding any day of January is week 1 of that year).
struct WeekOfYear {
  int year = 0;  // the year the week belongs to (late-December days may open the next one)
  int week = 0;
};

WeekOfYear weekOfYear(const base::Calendar& calendar, double instant) {
  const base::DateComponents c = calendar.components(instant);
  // If 31 December 2024 falls in week 1, the result is {2025, 1}; without the correction it would
  // look like the first week of 2024.
  return {c.month == 12 && c.weekOfYear == 1 ? c.year + 1 : c.year, c.weekOfYear};
}

int weeksInYear(const base::Calendar& calendar, int year) {
  // The last week of the year holds 31 December unless that week already belongs to the next
  // year; then it is the week before.
  for (int day : {31, 24}) {
    // The 24th is exactly one week before the 31st, so it lies in the year's last week whenever
    // the 31st does not. Noon keeps the instant away from the edges of the day.
    base::DateComponents c;
    c.year = year;
    c.month = 12;
    c.day = day;
    c.hour = 12;
    const auto instant = calendar.dateFromComponents(c);
    if (!instant) continue;
    const WeekOfYear w = weekOfYear(calendar, *instant);
    if (w.year == year) return w.week;
  }
  // Reached only when neither date yields a week of this year.
  return 52;
}

int storedInt(const char* key) { return CampusSingleton::sharedInstance()->currentUserDataForKey(key).intValue(); }

void storeWeekPair(int teachingWeek, int calendarWeek) {
  auto session = CampusSingleton::sharedInstance();
  // The two values are written together because neither means anything alone: a new teaching week
  // beside an old calendar week would shift every later result.
  session->saveCurrentUserData(base::Value(std::to_string(teachingWeek)), ClassListContainerController::kCurrentWeekKey);
  session->saveCurrentUserData(base::Value(std::to_string(calendarWeek)),
                               ClassListContainerController::kCurrentWeekNumKey);
}

}  // namespace

ClassListContainerController::ClassListContainerController() = default;

ClassListContainerController::~ClassListContainerController() {
  // An open menu goes with its screen, since its choices would have nobody left to go to.
  if (dropMenu_) dropMenu_->hide();
}

void ClassListContainerController::didInit() {
  TabrinContainerController::didInit();
  // Starts out as the current user's own timetable; initWithJS or initWithUserID can name another
  // owner afterwards.
  initWithUserID("");
}

void ClassListContainerController::initWithJS(const base::Value& argument) {
  if (!argument.isDictionary()) return;
  const std::string owner = argument["user_id"].stringValue();
  // An empty user_id keeps the owner already set.
  if (!owner.empty()) initWithUserID(owner);
}

void ClassListContainerController::initWithUserID(const std::string& userID) {
  userID_ = userID.empty() ? CampusSingleton::sharedInstance()->currentUserID() : userID;
  prepareWeekSettings();
}

bool ClassListContainerController::isOwnTimetable() const {
  return userID_ == CampusSingleton::sharedInstance()->currentUserID();
}

// ---- the teaching week --------------------------------------------------------------------

int ClassListContainerController::currentCalendarWeek() {
  base::Calendar calendar;
  return weekOfYear(calendar, base::Clock::now()).week;
}

void ClassListContainerController::prepareWeekSettings() {
  auto session = CampusSingleton::sharedInstance();
  base::Calendar calendar;
  const WeekOfYear now = weekOfYear(calendar, base::Clock::now());
  // On first use by this user, the present calendar week counts as kFirstWeek.
  if (!session->currentUserDataForKey(kCurrentWeekKey).isPresent()) {
    storeWeekPair(kFirstWeek, now.week);
    return;
  }
  const int storedNum = storedInt(kCurrentWeekNumKey);
  // While the calendar week has not dropped below the stored one, the pair is left alone and
  // currentTeachingWeek works from the difference.
  if (now.week >= storedNum) return;
  // A new year has begun since the pair was set: the weeks left in that year, then this
  // year's weeks so far.
  const int moved = storedInt(kCurrentWeekKey) + (weeksInYear(calendar, now.year - 1) - storedNum) + now.week;
  // With teaching week 16 set in calendar week 50 of a 52-week year, calendar week 2 gives 16 +
  // (52 − 50) + 2 = 20. Storing that beside the new calendar week makes the plain difference
  // usable again.
  storeWeekPair(std::min(moved, kLastWeek), now.week);
}

int ClassListContainerController::currentTeachingWeek() {
  // Week 3 set in calendar week 38 becomes 5 in calendar week 40. The result has no upper limit,
  // so display and queries go through shownTeachingWeek. The pair is the current user's, so
  // another user's timetable also opens at the viewer's own week.
  return storedInt(kCurrentWeekKey) + currentCalendarWeek() - storedInt(kCurrentWeekNumKey);
}

int ClassListContainerController::shownTeachingWeek() {
  return std::clamp(currentTeachingWeek(), kFirstWeek, kLastWeek);
}

// ---- set-up -------------------------------------------------------------------------------

std::shared_ptr<TabrinBarActionInvokeItem> ClassListContainerController::barItem(
    void (ClassListContainerController::*action)()) {
  // The item sits in this screen's own bar, so it must not keep the screen alive. A tap after the
  // screen has gone does nothing.
  std::weak_ptr<base::Object> weak = weak_from_this();
  return TabrinBarActionInvokeItem::create(weak, [weak, action](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ClassListContainerController>(weak.lock())) ((*self).*action)();
  });
}

void ClassListContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  TabrinNavigationItem::Items rights;
  if (isOwnTimetable()) {
    auto menu = barItem(&ClassListContainerController::actionDropDown);
    menu->setImage(gfx::Image::named("mycampus_navibar_settings"));
    menu->setHighlightedImage(gfx::Image::named("mycampus_navibar_settings_touch"));
    rights.push_back(menu);

    std::weak_ptr<base::Object> weak = weak_from_this();
    auto bar = tabrinNavigationBar();
    const double barWidth = bar ? bar->bounds().width() : 0;
    // A clear button over the bar opens the same menu as the item. It starts 117 from the right
    // edge, at x 203 on a bar 320 wide, and the flexible left margin keeps that distance when the
    // width changes.
    dropDownBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(barWidth - 117, 12, 32, 20));
    dropDownBtn_->setBackgroundColor(gfx::Color::clear());
    dropDownBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
    dropDownBtn_->addTarget(
        weak,
        [weak](ui::Control&) {
          if (auto self = std::static_pointer_cast<ClassListContainerController>(weak.lock())) self->actionDropDown();
        },
        ui::kControlEventTouchUpInside);
    if (bar) bar->addSubview(dropDownBtn_);
  } else {
    auto copy = barItem(&ClassListContainerController::copyCourses);
    copy->setItemTitle(kCopyTitle);
    rights.push_back(copy);
  }
  auto photos = barItem(&ClassListContainerController::actionCoursePhoto);
  photos->setItemTitle(kPhotoTitle);
  rights.push_back(photos);
  item->setRightBarItems(std::move(rights));
}

void ClassListContainerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  view()->setIgnoreGlobalPanGesture(true);
  isAnySendFailed_ = false;
  friendCourseCount_ = 0;

  if (!userID_.empty()) {
    // Requests the list, while reloadCourses below draws the rows that can be read at once. Newer
    // rows appear when a later result makes handleMessage reload.
    sendMessage(kTaskMsgCourseListFirst, base::Value(ApiURL::user("/campus/course/%@?after=1&limit=20", {userID_})));
  }

  auto content = contentView();
  content->setClipsToBounds(true);
  listView_ = ClassListView::create(content->contentArea(), true);
  listView_->addCourseGesture();
  listView_->setDelegete(
      std::weak_ptr<courseButtonDelegete>(std::static_pointer_cast<ClassListContainerController>(shared_from_this())));
  listView_->setBackgroundColor(gfx::Color::clear());
  content->addSubview(listView_);

  progressHUD_ = ui::ProgressHUD::create(content);
  reloadCourses();
}

void ClassListContainerController::reloadCourses() {
  base::Value query = base::Value::dictionary(
      {{"search_currentWeek_key", std::to_string(shownTeachingWeek())}, {"search_userID_key", userID_}});
  base::Value rows = sendMessageSync(kTaskMsgCourseReadWeek, query);
  // A reply that is not an array becomes an empty one, so courseArray_ keeps no rows of an earlier
  // week and the grid is handed an array in every case.
  courseArray_ = rows.isArray() ? rows : base::Value::array();
  if (listView_) listView_->showCourseButtonWithArray(courseArray_);
}

// ---- results ------------------------------------------------------------------------------

bool ClassListContainerController::handleMessage(int type, int result, base::Value arg) {
  // Relies on the course messages being numbered as one block from kTaskMsgCourseListFirst to
  // kTaskMsgCourseCopy; a type outside it never reaches the switch.
  if (type < kTaskMsgCourseListFirst || type > kTaskMsgCourseCopy) return false;
  switch (type) {
    case kTaskMsgCourseListStore:
    case kTaskMsgCourseListAdd:
    case kTaskMsgCourseCreate:
    case kTaskMsgCourseChanged:
    case kTaskMsgCourseDelete:
      reloadCourses();
      break;
    case kTaskMsgCourseCopy:
      reloadCourses();
      countCopyResult(result);
      break;
    case kTaskMsgCourseListFirst: {
      // Only the reply to this timetable's own request ("/campus/course/<owner>") speaks to it.
      if (!requestPathNamesItemAfter(arg, "course", userID_)) break;
      if (result != 0) {
        TabrinToast::show(kNetworkToast, true);
        break;
      }
      const base::Value infos = arg["userCourseInfos"]["infos"];
      // An empty list brings a toast only in the own timetable; for another user it passes
      // silently.
      if (isOwnTimetable() && (!infos.isArray() || infos.count() == 0)) TabrinToast::show(kEmptyTimetable, true);
      break;
    }
    default:
      break;
  }
  return false;
}

void ClassListContainerController::countCopyResult(int result) {
  // Results that no running copy of this screen waits for are not counted.
  if (friendCourseCount_ <= 0 || sendCount_ >= friendCourseCount_) return;
  // Results are counted, not matched to courses, so friendCourseCount_ must equal the number of
  // requests. With 3 courses and one failure, the third result hides the overlay and shows
  // kCopyFailed once. After that the two counts are equal, and stray results are ignored until the
  // next copy starts.
  ++sendCount_;
  if (result != 0) isAnySendFailed_ = true;
  if (sendCount_ != friendCourseCount_) return;
  if (progressHUD_) progressHUD_->hide(true);
  TabrinToast::show(isAnySendFailed_ ? kCopyFailed : kCopySucceeded, true);
}

// ---- actions ------------------------------------------------------------------------------

void ClassListContainerController::copyCourses() {
  if (isOwnTimetable()) return;
  const base::Value rows = sendMessageSync(kTaskMsgCourseReadAll, base::Value(userID_));
  const std::size_t count = rows.isArray() ? rows.count() : 0;
  if (count == 0) {
    // Nothing would answer, so nothing is started: no overlay, no request.
    TabrinToast::show(kCopyFailed, true);
    return;
  }
  // Set before the first send, so a result arriving during the loop is already counted against the
  // full number.
  friendCourseCount_ = static_cast<int>(count);
  sendCount_ = 0;
  isAnySendFailed_ = false;
  if (progressHUD_) progressHUD_->show(true);
  for (std::size_t i = 0; i < count; ++i) {
    // Works on a copy, so dropping the owner leaves the rows read above as they were. Without that
    // key the request no longer names the other user as owner.
    base::Value course = rows[i].copy();
    course.removeKey("_course_user_id");
    sendMessage(kTaskMsgCourseCopy, course);
  }
  Global::sendMessageToControllers(kTaskMsgCourseCopyQueued, 0, base::Value());
}

void ClassListContainerController::actionCoursePhoto() {
  auto nav = navigationController();
  if (!nav) return;
  auto browser = base::make<CoursePhotoBrowser>();
  browser->initWithUserID(userID_);
  nav->pushViewController(browser, true);
}

void ClassListContainerController::actionDropDown() {
  if (!isOwnTimetable()) return;
  // The earlier menu is hidden before its pointer is replaced, because this screen could not reach
  // it afterwards.
  if (dropMenu_) dropMenu_->hide();
  dropMenu_ = DropDownMenu::create(view()->bounds());
  dropMenu_->setPosition(gfx::Point(160, 70));
  dropMenu_->setDelegate(
      std::weak_ptr<DropDownMenuDelegate>(std::static_pointer_cast<ClassListContainerController>(shared_from_this())));
  dropMenu_->show();
}

void ClassListContainerController::openScreen(const std::string& className, const base::Value& argument) {
  auto nav = navigationController();
  const base::Class* cls = base::Class::named(className);
  // An unknown class name, a class that is not a view controller or a missing navigation
  // controller means that nothing opens.
  auto screen = cls ? std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance()) : nullptr;
  if (!nav || !screen) return;
  // Arguments go in before the push, because a screen such as the course editor picks its bar
  // items and layout from them during set-up.
  if (auto opened = std::dynamic_pointer_cast<BaseViewController>(screen)) opened->initWithJS(argument);
  nav->pushViewController(screen, true);
}

// ---- the grid -----------------------------------------------------------------------------

void ClassListContainerController::pushToController(CourseButton& button) {
  // The row carries its owner's id, so the editor itself tells an own course to edit from another
  // user's course to take over.
  openScreen(kEditorClass, base::Value::dictionary({{"courseDic", button.course()}}));
}

void ClassListContainerController::gesturePushController() {
  // An empty value opens the editor for a new course, and that course would belong to the current
  // user, so another user's timetable does not offer it.
  if (!isOwnTimetable()) return;
  openScreen(kEditorClass, base::Value());
}

// ---- the menu -----------------------------------------------------------------------------

void ClassListContainerController::configureMenuButton(TabrinHorizontalButton& button, int index) {
  static constexpr const char* kImages[] = {"mycampus_navibar_friend", "mycampus_navibar_search",
                                            "mycampus_navibar_selectweek"};
  // This check also bounds kImages, so numberOfMenuItems must not exceed its three entries.
  if (index < 0 || index >= numberOfMenuItems()) return;
  button.titleLabel()->setFont(gfx::Font::systemFont(14));
  if (auto touched = gfx::Image::named("navibar_item_bg_touch")) {
    button.setBackgroundImage(touched->stretchable(touched->size().width / 2, touched->size().height / 2),
                              ui::kControlStateHighlighted);
  }
  button.setImage(gfx::Image::named(kImages[index]), ui::kControlStateNormal);
  // The order here must match didSelectMenuItemAtIndex, which acts on the bare index.
  const std::string title =
      index == 0 ? "好友" : index == 1 ? "找TA" : "第" + std::to_string(shownTeachingWeek()) + "周";
  button.setTitle(title, ui::kControlStateNormal);
  // The picture centred left of a title column wide enough for "第25周".
  button.setTextAreaWidth(kMenuTitleWidth);
  button.setNeedsLayout();
}

void ClassListContainerController::didSelectMenuItemAtIndex(int index) {
  switch (index) {
    case 0: {
      auto nav = navigationController();
      if (!nav) return;
      auto friends = base::make<SelectFirendViewController>();
      friends->setInCourseContext(true);
      nav->pushViewController(friends, true);
      break;
    }
    case 1:
      openScreen(kSearchScreen, base::Value::dictionary({{"inCourseContext", true}}));
      break;
    case 2:
      // Seeded with the clamped week, so the chooser does not open on a number past kLastWeek.
      weekChooser_ = ChooseWeeksAlert::createWithCurrentWeek(view()->bounds(), std::to_string(shownTeachingWeek()));
      weekChooser_->setTitle(kWeekChooserTitle);
      weekChooser_->setConfirmDelegete(
          std::weak_ptr<ChooseWeeksAlertDelegete>(std::static_pointer_cast<ClassListContainerController>(shared_from_this())));
      weekChooser_->show();
      break;
    default:
      break;
  }
}

void ClassListContainerController::confirmButton(int week) {
  // Ties the choice to the present calendar week: picking 7 in calendar week 40 stores 7 and 40,
  // and calendar week 41 then shows 8. It must come before the reload, which reads the pair again.
  storeWeekPair(week, currentCalendarWeek());
  reloadCourses();
}
