/*
 * Shows a paged list of activities for one scope (own school, city, province or the whole country)
 * in one sort order, by time or by popularity. Scope, area id and sort order together shape each
 * list request; sendList records its URL, and handleListReply accepts just the reply that carries
 * this URL, then stores the cursor for the next page. Tapping a scope requests its list at once,
 * while tapping the one already selected opens an area chooser, whose result comes back through
 * handleMessage and ends in refreshSelectedInfo. Sign-up is a separate path: the tapped activity
 * is remembered until a reply naming its id arrives. The first request leaves in didInit, before
 * the view is built, so the reply code has to cope with a missing table.
 */
#include "UI/Activity/Controllers/ActivityViewController.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Models/ActivityListReply.h"
#include "UI/Activity/Views/ActivityHeadView.h"
#include "UI/Activity/Views/ActivityItemCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Main/View/PullViewScrollRelay.h"

BASE_REGISTER_CLASS(ActivityViewController, TabrinContainerController)

namespace {

constexpr const char* kActivityCellId = "ActivityItemCell";
constexpr const char* kActivityKindCellId = "ActivityHomeSchoolKind";
// The order matters: row 0 of the alert is taken as kSchoolUniversity and the other row as
// kSchoolVocational in the alert's didSelectRowAtIndexPath.
constexpr const char* kActivitySchoolKinds[] = {"大学", "中专技校"};
// Titles and separator images run parallel, indexed by the scope number 0 to 3 that also becomes
// selectedType_ and goes out as the request's type.
constexpr const char* kActivityScopeTitles[] = {"本校", "本城", "本省", "全国"};
constexpr const char* kActivityScopeLines[] = {"activity_main_type_separate_line", "activity_main_type_separate_line",
                                               "home_page_type_select_line_image", "home_page_type_select_line_image"};

gfx::Color activityGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }
gfx::Color activityCountInk() { return gfx::Color::fromRGB255(133, 103, 106); }

// The sort toggle's words on its pale yellow: the chosen order in a deep rose, the other and
// the "or" in grey, both dark enough to read there.
constexpr double kSortWordSize = 11;
constexpr double kSortOrSize = 8;
const gfx::Color kSortChosenInk = gfx::Color::fromRGB255(168, 56, 78);
const gfx::Color kSortOtherInk = gfx::Color::fromRGB255(104, 100, 96);

std::shared_ptr<ui::Label> activityToggleLabel(const gfx::Rect& frame, const char* text, double fontSize) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(activityCountInk());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

std::shared_ptr<ui::ImageView> activityImage(const char* name, const gfx::Rect& frame) {
  auto view = ui::ImageView::create(gfx::Image::named(name));
  view->setFrame(frame);
  view->setBackgroundColor(gfx::Color::clear());
  return view;
}

