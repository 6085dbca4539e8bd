#include "UI/SchoolWiFi/Controllers/SchoolWiFiViewController.h"

#include <utility>

#include "ESurfingSDK/ESurfingSDK.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Timer.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SchoolWiFi/Views/SchoolWiFiTextField.h"

BASE_REGISTER_CLASS(SchoolWiFiViewController, TabrinContainerController)

namespace {

constexpr double kColumnWidth = 260;
constexpr const char* kMaskedPassword = "************";
// Dialling starts pppd as root, which the system grants only after an administrator agrees.
constexpr const char* kDeviceNote = " 需管理员授权才可使用此功能";
constexpr const char* kNotice = "发送“xykdmm”至10001获取密码";

std::shared_ptr<ui::Label> grayLine(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setTextColor(gfx::Color::gray());
  label->setFont(gfx::Font::systemFont(13));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

std::shared_ptr<SchoolWiFiTextField> field(const char* placeholder, const char* icon) {
  auto f = SchoolWiFiTextField::create(gfx::Rect(), icon);
  f->setPlaceholder(placeholder);
  f->setFont(gfx::Font::systemFont(13));
  f->setTextColor(gfx::Color::gray());
  f->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
  return f;
}

std::string storedAccountName() {
  return base::UserDefaults::standard().stringForKey(kSchoolWiFiAccountNameKey);
}

}  // namespace

SchoolWiFiViewController::SchoolWiFiViewController() = default;
SchoolWiFiViewController::~SchoolWiFiViewController() = default;

const std::shared_ptr<SchoolWiFiTextField>& SchoolWiFiViewController::nameTextField() {
  if (!nameTextField_) nameTextField_ = field("请输入帐号", "chinanet_username");
  return nameTextField_;
}

const std::shared_ptr<SchoolWiFiTextField>& SchoolWiFiViewController::pwdTextField() {
  if (!pwdTextField_) {
    pwdTextField_ = field("请输入密码", "chinanet_psw");
    pwdTextField_->setSecureTextEntry(true);
  }
  return pwdTextField_;
}

const std::shared_ptr<ui::Label>& SchoolWiFiViewController::nameLabel() {
  if (!nameLabel_) nameLabel_ = grayLine(gfx::Rect());
  return nameLabel_;
}

const std::shared_ptr<ui::Label>& SchoolWiFiViewController::pwdLabel() {
  if (!pwdLabel_) pwdLabel_ = grayLine(gfx::Rect());
  return pwdLabel_;
}

const std::shared_ptr<ui::Label>& SchoolWiFiViewController::statusLabel() {
  if (!statusLabel_) {
    statusLabel_ = grayLine(gfx::Rect());
    statusLabel_->setHidden(true);
  }
  return statusLabel_;
}

const std::shared_ptr<ui::Button>& SchoolWiFiViewController::connectButton() {
  if (!connectButton_) {
    connectButton_ = ui::Button::create();
    connectButton_->setBackgroundImage(gfx::Image::named("chinanet_button"), ui::kControlStateNormal);
    connectButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    connectButton_->setTitleColor(gfx::Color::fromWhite(0.85), ui::kControlStateDisabled);
    std::weak_ptr<SchoolWiFiViewController> weakSelf =
        std::static_pointer_cast<SchoolWiFiViewController>(shared_from_this());
    connectButton_->addTarget(
        weakSelf, [weakSelf](ui::Control&) {
          if (auto me = weakSelf.lock()) me->actionConnect();
        },
        ui::kControlEventTouchUpInside);
  }
  return connectButton_;
}

const std::shared_ptr<ui::Label>& SchoolWiFiViewController::noticeLabel() {
  if (!noticeLabel_) noticeLabel_ = grayLine(gfx::Rect());
  return noticeLabel_;
}

void SchoolWiFiViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::homeTabrinBarItem<TabrinBarActionNavItem>());
}

void SchoolWiFiViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  if (!kit_) kit_ = ESurfingSDK::defaultESurfingSDK();
  auto content = contentView();
  const gfx::Rect area = content->contentArea();
  const double ox = area.minX();
  const double oy = area.minY();
  const double column = ox + (area.width() - kColumnWidth) / 2;
  std::weak_ptr<SchoolWiFiViewController> weakSelf =
      std::static_pointer_cast<SchoolWiFiViewController>(shared_from_this());

  backgroundButton_ = ui::Button::create(ui::ButtonType::Custom, area);
  backgroundButton_->setBackgroundColor(gfx::Color::clear());
  backgroundButton_->addTarget(
      weakSelf, [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->hideKeyBoard();
      },
      ui::kControlEventTouchUpInside);
  content->addSubview(backgroundButton_);

  deviceNote_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(ox + 15, oy + 15, 200, 15));
  deviceNote_->setImage(gfx::Image::named("chinanet_information"), ui::kControlStateNormal);
  deviceNote_->setTitle(kDeviceNote, ui::kControlStateNormal);
  deviceNote_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  deviceNote_->setTitleColor(gfx::Color::gray(), ui::kControlStateDisabled);
  deviceNote_->titleLabel()->setFont(gfx::Font::systemFont(9));
  deviceNote_->setEnabled(false);
  deviceNote_->sizeToFit();
  content->addSubview(deviceNote_);

  const double logoHeight = gfx::Screen::height() - 20 > 480 ? 80 : 60;
  logo_ = ui::ImageView::create(gfx::Image::named("chinanet_logo"));
  logo_->setFrame(gfx::Rect(column, oy + 30, kColumnWidth, logoHeight));
  logo_->setContentMode(ui::ContentMode::ScaleAspectFit);
  content->addSubview(logo_);

  const double below = logo_->frame().maxY();
  nameLabel()->setFrame(gfx::Rect(column, below + 30, kColumnWidth / 2, 20));
  pwdLabel()->setFrame(gfx::Rect(column + kColumnWidth / 2, below + 30, kColumnWidth / 2, 20));
  nameTextField()->setFrame(gfx::Rect(column, below + 10, kColumnWidth, 38));
  pwdTextField()->setFrame(gfx::Rect(column, nameTextField_->frame().maxY() + 10, kColumnWidth, 38));
  statusLabel()->setFrame(gfx::Rect(column, pwdTextField_->frame().maxY() + 5, kColumnWidth, 15));
  connectButton()->setFrame(gfx::Rect(column, statusLabel_->frame().maxY(), kColumnWidth, 48));
  noticeLabel()->setFrame(gfx::Rect(column, connectButton_->frame().maxY() + 40, kColumnWidth, 20));
  noticeLabel_->setText(kNotice);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           nameLabel_, pwdLabel_, nameTextField_, pwdTextField_, statusLabel_, connectButton_, noticeLabel_})
    content->addSubview(view);

  if (!kit_->isAvailable()) {
    showUnavailable();
    return;
  }
  configureWithStatus(kit_->status());
  // A dial of an earlier visit still runs: the poll tells when it is up, or gone.
  if (connectButton_->tag() == kStateConnecting) startPolling();
}

void SchoolWiFiViewController::showUnavailable() {
  connectButton_->setTag(kStateUnavailable);
  nameTextField_->setEnabled(false);
  pwdTextField_->setEnabled(false);
  nameTextField_->setAlpha(0.6);
  pwdTextField_->setAlpha(0.6);
  nameLabel_->setHidden(true);
  pwdLabel_->setHidden(true);
  statusLabel_->setText(kUnavailableText);
  statusLabel_->setHidden(false);
  connectButton_->setTitle("连 接", ui::kControlStateNormal);
  connectButton_->setEnabled(false);
  connectButton_->setAlpha(0.5);
}

