/*
 * Builds a table form with a logo header and a footer for terms and submission, and gathers what
 * the user enters until it is packed into one DMGroup message. A tap on a row pushes an editor or
 * picker, or opens a sheet; the answer comes back through a delegate method or callback that
 * stores the value and reloads the table. The logo is the exception: it is painted straight into
 * the header. viewDidLoad has to run before an introduction is accepted, because that answer
 * writes to a label made there. actionCreate checks the values, raises sending_ and sends;
 * handleMessage acts on the creation result only while that flag is up.
 */
#include "UI/Group/Controllers/CreateGroupController.h"

#include <ctime>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/VXUtilities.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "UI/Group/Controllers/SelectLocationViewController.h"
#include "UI/Group/Views/GroupSettingCellContext.h"
#include "UI/Group/Views/GroupSettingLabelCell.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CreateGroupController, TabrinContainerController)

namespace {

// Indexed by the Row enum, so both must keep the same order: index 3 is kPlace and gives "小组位置".
constexpr const char* kRowTitles[CreateGroupController::kRowCount] = {"小组名称", "小组规模", "小组分类",
                                                                      "小组位置", "小组属性", "小组介绍"};
// The taller height belongs to the one section header that carries a line of text. The header
// views and heightForHeaderInSection share these constants, so frame and reported height agree.
constexpr double kHintHeaderHeight = 30;
constexpr double kHeaderHeight = 10;

gfx::Color grey(int level) { return gfx::Color::fromRGB255(level, level, level); }

// Trims a copy just for the test. The name itself is stored as typed, so " 象棋 " passes and keeps
// its spaces.
bool isBlank(const std::string& text) { return base::trimWhitespaceAndNewlines(text).empty(); }

// Wraps a member action as a button handler that holds the screen weakly. The screen owns its
// buttons and the buttons hold their handlers, so a strong pointer here would form a cycle and the
// screen would never be freed. The lock keeps the screen alive while the action runs, and a tap
// after it is gone does nothing. The cast is unchecked: weakSelf must point to a
// CreateGroupController.
template <class Action>
std::function<void(ui::Control&)> call(const std::weak_ptr<base::Object>& weakSelf, Action action) {
  return [weakSelf, action](ui::Control&) {
    if (auto self = std::static_pointer_cast<CreateGroupController>(weakSelf.lock())) action(*self);
  };
}

}  // namespace

// The position in this list is the join mode's value: groupType_ indexes it and makeGroup writes
// that index into the group. Reordering the texts would change what a choice means, not just how
// the sheet looks.
CreateGroupController::CreateGroupController()
    : authTypes_{"允许任何人加入", "审核加入", "私密群组"} {}

// progressView_ is null when the screen is destroyed before its view was loaded.
CreateGroupController::~CreateGroupController() {
  if (progressView_) progressView_->removeFromSuperview();
}

// Needs a shared_ptr that already owns the screen, so it cannot be used in the constructor.
std::shared_ptr<CreateGroupController> CreateGroupController::self() {
  return std::static_pointer_cast<CreateGroupController>(shared_from_this());
}

void CreateGroupController::initWithJS(const base::Value& argument) {
  initWithGroupTag(argument["groupTag"].objectAs<GroupTag>());
}

// A null tag leaves the category unset: the row shows its prompt and checkOnCreate refuses. Unlike
// the picker's answer, this does not reload the table, so a call made after the rows are drawn
// shows only at the next reload.
void CreateGroupController::initWithGroupTag(const std::shared_ptr<GroupTag>& tag) { groupTag_ = tag; }

void CreateGroupController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

