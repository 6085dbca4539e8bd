/*
 * Builds the activity form, keeps its answers and sees the request through to its reply. One
 * DMActivity record gathers what the views report: texts as editing ends, flags as options toggle,
 * times as the day sheet is confirmed. viewArray_ alone decides which table sections have a row,
 * so the add and remove methods change it together with the table. done() reads the texts again,
 * checks, completes and sends the record, and pending_ then decides which reply handleMessage acts
 * on. viewDidLoad has to run before any of this, since it creates the record and the views that
 * the other methods use without a null check.
 */
#include "UI/Activity/Controllers/CreateActivityControllerNew.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/StringExtends.h"
#include "UI/Activity/Controllers/SelecteSponsorController.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"

BASE_REGISTER_CLASS(CreateActivityControllerNew, TabrinContainerController)

namespace {

// Leaves out the time of day, which is what lets createFormMidnight cut a moment down to its day.
constexpr const char* kCreateFormDayPattern = "yyyy.MM.dd";
// Used only for the title of a time button; the record holds the time as milliseconds.
constexpr const char* kCreateFormTimePattern = "yyyy.MM.dd HH:mm";
constexpr const char* kCreateFormCellId = "UITableViewCell";

// Local midnight of the day that holds `seconds`, the way the form has always found it: the day
// written out and read back.
double createFormMidnight(double seconds) {
  // A moment at 17:45 on 3 May 2024 is written as "2024.05.03" and read back as 00:00 of that day.
  // If the text can't be read back, the moment itself is returned, so the caller still has a
  // usable number.
  auto formatter = base::DateFormatter::cached(kCreateFormDayPattern);
  return formatter->dateFromString(formatter->stringFromDate(seconds)).value_or(seconds);
}

// Times are kept in the record as decimal text. Empty, non-numeric or out-of-range text gives 0
// instead of throwing, and a start of 0 then fails the check for a past activity.
long long createFormMillis(const base::Value& text) {
  const std::string s = text.stringValue();
  try {
    return s.empty() ? 0 : std::stoll(s);
  } catch (...) {
    return 0;
  }
}

// Empty text is stored as a default Value rather than as an empty string, so an answer that was
// cleared looks the same as one never given.
void createFormSetText(base::Value& field, const std::string& text) {
  field = text.empty() ? base::Value() : base::Value(text);
}

}  // namespace

CreateActivityControllerNew::CreateActivityControllerNew() = default;
// Takes an open day sheet off the screen with the form; its callbacks hold only weak pointers and
// would have nothing left to act on.
CreateActivityControllerNew::~CreateActivityControllerNew() { closeDateSheet(); }

void CreateActivityControllerNew::initWithJS(const base::Value& argument) {
  initWithSchoolGroupID(argument["schoolGroupId"].stringValue(), argument["leagueID"].stringValue());
}

void CreateActivityControllerNew::initWithSchoolGroupID(const std::string& groupId, const std::string& leagueId) {
  groupID_ = groupId;
  // Only the starting organiser: sponsorChosen replaces it, and completeRecord writes whichever
  // value is held when the form is sent.
  leagueID_ = leagueId;
}

