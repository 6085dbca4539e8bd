/*
 * Builds a school's activity page: an optional create button, a grid of activity types with
 * counts, and a column of major activities, all stacked by a running y inside one panel. Init
 * reads the major activities synchronously, because their number fixes the panel height before the
 * views are made, and asks for the counts asynchronously. Counts come back through handleMessage
 * and are read again whenever activities change in the store or the user pulls to refresh. Taps
 * end in pushNamed, which looks the target screen up by class name and hands it a dictionary.
 */
#include "UI/Activity/Controllers/ActiveMainPageController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"

// Registers the class by name, the same registry that pushNamed searches for its targets.
BASE_REGISTER_CLASS(ActiveMainPageController, TabrinContainerController)

namespace {

std::shared_ptr<ui::Label> mainPageLabel(const gfx::Rect& frame, const char* text, double fontSize) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::darkGray());
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setText(text);
  return label;
}

// The frame is set after creation, so the line picture is fitted to the given width and thickness
// and not left at its own size.
std::shared_ptr<ui::ImageView> mainPageLine(const gfx::Rect& frame) {
  auto line = ui::ImageView::create(gfx::Image::named("my_group_detail_view_line_image"));
  line->setFrame(frame);
  line->setBackgroundColor(gfx::Color::clear());
  return line;
}

}  // namespace

ActiveMainPageController::ActiveMainPageController() = default;
ActiveMainPageController::~ActiveMainPageController() = default;

// Both fields are stored first since sendRequest needs the group id. The major activities must be
// in place before setUpTabrinContainer runs, as it multiplies their number into the panel height.
void ActiveMainPageController::initWithSchoolName(const std::string& name, const std::string& groupId) {
  schoolGroupId_ = groupId;
  schoolName_ = name;
  majorActivity_.clear();
  updateMajorActivityData();
  sendRequest();
}

void ActiveMainPageController::initWithJS(const base::Value& argument) {
  initWithSchoolName(argument["schoolName"].description(), argument["groupID"].description());
}