// The last "/"-separated piece of a URL's path (its query left out).
std::string activityLastPathPiece(const std::string& url) {
  // With no '?' in the URL, find gives npos and substr keeps the whole text. For
  // "/campus/activity/7/42?a=1" the path is "/campus/activity/7/42" and the piece returned is
  // "42"; a path ending in "/" gives an empty string, which handleSignUpReply turns away.
  const std::string path = url.substr(0, url.find('?'));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ActivityViewController::ActivityViewController() = default;
ActivityViewController::~ActivityViewController() = default;

// The id is taken as text because it is used both inside URLs and in the string comparison that
// tells the own school from another one.
std::string ActivityViewController::ownSchoolGroupId() const {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

// The account may carry a parsed DMAccount under "record"; if so its city wins, otherwise the
// plain "city_id" entry of the account is used.
std::string ActivityViewController::ownCityId() const {
  const base::Value account = CampusSingleton::sharedInstance()->account();
  if (auto record = account["record"].objectAs<DMAccount>()) return record->city_id;
  return account["city_id"].description();
}

void ActivityViewController::didInit() {
  TabrinContainerController::didInit();
  // Must come before the request, since the area id is built into the URL.
  selectedString_ = ownSchoolGroupId();
  requestActivityListByTime();
}

// ---- requests ------------------------------------------------------------------------------

void ActivityViewController::sendList(int message, const std::string& url) {
  // Set for first and further pages alike, so the pull header also reports loading while the
  // footer fetches a page. doneLoadingTableViewData clears it.
  reloading_ = true;
  // Recording the newest URL is what makes older requests obsolete: if the user switches from
  // school to city before the school page arrives, that page no longer matches and is dropped by
  // handleListReply. It is stored before the message is sent, so the reply can't come in ahead of
  // it.
  latestListURL_ = url;
  sendMessage(message, base::Value(url));
}

void ActivityViewController::requestActivityList() {
  if (sortType_ == kSortByTime) {
    requestActivityListByTime();
  } else if (sortType_ == kSortByPopularity) {
    requestActivityListByPraise();
  }
}

void ActivityViewController::requestActivityListByTime() {
  sendList(kTaskMsgActivityTimeFirst,
           ApiURL::user("/campus/activity/time?type=%@&id=%@&limit=%@&after=1",
                        {std::to_string(selectedType_), selectedString_, std::to_string(kPageSize)}));
}

void ActivityViewController::requestActivityListByPraise() {
  // A first page starts at index 0. The same 0 stops requestMoreActivities from asking further, so
  // until this page's reply supplies a new index a pull of the footer sends nothing.
  indexValue_ = 0;
  sendList(kTaskMsgActivityPopularityFirst,
           ApiURL::user("/campus/activity/praise?type=%@&id=%@&limit=%@&index=%@",
                        {std::to_string(selectedType_), selectedString_, std::to_string(kPageSize),
                         std::to_string(indexValue_)}));
}

// Each sort order has its own cursor: beforeTime_ for time, indexValue_ for popularity. An empty
// or zero cursor means there is nothing to ask for; no request goes out then, and the footer that
// the pull has started is stopped after a short delay instead. Both further requests also send
// back the flag_ taken from the last successful page.
void ActivityViewController::requestMoreActivities() {
  if (sortType_ == kSortByTime) {
    if (beforeTime_.empty()) {
      base::MainLoop::current().performAfterDelay(weak_from_this(), kNoMorePageDelay, [this] { loadMoreDataToTable(); });
      return;
    }
    sendList(kTaskMsgActivityTimeMore,
             ApiURL::user("/campus/activity/time?type=%@&id=%@&limit=%@&flag=%@&before=%@",
                          {std::to_string(selectedType_), selectedString_, std::to_string(kPageSize),
                           std::to_string(flag_), beforeTime_}));
  } else if (sortType_ == kSortByPopularity) {
    if (indexValue_ == 0) {
      base::MainLoop::current().performAfterDelay(weak_from_this(), kNoMorePageDelay, [this] { loadMoreDataToTable(); });
      return;
    }
    sendList(kTaskMsgActivityPopularityMore,
             ApiURL::user("/campus/activity/praise?type=%@&id=%@&limit=%@&index=%@&flag=%@",
                          {std::to_string(selectedType_), selectedString_, std::to_string(kPageSize),
                           std::to_string(indexValue_), std::to_string(flag_)}));
  }
}

void ActivityViewController::loadMoreDataToTable() {
  auto table = loadMoreTableView();
  if (table) table->reloadData();
  // The footer was started by its own pull; it is told here that nothing more comes.
  if (table) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  // Assigned directly, not through setPullTableIsLoadingMore, because the footer has already been
  // told to stop just above and the setter would tell it a second time.
  pullTableIsLoadingMore_ = false;
}

// Called once selectedString_ holds the chosen area: it renames the scope button to say whether
// the area is the user's own, then requests the first page. The scope buttons don't exist until
// createHeadView has run, hence the empty checks; that method adds all four together, so a
// non-empty list makes indexes 0 to 2 valid.
void ActivityViewController::refreshSelectedInfo() {
  switch (selectedType_) {
    case 0:
      scopeButtons_.empty() ? void()
                            : scopeButtons_[0]->setTitle(selectedString_ == ownSchoolGroupId() ? "本校" : "外校",
                                                         ui::kControlStateNormal);
      break;
    case 1:
      if (!scopeButtons_.empty())
        scopeButtons_[1]->setTitle(selectedString_ == ownCityId() ? "本市" : "外市", ui::kControlStateNormal);
      break;
    case 2:
      // No comparison here: the user's own province is not looked up on this screen, so a province
      // picked in the chooser is titled as another one.
      if (!scopeButtons_.empty()) scopeButtons_[2]->setTitle("外省", ui::kControlStateNormal);
      break;
    default:
      break;
  }
  requestActivityList();
}

// ---- replies -------------------------------------------------------------------------------

bool ActivityViewController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgPickerSchoolChosen:
      if (result == 0) takePickerChoice(arg);
      return false;
    case kTaskMsgActivityPopularityFirst:
    case kTaskMsgActivityPopularityMore:
    case kTaskMsgActivityTimeFirst:
    case kTaskMsgActivityTimeMore:
      handleListReply(type, result, arg);
      return false;
    case kTaskMsgCreditsAction257:
      return handleSignUpReply(result, arg);
    case kTaskMsgCreateActivity:
      // An activity created from here is the newest of its school: the list shown is asked
      // again, so the student finds it on returning.
      if (result == 0) requestActivityList();
      return false;
    default:
      return false;
  }
}