void SchoolWiFiViewController::configureWithStatus(int status) {
  connectButton()->setTag(status);
  if (status != kStateIdle && status != kStateConnecting && status != kStateConnected) return;
  const bool connected = status == kStateConnected;
  nameTextField()->setHidden(connected);
  pwdTextField()->setHidden(connected);
  nameLabel()->setHidden(!connected);
  pwdLabel()->setHidden(!connected);
  if (status == kStateIdle) {
    nameTextField_->setEnabled(true);
    pwdTextField_->setEnabled(true);
    pwdTextField_->setText("");
    if (nameTextField_->text().empty()) nameTextField_->setText(storedAccountName());
    statusLabel()->setHidden(true);
    connectButton_->setTitle("连 接", ui::kControlStateNormal);
    return;
  }
  if (status == kStateConnecting) {
    nameTextField_->setEnabled(false);
    pwdTextField_->setEnabled(false);
    if (nameTextField_->text().empty()) nameTextField_->setText(storedAccountName());
    if (pwdTextField_->text().empty()) pwdTextField_->setText(kMaskedPassword);
    statusLabel()->setText(kConnectingText);
    statusLabel_->setHidden(false);
    connectButton_->setTitle("断 开", ui::kControlStateNormal);
    return;
  }
  const std::string stored = storedAccountName();
  if (!stored.empty()) nameLabel_->setText(base::format("帐号:%@", stored));
  pwdLabel_->setText(std::string("密码:") + kMaskedPassword);
  statusLabel()->setText(kConnectedText);
  statusLabel_->setHidden(false);
  connectButton_->setTitle("断 开", ui::kControlStateNormal);
}

void SchoolWiFiViewController::actionConnect() {
  const int tag = connectButton()->tag();
  if (tag == kStateUnavailable) return;
  if (tag != kStateIdle) {
    kit_->hangup();
    if (tag == kStateConnecting) stopTimer();
    configureWithStatus(kStateIdle);
    return;
  }
  if (nameTextField()->text().empty()) {
    showAlert(kEmptyAccount);
    return;
  }
  if (pwdTextField()->text().empty()) {
    showAlert(kEmptyPassword);
    return;
  }
  // Read on the main thread before the dial is queued.
  const std::string name = nameTextField_->text();
  const std::string password = pwdTextField_->text();
  configureWithStatus(kStateConnecting);
  hideKeyBoard();
  std::weak_ptr<SchoolWiFiViewController> weakSelf =
      std::static_pointer_cast<SchoolWiFiViewController>(shared_from_this());
  std::shared_ptr<ESurfingSDK> kit = kit_;
  dialing_ = true;
  const int dial = ++dialCount_;
  base::DispatchQueue::global(base::DispatchQueue::Priority::Background)->async([kit, name, password, weakSelf, dial] {
    const int code = kit->dialupWithName(name, password);
    base::DispatchQueue::main()->async([weakSelf, code, dial] {
      if (auto me = weakSelf.lock()) me->dialFinished(dial, code);
    });
  });
  startPolling();
}

void SchoolWiFiViewController::startPolling() {
  stopTimer();
  std::weak_ptr<SchoolWiFiViewController> weakSelf =
      std::static_pointer_cast<SchoolWiFiViewController>(shared_from_this());
  timer_ = base::Timer::scheduled(
      kPollInterval, true,
      [weakSelf] {
        if (auto me = weakSelf.lock()) me->checkOnStatus();
      },
      weakSelf);
}

void SchoolWiFiViewController::checkOnStatus() {
  const int status = kit_->status();
  if (status == kStateNotConnected && !dialing_) {
    // A link this screen found connecting (an earlier visit's dial) has gone.
    stopTimer();
    configureWithStatus(kStateIdle);
    return;
  }
  if (status != kStateConnected) return;
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject(kSchoolWiFiAccountNameKey, base::Value(nameTextField()->text()));
  defaults.synchronize();
  configureWithStatus(kStateConnected);
  stopTimer();
}

void SchoolWiFiViewController::dialFinished(int dial, int code) {
  // Only the latest dial, and only while the screen still waits for it: the user may have hung
  // up (and dialled again) meanwhile, and a link the poll has seen up is shown already.
  if (dial != dialCount_) return;
  dialing_ = false;
  if (code == 0 || connectButton()->tag() != kStateConnecting) return;
  stopTimer();
  configureWithStatus(kStateIdle);
  showAlert(kDialFailed);
}

void SchoolWiFiViewController::showAlert(const char* title) {
  ui::AlertView::create(title, "", {}, "确定")->show();
}

void SchoolWiFiViewController::hideKeyBoard() {
  if (auto content = contentView()) content->endEditing(true);
}

void SchoolWiFiViewController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  stopTimer();
}

void SchoolWiFiViewController::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}