void CreateActivityControllerNew::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void CreateActivityControllerNew::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = std::static_pointer_cast<CreateActivityControllerNew>(shared_from_this());
  // Created before any view receives this form as its delegate, because the delegate methods write
  // to the record directly.
  dmActivity_ = base::make<DMActivity>();
  // The recognizer ends up attached to the form's own content view, so it holds the form weakly; a
  // strong pointer here could keep the form alive through its own view.
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak = std::weak_ptr<CreateActivityControllerNew>(me)](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapAcion();
      },
      std::weak_ptr<base::Object>(me));
  // Touches still reach the view under the finger, so fields and rows keep working while a tap
  // also ends editing.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(me));
  contentView()->addGestureRecognizer(tap);

  createTable_ = ui::TableView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  createTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  createTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  createTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  createTable_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(createTable_);

  activityView_ = CreateActivityView::create();
  activityView_->setDelegate(std::weak_ptr<activityViewDelegate>(me));
  activityView_->layout();
  // The school is the preselected area. Setting the selected state and running the button's action
  // are two separate steps here.
  if (auto* school = activityView_->buttonWithTag(CreateActivityView::kSchool)) {
    school->setSelected(true);
    activityView_->areaSelectAction(*school);
  }
  // The same value areaButton works out for the school button (its tag minus kSchool is 0), so the
  // record has an area even if no area button is ever pressed.
  dmActivity_->scope_flag = base::Value("0");
  createTable_->setTableHeaderView(activityView_);

  // The section views are all built now but not shown; infoButton puts them into the table later.
  // They live as long as the form, so a typed place or votes number survives its option being
  // turned off and on, and readAllFields can read them while they are hidden.
  locationView_ = ActivityLocationView::create();
  locationView_->setDelegate(std::weak_ptr<loctionViewDelegate>(me));
  locationView_->layout();
  imageContentView_ = ImageContentView::create();
  imageContentView_->setDelegate(std::weak_ptr<imageContentViewDelegate>(me));
  imageContentView_->layout();
  activityMemberView_ = ActivityMemberView::create();
  activityMemberView_->setDelegate(std::weak_ptr<addActivityMemberDelegate>(me));
  activityMemberView_->setClipsToBounds(true);
  activityMemberView_->layout();
  activityMemberView_->fillMembers({});
  voteCountView_ = VoteCountView::create();
  voteCountView_->setDelegate(std::weak_ptr<VoteCountViewDelegate>(me));
  voteCountView_->setClipsToBounds(true);
  voteCountView_->layout();
  bottomView_ = ActivityBottomView::create();
  bottomView_->setDelegate(std::weak_ptr<bottomViewDelegate>(me));
  bottomView_->layout();
  createTable_->setTableFooterView(bottomView_);

  sponsorLB_ = ui::Label::create(gfx::Rect(0, 0, 300, 40));
  sponsorLB_->setBackgroundColor(gfx::Color::clear());
  sponsorLB_->setFont(gfx::Font::systemFont(15));
  sponsorLB_->setTextColor(gfx::Color::darkGray());

  // Starts the record from the number the votes field is shown with; text that doesn't begin with
  // a number counts as 0.
  dmActivity_->ticketcount = std::atoi(voteCountView_->voteCountTextField().text().c_str());

  if (auto* binder = mainKeyboardBinder()) {
    binder->setScrollView(createTable_);
    binder->setBoardScrollable(true);
  }
}

// ---- sections ------------------------------------------------------------------------------

std::size_t CreateActivityControllerNew::numberOfSectionsInTableView(ui::TableView&) { return kSectionCount; }

// The number of sections is fixed and each has one row or none, so a section keeps its index
// whatever else is shown. The Section values can therefore be used directly as table indexes.
std::size_t CreateActivityControllerNew::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return isSectionShown(section) ? 1 : 0;
}

std::shared_ptr<ui::TableViewCell> CreateActivityControllerNew::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  // All sections share one cell identifier, so a reused cell may still carry another section's
  // view; it is emptied before the right one is added.
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCreateFormCellId);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCreateFormCellId);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(gfx::Color::clear());
  // Walks a copy of the list, because removing a view changes the cell's own list of subviews.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(cell->contentView().subviews())) sub->removeFromSuperview();
  if (isSectionShown(indexPath.section)) cell->contentView().addSubview(viewArray_[indexPath.section]);
  return cell;
}

double CreateActivityControllerNew::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The row follows the current height of its view plus a gap of 10: a view 80 high gets a row of
  // 90. When a view changes height, the table has to ask again, as confirmInviteFriend makes it
  // do.
  return isSectionShown(indexPath.section) ? viewArray_[indexPath.section]->frame().height() + 10 : 0;
}

void CreateActivityControllerNew::addViewAtIndex(const std::shared_ptr<ui::View>& view, std::size_t index) {
  // A filled slot is left alone. Inserting a second row would contradict numberOfRowsInSection,
  // which reports one row at most, and it lets callers add a view without first asking whether it
  // is shown.
  if (index >= kSectionCount || viewArray_[index]) return;
  // The slot is filled before the table update, so that the row count the table asks for already
  // includes the inserted row.
  viewArray_[index] = view;
  const ui::IndexPath path(index, 0);
  createTable_->beginUpdates();
  createTable_->insertRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
  createTable_->endUpdates();
  createTable_->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, true);
}