// The order matters. The header and footer take their width from editTable_, so the table comes
// first. The row callbacks use descLabel_ and dereference cellContext_ without a check, so nothing
// here may make the table ask for rows before both exist.
void CreateGroupController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = self();
  editTable_ = ui::TableView::create(contentView()->contentArea());
  editTable_->setBackgroundColor(gfx::Color::clear());
  editTable_->setBackgroundView(nullptr);
  editTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  editTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  editTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  contentView()->addSubview(editTable_);

  descLabel_ = ui::Label::create(gfx::Rect());
  descLabel_->setFont(gfx::Font::systemFont(12));
  descLabel_->setTextColor(grey(102));
  descLabel_->setNumberOfLines(0);
  descLabel_->setBackgroundColor(gfx::Color::clear());
  descLabel_->setText(kDescPlaceholder);
  resizeDescLabel();

  buildHeader();
  buildFooter();

  cellContext_ = std::make_shared<GroupSettingCellContext>();
  cellContext_->setShowIcon(false);
  cellContext_->setNormalCellHeight(kRowHeight);

  // One overlay serves every send: actionCreate shows it and handleMessage hides it.
  progressView_ = ui::ProgressHUD::create(view());
  progressView_->setLabelText(kSubmittingText);
}

void CreateGroupController::buildHeader() {
  const double width = editTable_->bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, width, 60));
  logoView_ = RoundAvatarView::create(gfx::Rect(0, 0, 60, 60));
  if (auto* button = logoView_->avatarBtn()) {
    button->setBackgroundImage(gfx::Image::named("tabrin_group_default_logo_image"), ui::kControlStateNormal);
  }
  // Taps on the picture itself do nothing; the button beside it opens the picker.
  logoView_->setUserInteractionEnabled(false);
  header->addSubview(logoView_);

  changeLogoBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(70, 0, 64, 22));
  changeLogoBtn_->setTitle("更改头像", ui::kControlStateNormal);
  changeLogoBtn_->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
  changeLogoBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  changeLogoBtn_->setBackgroundColor(grey(246));
  changeLogoBtn_->layer().setBorderWidth(1);
  changeLogoBtn_->layer().setBorderColor(gfx::Color::fromRGB255(222, 214, 196));
  changeLogoBtn_->layer().setCornerRadius(4);
  changeLogoBtn_->addTarget(weak_from_this(), call(weak_from_this(), [](CreateGroupController& me) { me.actionChangeLogo(); }),
                            ui::kControlEventTouchUpInside);
  header->addSubview(changeLogoBtn_);

  // Starts 10 points right of the 60-point logo and ends at 28 + 32 = 60, flush with the header's
  // bottom. In a table 300 wide it gets 230 points.
  auto hint = ui::Label::create(gfx::Rect(70, 28, width - 70, 32));
  hint->setBackgroundColor(gfx::Color::clear());
  hint->setFont(gfx::Font::systemFont(12));
  hint->setTextColor(gfx::Color::gray());
  hint->setNumberOfLines(0);
  hint->setText("上传一张好的头像更容易让别人记住您的小组");
  header->addSubview(hint);
  editTable_->setTableHeaderView(header);
}

void CreateGroupController::buildFooter() {
  const double width = editTable_->bounds().width();
  auto footer = ui::View::create(gfx::Rect(0, 0, width, 94));

  // Spans x from 60 to 160, exactly where the terms button begins, so the two titles read as one
  // sentence while only the second opens the page.
  checkBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(60, 20, 100, 20));
  checkBtn_->setImage(gfx::Image::named("login_register_check_bg"), ui::kControlStateNormal);
  checkBtn_->setImage(gfx::Image::named("login_register_check_focus_bg"), ui::kControlStateSelected);
  checkBtn_->setTitle("已阅读并同意", ui::kControlStateNormal);
  checkBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
  checkBtn_->setTitleColor(grey(102), ui::kControlStateNormal);
  checkBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 5, 0, 0));
  // The terms start out accepted. The button's selected state is the only record of consent:
  // actionToggleTerms flips it and checkOnCreate reads it, so changing the state for looks alone
  // would change whether the form can be sent.
  checkBtn_->setSelected(true);
  checkBtn_->addTarget(weak_from_this(), call(weak_from_this(), [](CreateGroupController& me) { me.actionToggleTerms(); }),
                       ui::kControlEventTouchUpInside);
  footer->addSubview(checkBtn_);

  termsBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(160, 20, 64, 20));
  termsBtn_->setTitle(kTermsTitle, ui::kControlStateNormal);
  termsBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
  termsBtn_->setTitleColor(gfx::Color::fromRGB255(49, 116, 171), ui::kControlStateNormal);
  termsBtn_->addTarget(weak_from_this(), call(weak_from_this(), [](CreateGroupController& me) { me.actionShowTerms(); }),
                       ui::kControlEventTouchUpInside);
  footer->addSubview(termsBtn_);

  // 60 + 34 = 94, the footer's full height; a taller button needs a taller footer.
  createBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 60, width, 34));
  createBtn_->setTitle("完成创建", ui::kControlStateNormal);
  createBtn_->setTitleColor(gfx::Color::fromRGB255(164, 80, 102), ui::kControlStateNormal);
  createBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  createBtn_->layer().setCornerRadius(4);
  createBtn_->layer().setBorderWidth(1);
  createBtn_->layer().setBorderColor(grey(181));
  createBtn_->setBackgroundColor(grey(238));
  createBtn_->addTarget(weak_from_this(), call(weak_from_this(), [](CreateGroupController& me) { me.actionCreate(); }),
                        ui::kControlEventTouchUpInside);
  footer->addSubview(createBtn_);
  editTable_->setTableFooterView(footer);
}

