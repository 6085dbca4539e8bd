/*
 * Builds the sign-up form from the account's school record, gathers the contestant's input and
 * turns it into an enrolment record that is pushed on to the next page. One of the two init
 * methods creates that record, viewDidLoad reads the profile, lays out the rows and fills them,
 * and next() checks, saves and moves on. Picked files come back through passSyncFile, where
 * selectPic_ decides whether they are contest media or an avatar. Department picks and the tip
 * text arrive through handleMessage. isEdited_ collects the changes to the person's profile, while
 * the media, the mobile number and the contest ids go into enrollIfo_.
 */
#include "UI/SingerCompetition/Controllers/SignUpSingerInformationController.h"

#include <algorithm>
#include <cctype>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/CheckBox.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/SingerCompetition/Controllers/SignUpSingerWorksController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Models/SignUpProfileUpdate.h"
#include "UI/SingerCompetition/Views/SignUpFormTap.h"

BASE_REGISTER_CLASS(SignUpSingerInformationController, TabrinContainerController)

namespace {

using base::Value;

constexpr double kSignUpMargin = 10;
constexpr double kSignUpPhotoHeight = 120;
// Distance from one labelled row to the next: the 26-point field and 10 points of gap.
constexpr double kSignUpRowHeight = 36;
constexpr double kSignUpKeyboardAnimation = 0.25;
// Stem of the key for a postponed cut. textChange and cutText both add "." and the field's tag,
// giving for example "SignUpSingerInformationController.cutText.520" for the name, so a cut
// pending for the name and one for the phone don't cancel each other. Both methods must build the
// key the same way.
constexpr const char* kSignUpCutKey = "SignUpSingerInformationController.cutText";
constexpr const char* kSignUpPhotoTitle = "添加漂亮的照片可以为你获得更高的人气哦~";
constexpr const char* kSignUpOtherDepartments = "其他院系";
constexpr int kSignUpDepartmentPicker = 8;

// A profile value as text; null and missing give nothing.
std::optional<std::string> signUpText(const Value& v) {
  // Keeps a missing value apart from one that is present but empty. The callers need the
  // difference: only a missing department name is replaced by kSignUpOtherDepartments.
  if (!v.isPresent()) return std::nullopt;
  return v.stringValue();
}

// An empty text counts as blank as well, since all_of is true over no characters. The lambda takes
// unsigned char because isspace is undefined for negative values, which the bytes of Chinese UTF-8
// text would be where char is signed.
bool signUpBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The school in force is the last entry of "sdatas": with three entries it is entries[2]. The
// count is tested before 1 is subtracted from it. When the list is missing or empty, or its last
// item is no dictionary, the callers get an empty dictionary and can look up keys without checks
// of their own.
Value signUpSchoolEntry() {
  const Value entries = CampusSingleton::sharedInstance()->basicInfoDic()["sdatas"];
  if (!entries.isArray() || entries.count() == 0) return Value::dictionary();
  const Value last = entries[entries.count() - 1];
  return last.isDictionary() ? last : Value::dictionary();
}

}  // namespace

// Returns null when the picture can't be loaded. The caps shrink with a small picture so that at
// least one point is left between them to stretch. A width of 41 gives floor(40 / 2) = 20 on each
// side and leaves 1, while 101 or more gives the full 50. In height, 11 is enough for the full 5.
std::shared_ptr<gfx::Image> SignUpSingerInformationController::fieldBackground() {
  auto image = gfx::Image::named("telecom_activity_search_zone_bg_image");
  if (!image) return nullptr;
  // Caps of 5 / 50 / 5 / 50, as far as the picture reaches.
  const double side = std::min(50.0, std::floor((image->size().width - 1) / 2));
  const double top = std::min(5.0, std::floor((image->size().height - 1) / 2));
  return image->resizable(gfx::EdgeInsets(top, side, top, side), gfx::ImageResizingMode::Stretch);
}

SignUpSingerInformationController::SignUpSingerInformationController() = default;
SignUpSingerInformationController::~SignUpSingerInformationController() = default;