void ActivityViewController::handleListReply(int type, int result, const base::Value& arg) {
  // Only the answer to the latest list request of the scope and sort shown counts; a page
  // asked before the user switched (or another screen's page) is left alone.
  if (latestListURL_.empty() || arg["VxUploadModule_requestUrl"].stringValue() != latestListURL_) return;
  // The two flags steer the rest: a further page is appended and a first page replaces the list,
  // and only popularity pages move indexValue_.
  const bool further = type == kTaskMsgActivityPopularityMore || type == kTaskMsgActivityTimeMore;
  const bool popularity = type == kTaskMsgActivityPopularityFirst || type == kTaskMsgActivityPopularityMore;
  if (result != 0) {
    // A failed first page shows an empty list; a failed further page keeps what is shown.
    if (!further) itemArray_.clear();
  } else {
    // The paging state is taken over even when the page lists no activities, so a bare "complete"
    // answer still ends time paging.
    const ActivityListReply page = ActivityListReply::parse(arg);
    flag_ = page.flag;
    // Clearing the cursor makes the next pull of the footer end without a request. The order of
    // these two lines matters: a page that is both complete and carries a "before" value keeps
    // that value, and paging goes on.
    if (page.complete) beforeTime_.clear();
    if (page.before) beforeTime_ = *page.before;
    if (page.listed) {
      parseActivityList(page, further);
      // The reply says where the next popularity page starts; a value of 0 ends the paging,
      // because requestMoreActivities sends nothing for it.
      if (popularity) indexValue_ = page.beforeIndex;
    } else if (!further) {
      itemArray_.clear();
    }
  }
  auto table = loadMoreTableView();
  if (table) table->reloadData();
  // The footer is released by whichever list reply is accepted, not just by that of a further
  // page. If the user pulls the footer and then changes the scope, the further page is dropped,
  // and the new scope's first page stops the footer.
  if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
  if (reloading_) {
    // The header is finished in a later turn of the main loop, after this reply has been handled
    // and the table reloaded.
    base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
  }
}

void ActivityViewController::parseActivityList(const ActivityListReply& page, bool isBefore) {
  if (!isBefore) itemArray_.clear();
  itemArray_.insert(itemArray_.end(), page.activities.begin(), page.activities.end());
}

// Computes the new participant count locally, so the row can change without requesting the list
// again. A negative count is lifted to 0 first: 12 becomes "13" and -3 becomes "1".
std::string ActivityViewController::raisedUserSum(const base::Value& userSum) {
  const long long n = std::max<long long>(0, userSum.integerValue());
  return std::to_string(n + 1);
}

