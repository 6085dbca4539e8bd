/*
 * Edits one course through a grouped table and sends the outcome as messages. initWithJS or
 * initWithCourseDic must run before the view is set up, because the flags isMine_ and isAdding_
 * choose the title, the save item, the footer and the kind of request. A tap on a row opens an
 * input screen, picker, chooser or sheet; its answer comes back through a delegate method, is
 * stored as optional text, and reload repaints the labels. Sends raise a pending flag, by which
 * handleMessage recognises the result and leaves.
 */
#include "UI/ClassList/Controllers/AddCourseViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/ClassList/Models/UserCourse.h"
#include "UI/ClassList/Views/TabrinTableViewCell.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(AddCourseViewController, TabrinContainerController)

namespace {

// Indexed as [section][row]. Only section 0 has three rows; the empty strings pad the others, so
// one bounds check in cellForRowAtIndexPath serves them all.
constexpr const char* kRowTitles[4][3] = {
    {"课程名称", "任课老师", "上课地点"}, {"上课节数", "", ""}, {"上课周数", "", ""}, {"上课时间", "", ""}};
// Sunday comes first because weekday values start at 1 for Sunday: value 2 reads entry 1, 周一.
constexpr const char* kWeekDayNames[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

constexpr const char* kDeletedToast = "删除成功";
constexpr const char* kGoneToast = "课程不存在或者已经被删除";
constexpr const char* kDeleteFailedToast = "删除失败";

gfx::Color valueGrey() { return gfx::Color::gray(); }

// A row's column as text: absent when the row has none.
std::optional<std::string> column(const base::Value& row, const char* key) {
  // An absent column stays distinct from an empty one, since checkFields tests the class and week
  // fields for presence.
  const base::Value value = row[key];
  if (!value.isPresent()) return std::nullopt;
  return value.stringValue();
}

// Absent text counts as 0. For the weekday that means none chosen, as real days start at 1. For a
// class, 0 is a real value, the first one, so checkFields tests those fields for presence instead.
int wholeNumber(const std::optional<std::string>& text) { return text ? base::Value(*text).intValue() : 0; }
long long longNumber(const std::optional<std::string>& text) { return text ? base::Value(*text).longLongValue() : 0; }

// The index of a value label: name, teacher, place, classes, weeks, time.
int labelIndex(int section, int row) { return section == 0 ? row : section + 2; }

}  // namespace

AddCourseViewController::AddCourseViewController() = default;
AddCourseViewController::~AddCourseViewController() = default;

// Works only once a shared_ptr owns the object; before that, as in the constructor,
// shared_from_this throws std::bad_weak_ptr.
std::shared_ptr<AddCourseViewController> AddCourseViewController::self() {
  return std::static_pointer_cast<AddCourseViewController>(shared_from_this());
}

void AddCourseViewController::initWithJS(const base::Value& argument) { initWithCourseDic(argument["courseDic"]); }

void AddCourseViewController::initWithCourseDic(const base::Value& row) {
  // No row means a new course, with both flags true. A row always leaves exactly one of them true,
  // so isMine_ && isAdding_ singles out the new course.
  if (!row.isDictionary()) {
    courseDic_ = base::Value();
    isMine_ = true;
    isAdding_ = true;
    return;
  }
  // Edits go to the fields and leave this row as it was opened; update and delete take the course
  // id from it.
  courseDic_ = row;
  className_ = column(row, "_course_course_name");
  teacher_ = column(row, "_course_teacher");
  location_ = column(row, "_course_addr");
  weekDay_ = column(row, "_course_weekday");
  startClass_ = column(row, "_course_start_classes");
  endClass_ = column(row, "_course_end_classes");
  classTime_ = column(row, "_course_start_time");
  continueTime_ = column(row, "_course_continue_time");
  weekCount_ = column(row, "_course_week_count");
  courseID_ = column(row, "_course_id");
  // An own row gives isMine_ true and isAdding_ false, so saving updates it. Another user's row
  // gives the reverse, so saving creates a new course.
  isMine_ = row["_course_user_id"].stringValue() == CampusSingleton::sharedInstance()->currentUserID();
  isAdding_ = !isMine_;
}

void AddCourseViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(isMine_ && isAdding_ ? kAddTitle : kEditTitle);
  // Another user's course gets no save item: its footer button calls confirmBtnEvent instead.
  if (!isMine_) return;
  // The save item hangs on this screen's own navigation item, so its closure holds the screen
  // weakly; a strong reference would form a cycle.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto save = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto me = std::static_pointer_cast<AddCourseViewController>(weakSelf.lock())) me->confirmBtnEvent();
  });
  save->setItemTitle(kSaveItemTitle);
  save->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  item->setRightBarItems({save});
}

void AddCourseViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = self();
  auto panel = ui::View::create(contentView()->contentArea());
  panel->setClipsToBounds(true);
  panel->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(panel);
  const gfx::Rect inside = panel->bounds();
  // The table reaches 5 past the panel at each side and 3 at top and bottom, and the panel clips
  // the overhang. In a panel 320 wide the table starts at x −5 and is 330 wide.
  tableView_ = ui::TableView::create(
      gfx::Rect(inside.minX() - 5, inside.minY() - 3, inside.width() + 10, inside.height() + 6),
      ui::TableViewStyle::Grouped);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setBackgroundView(ui::View::create());
  tableView_->setSectionHeaderHeight(5);
  tableView_->setSectionFooterHeight(0);
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  panel->addSubview(tableView_);

  // The labels belong to the rows, not to the cells, which are reused. reload writes to all six,
  // so they must exist before it runs at the end of this method.
  for (auto& label : valueLabels_) {
    label = ui::Label::create(gfx::Rect(0, 0, 160, 20));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextAlignment(gfx::TextAlignment::Right);
    label->setFont(gfx::Font::systemFont(14));
    label->setTextColor(valueGrey());
  }

  // A new course has nothing to delete or take over, so it gets no footer.
  if (!(isMine_ && isAdding_)) {
    const double width = tableView_->bounds().width();
    auto footer = ui::View::create(gfx::Rect(0, 0, width, 50));
    // With the panel 320 and the table 330 wide, the button is 310 wide at x 10 of the footer,
    // which is x 5 of the panel: an even margin of 5 at both sides.
    const double buttonWidth = inside.width() - 10;
    const bool own = isMine_;
    footerButton_ = ControlAdditions::tabrinStdButtonWithFrame(
        gfx::Rect((width - buttonWidth) / 2, 5, buttonWidth, 40), own ? kDeleteTitle : kTakeOverTitle,
        own ? ControlAdditions::kBtnOrangeBgImageName : ControlAdditions::kBtnCyanBgImageName);
    footerButton_->titleLabel()->setFont(gfx::Font::systemFont(17));
    footerButton_->setTitleEdgeInsets(gfx::EdgeInsets(-5, 0, 0, 0));
    std::weak_ptr<AddCourseViewController> weak = me;
    footerButton_->addTarget(weak, [weak, own](ui::Control&) {
      auto screen = weak.lock();
      if (!screen) return;
      if (own) {
        screen->deleteCourse();
      } else {
        screen->confirmBtnEvent();
      }
    }, ui::kControlEventTouchUpInside);
    footer->addSubview(footerButton_);
    tableView_->setTableFooterView(footer);
  }
  reload();
}

// Null for an index outside 0 to 5, and for every index until viewDidLoad has made the labels.
ui::Label* AddCourseViewController::valueLabel(int index) const {
  return index >= 0 && index < 6 ? valueLabels_[index].get() : nullptr;
}

