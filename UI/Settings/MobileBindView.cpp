#include "UI/Settings/MobileBindView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/TabrinTextField.h"

BASE_REGISTER_CLASS(MobileBindView, TabrinScrollableContainer)

namespace {

constexpr double kFieldWidth = 260;
constexpr double kFieldHeight = 35;  // the fields and the buttons beside and below them

// Every check of the form reports the same way.
void alert(const std::string& message) { ui::AlertView::create("提示", message, {}, "确定")->show(); }

}  // namespace

MobileBindView::MobileBindView() = default;
MobileBindView::MobileBindView(const gfx::Rect& frame) : TabrinScrollableContainer(frame) {}

MobileBindView::~MobileBindView() {
  if (codeTimer_) codeTimer_->invalidate();
}

std::shared_ptr<TabrinTextField> MobileBindView::makeField(const gfx::Rect& frame, const char* placeholder) {
  auto field = TabrinTextField::create(frame);
  field->setText("");
  field->setPlaceholder(placeholder);
  field->setReturnKeyType(ui::ReturnKeyType::Done);
  auto self = std::static_pointer_cast<MobileBindView>(shared_from_this());
  field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(std::shared_ptr<ui::TextFieldDelegate>(self, this)));
  addSubview(field);
  return field;
}

void MobileBindView::didInit() {
  TabrinScrollableContainer::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  setClipsToBounds(true);
  const double pictureHeight = w * 641 / 454;
  auto picture = ui::ImageView::create(gfx::Rect(0, h - pictureHeight, w, pictureHeight));
  picture->setImage(gfx::Image::named(kBackground));
  addSubview(picture);

  // A tap beside the fields closes the keyboard; the buttons keep their own taps.
  auto cover = ui::View::create(bounds());
  cover->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<MobileBindView>(weakSelf.lock())) self->actionTap();
      },
      weakSelf);
  controlsKeepTheirTaps_ = std::make_shared<ControlsKeepTheirTaps>();
  tap->setDelegate(controlsKeepTheirTaps_);
  cover->addGestureRecognizer(tap);
  addSubview(cover);

  const double left = (w - kFieldWidth) / 2;
  phoneField_ = makeField(gfx::Rect(left, 20, kFieldWidth, kFieldHeight), "输入手机号");
  validCodeField_ = makeField(gfx::Rect(left, 65, 120, kFieldHeight), "输入验证码");
  getValidCodeBtn_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(validCodeField_->frame().maxX() + 20, 65, 110, kFieldHeight), kGetCodeTitle, "common_btn_orange");
  pwdField_ = makeField(gfx::Rect(left, 110, kFieldWidth, kFieldHeight), "输入长度为6到16位的密码");
  pwdField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
  pwdField_->setSecureTextEntry(true);
  bindBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(15, 155, w - 30, kFieldHeight), "绑定",
                                                        "common_btn_orange");
  auto onTap = [weakSelf](void (MobileBindView::*action)()) {
    return [weakSelf, action](ui::Control&) {
      if (auto self = std::static_pointer_cast<MobileBindView>(weakSelf.lock())) ((*self).*action)();
    };
  };
  getValidCodeBtn_->addTarget(weakSelf, onTap(&MobileBindView::actionRequestValidCode), ui::kControlEventTouchUpInside);
  bindBtn_->addTarget(weakSelf, onTap(&MobileBindView::actionBind), ui::kControlEventTouchUpInside);
  addSubview(getValidCodeBtn_);
  addSubview(bindBtn_);

  tipLabel_ = ui::Label::create(gfx::Rect(20, 155, w - 40, h - 155));
  tipLabel_->setBackgroundColor(gfx::Color::clear());
  tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tipLabel_->setNumberOfLines(0);
  tipLabel_->setTextColor(gfx::Color::fromRGB255(112, 112, 112));
  tipLabel_->setFont(gfx::Font::systemFont(14));
  tipLabel_->setText("绑定手机号后，您可以使用此号码登陆四方校园的线上活动，充值发奖等会联系您此手机哦");
  tipLabel_->setUserInteractionEnabled(false);
  addSubview(tipLabel_);
  setContentSize(gfx::Size(w, h));
}

bool MobileBindView::confirmPhoneNumber(const std::optional<std::string>& text) {
  return text && text->size() == 11 && base::isAsciiDigits(*text);
}

bool MobileBindView::phoneChecked() {
  if (confirmPhoneNumber(phoneField_->text())) return true;
  alert("请填写正确的手机号");
  return false;
}

bool MobileBindView::check() {
  const std::string password = pwdField_->text();
  const char* problem = nullptr;
  switch (DMAccount::newPasswordProblem(password)) {
    case DMAccount::NewPasswordProblem::None: break;
    case DMAccount::NewPasswordProblem::Empty: problem = "亲,请输入密码!"; break;
    case DMAccount::NewPasswordProblem::Blank: problem = "亲,密码输入有误,请确认输入!"; break;
    case DMAccount::NewPasswordProblem::Emoji: problem = "亲,密码不能包含表情的,请重新输入!"; break;
    case DMAccount::NewPasswordProblem::Length: problem = "亲,密码长度不符合,请确认输入!"; break;
  }
  if (!problem && base::utf16Length(validCodeField_->text()) != 6) problem = "亲,请输正确的验证码!";
  if (problem) alert(problem);
  return problem == nullptr;
}

void MobileBindView::actionRequestValidCode() {
  if (!phoneChecked()) return;
  getValidCodeBtn_->setEnabled(false);
  endEditing(true);
  if (auto delegate = mobileBindDelegate_.lock()) delegate->requestValidCode();
}

void MobileBindView::actionBind() {
  if (!phoneChecked() || !check()) return;
  endEditing(true);
  if (auto delegate = mobileBindDelegate_.lock()) delegate->bindMobile();
}

void MobileBindView::actionTap() { endEditing(true); }

bool MobileBindView::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void MobileBindView::setCodeBtnTitle(const std::string& title) {
  getValidCodeBtn_->setTitle(title, ui::kControlStateNormal);
  getValidCodeBtn_->setTitle(title, ui::kControlStateDisabled);
}

void MobileBindView::openCodeTimer() {
  if (codeTimer_) codeTimer_->invalidate();
  codeRecoderCount_ = kCodeCountdown;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  codeTimer_ = base::Timer::scheduled(
      1.0, true,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<MobileBindView>(weakSelf.lock())) self->refreshVildeCodeBtnTile();
      },
      weakSelf);
}

void MobileBindView::refreshVildeCodeBtnTile() {
  --codeRecoderCount_;
  setCodeBtnTitle(base::format("还需等待%d秒", codeRecoderCount_));
  if (codeRecoderCount_ > 0) return;
  if (codeTimer_) codeTimer_->invalidate();
  codeTimer_.reset();
  resetCodeState();
}

void MobileBindView::resetCodeState() {
  setCodeBtnTitle(kGetCodeTitle);
  getValidCodeBtn_->setEnabled(true);
}

void MobileBindView::closeCodeTimer() {
  if (codeTimer_) codeTimer_->invalidate();
  codeTimer_.reset();
  getValidCodeBtn_->setEnabled(true);
}
