/*
 * Runs a form for a new activity: it collects type, texts and start time, checks them and sends
 * the finished record. initWithSchoolGroupID comes before the view loads and admits just the
 * user's own school. The type picker and the time sheet are temporary views that report back
 * through weak pointers and write selectedType_ and startTime_. creatActivity builds the record
 * from these and the text fields, and handleMessage matches the server's answer to that record,
 * then closes the form or readies it for another try.
 */
#include "UI/Activity/Controllers/CreateActivityController.h"

#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/StringExtends.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(CreateActivityController, TabrinContainerController)

namespace {

constexpr const char* kOlderCreateTypeBackground = "activity_type_bg";

// The types by the picker's tag and by the text an opener passes, in the order they are tried.
struct OlderCreateType {
  // tag identifies the picker's button, while type is the text stored in the record. The two are
  // matched by row and not by position: game is "2" although it stands second, and music is "1"
  // although it stands third.
  int tag;
  const char* type;
  const char* picture;
};
constexpr OlderCreateType kOlderCreateTypes[] = {
    {ActivityTypeView::kSport, "0", "activity_create_sport"},
    {ActivityTypeView::kGame, "2", "activity_create_game"},
    {ActivityTypeView::kMusic, "1", "activity_create_music"},
    {ActivityTypeView::kClub, "3", "activity_create_club"},
};

// Milliseconds since 1970 as the form has always kept them ("%f", six decimals).
std::string olderCreateMillisText(double seconds) { return base::format("%f", seconds * 1000); }

std::string olderCreateOwnSchool() {
  return CampusSingleton::sharedInstance()->student()["school_group_id"].description();
}

}  // namespace

CreateActivityController::CreateActivityController() = default;
// A superview keeps its subviews alive, so a sheet still open would outlast the form it reports
// to.
CreateActivityController::~CreateActivityController() { closeTimeSheet(); }

std::shared_ptr<CreateActivityController> CreateActivityController::self() {
  return std::static_pointer_cast<CreateActivityController>(shared_from_this());
}

void CreateActivityController::initWithJS(const base::Value& argument) {
  initWithSchoolGroupID(argument["schoolGroupId"].stringValue(), argument["type"].stringValue());
}

bool CreateActivityController::initWithSchoolGroupID(const std::string& schoolGroupId, const std::string& type) {
  // A refused school returns before anything is set, so the form then has neither a view nor a
  // school.
  if (schoolGroupId != olderCreateOwnSchool()) {
    TabrinToast::show(kNotOwnSchool);
    return false;
  }
  createView();
  schoolGroupId_ = schoolGroupId;
  // A non-empty type changes the button's background even if no row below matches it;
  // selectedType_ is set just by a match.
  if (!StringExtends::isEmpty(type))
    createView_->selectTypeBtn().setBackgroundImage(gfx::Image::named(kOlderCreateTypeBackground),
                                                    ui::kControlStateNormal);
  for (const auto& t : kOlderCreateTypes)
    if (type == t.type) {
      applyType(t.type);
      break;
    }
  return true;
}

std::shared_ptr<CreateActivityController> CreateActivityController::forSchool(const std::string& schoolGroupId,
                                                                              const std::string& type) {
  auto form = base::make<CreateActivityController>();
  // On a refusal the toast has already been shown, so the caller has nothing to report and simply
  // gets null.
  return form->initWithSchoolGroupID(schoolGroupId, type) ? form : nullptr;
}

const std::shared_ptr<CreateActivityView1>& CreateActivityController::createView() {
  // Made on first use because a preset type is drawn on its button before viewDidLoad runs;
  // viewDidLoad then places this same view with the type already on it.
  if (!createView_) createView_ = CreateActivityView1::create();
  return createView_;
}

bool CreateActivityController::applyType(const std::string& type) {
  for (const auto& t : kOlderCreateTypes) {
    if (type != t.type) continue;
    selectedType_ = base::Value(t.type);
    ui::Button& button = createView()->selectTypeBtn();
    button.setImage(gfx::Image::named(t.picture), ui::kControlStateNormal);
    // The picture says the type; the prompt gives way to it.
    button.setTitle("", ui::kControlStateNormal);
    return true;
  }
  // An unknown text leaves the earlier selection and picture untouched.
  return false;
}

void CreateActivityController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void CreateActivityController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  createView()->setDelegate(std::weak_ptr<CreateActivityView1Delegate>(self()));
  createView_->setFrame(contentView()->contentArea());
  contentView()->addSubview(createView_);
  if (auto* binder = mainKeyboardBinder()) binder->setBoardScrollable(true);
  // A form whose date is never touched is sent with the time at which it was loaded.
  startTime_ = olderCreateMillisText(base::Clock::now());
}

// ---- the type picker ---------------------------------------------------------------------