// Starts a fresh enrolment record, so calling it again drops what an earlier one held.
// activityCapbility_ is worked out here from the template and later decides which media
// openCameral offers and failedCheck asks for. An empty template is passed to that lookup as an
// absent value, not as an empty string.
void SignUpSingerInformationController::initWithActivityID(const std::string& activityID, int activityType,
                                                           const std::string& activityTemplate) {
  activityID_ = activityID;
  activityType_ = activityType;
  activityTemplate_ = activityTemplate;
  activityCapbility_ = SingerCompetitionExtension::activityCapbilityForTemplate(
      activityTemplate.empty() ? Value() : Value(activityTemplate));
  enrollIfo_ = base::make<DMSingerEnrollInfo>();
  enrollIfo_->activityType = activityType;
  enrollIfo_->act_id = activityID;
}

void SignUpSingerInformationController::initWithJS(const base::Value& argument) {
  // The zone still to start names the same three under its own keys.
  const auto pick = [&argument](const char* key, const char* other) {
    // The screen's own key wins whenever it is present, and the other name is read only when it is
    // absent. With both "activityType" and "type" given, "type" is ignored.
    const Value v = argument[key];
    return v.isPresent() ? v : argument[other];
  };
  const Value templ = pick("activityTemplate", "template");
  initWithActivityID(pick("activityID", "activity_id").stringValue(), pick("activityType", "type").intValue(),
                     templ.isPresent() ? templ.stringValue() : std::string());
}

// Hand-written form of kMobilePattern. "+86" is tried before "86", and at most one of them is
// removed; then exactly 11 digits must remain, the first a 1. A text of 14 characters beginning
// with "+86" leaves 11 and can pass. A plain 11-digit number starting with 1 can't be mistaken for
// one with the "86" prefix. Spaces or dashes inside the number make it fail.
bool SignUpSingerInformationController::isMobileNumber(const std::string& text) {
  std::string_view rest = text;
  if (base::hasPrefix(rest, "+86")) rest.remove_prefix(3);
  else if (base::hasPrefix(rest, "86")) rest.remove_prefix(2);
  if (rest.size() != 11 || rest[0] != '1') return false;
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SignUpSingerInformationController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // Opened without either init, the screen still gets a record with type 0 and empty ids.
  // requestEnrollTip and next use enrollIfo_ without a null check and depend on this.
  if (!enrollIfo_) initWithActivityID("", 0, "");
  // May be null, so later uses of student_ test it first.
  student_ = DMStudent::currentStudent();
  auto item = tabrinNavigationItem();
  item->setTitle("报名");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

// Has to run before the rows are laid out, because school_type_ decides whether there is a
// department row at all. It touches no views; loadInformation puts the same school entry on the
// screen once the fields exist.
void SignUpSingerInformationController::parseProfile() {
  const Value entry = signUpSchoolEntry();
  school_name_ = signUpText(entry["school_name"]).value_or("");
  schoolId_ = signUpText(entry["school_serverId"]).value_or("");
  school_type_ = entry["type"].intValue();
  const auto depart = signUpText(entry["depart_name"]);
  depart_name_ = depart.value_or(school_type_ == kSchoolOtherDepartments ? kSignUpOtherDepartments : "");
}

// Adds one row and returns its field; the caller moves y on itself. The label spans x 10 to 80,
// the frame picture 88 to 268, and the field starts 6 points inside the picture. The field is
// added after the picture so that it lies over it and gets the touches.
std::shared_ptr<ui::TextField> SignUpSingerInformationController::layouInfofmationWithTitle(const std::string& title,
                                                                                        double y) {
  auto label = ui::Label::create(gfx::Rect(kSignUpMargin, y, 70, 26));
  label->setText(title);
  label->setFont(gfx::Font::systemFont(12));
  label->setTextColor(gfx::Color::gray());
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setBackgroundColor(gfx::Color::clear());
  contentScroollView_->addSubview(label);
  const gfx::Rect box(label->frame().maxX() + 8, y, 180, 26);
  auto background = ui::ImageView::create(fieldBackground());
  background->setFrame(box);
  contentScroollView_->addSubview(background);
  // The blank left padding of the field.
  auto field = ui::TextField::create(gfx::Rect(box.minX() + 6, box.minY(), box.width() - 6, box.height()));
  field->setFont(gfx::Font::systemFont(12));
  field->setBackgroundColor(gfx::Color::clear());
  // The closures on the controls hold the controller weakly. It owns the views, the views own
  // their handlers, and a strong capture would close that ring and keep the whole screen alive.
  // shared_from_this also means the controller must already be held by a shared_ptr when this
  // runs.
  std::weak_ptr<SignUpSingerInformationController> weak =
      std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this());
  field->addTarget(weak, [weak](ui::Control& c) {
    if (auto self = weak.lock()) self->textChange(static_cast<ui::TextField&>(c));
  }, ui::kControlEventEditingChanged);
  contentScroollView_->addSubview(field);
  return field;
}