// Compares ids as text with the signed-in student's school. It decides both whether the create
// button exists and whether createActivity does anything.
bool ActiveMainPageController::isOwnSchool() const {
  return schoolGroupId_ == CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

// Blocks until the store answers. An empty or malformed answer returns before the clear, so a list
// read earlier survives; a good answer replaces it whole.
void ActiveMainPageController::updateMajorActivityData() {
  const base::Value rows = sendMessageSync(kTaskMsgReadAllMajorActivities, base::Value());
  if (!rows.isArray() || rows.count() == 0) return;
  majorActivity_.clear();
  for (const base::Value& row : *rows.arrayRef()) {
    auto activity = base::make<DMActivity>();
    activity->convertFromDBDic(row);
    majorActivity_.push_back(activity);
  }
}

void ActiveMainPageController::sendRequest() {
  // Without a real school id, either empty or "0", there is nothing to count and no message is
  // sent.
  if (schoolGroupId_.empty() || schoolGroupId_ == "0") return;
  sendMessage(kTaskMsgReadActivityKindCounts, base::Value(schoolGroupId_));
}

// ---- screen --------------------------------------------------------------------------------

void ActiveMainPageController::setUpTabrinContainer() {
  setUpTabrinNavigationBarWithTopMargin(0);
  auto item = tabrinNavigationItem();
  item->setTitle(schoolName_);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto switcher = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  switcher->setImage(gfx::Image::named("switch_shool"));
  switcher->setHighlightedImage(gfx::Image::named("switch_shool"));
  item->setRightBarItems({switcher});
  auto* board = mainScrollView();
  board->setScrollEnabled(true);
  // The panel sits 3 below the bar; its height is fixed by the major activities read at
  // creation.
  setUpContentViewWithHeight(kPanelBaseHeight + kMajorRowHeight * static_cast<double>(majorActivity_.size()));
  // Moving the panel down by 3 also moves its bottom edge, so the board's content height grows by
  // the same 3; without that the last 3 points could not be scrolled into view.
  gfx::Rect frame = contentView()->frame();
  frame.origin.y += 3;
  contentView()->setFrame(frame);
  const gfx::Size size = board->contentSize();
  board->setContentSize(gfx::Size(size.width, size.height + 3));
}

void ActiveMainPageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ActiveMainPageController>(shared_from_this());
  auto* board = mainScrollView();
  if (!refreshHeaderView_) {
    // Sits at y -200 with height 200, so its lower edge touches the top of the content and it
    // shows only when the board is pulled down.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -200, view()->bounds().width(), 200));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(self));
    board->addSubview(refreshHeaderView_);
    // The board's scroll events reach the header through this controller's two scrollView
    // callbacks; without this delegate a pull would never trigger.
    board->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  }
  refreshHeaderView_->refreshLastUpdatedDate();

  auto panel = contentView();
  const gfx::Rect area = panel->contentArea();
  // y is the next free position, kept in whole points. With the content area at 0, the own-school
  // page puts the button at 8, the type list at 59 and the major activities at 289; without a
  // button the last two are at 25 and 255.
  int y = static_cast<int>(area.origin.y + 5);
  if (isOwnSchool()) {
    createButton_ = ui::Button::create(ui::ButtonType::Custom);
    createButton_->setFrame(gfx::Rect(area.origin.x + area.size.width / 2 - 100, y + 3, 200, 34));
    createButton_->setTitle("创建活动", ui::kControlStateNormal);
    if (createButton_->titleLabel()) createButton_->titleLabel()->setFont(gfx::Font::systemFont(16));
    if (auto cyan = gfx::Image::named("common_btn_cyan")) {
      // A picture too small for those caps stretches from its middle.
      const gfx::Size size = cyan->size();
      // The caps take 50 + 50 across and 20 + 20 down, so the picture must be larger than 100 by
      // 40 to have a middle left to stretch. One of exactly 100 by 40 takes the other branch.
      auto stretched = size.width > 100 && size.height > 40 ? cyan->resizable(gfx::EdgeInsets(20, 50, 20, 50))
                                                            : cyan->stretchable(size.width / 2, size.height / 2);
      createButton_->setBackgroundImage(stretched, ui::kControlStateNormal);
      createButton_->setBackgroundImage(stretched, ui::kControlStateHighlighted);
    }
    createButton_->setBackgroundColor(gfx::Color::clear());
    // The page owns the button and the button owns its handler, so a strong capture would be a
    // cycle. The handler locks the weak pointer and does nothing once the page is gone.
    std::weak_ptr<ActiveMainPageController> weakSelf = self;
    createButton_->addTarget(
        weakSelf, [weakSelf](ui::Control&) { if (auto page = weakSelf.lock()) page->createActivity(); },
        ui::kControlEventTouchUpInside);
    panel->addSubview(createButton_);
    y += 34;
  }
  y += 20;
  activityTypeListView_ = ActivityTypeListView::create(gfx::Rect(area.origin.x, y, area.size.width, 220));
  activityTypeListView_->setDelegate(std::weak_ptr<ActivityTypeListViewDelegate>(self));
  activityTypeListView_->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(activityTypeListView_);
  y += 220 + 10;
  if (!majorActivity_.empty()) createMajorActivityList(y);
}