void AddCourseViewController::reload() {
  // Before the view is loaded there is nothing to repaint; the fields keep their values and
  // viewDidLoad calls this method itself.
  if (!tableView_) return;
  for (int section = 0; section < 4; ++section) {
    for (int row = 0; row < (section == 0 ? 3 : 1); ++row) {
      // Section 0 uses labels 0 to 2 and each later section uses section + 2, so the time row,
      // section 3, has label 5.
      valueLabels_[labelIndex(section, row)]->setText(valueText(section, row));
    }
  }
  tableView_->reloadData();
}

std::string AddCourseViewController::weekDayStrFromValue(int weekDay) {
  return weekDay >= 1 && weekDay <= 7 ? kWeekDayNames[weekDay - 1] : "";
}

std::string AddCourseViewController::valueText(int section, int row) const {
  switch (section) {
    case kTextSection: {
      const std::optional<std::string>* texts[] = {&className_, &teacher_, &location_};
      // The first dereference gives the optional, the second its text; an absent field shows as
      // blank.
      return row >= 0 && row < 3 && *texts[row] ? **texts[row] : std::string();
    }
    case kClassesSection: {
      const int day = wholeNumber(weekDay_);
      if (day == 0) return {};
      // Classes are stored counting from 0 and shown counting from 1. Weekday 2 with classes 0 and
      // 1 gives "周一 1~2节"; with 2 and 2 it gives "周一 第3节".
      const int start = wholeNumber(startClass_);
      const int end = wholeNumber(endClass_);
      if (start == end) return base::format("%s 第%d节", weekDayStrFromValue(day).c_str(), start + 1);
      return base::format("%s %d~%d节", weekDayStrFromValue(day).c_str(), start + 1, end + 1);
    }
    case kWeeksSection:
      // The display leaves out the first character of the stored weeks. The empty check is needed
      // because substr(1) on an empty string throws std::out_of_range.
      return weekCount_ && !weekCount_->empty() ? weekCount_->substr(1) : std::string();
    case kTimeSection: {
      if (!classTime_ || classTime_->empty()) return {};
      // Milliseconds become whole minutes: a start of 28800000 lasting 2700000 gives 480 and 525.
      // The end adds both values before dividing, so their remainders are not cut off separately:
      // 90000 + 90000 ends at minute 3, not at 1 + 1.
      const long long start = longNumber(classTime_) / 1000 / 60;
      const long long end = (longNumber(classTime_) + longNumber(continueTime_)) / 1000 / 60;
      return CourseActionSheet::spanText(start, end, " ~ ");
    }
    default: return {};
  }
}

// ---- actions ----

std::optional<std::pair<std::string, std::string>> AddCourseViewController::checkFields() const {
  // Checks stop at the first failure, so the user sees one alert at a time. Teacher, place and
  // time are not checked; a course may be sent without them.
  if (!className_ || className_->empty()) return std::make_pair("课程名称不能为空", "请输入课程名称");
  if (wholeNumber(weekDay_) == 0) return std::make_pair("未选择周几", "请选择");
  if (!startClass_ || !endClass_) return std::make_pair("未选择开始或结束课节", "请选择");
  if (!weekCount_) return std::make_pair("周数未确定", "请选择");
  return std::nullopt;
}

std::shared_ptr<UserCourse> AddCourseViewController::makeRecord() const {
  auto course = std::make_shared<UserCourse>();
  course->course_name = className_;
  course->teacher = teacher_;
  course->addr = location_;
  course->weekDay = weekDay_;
  course->start_classes = startClass_;
  course->end_classes = endClass_;
  course->start_time = classTime_;
  course->continue_time = continueTime_;
  course->week_count = weekCount_;
  // The owner is the current user whatever the row said, which makes another user's course an own
  // one. course_id is not set here; confirmBtnEvent adds it for an update only.
  course->user_id = CampusSingleton::sharedInstance()->currentUserID();
  return course;
}

void AddCourseViewController::showAlert(const std::string& title, const std::string& message) {
  // With an empty delegate this alert reports no button back, so clickedButtonAtIndex is left to
  // the delete question.
  checkAlert_ = ui::AlertView::create(title, message, {}, "确定");
  checkAlert_->show();
}