// Lays the form out from top to bottom with a running y, so rows that are left out move the rest
// up. With all rows present, the avatar stands at 140, the name at 220, the school at 256, the
// department at 292, the phone at 328, the agreement at 364, the contest line at 389 and the
// button at 419. That makes the content 419 + 30 + 20 = 469 high. Without the department row,
// everything after it sits 36 higher.
void SignUpSingerInformationController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  parseProfile();
  std::weak_ptr<SignUpSingerInformationController> weak =
      std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  const double width = area.width();
  contentScroollView_ = ui::ScrollView::create(area);
  contentScroollView_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(contentScroollView_);
  formTap_ = SignUpFormTap::install(
      *contentScroollView_,
      [weak] {
        if (auto self = weak.lock()) self->view()->endEditing(true);
      },
      std::weak_ptr<base::Object>(weak));

  // The photo area.
  auto photoBox = ui::View::create(gfx::Rect(kSignUpMargin, kSignUpMargin, width - 2 * kSignUpMargin, kSignUpPhotoHeight));
  photoBox->setBackgroundColor(gfx::Color::white());
  photoBox->layer().setBorderWidth(0.5);
  photoBox->layer().setBorderColor(gfx::Color::fromRGB255(200, 200, 200));
  contentScroollView_->addSubview(photoBox);
  photoView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(4, 4, photoBox->frame().width() - 8, kSignUpPhotoHeight - 8));
  // The empty slot's camera is a picture beside the notice, at its own size: as the button's
  // ground it was stretched over the whole area and lay under the notice's words. A chosen
  // photo is the ground, alone.
  photoView_->setImage(gfx::Image::named("telecom_activity_add_photo"), ui::kControlStateNormal);
  photoView_->setImage(nullptr, ui::kControlStateSelected);
  photoView_->setContentEdgeInsets(gfx::EdgeInsets(0, 12, 0, 12));
  photoView_->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, 12));
  photoView_->setTitleEdgeInsets(gfx::EdgeInsets(0, 12, 0, 0));
  photoView_->setTitle(kSignUpPhotoTitle, ui::kControlStateNormal);
  photoView_->setTitle("", ui::kControlStateSelected);
  photoView_->setTitleColor(gfx::Color::fromRGB255(102, 102, 102), ui::kControlStateNormal);
  photoView_->titleLabel()->setFont(gfx::Font::systemFont(14));
  photoView_->titleLabel()->setNumberOfLines(0);
  photoView_->titleLabel()->setTextAlignment(gfx::TextAlignment::Left);
  photoView_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->openCameral();
  }, ui::kControlEventTouchUpInside);
  photoBox->addSubview(photoView_);

  // The avatar and its button.
  double y = photoBox->frame().maxY() + kSignUpMargin;
  avatarBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kSignUpMargin, y, 60, 60));
  avatarBtn_->layer().setCornerRadius(5);
  avatarBtn_->layer().setMasksToBounds(true);
  const std::string avatar = student_ ? student_->avatar : std::string();
  // avatarUrl_ keeps the path as the student record has it, and only the loader gets the converted
  // one. An avatar already on the profile thus meets the avatar check in failedCheck without a new
  // pick. With none, avatarUrl_ stays empty and the default picture is shown.
  if (!avatar.empty()) avatarUrl_ = avatar;
  ButtonImageLoader::setImageWithURL(*avatarBtn_, avatar.empty() ? std::string() : CampusSingleton::convertNeedPath(avatar),
                                     gfx::Image::named("defaultAvatar"));
  auto avatarAction = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->selectAvatar();
  };
  avatarBtn_->addTarget(weak, avatarAction, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(avatarBtn_);
  // The offset of 17 centres the 26-point button on the 60-point avatar: (60 - 26) / 2. Both
  // buttons share one handler.
  auto update = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(avatarBtn_->frame().maxX() + 12, y + 17, 80, 26));
  update->setBackgroundImage(fieldBackground(), ui::kControlStateNormal);
  update->setTitle("更新头像", ui::kControlStateNormal);
  update->setTitleColor(gfx::Color::fromRGB255(80, 80, 80), ui::kControlStateNormal);
  update->titleLabel()->setFont(gfx::Font::systemFont(12));
  update->addTarget(weak, avatarAction, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(update);
  y = avatarBtn_->frame().maxY() + kSignUpMargin;
  auto line = ui::View::create(gfx::Rect(kSignUpMargin, y, width - 2 * kSignUpMargin, 0.5));
  line->setBackgroundColor(gfx::Color::fromRGB255(210, 210, 210));
  contentScroollView_->addSubview(line);
  y += kSignUpMargin;

  // The labelled rows.
  nameField_ = layouInfofmationWithTitle("姓名:", y);
  // textChange and cutText tell the fields apart by tag. The school and department fields are
  // given neither of the two tags, so no length limit applies to them.
  nameField_->setTag(kNameTag);
  nameField_->setText(student_ ? student_->name : std::string());
  y += kSignUpRowHeight;
  schoolField_ = layouInfofmationWithTitle("所属院校:", y);
  schoolField_->setEnabled(false);
  y += kSignUpRowHeight;
  // departField_ and departmentBtn_ are created together or not at all. Later code relies on the
  // pair: a null departField_ means the school has no department row, and a set one means the
  // button can be used too.
  if (school_type_ != kSchoolWithoutDepartments) {
    departField_ = layouInfofmationWithTitle("所属院系:", y);
    // A clear button of the same size lies over the department field and takes its taps, so the
    // text comes from the picker and not from the keyboard. It must be added after the field to be
    // on top.
    departmentBtn_ = ui::Button::create(ui::ButtonType::Custom, departField_->frame());
    departmentBtn_->setBackgroundColor(gfx::Color::clear());
    departmentBtn_->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->selectDepartment();
    }, ui::kControlEventTouchUpInside);
    contentScroollView_->addSubview(departmentBtn_);
    y += kSignUpRowHeight;
  }
  phoneField_ = layouInfofmationWithTitle("手机号码:", y);
  phoneField_->setTag(kPhoneTag);
  phoneField_->setKeyboardType(ui::KeyboardType::PhonePad);
  y += kSignUpRowHeight;

  // The agreement.
  auto checked = gfx::Image::named("login_register_check_focus_bg");
  auto unchecked = gfx::Image::named("login_register_check_bg");
  checkBox_ = CheckBox::create(gfx::Rect(kSignUpMargin + 30, y, 110, 15), gfx::Size(15, 15), checked, unchecked,
                               "同意报名协议", true);
  if (auto* text = checkBox_->textLable()) text->setFont(gfx::Font::systemFont(12));
  contentScroollView_->addSubview(checkBox_);
  auto protocol = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(checkBox_->frame().maxX() + 4, y - 2, 56, 19));
  protocol->setTitle("查看协议", ui::kControlStateNormal);
  protocol->setTitleColor(gfx::Color::fromRGB255(41, 119, 145), ui::kControlStateNormal);
  protocol->titleLabel()->setFont(gfx::Font::systemFont(11));
  auto underline = ui::View::create(gfx::Rect(6, 16, 44, 0.5));
  underline->setBackgroundColor(gfx::Color::fromRGB255(41, 119, 145));
  protocol->addSubview(underline);
  protocol->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->checkProtocel();
  }, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(protocol);
  y += 15 + kSignUpMargin;

  // Only the singer contest gets this line; for other types both labels stay null, which
  // loadInformation allows for. The first label is right-aligned and ends where the second begins,
  // so the two read as one sentence. At a width of 320 they meet at x 140.
  if (activityType_ == SingerCompetitionExtension::kSingerActivityType) {
    tipLabel_ = ui::Label::create(gfx::Rect(0, y, width / 2 - 20, 20));
    tipLabel_->setText("您将报名参加");
    tipLabel_->setFont(gfx::Font::systemFont(13));
    tipLabel_->setTextAlignment(gfx::TextAlignment::Right);
    tipLabel_->setBackgroundColor(gfx::Color::clear());
    contentScroollView_->addSubview(tipLabel_);
    areaLabel_ = ui::Label::create(gfx::Rect(width / 2 - 20, y, width / 2 + 10, 20));
    areaLabel_->setFont(gfx::Font::systemFont(13));
    areaLabel_->setTextColor(gfx::Color::fromRGB255(210, 35, 35));
    areaLabel_->setBackgroundColor(gfx::Color::clear());
    contentScroollView_->addSubview(areaLabel_);
    y += 20 + kSignUpMargin;
  }

  nextBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect((width - 120) / 2, y, 120, 30), "下一步",
                                                        ControlAdditions::kBtnCyanBgImageName);
  nextBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->next();
  }, ui::kControlEventTouchUpInside);
  contentScroollView_->addSubview(nextBtn_);
  // The scroll range ends 20 points below the button. It must be set after the last row, as y
  // depends on which rows were added.
  contentScroollView_->setContentSize(gfx::Size(width, nextBtn_->frame().maxY() + 20));

  // Comes after the layout because it writes to the school and phone fields without testing them
  // for null.
  loadInformation();
  // For a student whose verifyState is "2", the name, the school and the department are locked.
  // The field and its covering button are both switched off, since it is the button that opens the
  // picker. The phone and the avatar can still be changed.
  if (student_ && student_->verifyState == "2") {
    nameField_->setEnabled(false);
    schoolField_->setEnabled(false);
    if (departField_) departField_->setEnabled(false);
    if (departmentBtn_) departmentBtn_->setEnabled(false);
  }
  requestEnrollTip();
}