// Measures the current text inside a 180 by 480 box and clamps the result, so a fit of 150 by 500
// becomes a frame of 150 by 480. It must run after each text change and before a reload, because
// the introduction row's height is computed from this label.
void CreateGroupController::resizeDescLabel() {
  const gfx::Size fit = descLabel_->sizeThatFits(gfx::Size(kDescMaxWidth, kDescMaxHeight));
  descLabel_->setFrame(gfx::Rect(0, 0, std::min(fit.width, kDescMaxWidth), std::min(fit.height, kDescMaxHeight)));
}

// The check lets an answer be stored before the table exists; the first load then shows it.
void CreateGroupController::reload() {
  if (editTable_) editTable_->reloadData();
}

// ---- answers ----

void CreateGroupController::selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController&,
                                                                              const std::shared_ptr<GroupTag>& tag) {
  groupTag_ = tag;
  reload();
}

// Makes a new GroupLoc for each choice instead of editing the old one, so a pointer taken earlier
// from groupLoc() keeps its values. Coordinates are stored as float, which holds about seven
// significant digits: near 116, neighbouring values lie roughly 0.000008 apart.
void CreateGroupController::didSelectLocation(const gfx::Point& point, const std::string& tag) {
  auto loc = std::make_shared<GroupLoc>();
  loc->x = static_cast<float>(point.x);
  loc->y = static_cast<float>(point.y);
  loc->loc_tag = tag;
  groupLoc_ = loc;
  reload();
}

// Returning false refuses the name and shows the reason. Nothing is stored here; groupName_
// changes only in fieldInputDidEndInputting. checkOnCreate repeats the blank test, since the user
// may never have opened this editor, but not the emoji test.
bool CreateGroupController::fieldInputShouldEndInputting(FieldInputController& screen) {
  if (isBlank(screen.fieldValue())) {
    ResourceHandler::showToast(kNoNameText, true);
    return false;
  }
  if (StringExtends::containsEmoji(screen.fieldValue())) {
    ResourceHandler::showToast(kEmojiNameText, true);
    return false;
  }
  return true;
}

void CreateGroupController::fieldInputDidEndInputting(FieldInputController& screen) {
  groupName_ = screen.fieldValue();
  reload();
}

// An empty introduction is allowed, so emoji are the only ground for refusal.
bool CreateGroupController::textEditShouldEndEditing(TextEditController& editor) {
  // The editor asks before it takes the text view's text as its own.
  const std::string text = editor.textView() ? editor.textView()->text() : editor.text();
  if (StringExtends::containsEmoji(text)) {
    ResourceHandler::showToast(kEmojiDescText, true);
    return false;
  }
  return true;
}

void CreateGroupController::textEditDidEndEditing(TextEditController& editor) {
  // groupDesc_ keeps the real text while the label may show the placeholder in its stead. Keeping
  // them apart means that an empty introduction is sent as "" and not as the prompt.
  groupDesc_ = editor.text();
  descLabel_->setText(groupDesc_.empty() ? std::string(kDescPlaceholder) : groupDesc_);
  resizeDescLabel();
  reload();
}