// A reply is matched by the activity id at the end of its request URL, against the activity
// remembered by actionToSignUp. Without a remembered activity, or with a different id, nothing
// changes and false is returned, so sign-ups started elsewhere leave this list alone.
bool ActivityViewController::handleSignUpReply(int result, const base::Value& arg) {
  if (!selectedActivity_) return false;
  const std::string replyId = activityLastPathPiece(arg["VxUploadModule_url"].stringValue());
  if (replyId.empty() || replyId != selectedActivity_->activityId.description()) return false;
  // The activity is looked up again by id because the list may have been replaced while the
  // request was under way; the remembered object might no longer be a row. If the id has gone from
  // the list, neither the data nor a toast changes, but the pending sign-up is still closed below.
  if (auto activity = findActivityWithID(replyId)) {
    if (result == 0) {
      activity->userSum = base::Value(raisedUserSum(activity->userSum));
      activity->enterFlag = base::Value("true");
      TabrinToast::show(kSignedUpToast, true);
    } else if (result == 3) {
      // Result 3 is the "already signed up" answer. The row is marked as entered, but the count
      // stays as it is, because this user was counted before.
      activity->enterFlag = base::Value("true");
      TabrinToast::show(kAlreadySignedUpToast, true);
    }
  }
  // Reached for any result, including failures, so the same activity can be tapped again and a
  // second reply for this id is no longer claimed.
  selectedActivity_.reset();
  if (auto table = loadMoreTableView()) table->reloadData();
  return true;
}

// Compares ids in their text form and returns the first match, or null. Entries are dereferenced
// unchecked, so itemArray_ must not hold null pointers.
std::shared_ptr<DMActivity> ActivityViewController::findActivityWithID(const std::string& activityId) const {
  for (const auto& activity : itemArray_)
    if (activity->activityId.description() == activityId) return activity;
  return nullptr;
}

// ---- area chooser --------------------------------------------------------------------------

void ActivityViewController::pushPicker(int type, const std::string& typeId, const std::string& title) {
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  pushViewController(picker, true);
}

// Returns to this screen from any depth, which is needed after a choice that went through several
// pickers, such as province, then city, then college.
void ActivityViewController::popBackHere() {
  if (auto nav = navigationController())
    nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
}

// Enough when a single picker lies above this screen, as when the province itself is the final
// choice.
void ActivityViewController::popOne() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Opens the chooser that fits the current scope. For a school the type of school is asked first
// and the province picker follows from the alert row; city and province start with the province
// picker at once. The whole country has no area to choose, so its list is simply requested again.
void ActivityViewController::exchangeCollege() {
  switch (selectedType_) {
    case 0: {
      auto self = std::static_pointer_cast<ActivityViewController>(shared_from_this());
      auto alert = SBTableAlert::create("学校类型", "取消");
      alert->setStyle(SBTableAlert::kStyleShaded);
      alert->setDataSource(self);
      alert->setDelegate(self);
      alert->show();
      break;
    }
    case 1:
      pushPicker(0, "", "选择城市");
      break;
    case 2:
      pushPicker(0, "", "选择省份");
      break;
    case 3:
      refreshSelectedInfo();
      break;
    default:
      break;
  }
}

// Takes one step of the chooser. The class of the chosen object tells which level was answered,
// and the scope decides whether that level is final or another picker must follow. A final choice
// sets selectedString_, leaves the pickers and requests the list; a step in between only pushes
// the next picker.
void ActivityViewController::takePickerChoice(const base::Value& choice) {
  auto province = choice.objectAs<DMProvince>();
  auto city = choice.objectAs<DMCity>();
  auto college = choice.objectAs<DMCollege>();
  switch (selectedType_) {
    case 0:
      if (province) {
        // A province flagged "true" has no separate city step: the college picker follows
        // directly. Otherwise vocational schools go through a city picker first, while
        // universities are listed by province.
        if (province->provinCity == "true") {
          pushPicker(schoolType_ == kSchoolVocational ? 5 : 3, province->provinceId, "选择院校");
        } else if (schoolType_ == kSchoolVocational) {
          pushPicker(1, province->provinceId, "学校城市");
        } else if (schoolType_ == kSchoolUniversity) {
          pushPicker(3, province->provinceId, "选择院校");
        }
      } else if (city) {
        pushPicker(4, city->cityId, "选择院校");
      } else if (college) {
        selectedString_ = college->group_id;
        popBackHere();
        refreshSelectedInfo();
      }
      break;
    case 1:
      if (province) {
        if (province->provinCity == "true") {
          // For such a province the province id itself serves as the city id, so choosing it
          // completes the city choice with one picker open.
          selectedString_ = province->provinceId;
          popOne();
          refreshSelectedInfo();
        } else {
          pushPicker(1, province->provinceId, "选择城市");
        }
      } else if (city) {
        selectedString_ = city->cityId;
        popBackHere();
        refreshSelectedInfo();
      }
      break;
    case 2:
      if (province) {
        selectedString_ = province->provinceId;
        popOne();
        refreshSelectedInfo();
      }
      break;
    default:
      break;
  }
}