void AddCourseViewController::confirmBtnEvent() {
  if (auto failure = checkFields()) {
    showAlert(failure->first, failure->second);
    return;
  }
  auto course = makeRecord();
  if (isAdding_) {
    // No course id: a course taken from another user becomes a new one of the current user.
    addPending_ = true;
    sendMessage(kTaskMsgCourseCreate, base::Value(course));
    return;
  }
  // An update has to name the stored course, and no input on this screen can change that id.
  course->course_id = courseDic_["_course_id"].stringValue();
  // Raised before the send, so a result delivered during the call itself would still be matched.
  updatePending_ = true;
  sendMessage(kTaskMsgCourseUpdate, UserCourse::generateCourseInfoDictionary(*course));
}

void AddCourseViewController::deleteCourse() {
  // A delete cannot be taken back: the user confirms it first.
  deleteAlert_ = ui::AlertView::create("", kDeleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(self()), kDeleteCancel,
                                       {kDeleteConfirm});
  deleteAlert_->show();
}

void AddCourseViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // An alert that is not the current delete question is ignored.
  if (&alertView != deleteAlert_.get()) return;
  deleteAlert_.reset();
  // kDeleteConfirm is the sole entry in the list of other buttons, hence the first of them. Any
  // other button ends here with nothing sent.
  if (buttonIndex != alertView.firstOtherButtonIndex()) return;
  deletePending_ = true;
  sendMessage(kTaskMsgCourseDelete, base::Value(courseDic_["_course_id"].stringValue()));
}

void AddCourseViewController::showFiledInputerWithTitle(const std::string& title,
                                                        const std::optional<std::string>& value, int tag) {
  auto input = base::make<FieldInputController>();
  input->setDelegate(std::weak_ptr<FieldInputDelegate>(self()));
  input->setTitle(title);
  input->setFieldValue(value.value_or(""));
  // The tag carries the row number to fieldInputDidEndInputting, which picks the field by it, so
  // the TextRow values must stay equal to the row positions.
  input->setTag(tag);
  pushViewController(input, true);
}

// ---- answers ----

bool AddCourseViewController::fieldInputShouldEndInputting(FieldInputController&) { return true; }

void AddCourseViewController::fieldInputDidEndInputting(FieldInputController& screen) {
  switch (screen.tag()) {
    case kNameRow: className_ = screen.fieldValue(); break;
    case kTeacherRow: teacher_ = screen.fieldValue(); break;
    case kPlaceRow: location_ = screen.fieldValue(); break;
    default: return;
  }
  reload();
}

void AddCourseViewController::chooseClassFrom(int fromClass, int toClass, int weekDay) {
  // Stored as text like the loaded columns, so display and saving read picked and loaded values
  // alike. Weekday 0 means nothing was marked: the row then shows blank and checkFields refuses
  // the save.
  startClass_ = base::format("%d", fromClass);
  endClass_ = base::format("%d", toClass);
  weekDay_ = base::format("%d", weekDay);
  reload();
}

void AddCourseViewController::confirmButtonEvent(const std::string& weeks) {
  weekCount_ = weeks;
  reload();
}

void AddCourseViewController::confirm(double startTime, double, double lastTime) {
  // The casts give plain digits that longNumber can read back. The end time is not kept; valueText
  // derives it from start plus duration.
  classTime_ = base::format("%lld", static_cast<long long>(startTime));
  continueTime_ = base::format("%lld", static_cast<long long>(lastTime));
  reload();
}

// ---- results ----

void AddCourseViewController::leave() {
  auto nav = navigationController();
  // Pops only while this screen is on top; otherwise the pop would remove the screen lying above
  // it.
  if (nav && nav->topViewController() == shared_from_this()) nav->popViewControllerAnimated(true);
}