void CreateGroupController::passSyncFile(const std::string& path, int, float) {
  // Only this run's picker hands a path here; the core reads no other file into the body.
  MyGroupHandler::notePickedPicture(path);
  logoPath_ = path;
  // The logo lives in the table's header, not in a row, so it is set on the button directly and
  // needs no reload.
  if (auto* button = logoView_ ? logoView_->avatarBtn() : nullptr) {
    if (auto image = gfx::Image::fromFile(path)) button->setBackgroundImage(image, ui::kControlStateNormal);
  }
}

// ---- buttons ----

void CreateGroupController::actionChangeLogo() {
  // The ratio of 1 asks for a square picture. If the picker cannot be shown, this is only logged
  // and the present logo stays; a picked file comes back through passSyncFile.
  auto picker = DLCImagePickerController::create("image");
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self()));
  picker->setWhRatio(1);
  picker->setTargetImgSize(CampusSingleton::getAvatarSize());
  picker->setIsNeedThumnail(false);
  if (!picker->showFromController(*this)) TLOG_INFO("create group: no picture source");
}

void CreateGroupController::actionToggleTerms() { checkBtn_->setSelected(!checkBtn_->isSelected()); }

void CreateGroupController::actionShowTerms() {
  auto page = base::make<HelpInfoWebContainer>();
  page->setTitleStr(kTermsTitle);
  // kTermsPage begins with a slash, so the host setting is expected to end without one.
  page->setUrlStr(base::Settings::getString("download_host") + kTermsPage);
  pushViewController(page, true);
}

// Logo and introduction are optional and not checked. Before viewDidLoad there is no check button,
// which counts as terms not accepted.
std::string CreateGroupController::checkOnCreate() const {
  if (isBlank(groupName_)) return kNoNameText;
  if (!groupTag_) return kNoCategoryText;
  if (!groupLoc_) return kNoPlaceText;
  if (!checkBtn_ || !checkBtn_->isSelected()) return kTermsRefusedText;
  return {};
}

// Can be called on an incomplete form: a missing category becomes an empty tag name and a missing
// place a null location. It is checkOnCreate, run first by actionCreate, that keeps such a group
// from being sent.
std::shared_ptr<DMGroup> CreateGroupController::makeGroup() const {
  auto group = base::make<DMGroup>();
  const std::string userId = CampusSingleton::sharedInstance()->currentUserID();
  const base::Value student = CampusSingleton::sharedInstance()->student();
  group->name = groupName_;
  group->logo = logoPath_;
  // Tags travel as a JSON array in a string, here always with one element: a category named 音乐
  // gives ["音乐"].
  group->tags = base::Json::write(base::Value::array({base::Value(groupTag_ ? groupTag_->name : std::string())}));
  // A copy, so the group handed to the core does not share the form's own location object.
  group->location = groupLoc_ ? groupLoc_->copy() : nullptr;
  group->desc = groupDesc_;
  // The join mode as decimal text: choosing "审核加入", index 1, gives "1".
  group->type = base::format("%d", groupType_);
  group->createrId = userId;
  group->ownerId = userId;
  group->attribute = "8";
  // Whole seconds turned into milliseconds, so the text ends in 000: 1700000000 becomes
  // "1700000000000". The cast comes before the multiplication, which would overflow a 32-bit
  // time_t.
  group->createTime = base::format("%lld", static_cast<long long>(std::time(nullptr)) * 1000);
  group->updateTime = group->createTime;
  group->groupId = genUUID();
  group->isDisable = "false";
  group->memberCount = "1";
  group->status = 1;
  // The user is creator, owner and manager at once, and the member count of "1" above is that same
  // user.
  group->manager = UserInfo::userInfoWithUserID(userId, student["name"].stringValue(), student["avatar"].stringValue());
  group->max_member = kMemberLimit;
  group->isFakeGroup = true;
  return group;
}