void CreateActivityControllerNew::removeViewAtIndex(std::size_t index) {
  if (index >= kSectionCount || !viewArray_[index]) return;
  createTable_->beginUpdates();
  createTable_->deleteRowsAtIndexPaths({ui::IndexPath(index, 0)}, ui::TableViewRowAnimation::Fade);
  // Emptied before endUpdates, when the row count has to match the deletion. Only the table's
  // reference goes; the view stays in its own member and can be shown again.
  viewArray_[index].reset();
  createTable_->endUpdates();
}

void CreateActivityControllerNew::scrollViewWillBeginDragging(ui::ScrollView&) { endAllEditing(); }

// Refuses touches that land on a button, so pressing one doesn't also count as a tap on the
// background. A touch with no view is accepted.
bool CreateActivityControllerNew::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  return dynamic_cast<ui::Button*>(touch.view()) == nullptr;
}

// Covers the main form and the place field. The votes field is left to endAllEditing, which runs
// on dragging and before sending.
void CreateActivityControllerNew::tapAcion() {
  activityView_->hideKeyBoard();
  if (locationView_->locationTextFiled().isFirstResponder()) locationView_->locationTextFiled().resignFirstResponder();
}

void CreateActivityControllerNew::endAllEditing() {
  tapAcion();
  if (voteCountView_->voteCountTextField().isFirstResponder()) voteCountView_->voteCountTextField().resignFirstResponder();
}

// ---- the form's answers --------------------------------------------------------------------

void CreateActivityControllerNew::textFiledDidEndEditing(const std::string& text) { dmActivity_->name = base::Value(text); }

void CreateActivityControllerNew::textViewDidEndEditing(const std::string& text) { dmActivity_->des = base::Value(text); }

// A place that was emptied becomes unset, whereas the name and description callbacks store the
// text as it is, even when empty.
void CreateActivityControllerNew::locationTextFieldDidEndEditing(const std::string& text) {
  createFormSetText(dmActivity_->address, text);
}

void CreateActivityControllerNew::voteCountDidEndEditing(const std::string& text) {
  // Text such as "abc" becomes 0 here without complaint; firstFailingCheck looks at the field's
  // text itself and refuses it.
  dmActivity_->ticketcount = std::atoi(text.c_str());
}

void CreateActivityControllerNew::areaButton(ui::Button& button) {
  const int tag = button.tag();
  // Buttons outside the school to province range are ignored. Within it the flag is the distance
  // from the school button: a tag one above kSchool gives "1".
  if (tag < CreateActivityView::kSchool || tag > CreateActivityView::kProvince) return;
  dmActivity_->scope_flag = base::Value(std::to_string(tag - CreateActivityView::kSchool));
}