// Fills the rows from the school entry and the account. A missing department with type 4 shows
// kSignUpOtherDepartments and closes the picker, so the blank check in failedCheck passes. A
// department that is present but empty, or one missing under another type, leaves the row blank
// and open, and the user has to pick one.
void SignUpSingerInformationController::loadInformation() {
  const Value entry = signUpSchoolEntry();
  const std::string school = signUpText(entry["school_name"]).value_or("");
  schoolField_->setText(school);
  if (areaLabel_) areaLabel_->setText(base::format("%@赛区歌手大赛", school));
  schoolId_ = signUpText(entry["school_serverId"]).value_or("");
  if (departField_) {
    const auto depart = signUpText(entry["depart_name"]);
    departField_->setText(depart.value_or(""));
    if (!depart && entry["type"].intValue() == kSchoolOtherDepartments) {
      departField_->setText(kSignUpOtherDepartments);
      departField_->setEnabled(false);
      departmentBtn_->setEnabled(false);
    }
  }
  auto account = DMAccount::currentAccount();
  phoneField_->setText(account ? account->phoneNumber().value_or("") : std::string());
}

// The progress view is placed on the window, not in the form, with its frame converted to window
// coordinates so that it covers just the content area. updateEnrollTip takes it away when the
// reply comes.
void SignUpSingerInformationController::requestEnrollTip() {
  sendMessage(kTaskMsgContestTexts,
              Value(ApiURL::user("/telecom/message/%@?flag=%@",
                                 {base::format("%d", enrollIfo_->activityType), base::format("%d", kTipFlag)})));
  if (auto window = ui::Application::sharedApplication().keyWindow()) {
    progress_ = ui::ProgressHUD::create(window);
    progress_->setFrame(contentView()->convertRectToView(contentView()->bounds(), window.get()));
    window->addSubview(progress_);
    progress_->show(true);
  }
}