void CreateGroupController::actionCreate() {
  const std::string failure = checkOnCreate();
  if (!failure.empty()) {
    ResourceHandler::showToast(failure, true);
    return;
  }
  if (progressView_) progressView_->show(true);
  // Raised before the message goes out: handleMessage ignores a creation result while this is
  // false, so an answer arriving during the send would otherwise leave the overlay up.
  sending_ = true;
  sendMessage(kTaskMsgCreateGroup, base::Value(std::static_pointer_cast<base::Object>(makeGroup())));
}

void CreateGroupController::showJoinModeSheet() {
  joinModeSheet_ = TinySheet::create("小组权限", "取消", "", {authTypes_[0], authTypes_[1], authTypes_[2]});
  // The screen owns the sheet and the sheet holds this callback, so capturing the screen strongly
  // would keep both alive.
  std::weak_ptr<CreateGroupController> weak = self();
  joinModeSheet_->setDidDismissWithButtonIndex([weak](int index) {
    auto me = weak.lock();
    if (!me) return;
    // The cancel button comes after the three modes.
    if (index >= 0 && index < static_cast<int>(me->authTypes_.size())) {
      // Only 0, 1 or 2 get here; cancel, at 3, and a negative index leave the mode as it was.
      // valueOfRow indexes authTypes_ with this value unchecked, so the range test must stay.
      me->groupType_ = index;
      me->reload();
    }
  });
  joinModeSheet_->showInView(view().get());
}

bool CreateGroupController::handleMessage(int type, int result, base::Value arg) {
  // A creation result that arrives while this form has no send running leaves it untouched.
  if (type == kTaskMsgCreateGroup && sending_) {
    // Cleared first, so a second answer to the same send can neither hide the overlay again nor
    // pop another screen.
    sending_ = false;
    if (progressView_) progressView_->hide(true);
    if (result == 0) {
      auto nav = navigationController();
      // Pops only while this form is on top; otherwise the pop would remove whatever screen lies
      // above it.
      if (nav && nav->topViewController() == shared_from_this()) nav->popViewControllerAnimated(true);
    }
  }
  // Runs for each message, whatever its type or result. The base class's return value is dropped
  // and false is returned instead.
  TabrinContainerController::handleMessage(type, result, arg);
  return false;
}

// ---- table ----

std::size_t CreateGroupController::numberOfSectionsInTableView(ui::TableView&) { return kRowCount; }

// With one row per section, the section number identifies the row: the table methods compare
// indexPath.section, not the row index, with the Row values. Separate sections also give each row
// its own header gap.
std::size_t CreateGroupController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

// Unset values come back as prompts, so this is text for display and not a way to test whether a
// field is filled; checkOnCreate looks at the members themselves.
std::string CreateGroupController::valueOfRow(int row) const {
  switch (row) {
    case kName: return groupName_.empty() ? "请填写群名称(必填)" : groupName_;
    case kSize: return kMemberLimit;
    case kCategory: return groupTag_ ? groupTag_->name : std::string(kNoCategoryText);
    case kPlace: return groupLoc_ ? groupLoc_->loc_tag : std::string("请选择小组所在地点");
    // groupType_ starts at 0 and is changed only by the sheet's range-checked callback, so the
    // index stays within the three modes.
    case kJoinMode: return authTypes_[static_cast<std::size_t>(groupType_)];
    case kIntroduction: return descLabel_ ? descLabel_->text() : std::string(kDescPlaceholder);
    default: return {};
  }
}

std::shared_ptr<ui::TableViewCell> CreateGroupController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  const int row = static_cast<int>(indexPath.section);
  std::shared_ptr<GroupSettingCell> cell;
  // The two cell kinds use separate reuse identifiers, so a cell carrying descLabel_ is not handed
  // to a plain text row. The cast gives null both for an empty queue and for a cell of another
  // class, and either way a new cell is made.
  if (row == kIntroduction) {
    cell = std::dynamic_pointer_cast<GroupSettingCell>(tableView.dequeueReusableCellWithIdentifier(kViewCellIdentifier));
    if (!cell) cell = GroupSettingCell::create(cellContext_, kViewCellIdentifier);
    // The same label object is handed over each time. That works because just one row shows it; a
    // second such row would compete for the view.
    cell->setRightView(descLabel_);
  } else {
    auto label =
        std::dynamic_pointer_cast<GroupSettingLabelCell>(tableView.dequeueReusableCellWithIdentifier(kLabelCellIdentifier));
    if (!label) label = GroupSettingLabelCell::create(cellContext_, kLabelCellIdentifier);
    // A reused cell still carries the text of the row it last served, so value and title are set
    // on each pass.
    label->valueLabel().setText(valueOfRow(row));
    label->valueLabel().setTextColor(grey(102));
    cell = label;
  }
  cell->titleLabel().setFont(gfx::Font::systemFont(14));
  // The index stays in range because numberOfSectionsInTableView reports kRowCount, the size of
  // the title array.
  cell->titleLabel().setText(kRowTitles[row]);
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