void CreateActivityController::showType(ui::Button&) {
  // An earlier picker may still be up or fading out; removing it keeps two from lying on top of
  // each other.
  if (typeView_) typeView_->removeFromSuperview();
  typeView_ = ActivityTypeView::create();
  typeView_->setDelegate(std::weak_ptr<ActivityTypeViewDelegate>(self()));
  typeView_->setAlpha(0.85);
  typeView_->setFrame(gfx::Rect(0, 0, 320, 480));
  // Placed in the window rather than in the form's view, so the picker is not confined to the
  // form's area. Without a window nothing appears.
  if (auto* window = view()->window()) window->addSubview(typeView_);
}

void CreateActivityController::selectType(ui::Button& button) {
  createView()->selectTypeBtn().setBackgroundImage(gfx::Image::named(kOlderCreateTypeBackground),
                                                   ui::kControlStateNormal);
  // A tag without a row keeps the earlier type, and the picker still fades out.
  for (const auto& t : kOlderCreateTypes)
    if (button.tag() == t.tag) applyType(t.type);
  // The local copy is captured by both animation blocks and keeps the picker alive until the fade
  // has ended, even if typeView_ changes meanwhile.
  auto picker = typeView_;
  if (!picker) return;
  ui::View::animate(
      0.4, [picker] { picker->setAlpha(0); },
      [picker, weak = std::weak_ptr<CreateActivityController>(self())](bool) {
        picker->removeFromSuperview();
        // showType may have stored a new picker during the 0.4 second fade, so the member is
        // cleared just when it still holds the one that faded.
        if (auto me = weak.lock(); me && me->typeView_ == picker) me->typeView_.reset();
      });
}

// ---- the time sheet ----------------------------------------------------------------------

void CreateActivityController::selectTime(ui::Button&) {
  // Taking down an earlier sheet first leaves timeSheet_ as the one sheet that datePicker
  // searches.
  closeTimeSheet();
  // The form owns the sheet and the sheet keeps these callbacks, so they hold the form weakly to
  // avoid a cycle.
  auto me = std::weak_ptr<CreateActivityController>(self());
  timeSheet_ = activity_create::showDaySheet(
      kTimeSheetTag, kTimePickerTag, me, [me] { if (auto s = me.lock()) s->cancelSelectTime(); },
      [me] { if (auto s = me.lock()) s->doneSelectTime(); });
  if (!timeSheet_) return;
  if (auto* picker = datePicker())
    picker->addTarget(
        me, [me](ui::Control&) { if (auto s = me.lock()) s->datePickerChangeValue(); },
        ui::kControlEventValueChanged);
  // Done and Cancel post the same amount with the opposite sign. closeTimeSheet posts nothing
  // itself, which lets the destructor and selectTime call it without moving the form.
  postSheetRoom(-kTimeSheetRoom);
}

ui::DatePicker* CreateActivityController::datePicker() const {
  // The picker is found by tag inside the open sheet, so this is null once the sheet is closed,
  // and callers test for that.
  return timeSheet_ ? dynamic_cast<ui::DatePicker*>(timeSheet_->viewWithTag(kTimePickerTag)) : nullptr;
}

void CreateActivityController::postSheetRoom(double delta) {
  // Borrows the keyboard binder's own begin-editing notification, with the date button as the
  // edited control and the height change in the dictionary, so the sheet needs no separate path to
  // the binder.
  base::NotificationCenter::defaultCenter().post(
      ScrollViewKeyboardBinder::kTabrinViewDidBeginEditingNotification,
      std::static_pointer_cast<base::Object>(createView()->dateBtn().shared_from_this()),
      base::Value::dictionary({{ScrollViewKeyboardBinder::kDeltHeightKey, base::Value(delta)}}));
}

void CreateActivityController::datePickerChangeValue() {
  // Turning the wheel changes just the title; startTime_ waits for Done.
  if (auto* picker = datePicker())
    createView()->dateBtn().setTitle(CreateActivityView1::dateTitle(picker->date()), ui::kControlStateNormal);
}

void CreateActivityController::doneSelectTime() {
  if (auto* picker = datePicker()) {
    // The date must be read before closeTimeSheet, after which datePicker finds nothing.
    const double date = picker->date();
    createView()->dateBtn().setTitle(CreateActivityView1::dateTitle(date), ui::kControlStateNormal);
    startTime_ = olderCreateMillisText(date);
  }
  closeTimeSheet();
  postSheetRoom(kTimeSheetRoom);
}

void CreateActivityController::cancelSelectTime() {
  postSheetRoom(kTimeSheetRoom);
  // Cancelling starts the activity now, not at the time chosen before.
  const double now = base::Clock::now();
  // One reading of the clock feeds both the stored time and the title, so the two agree.
  startTime_ = olderCreateMillisText(now);
  createView()->dateBtn().setTitle(CreateActivityView1::dateTitle(now), ui::kControlStateNormal);
  closeTimeSheet();
}