// Runs after a failed reply too, because the progress view has to go either way. The tip then
// stays empty and the built-in notice remains. Only the title of the normal state is replaced, so
// the tip doesn't appear over a photo already chosen.
void SignUpSingerInformationController::updateEnrollTip() {
  if (progress_) {
    progress_->hide(true);
    progress_->removeFromSuperview();
  }
  if (!enrollTip_.empty()) photoView_->setTitle(enrollTip_, ui::kControlStateNormal);
}

// The keyboard is watched only between appearing and disappearing; viewWillDisappear drops both
// tokens. Otherwise typing on a page pushed over this one could resize this form and set
// isEdited_.
void SignUpSingerInformationController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  const std::weak_ptr<SignUpSingerInformationController> self = std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this());
  observeSignUpKeyboard(self, showToken_, hideToken_);
}

void SignUpSingerInformationController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  showToken_.reset();
  hideToken_.reset();
}

// Shrinks the scroll view to the space left by the keyboard, so that the lower rows can be
// scrolled into view. A content view 500 high with a keyboard of 216 gives a height of 284. The
// content size is left alone, and keyboardWillHide goes back to the full content area, computed
// anew. The flag is set for every field, so touching up the phone number alone also makes next()
// save the profile.
void SignUpSingerInformationController::keyboardWillShow(const base::Notification& note) {
  // Typing counts as a change the own profile takes.
  isEdited_ = true;
  if (!contentScroollView_) return;
  const double keyboard = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  const gfx::Rect area = contentView()->contentArea();
  const gfx::Rect frame(area.minX(), area.minY(), area.width(), contentView()->bounds().height() - keyboard);
  auto scroll = contentScroollView_;
  ui::View::animate(kSignUpKeyboardAnimation, [scroll, frame] { scroll->setFrame(frame); });
}