// Lays out a heading of 50 points and then one block per activity. With top at 289 the first
// dividing line is at 339 and its button runs from 345 to 445; each further block starts
// kMajorRowHeight lower, the same step the panel height was computed with.
void ActiveMainPageController::createMajorActivityList(double top) {
  auto panel = contentView();
  if (!panel) return;
  int y = static_cast<int>(top);
  panel->addSubview(mainPageLabel(gfx::Rect(20, y, 80, 30), "重大活动", 18));
  panel->addSubview(mainPageLine(gfx::Rect(100, y + 15, 195, 1.5)));
  panel->addSubview(mainPageLabel(gfx::Rect(20, y + 25, 140, 25), "SPECIAL EVENTS", 14));
  y += 50;
  const std::string host = base::Settings::getString("download_host");
  std::weak_ptr<ActiveMainPageController> weakSelf =
      std::static_pointer_cast<ActiveMainPageController>(shared_from_this());
  // Only the list of buttons is emptied; views already added to the panel are not removed by it.
  majorButtons_.clear();
  for (std::size_t i = 0; i < majorActivity_.size(); ++i) {
    const auto& activity = majorActivity_[i];
    panel->addSubview(mainPageLine(gfx::Rect(13, y, 286, 1.5)));
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setFrame(gfx::Rect(13, y + 6, 286, 100));
    button->setBackgroundColor(gfx::Color::fromRGB255(57, 57, 57));
    button->setOpaque(true);
    button->setUserInteractionEnabled(true);
    button->layer().setCornerRadius(2);
    // The tag carries the index into majorActivity_, which actionToMajorActivity recovers by
    // subtracting the base. The vector must therefore keep its order while these buttons are on
    // screen.
    button->setTag(kMajorTagBase + static_cast<int>(i));
    // The picture covers the whole button, cut at its edges.
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
    button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
    button->setClipsToBounds(true);
    // The picture fills the button at its own proportions, and clipping hides whatever reaches
    // past the edges.
    if (button->imageView()) button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto page = weakSelf.lock();
          if (auto* tapped = dynamic_cast<ui::Button*>(&control); page && tapped) page->actionToMajorActivity(*tapped);
        },
        ui::kControlEventTouchUpInside);
    const std::string logo = activity->pageLogo.isPresent() ? activity->pageLogo.description() : std::string();
    // A logo path under 7 UTF-16 units counts as no picture: "/a.png" has 6 and shows the
    // placeholder, "/ab.png" has 7 and is loaded. A missing logo is "" and takes the first way as
    // well.
    if (base::utf16Length(logo) < 7) {
      button->setBackgroundImage(gfx::Image::named(kMajorPlaceholder), ui::kControlStateNormal);
    } else {
      // host and path are joined without a separator, so the slash has to come from one of them.
      // The placeholder is handed along with the address.
      ButtonImageLoader::setImageWithURL(*button, base::format("%@%@", host, logo), gfx::Image::named(kMajorPlaceholder));
    }
    panel->addSubview(button);
    majorButtons_.push_back(button);
    y += static_cast<int>(kMajorRowHeight);
  }
}

// ---- taps ----------------------------------------------------------------------------------

std::shared_ptr<BaseViewController> ActiveMainPageController::pushNamed(const char* className,
                                                                        const base::Value* argument) {
  // The name may come from an activity's data, so it is looked up and checked to be a
  // BaseViewController before anything is created. Failure at any step returns null and leaves the
  // current screen in place.
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return nullptr;
  // A null argument skips initWithJS; otherwise it runs before the push, so the screen has its
  // values when its views are set up.
  if (argument) screen->initWithJS(*argument);
  pushViewController(screen, true);
  return screen;
}

void ActiveMainPageController::actionToMajorActivity(const ui::Button& button) {
  // The subtraction is done in signed 64 bits, so a tag below the base gives a negative index that
  // the next test rejects and not a huge unsigned one.
  const long long index = static_cast<long long>(button.tag()) - kMajorTagBase;
  if (index < 0 || index >= static_cast<long long>(majorActivity_.size())) {
    TLOG_WARN("warning! ----->index is error! <-----");
    return;
  }
  // Takes its own reference, so the activity stays alive through the push even if majorActivity_
  // is replaced meanwhile.
  const auto activity = majorActivity_[static_cast<std::size_t>(index)];
  // Entry "16" of otherInfo may name a screen, and a non-empty string there wins over attribute.
  // If that name cannot be opened, the method still returns and does not fall back to the hub or
  // web page.
  const base::Value named = activity->otherInfo.isDictionary() ? activity->otherInfo["16"] : base::Value();
  const base::Value object(std::static_pointer_cast<base::Object>(activity));
  if (named.isString() && !named.stringValue().empty()) {
    // A screen the activity names opens only from the registry of screens, with the activity
    // (a screen that needs none ignores it).
    const base::Value argument = base::Value::dictionary({{"activity", object}});
    pushNamed(named.stringValue().c_str(), &argument);
    return;
  }
  // Attribute "1", as number or text, opens the web page, which expects the activity under
  // "activityData" together with a title; the hub takes it under "activity".
  if (activity->attribute.description() == "1") {
    const base::Value argument = base::Value::dictionary({{"activityData", object}, {"title", activity->name}});
    pushNamed(kWebPageScreen, &argument);
  } else {
    const base::Value argument = base::Value::dictionary({{"activity", object}});
    pushNamed(kHubScreen, &argument);
  }
}