std::shared_ptr<ui::TableViewCell> ActivityViewController::cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kActivityKindCellId);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kActivityKindCellId);
  // The row check keeps the lookup inside the two-entry title array; any other row would show a
  // blank title.
  cell->textLabel()->setText(base::format(" %@", std::string(indexPath.row < 2 ? kActivitySchoolKinds[indexPath.row] : "")));
  return cell;
}

std::size_t ActivityViewController::numberOfRowsInSection(SBTableAlert&, std::size_t) { return 2; }
std::size_t ActivityViewController::numberOfSectionsInTableAlert(SBTableAlert&) { return 1; }
double ActivityViewController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return 50; }

void ActivityViewController::didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  // Stored before the picker opens, because takePickerChoice reads it to decide which picker
  // follows the province.
  schoolType_ = indexPath.row == 0 ? kSchoolUniversity : kSchoolVocational;
  pushPicker(0, "", "选择学校");
}

// ---- actions -------------------------------------------------------------------------------

double ActivityViewController::scopeWidth() const {
  const double width = headView_ ? headView_->bounds().width() : 320;
  return (width - kSortWidth - 4) / 4;
}

void ActivityViewController::styleSortToggle() {
  if (!sortByTimeL_ || !sortByPariseL_) return;
  const bool byTime = sortType_ == kSortByTime;
  // Exactly one label is drawn as chosen, since the second flag is the negation of the first.
  for (const auto& [label, chosen] : {std::pair{sortByTimeL_, byTime}, std::pair{sortByPariseL_, !byTime}}) {
    label->setFont(chosen ? gfx::Font::boldSystemFont(kSortWordSize) : gfx::Font::systemFont(kSortWordSize));
    label->setTextColor(chosen ? kSortChosenInk : kSortOtherInk);
  }
}

// Handles both the sort toggle and the four scopes, told apart by tag. The sort tag is tested
// first; of the rest, only kScopeTagBase to kScopeTagBase + 3 are accepted.
void ActivityViewController::actionTypeSelect(int tag) {
  if (tag == kSortTag) {
    if (!sortTypeBtn_) return;
    // The toggle's selected state stands for popularity, so a tap while it is selected goes back
    // to time. The state is read here and flipped after the request; sortType_ and the selected
    // state have to change together or the next tap would pick the wrong order.
    const bool toTime = sortTypeBtn_->isSelected();
    sortType_ = toTime ? kSortByTime : kSortByPopularity;
    styleSortToggle();
    if (toTime) {
      requestActivityListByTime();
    } else {
      requestActivityListByPraise();
    }
    sortTypeBtn_->setSelected(!sortTypeBtn_->isSelected());
    return;
  }
  const int index = tag - kScopeTagBase;
  if (index < 0 || index > 3) return;
  // One entry per scope. Tapping a scope always goes back to the user's own school or city,
  // dropping an area chosen earlier; province and country send "0" as their id.
  const std::string areas[] = {ownSchoolGroupId(), ownCityId(), "0", "0"};
  selectedString_ = areas[index];
  selectedType_ = index;
  // Sent before the button check, so the list follows the scope even when the head view has not
  // been built.
  requestActivityList();
  if (scopeButtons_.size() != 4) return;
  const auto& tapped = scopeButtons_[index];
  if (indicateView_) {
    const double w = scopeWidth();
    auto indicator = indicateView_;
    const gfx::Rect target(w * index, tapped->frame().maxY() - 10, tapped->frame().width(), 10);
    ui::AnimationOptions options;
    // Lets a quick second tap move the indicator on from where it is, rather than from the end of
    // the unfinished animation.
    options.beginFromCurrentState = true;
    ui::View::animate(kIndicatorDuration, 0, options, [indicator, target] { indicator->setFrame(target); });
  }
  // Must be tested before the loop below clears the selection: an already selected button means a
  // second tap on the same scope, which opens the chooser. After the loop this would be false for
  // every tap.
  if (tapped->isSelected()) exchangeCollege();
  for (const auto& button : scopeButtons_) button->setSelected(false);
  tapped->setSelected(true);
}