void SignUpSingerInformationController::keyboardWillHide() {
  if (!contentScroollView_) return;
  const gfx::Rect area = contentView()->contentArea();
  auto scroll = contentScroollView_;
  ui::View::animate(kSignUpKeyboardAnimation, [scroll, area] { scroll->setFrame(area); });
}

// Measures in UTF-16 units, so a Chinese character in common use counts 1 and an emoji outside the
// basic plane counts 2. An overlong text isn't cut here, inside the field's own change event, but
// on a later turn of the main loop. Both the controller and the field are held weakly and may be
// gone by then.
void SignUpSingerInformationController::textChange(ui::TextField& field) {
  const std::size_t limit = field.tag() == kNameTag ? kNameLimit : field.tag() == kPhoneTag ? kPhoneLimit : 0;
  if (limit == 0 || base::utf16Length(field.text()) <= limit) return;
  std::weak_ptr<SignUpSingerInformationController> weak =
      std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this());
  std::weak_ptr<ui::TextField> target = std::static_pointer_cast<ui::TextField>(field.shared_from_this());
  const std::string key = base::format("%@.%d", kSignUpCutKey, field.tag());
  base::MainLoop::current().performAfterDelay(weak, 0, [weak, target] {
    auto self = weak.lock();
    auto f = target.lock();
    if (self && f) self->cutText(*f);
  }, key);
}

// First cancels the cuts still waiting for the same field, so several quick changes end in one cut
// and one toast. The length is measured again because the text may have become shorter since
// textChange queued the call. Eleven characters of one unit each in the name are cut to ten.
void SignUpSingerInformationController::cutText(ui::TextField& field) {
  base::MainLoop::current().cancelPreviousPerformRequests(
      std::weak_ptr<SignUpSingerInformationController>(
          std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this())),
      base::format("%@.%d", kSignUpCutKey, field.tag()));
  if (field.tag() == kNameTag && base::utf16Length(field.text()) > kNameLimit) {
    field.setText(base::cutToUtf16Limit(field.text(), kNameLimit));
    ResourceHandler::showToast("名字不能太长！", true);
  } else if (field.tag() == kPhoneTag && base::utf16Length(field.text()) > kPhoneLimit) {
    field.setText(base::cutToUtf16Limit(field.text(), kPhoneLimit));
    ResourceHandler::showToast("请填写正确的电话号码！", true);
  }
}

// ---- the contest media and the avatar ----

void SignUpSingerInformationController::openCameral() {
  const bool photo = (activityCapbility_ & SingerCompetitionExtension::kSignUpPhoto) != 0;
  const bool video = (activityCapbility_ & SingerCompetitionExtension::kSignUpVideo) != 0;
  if (photo && video) {
    std::weak_ptr<ui::ActionSheetDelegate> weak =
        std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this());
    auto sheet = ui::ActionSheet::create("", weak, "", "", {"上传照片", "上传视频", "取消"});
    sheet->setDestructiveButtonIndex(2);
    sheet->showInView(view().get());
  } else if (photo) {
    pickPhoto();
  } else if (video) {
    pickVideo();
  }
}

void SignUpSingerInformationController::didDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex) {
  if (buttonIndex == 0) pickPhoto();
  else if (buttonIndex == 1) pickVideo();
}