void CreateActivityControllerNew::infoButton(ui::Button& button) {
  // The button is expected to have its new state already, so "on" means the option has just been
  // switched on.
  const bool on = button.isSelected();
  const base::Value flag(on ? "1" : "0");
  switch (button.tag()) {
    case CreateActivityView::kImage:
      if (on) {
        addViewAtIndex(imageContentView_, kPictureSection);
      } else {
        removeViewAtIndex(kPictureSection);
        // The home board needs the theme picture, so dropping the picture withdraws the home-board
        // option too. isShowToBlackBoard(true) keeps the other half of this rule.
        isShowToBlackBoard(false);
      }
      break;
    case CreateActivityView::kLocation:
      if (on) addViewAtIndex(locationView_, kPlaceSection);
      else removeViewAtIndex(kPlaceSection);
      break;
    case CreateActivityView::kJoin:
      dmActivity_->enroll_falg = flag;
      break;
    case CreateActivityView::kResult:
      dmActivity_->result_flag = flag;
      break;
    case CreateActivityView::kMember:
      // This flag also steers what happens after creation: handleMessage uploads the players only
      // when it is 1.
      dmActivity_->player_flag = flag;
      if (on) {
        addViewAtIndex(activityMemberView_, kPlayersSection);
      } else {
        removeViewAtIndex(kPlayersSection);
        removeViewAtIndex(kVotesSection);
        // The votes option was turned off with the players: voting follows it.
        dmActivity_->voting = 0;
      }
      break;
    case CreateActivityView::kVote:
      dmActivity_->voting = on ? 1 : 0;
      if (on) addViewAtIndex(voteCountView_, kVotesSection);
      else removeViewAtIndex(kVotesSection);
      break;
    case CreateActivityView::kSponsor:
      if (on) {
        // The row appears before anyone is chosen; its text is set when the chooser calls
        // sponsorChosen.
        addViewAtIndex(sponsorLB_, kSponsorSection);
        auto chooser = base::make<SelecteSponsorController>();
        // The chooser keeps this callback, so it holds the form weakly and does nothing if the
        // form has gone by the time a group is picked.
        chooser->selectGroup = [weak = std::weak_ptr<CreateActivityControllerNew>(
                                    std::static_pointer_cast<CreateActivityControllerNew>(shared_from_this()))](
                                   const std::shared_ptr<DMGroup>& group) {
          if (auto self = weak.lock()) self->sponsorChosen(group);
        };
        pushViewController(chooser, true);
      } else {
        removeViewAtIndex(kSponsorSection);
      }
      break;
    default:
      break;
  }
}

void CreateActivityControllerNew::sponsorChosen(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  sponsorLB_->setText(base::format("主办方: %@", group->name));
  dmActivity_->community_group_name = base::Value(group->name);
  // Replaces the organisation the form was opened with; completeRecord later writes it as
  // community_group_id.
  leagueID_ = group->groupId;
}

void CreateActivityControllerNew::isShowToBlackBoard(bool on) {
  // Reached from the footer and also from infoButton when the picture is dropped, so the footer's
  // button is unselected here as well.
  if (!on) {
    bottomView_->showImageButton().setSelected(false);
    dmActivity_->home_page = base::Value("0");
    return;
  }
  // Turns the picture option on if it was off. The section is added by hand next to setSelected,
  // doing what infoButton does when the option is pressed.
  if (auto* picture = activityView_->buttonWithTag(CreateActivityView::kImage); picture && !picture->isSelected()) {
    picture->setSelected(true);
    addViewAtIndex(imageContentView_, kPictureSection);
  }
  dmActivity_->home_page = base::Value("1");
  TabrinToast::show("发布到首页需花费50000积分，并且请等待工作人员审核哦", true);
}

void CreateActivityControllerNew::showImageContentView() {
  tapAcion();
  auto picker = DLCImagePickerController::create("image");
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(
      std::static_pointer_cast<CreateActivityControllerNew>(shared_from_this())));
  picker->setWhRatio(kPictureRatio);
  if (!picker->showFromController(*this)) TLOG_INFO("create activity: no picture source");
}

void CreateActivityControllerNew::passSyncFile(const std::string& path, int, float) {
  // The path goes both to the record, where the picture check looks for it, and to the view that
  // shows the picture.
  dmActivity_->pageLogo = base::Value(path);
  imageContentView_->setBackImage(path);
}

void CreateActivityControllerNew::pushAddFriendController() {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setMode(SelectAtFriendListController::kPlayerMode);
  // Hands the present choice to the picker in two forms, marks keyed by server id and the list of
  // friends, so that reopening it continues from the earlier selection. Empty entries get no mark.
  if (!selectFriendArray_.empty()) {
    for (const auto& f : selectFriendArray_)
      if (f) picker->selectedDic().set(f->serverId, base::Value("1"));
    picker->setSelectedFriendArr(selectFriendArray_);
  }
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<CreateActivityControllerNew>(shared_from_this())));
  picker->setBtnTitle("完成");
  pushViewController(picker, true);
}