// Turns the button's tag back into a row: kLogoTagBase + 3 is row 3. The range check matters
// because the list may have become shorter since the tag was set.
void ActivityViewController::actionToSignUp(int tag) {
  const int row = tag - kLogoTagBase;
  if (row < 0 || static_cast<std::size_t>(row) >= itemArray_.size()) return;
  selectedActivity_ = itemArray_[row];
  auto action = base::make<CreditsAction>();
  // The activity id has to stay the last piece of this path, since handleSignUpReply recognises
  // its reply by that piece.
  action->initWithUrl(ApiURL::user("/campus/activity/%@/%@",
                                   {ownSchoolGroupId(), selectedActivity_->activityId.description()}),
                      "POST");
  sendMessage(kTaskMsgCreditsAction257, base::Value(std::static_pointer_cast<base::Object>(action)));
}

// Finds the screen by its class name at run time, so this file needs no include for it. The class
// must exist and derive from BaseViewController; otherwise a warning is logged and nothing opens.
// The school id is handed over before the push, and a successful creation comes back as
// kTaskMsgCreateActivity.
void ActivityViewController::createActivity() {
  const base::Class* cls = base::Class::named(kCreateScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kCreateScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary({{"schoolGroupId", base::Value(ownSchoolGroupId())}}));
  pushViewController(screen, true);
}

// ---- view ----------------------------------------------------------------------------------

void ActivityViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

std::shared_ptr<ui::Button> ActivityViewController::makeScopeButton(int index, double x, double w, const char* title,
                                                                   const char* separator) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, kButtonTop, w, kButtonHeight));
  button->setBackgroundColor(activityGrey(249));
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(activityGrey(102), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(16));
  // The separator is placed at x = w, just outside the button and in the 1 point gap before its
  // neighbour. With clipping on it would not be drawn.
  button->setClipsToBounds(false);
  button->setTag(kScopeTagBase + index);
  button->addSubview(activityImage(separator, gfx::Rect(w, 0, 1, kButtonHeight)));
  // The controller owns the button and the button owns this handler, so a strong reference here
  // would keep both alive for ever. The handler locks the weak one on each tap and does nothing
  // once the controller has gone.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  const int tag = kScopeTagBase + index;
  button->addTarget(
      weakSelf,
      [weakSelf, tag](ui::Control&) {
        if (auto self = std::static_pointer_cast<ActivityViewController>(weakSelf.lock())) self->actionTypeSelect(tag);
      },
      ui::kControlEventTouchUpInside);
  return button;
}