// Contest photos are asked for at a ratio of 1.2 and avatars at 1.0. For a video, 0 means that no
// ratio is set on the picker. The last argument says whether the file is contest media.
void SignUpSingerInformationController::pickPhoto() { showPicker("image", 1.2f, true); }
void SignUpSingerInformationController::pickVideo() { showPicker("movie", 0, true); }
void SignUpSingerInformationController::selectAvatar() { showPicker("image", 1.0f, false); }

void SignUpSingerInformationController::showPicker(const char* type, float ratio, bool forMedia) {
  auto picker = DLCImagePickerController::create(type);
  if (ratio > 0) picker->setWhRatio(ratio);
  picker->setDelegate(std::static_pointer_cast<SignUpSingerInformationController>(shared_from_this()));
  // Must be set before the picker is shown, since passSyncFile has nothing else to tell it where
  // the file belongs. If the picker can't be shown, the flag is cleared again. A picker left
  // without a result does no harm to the next one, because each call sets the flag afresh.
  selectPic_ = forMedia;
  if (!picker->showFromController(*this)) selectPic_ = false;
}

// For a video the picture shown comes from a file beside it: "clip" is previewed from
// "clip_thumbnail". Contest media replaces any earlier choice and doesn't set isEdited_, as it
// belongs to the enrolment. A new avatar does set it, and avatarUrl_ then holds a local file path
// in place of the stored one.
void SignUpSingerInformationController::passSyncFile(const std::string& path, int type, float duration) {
  const std::string preview = type == FileData::kImage ? path : path + "_thumbnail";
  auto picture = gfx::Image::fromFile(preview);
  if (selectPic_) {
    photoFile_ = FileData::create(type, path, duration);
    photoView_->setSelected(true);
    photoView_->setBackgroundImage(picture, ui::kControlStateSelected);
    // The pressed look of a selected button is a state of its own, so it gets the picture too.
    photoView_->setBackgroundImage(picture, ui::kControlStateSelected | ui::kControlStateHighlighted);
  } else {
    avatarBtn_->setImage(picture, ui::kControlStateNormal);
    avatarUrl_ = path;
    isEdited_ = true;
  }
  selectPic_ = false;
}

// Only opens the picker for the current school. The choice comes back as a message, and
// handleMessage closes the picker.
void SignUpSingerInformationController::selectDepartment() {
  auto nav = navigationController();
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(kSignUpDepartmentPicker, schoolId_);
  picker->setTitle("选择院系");
  nav->pushViewController(picker, true);
}