void ActiveMainPageController::createActivity() {
  // Asked again at tap time because the button was created from the answer at load, and the
  // student record may have changed since.
  if (!isOwnSchool()) return;
  const base::Value argument = base::Value::dictionary({{"schoolGroupId", base::Value(schoolGroupId_)}});
  pushNamed(kCreateScreen, &argument);
}

void ActiveMainPageController::clicItem(int tag) {
  // Offsets 4 and 5 only show a notice and open nothing.
  if (tag == ActivityTypeListView::kTagBase + 4 || tag == ActivityTypeListView::kTagBase + 5) {
    TabrinToast::show(kNotOpenYet);
    return;
  }
  // The offset from kTagBase is the type id as text, so tag kTagBase + 2 opens the list with
  // "type" "2". Changing the tags therefore changes which activities are asked for.
  const base::Value argument = base::Value::dictionary(
      {{"type", base::Value(base::format("%d", tag - ActivityTypeListView::kTagBase))},
       {"schoolGroupId", base::Value(schoolGroupId_)}});
  pushNamed(kListScreen, &argument);
}

bool ActiveMainPageController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  const base::Value argument = base::Value::dictionary({{"schoolField", base::Value(1)}});
  pushNamed(kSwitcherScreen, &argument);
  return true;
}

// ---- counts and refresh --------------------------------------------------------------------

void ActiveMainPageController::refreshTypeCountWithDataArr(const std::vector<std::string>& counts) {
  // Counts that arrive before viewDidLoad has made the list view are dropped here.
  if (activityTypeListView_) activityTypeListView_->refreshCountLbWithDataArr(counts);
}

// The counts are passed on in row order and without their type ids, so the order the store returns
// decides which count lands where. An empty answer leaves the shown counts as they are.
void ActiveMainPageController::takeTypeRows(const base::Value& rows) {
  if (!rows.isArray() || rows.count() == 0) return;
  std::vector<std::string> counts;
  for (const base::Value& row : *rows.arrayRef()) {
    DMActivityType kind;
    kind.convertFromDBDic(row);
    counts.push_back(kind.count);
  }
  refreshTypeCountWithDataArr(counts);
}

void ActiveMainPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidScroll(scrollView);
}

void ActiveMainPageController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

// The pull stays open after this returns; it is closed when the count reply reaches handleMessage.
void ActiveMainPageController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  reloadTableViewDataSource();
  sendRequest();
}

bool ActiveMainPageController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

// reloading_ is cleared before the header is told, so a header that asks
// egoRefreshTableHeaderDataSourceIsLoading during the call already hears false.
void ActiveMainPageController::doneLoadingTableViewData() {
  reloading_ = false;
  if (refreshHeaderView_ && mainScrollView())
    refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*mainScrollView());
}

// Store changes lead to a new count read, and that read's reply updates the labels, so no count is
// computed here. Every path returns false, including the messages acted on.
bool ActiveMainPageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgActivityTypeList:
      if (result != 0) TabrinToast::show("数据请求失败");
      break;
    case kTaskMsgSaveActivitySummary:
    case kTaskMsgActivityStored:
    case kTaskMsgActivityDeleted:
      sendMessage(kTaskMsgReadActivityKindCounts, base::Value(schoolGroupId_));
      break;
    case kTaskMsgReadActivityKindCounts:
      // The counts are applied before the refresh is ended. The ending is queued on the main loop
      // with a delay of 0, so it runs after this handler has returned.
      takeTypeRows(arg);
      // The pull ends with the read it asked for.
      if (reloading_)
        base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
      break;
    default:
      break;
  }
  return false;
}