void ActivityViewController::createHeadView(double width) {
  // Besides the head view this method puts the create button on the navigation bar, so a second
  // run would add that button twice.
  if (headView_) return;
  headView_ = ActivityHeadView::create(gfx::Rect(0, 0, width, kHeaderHeight));
  headView_->setBackgroundColor(activityGrey(247));
  headView_->setOpaque(true);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();

  createActivityBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(222, 10, 80, 30));
  createActivityBtn_->setBackgroundColor(gfx::Color::clear());
  createActivityBtn_->setTitle("发布活动", ui::kControlStateNormal);
  createActivityBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  createActivityBtn_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  if (auto touched = gfx::Image::named("navibar_item_bg_touch"))
    createActivityBtn_->setBackgroundImage(touched->stretchable(20, 20), ui::kControlStateHighlighted);
  createActivityBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<ActivityViewController>(weakSelf.lock())) self->createActivity();
      },
      ui::kControlEventTouchUpInside);
  if (auto bar = tabrinNavigationBar()) bar->addSubview(createActivityBtn_);

  // Must match scopeWidth(), which places the indicator when a scope is tapped.
  const double w = (width - kSortWidth - 4) / 4;
  double x = 0;
  scopeButtons_.clear();
  for (int i = 0; i < 4; ++i) {
    auto button = makeScopeButton(i, x, w, kActivityScopeTitles[i], kActivityScopeLines[i]);
    headView_->addSubview(button);
    scopeButtons_.push_back(button);
    // Leaves the 1 point gap that holds the separator. After the fourth button x is where the sort
    // toggle begins.
    x = button->frame().maxX() + 1;
  }

  sortTypeBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, kButtonTop, kSortWidth, kButtonHeight));
  sortTypeBtn_->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 200, 0.7));
  sortTypeBtn_->setTag(kSortTag);
  sortTypeBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<ActivityViewController>(weakSelf.lock())) self->actionTypeSelect(kSortTag);
      },
      ui::kControlEventTouchUpInside);
  headView_->addSubview(sortTypeBtn_);

  // The indicator starts under the first scope and ends at y = 164, where the dividing line added
  // at the end of this method is drawn.
  indicateView_ = ui::View::create(gfx::Rect(0, 154, w, 10));
  indicateView_->setBackgroundColor(gfx::Color::clear());
  indicateView_->addSubview(activityImage("activity_main_tips_image_line", gfx::Rect(10, 8, w - 20, 2)));
  indicateView_->addSubview(activityImage("tabrin_activity_selected_indicate_image", gfx::Rect(w - 8, 2, 8, 8)));
  headView_->addSubview(indicateView_);

  // "时间 or 人气" in a type that reads at this size (scaled 9-point words were 7-pixel marks):
  // both orders in 11 points, the chosen one bold and darker, the three lines stacked in the
  // middle of the toggle.
  sortByTimeL_ = activityToggleLabel(gfx::Rect(0, 0, kSortWidth, 0), "时间", kSortWordSize);
  auto orLabel = activityToggleLabel(gfx::Rect(0, 0, kSortWidth, 0), "or", kSortOrSize);
  orLabel->setTextColor(kSortOtherInk);
  sortByPariseL_ = activityToggleLabel(gfx::Rect(0, 0, kSortWidth, 0), "人气", kSortWordSize);
  // Both words are measured in the bold font although only one is bold at a time, so switching the
  // order doesn't shift the lines.
  const double lineOf = gfx::TextMeasurer::current().lineHeight(gfx::Font::boldSystemFont(kSortWordSize));
  const double orLine = gfx::TextMeasurer::current().lineHeight(gfx::Font::systemFont(kSortOrSize));
  // Centres the three lines and never starts above the button. With a height of 40, word lines of
  // 13 and an "or" line of 10, y starts at (40 - 26 - 10) / 2 = 2, and the lines begin at 2, 15
  // and 25.
  double y = std::max(0.0, (kButtonHeight - 2 * lineOf - orLine) / 2);
  for (const auto& [label, height] : {std::pair{sortByTimeL_, lineOf}, std::pair{orLabel, orLine}, std::pair{sortByPariseL_, lineOf}}) {
    label->setFrame(gfx::Rect(0, y, kSortWidth, height));
    sortTypeBtn_->addSubview(label);
    y += height;
  }
  styleSortToggle();

  headView_->addSubview(activityImage("pm_friend_spline", gfx::Rect(0, 164, width, 1)));
}

void ActivityViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ActivityViewController>(shared_from_this());
  view()->setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("main_page_bg_view")));
  auto content = contentView();
  auto holder = ui::View::create(content->contentArea());
  content->addSubview(holder);
  const gfx::Rect b = holder->bounds();
  // The table reaches 5 points past the holder on the left and right, and 3 points above and
  // below.
  auto table = LoadMoreFooteredView::create(gfx::Rect(b.x() - 5, b.y() - 3, b.width() + 10, b.height() + 6));
  table->setOpaque(true);
  table->setBackgroundColor(activityGrey(245));
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  // Footer, data source, delegate and refresh header all get weak pointers to this controller,
  // which itself keeps the table; strong ones would form a cycle.
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setExclusiveTouch(true);
  table->setClipsToBounds(true);
  table->setSectionHeaderHeight(kHeaderHeight);
  table->setShowsVerticalScrollIndicator(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  // Needs the table's final width and must run before the next line, which installs the head view
  // it creates.
  createHeadView(table->bounds().width());
  table->setTableHeaderView(headView_);
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  holder->addSubview(table);
  // From here on loadMoreTableView() returns the table, and the reply and scroll handlers begin to
  // act on it. A list that arrived earlier is already in itemArray_, which the data source reads.
  setLoadMoreTableView(table);

  const double w = table->bounds().width();
  const double h = table->bounds().height();
  // As tall as the table and placed entirely above its content, so it comes into view only when
  // the list is pulled down.
  refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, w, h));
  refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(self));
  // The qualified call goes straight to the plain view's one-colour setter, past any setter of the
  // same name in the header class.
  refreshHeaderView_->ui::View::setBackgroundColor(clear);
  table->addSubview(refreshHeaderView_);
  refreshHeaderView_->refreshLastUpdatedDate();
}