// Fixed rows use the same kRowHeight that viewDidLoad gave cellContext_. The introduction row
// grows with its label, so the label must be resized before the table reloads.
double CreateGroupController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (static_cast<int>(indexPath.section) == kIntroduction) {
    return GroupSettingCell::cellHeightWithCellContext(*cellContext_, descLabel_.get());
  }
  return kRowHeight;
}

// The hint speaks of the place but heads the join-mode section, since the header of section 4
// appears directly beneath the place row, section 3.
std::shared_ptr<ui::View> CreateGroupController::viewForHeaderInSection(ui::TableView& tableView, std::size_t section) {
  if (static_cast<int>(section) != kJoinMode) {
    auto view = ui::View::create(gfx::Rect(0, 0, tableView.bounds().width(), kHeaderHeight));
    view->setBackgroundColor(gfx::Color::clear());
    return view;
  }
  auto hint = ui::Label::create(gfx::Rect(0, 0, tableView.bounds().width(), kHintHeaderHeight));
  hint->setFont(gfx::Font::systemFont(11));
  hint->setTextColor(grey(102));
  hint->setBackgroundColor(gfx::Color::clear());
  hint->setTextAlignment(gfx::TextAlignment::Center);
  hint->setNumberOfLines(1);
  hint->setText(kPlaceHint);
  return hint;
}

// Must pick the section by the same test as viewForHeaderInSection, or the hint would be squeezed
// into a 10-point gap. Over the six sections the headers take 5 × 10 + 30 = 80 points.
double CreateGroupController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  return static_cast<int>(section) == kJoinMode ? kHintHeaderHeight : kHeaderHeight;
}

// The name and introduction editors open with the current value, so editing continues where it
// stopped; the category and place pickers are not told the present choice. Each child screen gets
// this form as a weak delegate, and a value changes only when an answer comes back.
void CreateGroupController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (static_cast<int>(indexPath.section)) {
    case kName: {
      auto input = base::make<FieldInputController>();
      input->setTitle("小组名称");
      input->setPlaceholder("请输入小组名称");
      input->setFieldValue(groupName_);
      input->setDelegate(std::weak_ptr<FieldInputDelegate>(self()));
      pushViewController(input, true);
      break;
    }
    case kCategory: {
      auto picker = base::make<SelectCategoryViewController>();
      picker->setDelegate(std::weak_ptr<SelectCategoryViewDelegate>(self()));
      pushViewController(picker, true);
      break;
    }
    case kPlace: {
      auto picker = base::make<SelectLocationViewController>();
      picker->setDelegate(std::weak_ptr<SelectLocationViewDelegate>(self()));
      pushViewController(picker, true);
      break;
    }
    case kJoinMode: showJoinModeSheet(); break;
    case kIntroduction: {
      auto editor = base::make<TextEditController>();
      editor->setTitle("小组介绍");
      // Takes groupDesc_ and not the label's text, which may be the placeholder and would then
      // turn into real content.
      editor->setText(groupDesc_);
      // The limit is handed to the editor; this form does not check the length itself, neither
      // when the text returns nor before sending.
      editor->setMaxLength(kDescMaxLength);
      editor->setPlaceHolder(kDescPlaceholder);
      editor->setDelegate(std::weak_ptr<TextEditDelegate>(self()));
      pushViewController(editor, true);
      break;
    }
    default: break;  // the member limit is fixed
  }
}