void CreateActivityControllerNew::confirmInviteFriend(const base::Value& dic) {
  const base::Value list = dic[SelectAtFriendListController::kResultKey];
  // The result replaces the whole selection rather than adding to it. Entries that aren't a
  // DMFriend are skipped.
  selectFriendArray_.clear();
  for (std::size_t i = 0; i < list.count(); ++i)
    if (auto f = list[i].objectAs<DMFriend>()) selectFriendArray_.push_back(f);
  activityMemberView_->fillMembers(selectFriendArray_);
  // The strip may have changed height with its members, so the table is made to ask for the row
  // heights again.
  createTable_->reloadData();
}

void CreateActivityControllerNew::deleteMember(const std::vector<std::shared_ptr<DMFriend>>& members) {
  // The argument is the list that remains, not the friends removed, so it becomes the selection as
  // it stands.
  selectFriendArray_ = members;
}

// ---- the day sheet -------------------------------------------------------------------------

void CreateActivityControllerNew::timeButton(ui::Button& button) {
  // Remembered because both time buttons share one sheet: doneSelectTime needs it to know which
  // title and which record field to set. The pointer doesn't own the button.
  selectedTimeButton_ = &button;
  selectTime();
}

void CreateActivityControllerNew::selectTime() {
  // An earlier sheet is closed first, so at most one is open and datePicker() finds the picker of
  // the current one.
  closeDateSheet();
  auto me = std::weak_ptr<CreateActivityControllerNew>(
      std::static_pointer_cast<CreateActivityControllerNew>(shared_from_this()));
  // The start and the end are chosen with their time of day: the day alone would start the
  // activity at whatever time the sheet was opened.
  dateSheet_ = activity_create::showDaySheet(
      kDateSheetTag, kDatePickerTag, me, [me] { if (auto self = me.lock()) self->cancelSelectTime(); },
      [me] { if (auto self = me.lock()) self->doneSelectTime(); }, ui::DatePicker::Mode::DateAndTime);
}

ui::DatePicker* CreateActivityControllerNew::datePicker() const {
  // The picker is looked up by tag on each call instead of being stored, so it can't outlast its
  // sheet; without a sheet the result is null.
  return dateSheet_ ? dynamic_cast<ui::DatePicker*>(dateSheet_->viewWithTag(kDatePickerTag)) : nullptr;
}

void CreateActivityControllerNew::doneSelectTime() {
  auto* picker = datePicker();
  // Without a picker or a remembered button there is nothing to store: the sheet closes and the
  // record keeps its earlier times.
  if (!picker || !selectedTimeButton_) {
    closeDateSheet();
    return;
  }
  // The minute shown (the wheel keeps the seconds of the moment it was opened at).
  const double minute = std::floor(picker->date() / 60) * 60;
  selectedTimeButton_->setTitle(base::DateFormatter::cached(kCreateFormTimePattern)->stringFromDate(minute),
                                ui::kControlStateNormal);
  // A picker date of 1700000045 seconds is cut to 1700000040 and stored as "1700000040000". Title
  // and record come from the same cut value, so what is sent is the time shown.
  const base::Value millis(base::format("%lld", static_cast<long long>(minute * 1000)));
  if (selectedTimeButton_->tag() == CreateActivityView::kBeginTime) {
    dmActivity_->startTime = millis;
  } else if (selectedTimeButton_->tag() == CreateActivityView::kEndTime) {
    dmActivity_->endTime = millis;
  }
  closeDateSheet();
}

void CreateActivityControllerNew::cancelSelectTime() { closeDateSheet(); }

void CreateActivityControllerNew::closeDateSheet() {
  // Does nothing when no sheet is open, so the destructor, selectTime and both sheet answers can
  // call it without asking.
  if (dateSheet_) dateSheet_->removeFromSuperview();
  dateSheet_.reset();
}

// ---- submitting ----------------------------------------------------------------------------

void CreateActivityControllerNew::readAllFields() {
  // Takes the texts from the fields themselves, so the record is up to date even if a field never
  // reported the end of its editing. Times, flags and the picture aren't read here; their
  // callbacks have already stored them.
  dmActivity_->name = base::Value(activityView_->themeTextFiled().text());
  const std::string des = activityView_->contentTextView().text();
  // The prompt is no description: a description never edited stays unset.
  if (des != CreateActivityView::kDescPrompt) dmActivity_->des = base::Value(des);
  createFormSetText(dmActivity_->address, locationView_->locationTextFiled().text());
  dmActivity_->ticketcount = std::atoi(voteCountView_->voteCountTextField().text().c_str());
}