void ActivityViewController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // Rows share their DMActivity objects with the screens they are sent to, so a reload on return
  // shows changes made to those objects meanwhile.
  if (auto table = loadMoreTableView()) table->reloadData();
}

// ---- table ---------------------------------------------------------------------------------

std::size_t ActivityViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }
std::size_t ActivityViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return itemArray_.size(); }

std::shared_ptr<ui::TableViewCell> ActivityViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ActivityItemCell>(tableView.dequeueReusableCellWithIdentifier(kActivityCellId));
  if (!cell) {
    cell = base::make<ActivityItemCell>(ui::TableViewCellStyle::Default, kActivityCellId);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // A plain pointer is enough, since the handler belongs to the button it points to. A shared
    // pointer to the cell would make the cell keep itself alive.
    ui::Button* logo = &cell->logoBtn();
    // One target per row object: the tag tells the row, and is set again on every reuse.
    logo->addTarget(
        weakSelf,
        [weakSelf, logo](ui::Control&) {
          if (auto self = std::static_pointer_cast<ActivityViewController>(weakSelf.lock()))
            self->actionToSignUp(logo->tag());
        },
        ui::kControlEventTouchUpInside);
  }
  // Set for new and reused cells alike; without it a reused row would sign the user up for the
  // activity it showed before.
  cell->logoBtn().setTag(static_cast<int>(indexPath.row) + kLogoTagBase);
  if (indexPath.row < itemArray_.size())
    cell->updateActivityData(std::static_pointer_cast<base::Object>(itemArray_[indexPath.row]));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

double ActivityViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return ActivityItemCell::cellHeight();
}

void ActivityViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= itemArray_.size()) return;
  // The detail screen is not pushed from here: the activity is broadcast in a message, and
  // whichever controller handles that type opens it.
  Global::sendMessageToControllers(kTaskMsgOpenActivityDetail, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(itemArray_[indexPath.row])));
}

// Scroll events are passed on by hand because the table has one delegate, while both the footer
// and the refresh header need to follow the drag. Events from other scroll views are ignored.
void ActivityViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto table = loadMoreTableView();
  if (table && &scrollView == table.get()) {
    table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
    if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidScroll(scrollView);
  }
}

void ActivityViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  auto table = loadMoreTableView();
  if (table && &scrollView == table.get()) {
    table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
    if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidEndDragging(scrollView);
  }
}

// ---- pull header and footer ----------------------------------------------------------------

void ActivityViewController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  requestActivityList();
}

bool ActivityViewController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  // True from sendList until doneLoadingTableViewData, including the time a further page is
  // loading.
  return reloading_;
}

std::optional<double> ActivityViewController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

void ActivityViewController::doneLoadingTableViewData() {
  // Cleared even when there is no table yet, as with the request sent from didInit; otherwise the
  // header would be created in a state that reports loading.
  reloading_ = false;
  auto table = loadMoreTableView();
  if (refreshHeaderView_ && table) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void ActivityViewController::setPullTableIsLoadingMore(bool loading) {
  // Repeated calls with the same value do nothing, so the footer gets one start and one stop for
  // each load. The flag is still kept when there is no table to animate.
  if (loading == pullTableIsLoadingMore_) return;
  pullTableIsLoadingMore_ = loading;
  auto table = loadMoreTableView();
  if (!table) return;
  if (loading) {
    table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  } else {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

void ActivityViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The flag has to be set before the request: handleListReply stops the footer only while it is
  // set.
  setPullTableIsLoadingMore(true);
  requestMoreActivities();
}
