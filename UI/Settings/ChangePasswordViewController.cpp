#include "UI/Settings/ChangePasswordViewController.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(ChangePasswordViewController, BaseViewController)

namespace {
constexpr const char* kWrongPassword = "原密码错误！";
constexpr const char* kMismatch = "两次密码不相符!";
constexpr const char* kBadNewPassword = "请设置长度为6到16位的密码";
constexpr const char* kEmojiInNewPassword = "亲,密码不能包含表情的,请重新输入!";
}  // namespace

ChangePasswordViewController::ChangePasswordViewController() = default;
ChangePasswordViewController::~ChangePasswordViewController() = default;

std::shared_ptr<TabrinTextField> ChangePasswordViewController::passwordField(const char* placeholder,
                                                                             bool asciiKeyboard) {
  auto field = TabrinTextField::create();
  field->setPlaceholder(placeholder);
  field->setSecureTextEntry(true);
  if (asciiKeyboard) field->setKeyboardType(ui::KeyboardType::ASCIICapable);
  field->setReturnKeyType(ui::ReturnKeyType::Done);
  field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(
      std::static_pointer_cast<ChangePasswordViewController>(shared_from_this())));
  return field;
}

void ChangePasswordViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  auto form = TabrinScrollableContainer::create(gfx::Rect(0, 0, size.width, size.height));
  view()->addSubview(form);
  orginPasswd_ = passwordField("输入原密码", false);
  form->addContentView(orginPasswd_, 8, 40);
  psw1Field_ = passwordField("设置长度为6到16位的密码", true);
  form->addContentView(psw1Field_, 16, 40);
  psw2Field_ = passwordField("确认密码", true);
  form->addContentView(psw2Field_, 8, 40);

  commitButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(), "修改", "common_btn_orange");
  commitButton_->layer().setShadowColor(gfx::Color::black());
  commitButton_->layer().setShadowOpacity(0.8);
  commitButton_->layer().setShadowRadius(2);
  commitButton_->layer().setShadowOffset(gfx::Size(0, 2));
  std::weak_ptr<ChangePasswordViewController> weakSelf =
      std::static_pointer_cast<ChangePasswordViewController>(shared_from_this());
  commitButton_->addTarget(
      weakSelf, [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->modify();
      },
      ui::kControlEventTouchUpInside);
  form->addContentView(commitButton_, 8, 44);

  // Over the whole window, so that nothing can be tapped while the change runs.
  auto window = ui::Application::sharedApplication().keyWindow();
  progressHUB_ = ui::ProgressHUD::create(window ? std::static_pointer_cast<ui::View>(window) : view());
  progressHUB_->setUserInteractionEnabled(true);
}

bool ChangePasswordViewController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void ChangePasswordViewController::modify() {
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  auto account = DMAccount::currentAccount();
  if (!account || !account->storedPasswordMatches(orginPasswd_->text())) {
    TabrinToast::show(kWrongPassword);
    return;
  }
  if (psw1Field_->text() != psw2Field_->text()) {
    TabrinToast::show(kMismatch);
    return;
  }
  // The rule of every new password, so a password the other forms refuse is refused here too.
  switch (DMAccount::newPasswordProblem(psw2Field_->text())) {
    case DMAccount::NewPasswordProblem::None: break;
    case DMAccount::NewPasswordProblem::Emoji: TabrinToast::show(kEmojiInNewPassword); return;
    default: TabrinToast::show(kBadNewPassword); return;
  }
  progressHUB_->setLabelText("密码修改中...");
  progressHUB_->show(true);
  sendMessage(kTaskMsgChangePassword, base::Value(psw2Field_->text()));
  account->setNewpasswd(psw2Field_->text());
}

bool ChangePasswordViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgRevealDragBeganRight) {
    for (const auto& field : {orginPasswd_, psw1Field_, psw2Field_})
      if (field) field->resignFirstResponder();
    return true;
  }
  if (type != kTaskMsgChangePassword || !progressHUB_) return BaseViewController::handleMessage(type, result, arg);
  auto self = std::static_pointer_cast<ChangePasswordViewController>(shared_from_this());
  if (result != 0) {
    progressHUB_->setLabelText("密码修改失败");
    // The delayed steps keep the screen alive until they have run.
    base::MainLoop::current().performAfterDelay(self, kFailureHideDelay, [self] {
      self->progressHUB_->hide(true);
    });
    return false;
  }
  progressHUB_->setLabelText("密码修改成功");
  progressHUB_->setCustomView(ui::ImageView::create(gfx::Image::named("browser_progress_checkmark")));
  progressHUB_->setMode(ui::ProgressHUD::Mode::CustomView);
  base::MainLoop::current().performAfterDelay(self, kSuccessHideDelay, [self] {
    self->progressHUB_->hide(true);
    // The form is a child of the container: its navigation controller is the container's.
    if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
  });
  return false;
}