std::optional<CreateActivityControllerNew::Refusal> CreateActivityControllerNew::firstFailingCheck() {
  // Most checks look at the record, so readAllFields has to run first. The method isn't const
  // because a refused votes number is also cleared from its field.
  const auto blank = &activity_create::isBlank;
  auto option = [this](int tag) {
    auto* b = activityView_->buttonWithTag(tag);
    return b && b->isSelected();
  };
  auto plain = [](const char* message) { return activity_create::fieldRefusal(message); };
  const DMActivity& a = *dmActivity_;
  if (blank(a.name)) return plain("请填写活动名称");
  if (blank(a.des)) return plain("请填写活动描述");
  if (blank(a.startTime)) return plain("活动开始时间选择有误");
  if (blank(a.endTime)) return plain("活动结束时间选择有误");
  // A section's answer is demanded only while its option is on; with the option off, an empty
  // picture, place or player list passes.
  if (option(CreateActivityView::kImage) && blank(a.pageLogo)) return plain("请选择主题图片");
  if (option(CreateActivityView::kLocation) && StringExtends::isEmpty(locationView_->locationTextFiled().text()))
    return plain("请填写活动地点");
  if (option(CreateActivityView::kMember) && selectFriendArray_.empty()) return plain("请添加活动选手");
  auto* vote = activityView_->buttonWithTag(CreateActivityView::kVote);
  // The votes number is checked only if the option is both enabled and selected; a disabled button
  // is passed over even when it is still selected.
  if (vote && vote->isEnabled() && vote->isSelected()) {
    ui::TextField& field = voteCountView_->voteCountTextField();
    const std::string text = field.text();
    if (text.empty() || !StringExtends::isNumber(text)) {
      field.setText("");
      return plain("请输入每人最多投票数");
    }
    // Catches a number that is well formed but useless, such as "0".
    if (std::atoll(text.c_str()) <= 0) {
      field.setText("");
      return plain("可投票数不少于1");
    }
  }
  // The start is compared with the beginning of today, not with the present moment. At 15:00, a
  // start at 09:00 the same day passes, while 23:59 the day before gives -60000 and is refused as
  // past.
  const double midnight = createFormMidnight(base::Clock::now());
  const long long start = createFormMillis(a.startTime);
  if (start - static_cast<long long>(midnight * 1000) < 0) return Refusal{"时间错误", "不能创建过期活动", "确定"};
  // Only a start later than the end is refused; equal times pass.
  if (start > createFormMillis(a.endTime)) return Refusal{"时间错误", "活动开始时间不能大于结束时间", "确定"};
  if (StringExtends::stringContainsEmoji(a.name.stringValue()))
    return activity_create::emojiNameRefusal();
  return std::nullopt;
}

void CreateActivityControllerNew::completeRecord() {
  DMActivity& a = *dmActivity_;
  activity_create::fillOwnNewActivity(a, groupID_);
  a.type = base::Value("20");
  // With no organiser the id is left unset rather than sent as empty text.
  createFormSetText(a.community_group_id, leagueID_);
  // An option never pressed has no flag yet and becomes "0"; one that was pressed keeps the "1" or
  // "0" from infoButton.
  for (base::Value* flag : {&a.player_flag, &a.enroll_falg, &a.result_flag})
    if (flag->isNil()) *flag = base::Value("0");
}