void SignUpSingerInformationController::checkProtocel() {
  auto page = base::make<HelpInfoWebContainer>();
  page->setTitleStr("报名协议");
  // The page depends on the contest type: type 2 gives the path "/telecom/2/rule/rule.html" after
  // the configured host.
  page->setUrlStr(base::Settings::getString("download_host") +
                  base::format("/telecom/%d/rule/rule.html", activityType_));
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

// ---- the bus ----

bool SignUpSingerInformationController::handleMessage(int type, int result, base::Value arg) {
  // A failed or empty pick is reported as not handled and changes nothing. A good one shows the
  // name, keeps the id for profileForm and marks the profile as edited. It then pops back to this
  // very controller, however many pages lie above it.
  if (type == kTaskMsgPickerSchoolChosen) {
    auto department = result == 0 ? arg.objectAs<DMDepartment>() : nullptr;
    if (!department) return false;
    isEdited_ = true;
    if (departField_) departField_->setText(department->name);
    changeDepartId_ = department->departmentId;
    if (auto nav = navigationController())
      nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
    return true;
  }
  // The same message type can carry other texts, so the reply is matched by contest type and flag
  // before it is taken. One that doesn't match goes on to the base class. The tip is stored only
  // on success, but the progress view is taken down in both cases.
  if (type == kTaskMsgContestTexts && enrollIfo_ &&
      SingerCompetitionExtension::checkTelecomMessageArg(arg, enrollIfo_->activityType, kTipFlag)) {
    if (result == 0) enrollTip_ = SingerCompetitionExtension::telecomMessageFromArg(arg);
    updateEnrollTip();
    return true;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

// ---- "下一步" ----

bool SignUpSingerInformationController::failedCheck(std::string& toast, bool& immediately) const {
  immediately = true;
  if (school_type_ != kSchoolWithoutDepartments && departField_ && signUpBlank(departField_->text())) {
    toast = "请填写您院系！";
    return true;
  }
  if (signUpBlank(nameField_->text())) {
    toast = "请填写您的姓名！";
    return true;
  }
  if (signUpBlank(phoneField_->text())) {
    toast = "请填写您的手机号码！";
    return true;
  }
  if (!isMobileNumber(phoneField_->text())) {
    toast = "请输入正确的手机号码！";
    return true;
  }
  immediately = false;
  const bool photo = (activityCapbility_ & SingerCompetitionExtension::kSignUpPhoto) != 0;
  const bool video = (activityCapbility_ & SingerCompetitionExtension::kSignUpVideo) != 0;
  // A song-only template asks for no picture, so it goes on without one.
  if (!photoFile_ && (activityType_ == 2 || photo || video)) {
    toast = activityType_ == 2 ? "请选择图片" : photo && video ? "请选择图片或视频" : photo ? "请选择图片" : "请选择视频";
    return true;
  }
  if (avatarUrl_.empty()) {
    toast = "亲,请上传头像";
    return true;
  }
  if (!checkBox_->isCheck()) {
    toast = "请同意协议";
    return true;
  }
  return false;
}

// Allows for views not built yet and for a missing student, giving empty strings for them. The
// department id is filled only after a pick on this screen, whereas the department name is
// whatever the row shows.
SignUpProfileForm SignUpSingerInformationController::profileForm() const {
  SignUpProfileForm form;
  form.avatarUrl = avatarUrl_;
  form.name = nameField_ ? nameField_->text() : std::string();
  form.school = schoolField_ ? schoolField_->text() : std::string();
  form.department = departField_ ? departField_->text() : std::string();
  form.changeDepartId = changeDepartId_;
  form.visible = student_ ? student_->visible : std::string();
  return form;
}

// SignUpProfileUpdate decides whether the form can be saved; this method only shows its refusal or
// sends its argument. It returns nothing and doesn't wait for the reply, so next() can't tell a
// refusal from a save.
void SignUpSingerInformationController::changeInformation() {
  const auto outcome = SignUpProfileUpdate::build(CampusSingleton::sharedInstance()->basicInfoDic(), profileForm());
  switch (outcome.refusal) {
    case SignUpProfileUpdate::Refusal::NoSchool:
      ui::AlertView::create("", SignUpProfileUpdate::kNoSchoolText, {}, "OK")->show();
      return;
    case SignUpProfileUpdate::Refusal::NoDepartment:
      ResourceHandler::showToast(SignUpProfileUpdate::kNoDepartmentText);
      return;
    case SignUpProfileUpdate::Refusal::None:
      sendMessage(kTaskMsgUpdateStudent, outcome.argument);
      return;
  }
}

void SignUpSingerInformationController::next() {
  std::string toast;
  bool immediately = false;
  if (failedCheck(toast, immediately)) {
    ResourceHandler::showToast(toast, immediately);
    return;
  }
  if (!toast.empty()) return;
  // The profile's own refusals leave the sign-up going on.
  if (isEdited_) changeInformation();
  enrollIfo_->mobile = phoneField_->text();
  // The user can come back from the next page and choose another kind of media. Clearing both
  // first makes sure that a photo from the earlier round isn't left in the record beside the new
  // video.
  enrollIfo_->photoSpace.reset();
  enrollIfo_->videoSpace.reset();
  const bool singer = activityType_ == SingerCompetitionExtension::kSingerActivityType;
  // At most one of the two spaces is filled, and the number passed depends on both the file kind
  // and the contest: 200 or 210 for a photo, 205 or 212 for a video, the first of each pair being
  // for the singer contest. A video there gives videoSpace with 205 and leaves photoSpace null.
  // With no file, both stay null.
  if (photoFile_ && photoFile_->fileType == FileData::kImage) {
    enrollIfo_->photoSpace = DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage("", {photoFile_}, singer ? 200 : 210);
  } else if (photoFile_ && photoFile_->fileType == FileData::kVideo) {
    enrollIfo_->videoSpace = DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage("", {photoFile_}, singer ? 205 : 212);
  }
  auto works = base::make<SignUpSingerWorksController>();
  // The next page gets the same record, not a copy made here, so it has to be filled before this
  // call.
  works->initWithData(enrollIfo_, activityTemplate_);
  if (auto nav = navigationController()) nav->pushViewController(works, true);
}