void CreateActivityController::closeTimeSheet() {
  if (timeSheet_) timeSheet_->removeFromSuperview();
  timeSheet_.reset();
}

// ---- submitting --------------------------------------------------------------------------

std::optional<CreateActivityController::Refusal> CreateActivityController::firstFailingCheck() const {
  using activity_create::fieldRefusal;
  using activity_create::isBlank;
  // Checks run in a fixed order and the first failure is returned, so the user sees one complaint
  // at a time; nullopt means the form may be sent. The view must exist by now, as it is
  // dereferenced without a test.
  const CreateActivityView1& form = *createView_;
  if (isBlank(selectedType_)) return fieldRefusal("请选择活动类型");
  if (StringExtends::isEmpty(form.activityTitle().text())) return fieldRefusal("请填写活动名称");
  if (StringExtends::isEmpty(form.content().text())) return fieldRefusal("请填写活动描述");
  if (StringExtends::isEmpty(form.address().text())) return fieldRefusal("请填写活动地址");
  // Loading the view, Done and Cancel each write this text, so it is empty just before the view
  // has loaded.
  if (StringExtends::isEmpty(startTime_)) return fieldRefusal("活动时间选择有误");
  // Comes last, so an emoji in the name is reported once all the fields are filled.
  if (StringExtends::stringContainsEmoji(form.activityTitle().text())) return activity_create::emojiNameRefusal();
  return std::nullopt;
}

std::shared_ptr<DMActivity> CreateActivityController::buildRecord() const {
  auto record = base::make<DMActivity>();
  DMActivity& a = *record;
  // Runs first so that the assignments below win over whatever it filled in.
  activity_create::fillOwnNewActivity(a, schoolGroupId_);
  const CreateActivityView1& form = *createView_;
  a.name = base::Value(form.activityTitle().text());
  a.des = base::Value(form.content().text());
  a.type = selectedType_;
  a.address = base::Value(form.address().text());
  // Drops the decimals and keeps whole milliseconds: 1700000000.5 seconds is held as
  // "1700000000500.000000" and cut to "1700000000500". Thirteen digits fit present-day dates; a
  // time before September 2001 has fewer, and the cut would then take in the decimal point.
  const std::string start = startTime_.substr(0, 13);
  a.startTime = base::Value(start);
  // The end is always the start plus kLastingMillis, since the form asks for no end time. Thirteen
  // digits do not fit in 32 bits, hence atoll, and %013lld pads a shorter number with zeros to the
  // same length.
  a.endTime = base::Value(base::format("%013lld", std::atoll(start.c_str()) + kLastingMillis));
  a.enterpriseId = base::Value("1");
  // Creation and update time share one reading of the clock, so they are equal in a new record.
  const std::string now = olderCreateMillisText(base::Clock::now()).substr(0, 13);
  a.time = base::Value(now);
  a.updateTime = base::Value(now);
  a.status = base::Value(base::format("%d", 1));
  return record;
}

void CreateActivityController::creatActivity() {
  if (auto refusal = firstFailingCheck()) {
    activity_create::showRefusal(*refusal);
    return;
  }
  // Kept as a member because handleMessage compares the answer with this record.
  sentActivity_ = buildRecord();
  // Set together with the record before sending, so an answer that comes back at once is still
  // recognised.
  creating_ = true;
  // This form has no home-board option: it never charges.
  sendMessage(kTaskMsgCreateActivity, activity_create::createMessage(sentActivity_, "0"));
  CreateActivityView1& form = *createView_;
  // The title tells the user that the form is being sent; a failed answer puts the usual one back.
  form.createBtn().setTitle(kSubmittingTitle, ui::kControlStateNormal);
  form.activityTitle().resignFirstResponder();
  form.address().resignFirstResponder();
  form.content().resignFirstResponder();
}

// creating_ is tested before sentActivity_ is dereferenced, since it is set just after a record
// has been stored. isAnswerTo then leaves out answers that belong to other records. The result is
// false in all cases, including messages handled here.
bool CreateActivityController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgRevealDragBeganRight) {
    if (createView_) createView_->removeKeyboard();
  } else if (type == kTaskMsgCreateActivity && creating_ && activity_create::isAnswerTo(arg, *sentActivity_)) {
    // Cleared before the answer is acted on, so a repeated answer can neither pop a second screen
    // nor show a second toast.
    creating_ = false;
    if (result == 0) {
      if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else {
      // The form stays as it was, ready to be sent again.
      createView_->createBtn().setTitle(CreateActivityView1::kCreateTitle, ui::kControlStateNormal);
      TabrinToast::show(activity_create::refusalToast(result, arg));
    }
  }
  return false;
}