void CreateActivityControllerNew::done() {
  // A second press while a request is running ends here, whatever state the button is in.
  // resetCreateButton and popSelf lift the block.
  if (pending_ != Pending::None) return;
  endAllEditing();
  readAllFields();
  if (created_) {
    // The activity exists already: it is never sent again (a second one would be charged
    // again); only its players are still to go, under the server's id.
    if (createdActivityId_.empty()) {
      TabrinToast::show(kPlayersFailedToast);
      return;
    }
    if (selectFriendArray_.empty()) {
      activity_create::showRefusal(activity_create::fieldRefusal("请添加活动选手"));
      return;
    }
    sendPlayers();
    return;
  }
  if (auto refusal = firstFailingCheck()) {
    activity_create::showRefusal(*refusal);
    return;
  }
  completeRecord();
  const bool homeBoard = bottomView_->showImageButton().isSelected();
  // Set before sending, because handleMessage passes over a reply whose kind doesn't match
  // pending_.
  pending_ = Pending::Create;
  setCreateButtonBusy();
  sendMessage(kTaskMsgCreateActivity, activity_create::createMessage(dmActivity_, homeBoard ? kHomeBoardCredit : "0"));
}

void CreateActivityControllerNew::sendPlayers() {
  // The ids come from the strip of members on the screen, not from selectFriendArray_, which
  // done() only tests for being empty.
  playersList_ = activityMemberView_->getMemberArray();
  base::Value ids = base::Value::array();
  for (const auto& id : playersList_) ids.append(base::Value(id));
  pending_ = Pending::Players;
  setCreateButtonBusy();
  sendMessage(kTaskMsgAddActivityPlayers,
              base::Value::dictionary({{"playersList", ids}, {"activityID", base::Value(createdActivityId_)}}));
}

void CreateActivityControllerNew::setCreateButtonBusy() {
  bottomView_->createButton().setTitle(kSubmittingTitle, ui::kControlStateNormal);
  bottomView_->createButton().setEnabled(false);
}

void CreateActivityControllerNew::resetCreateButton() {
  // Clearing pending_ matters as much as enabling the button: otherwise done() would return at
  // once on the next press.
  pending_ = Pending::None;
  bottomView_->createButton().setTitle(ActivityBottomView::kCreateTitle, ui::kControlStateNormal);
  bottomView_->createButton().setEnabled(true);
}

void CreateActivityControllerNew::popSelf() {
  // The button keeps its busy title and stays disabled, as the form is closing. Without a
  // navigation controller nothing is popped.
  pending_ = Pending::None;
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool CreateActivityControllerNew::handleMessage(int type, int result, base::Value arg) {
  // A reply counts only if its type fits the request this form is waiting for; results that belong
  // to other screens pass through untouched.
  if (type == kTaskMsgCreateActivity && pending_ == Pending::Create) {
    // Only the answer to this form's own activity.
    if (!activity_create::isAnswerTo(arg, *dmActivity_)) return false;
    if (result == 0) {
      // Noted before anything else is tried, so whatever goes wrong from here on, done() takes the
      // players-only path.
      created_ = true;
      // Decided by the flag in the record that was sent. Without players the form is finished here
      // and closes.
      if (dmActivity_->player_flag.intValue() == 1) {
        createdActivityId_ = arg["info"]["id"].stringValue();
        if (bottomView_->showImageButton().isSelected())
          TabrinToast::show("提交成功，预扣除50000积分，请等待工作人员审核哦", true);
        if (createdActivityId_.empty()) {
          // Created, but a reply without the server's id leaves no activity to add players
          // to: the form says so and closes rather than ever create it a second time.
          TabrinToast::show(kPlayersFailedToast);
          popSelf();
          return false;
        }
        sendPlayers();
      } else {
        TabrinToast::show("活动创建成功", true);
        popSelf();
      }
    } else {
      // created_ is still false here, so the next press goes through the checks again and sends
      // the whole record once more.
      resetCreateButton();
      if (result == 96) TabrinToast::show("亲，您的积分不够哦，还请努力赚取积分");
      else TabrinToast::show(activity_create::refusalToast(result, arg));
    }
  } else if (type == kTaskMsgAddActivityPlayers && pending_ == Pending::Players) {
    // Only success closes the form. After a failure the button works again and the next press
    // repeats just this upload, with the players then on the strip.
    if (result == 0) {
      popSelf();
    } else {
      TabrinToast::show(kPlayersFailedToast);
      resetCreateButton();
    }
  }
  // Never claimed: the other screens see the same results.
  return false;
}