bool AddCourseViewController::handleMessage(int type, int result, base::Value arg) {
  // The type alone is not enough, as the same results also reach screens that did not ask for
  // them. The flag drops on failure too, and the next save raises it again.
  if (type == kTaskMsgCourseCreate && addPending_) {
    addPending_ = false;
    if (result == 0) leave();
  } else if (type == kTaskMsgCourseUpdate && updatePending_) {
    updatePending_ = false;
    if (result == 0) leave();
  } else if (type == kTaskMsgCourseDelete && deletePending_) {
    deletePending_ = false;
    if (result == 0) {
      TabrinToast::show(kDeletedToast, true);
    } else if (result == 2) {
      TabrinToast::show(kGoneToast, true);
    } else {
      TabrinToast::show(kDeleteFailedToast, true);
    }
    leave();
  }
  // arg is moved away here, so code that reads it has to come earlier.
  TabrinContainerController::handleMessage(type, result, std::move(arg));
  return false;
}

// ---- table ----

std::size_t AddCourseViewController::numberOfSectionsInTableView(ui::TableView&) { return 4; }

std::size_t AddCourseViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  // These counts must agree with the loops in reload, which visit the same six rows.
  return section == kTextSection ? 3 : 1;
}

std::shared_ptr<ui::TableViewCell> AddCourseViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  // A reused cell may come from another row, so title and accessory are set on every call, the
  // fixed looks only at creation.
  auto cell = std::dynamic_pointer_cast<TabrinTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = TabrinTableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(gfx::Font::boldSystemFont(13));
    cell->textLabel()->setTextColor(valueGrey());
    cell->textLabel()->setBackgroundColor(gfx::Color::clear());
    cell->imageView()->setImage(gfx::Image::named("setting_arrow_image"));
  }
  const int section = static_cast<int>(indexPath.section);
  const int row = static_cast<int>(indexPath.row);
  if (section < 0 || section > 3 || row < 0 || row > 2) return cell;
  cell->textLabel()->setText(kRowTitles[section][row]);
  cell->setAccessoryView(valueLabels_[labelIndex(section, row)]);
  return cell;
}

double AddCourseViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void AddCourseViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const int section = static_cast<int>(indexPath.section);
  switch (section) {
    case kTextSection: {
      const int row = static_cast<int>(indexPath.row);
      if (row < 0 || row > 2) return;
      const std::optional<std::string>* texts[] = {&className_, &teacher_, &location_};
      showFiledInputerWithTitle(kRowTitles[0][row], *texts[row], row);
      break;
    }
    case kClassesSection: {
      auto picker = base::make<ChooseClassNumController>();
      const bool chosen = wholeNumber(weekDay_) != 0;
      // −1 with zeros tells the picker that there is no earlier choice to mark. Otherwise it gets
      // the weekday and the zero-based classes in the form chooseClassFrom returns them.
      picker->initWithWeekDayValue(chosen ? wholeNumber(weekDay_) : -1, chosen ? wholeNumber(startClass_) : 0,
                                   chosen ? wholeNumber(endClass_) : 0);
      picker->setDelegete(std::weak_ptr<chooseClassNumConfirmDelegete>(self()));
      pushViewController(picker, true);
      break;
    }
    case kWeeksSection: {
      // The chooser gets the stored text whole, including the first character that valueText
      // leaves out.
      auto alert = ChooseWeeksAlert::createWithWeeksStr(view()->bounds(), weekCount_);
      alert->setConfirmDelegete(std::weak_ptr<ChooseWeeksAlertDelegete>(self()));
      alert->setTitle(ChooseWeeksAlert::kTitle);
      alert->show();
      break;
    }
    case kTimeSection: {
      // The wheels start from what the editor holds now: the last pick, else the stored time.
      timeSheet_ = CourseActionSheet::create(kTimeSheetTitle, {}, "", "", {},
                                             static_cast<double>(longNumber(classTime_)),
                                             static_cast<double>(longNumber(continueTime_)));
      timeSheet_->setActionSheetDelegete(std::weak_ptr<courseActionSheetDelegete>(self()));
      timeSheet_->showInView(view().get());
      break;
    }
    default: break;
  }
}
