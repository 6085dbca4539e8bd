/*
 * Collects a start time and a video for one channel and posts them as a single request. The choice
 * lives in startDate_ and selectedVideo_; handlers change these fields, then updateDate() or
 * updateVideo() copies them onto the row buttons, which are never read back. The video arrives
 * through the list's delegate call, the time through a wheel in an action sheet that either of its
 * buttons closes and releases. scheduleURL() turns the state into a URL, and an empty one stops
 * actionCreateSchedule(), so the channel has to be given through initWithChannelInfo() first.
 */
#include "UI/Theater/Controllers/CreateScheduleController.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(CreateScheduleController, ClearContainerController)

namespace {

// Thirteen line breaks: room for the two buttons and the wheel.
constexpr const char* kScheduleSheetTitle = "\n\n\n\n\n\n\n\n\n\n\n\n\n";
// Border of the picture that keeps its shape on each side: on a 60 by 32 button the two caps leave
// a 40 by 12 middle to stretch.
constexpr double kSheetButtonCap = 10;

// If the picture cannot be found, the button still works, showing its title on a clear background.
std::shared_ptr<ui::Button> sheetButton(const gfx::Rect& frame, const char* title) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::kControlStateNormal);
  if (auto picture = gfx::Image::named("common_btn_cyan")) {
    button->setBackgroundImage(
        picture->resizable(gfx::EdgeInsets(kSheetButtonCap, kSheetButtonCap, kSheetButtonCap, kSheetButtonCap)),
        ui::kControlStateNormal);
  }
  button->setBackgroundColor(gfx::Color::clear());
  return button;
}

}  // namespace

CreateScheduleController::CreateScheduleController() = default;
CreateScheduleController::~CreateScheduleController() = default;

void CreateScheduleController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  startDate_ = base::Clock::now();
  channel_ = std::move(channel);
}

void CreateScheduleController::setUpTabrinContainer() {
  ClearContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  contentView()->setShowUpLink(false);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void CreateScheduleController::viewDidLoad() {
  ClearContainerController::viewDidLoad();
  // 0 means that no time has been set yet; a time already set by initWithChannelInfo() is kept.
  if (startDate_ == 0) startDate_ = base::Clock::now();
  const gfx::Rect a = contentView()->contentArea();
  std::weak_ptr<CreateScheduleController> weakSelf =
      std::static_pointer_cast<CreateScheduleController>(shared_from_this());
  // The button keeps its handler and this controller keeps the button, so the handler holds the
  // controller weakly; a strong pointer would form a cycle and neither would be freed. `action` is
  // captured by value because it is gone once the helper returns.
  auto row = [&](double y, const std::string& title, void (CreateScheduleController::*action)()) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(a.x(), y, a.width(), kRowHeight));
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->addTarget(weakSelf, [weakSelf, action](ui::Control&) {
      if (auto self = weakSelf.lock()) ((*self).*action)();
    }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(button);
    return button;
  };
  // Rows are 20 high and 30 apart: with a content area starting at y 0 they sit at 0, 30 and 60.
  // The first two titles stay empty until the update calls below.
  timeBtn_ = row(a.y(), "", &CreateScheduleController::actionOpenDatePicker);
  videoBtn_ = row(a.y() + kRowStep, "", &CreateScheduleController::actionSelectVideo);
  createBtn_ = row(a.y() + 2 * kRowStep, "创建", &CreateScheduleController::actionCreateSchedule);
  updateDate();
  updateVideo();
}

// The button exists only after viewDidLoad(); before that the call does nothing and the field
// keeps the value.
void CreateScheduleController::updateDate() {
  if (timeBtn_) timeBtn_->setTitle(DateExtends::parseDateWithFormat(startDate_, kTimeFormat), ui::kControlStateNormal);
}

void CreateScheduleController::updateVideo() {
  if (videoBtn_) videoBtn_->setTitle(selectedVideo_ ? selectedVideo_->name : kNoVideoTitle, ui::kControlStateNormal);
}

void CreateScheduleController::actionOpenDatePicker() {
  sheet_ = ui::ActionSheet::create(kScheduleSheetTitle, {}, "", "");
  sheet_->setTag(kSheetTag);
  std::weak_ptr<CreateScheduleController> weakSelf =
      std::static_pointer_cast<CreateScheduleController>(shared_from_this());
  // The buttons span x 10 to 70 and 250 to 310, and end at y 42, clear of the wheel that starts at
  // y 50.
  auto cancel = sheetButton(gfx::Rect(10, 10, 60, 32), "取消");
  cancel->addTarget(weakSelf, [weakSelf](ui::Control& c) {
    if (auto self = weakSelf.lock()) self->cancelSelectTime(static_cast<ui::Button&>(c));
  }, ui::kControlEventTouchUpInside);
  auto confirm = sheetButton(gfx::Rect(250, 10, 60, 32), "确定");
  confirm->addTarget(weakSelf, [weakSelf](ui::Control& c) {
    if (auto self = weakSelf.lock()) self->doneSelectTime(static_cast<ui::Button&>(c));
  }, ui::kControlEventTouchUpInside);
  auto wheel = ui::DatePicker::create(gfx::Rect(0, 50, gfx::Screen::bounds().width(), 240));
  // doneSelectTime() finds the wheel by this tag, as no field holds it.
  wheel->setTag(kWheelTag);
  wheel->setDatePickerMode(ui::DatePicker::Mode::DateAndTime);
  // The wheel opens at the current time rather than at startDate_, so confirming it untouched
  // replaces an earlier choice.
  wheel->setDate(base::Clock::now());
  sheet_->addAccessoryView(cancel);
  sheet_->addAccessoryView(confirm);
  sheetCancel_ = cancel;
  sheetConfirm_ = confirm;
  sheet_->addAccessoryView(wheel);
  sheet_->showInView(view().get());
}

// Takes the sheet from the button's parent view and falls back to sheet_ when the parent is
// something else. The start time is copied before the sheet is dismissed and released.
void CreateScheduleController::doneSelectTime(ui::Button& button) {
  auto* sheet = dynamic_cast<ui::ActionSheet*>(button.superview());
  if (!sheet) sheet = sheet_.get();
  if (!sheet) return;
  if (auto* wheel = dynamic_cast<ui::DatePicker*>(sheet->viewWithTag(kWheelTag))) startDate_ = wheel->date();
  updateDate();
  sheet->dismissWithClickedButtonIndex(0, true);
  // Released last, because `sheet` is a raw pointer that does not keep the sheet alive.
  sheet_.reset();
  sheetCancel_.reset();
  sheetConfirm_.reset();
}

// Closes the sheet as doneSelectTime() does, but with index 1 and without touching startDate_. The
// three pointers are cleared even when no sheet is found.
void CreateScheduleController::cancelSelectTime(ui::Button& button) {
  auto* sheet = dynamic_cast<ui::ActionSheet*>(button.superview());
  if (!sheet) sheet = sheet_.get();
  if (sheet) sheet->dismissWithClickedButtonIndex(1, true);
  sheet_.reset();
  sheetCancel_.reset();
  sheetConfirm_.reset();
}

void CreateScheduleController::actionSelectVideo() {
  auto list = base::make<VideoListController>();
  // The list is handed a weak reference, so it does not keep this screen alive. Its choice comes
  // back through videoListController().
  list->setDelegate(std::weak_ptr<VideoListDelegate>(std::static_pointer_cast<CreateScheduleController>(shared_from_this())));
  if (auto nav = navigationController()) nav->pushViewController(list, true);
}

// A null video brings the placeholder title back and makes scheduleURL() return an empty string.
void CreateScheduleController::videoListController(ui::ViewController&, const std::shared_ptr<DMVideo>& video) {
  selectedVideo_ = video;
  updateVideo();
}

// The start time goes out as startDate_ times 1000 without decimals: 1700000000.5 becomes
// "1700000000500".
std::string CreateScheduleController::scheduleURL() const {
  if (!channel_ || channel_->channel_id.empty() || !selectedVideo_) return {};
  return ApiURL::user("/movie/schedule/%@?video_id=%@&start_time=%@",
                      {channel_->channel_id, selectedVideo_->video_id, base::format("%.0f", startDate_ * 1000)});
}

void CreateScheduleController::actionCreateSchedule() {
  const std::string url = scheduleURL();
  if (url.empty()) {
    // With both the video and the channel absent, the log names the video only.
    TLOG_WARN("no programme asked: %s", selectedVideo_ ? "no channel" : "no video chosen");
    return;
  }
  // Nothing in this object changes after posting, so another tap posts the same choice again.
  RequestEngineCalls::postRequest(base::Value(url), kTaskMsgVideoScheduled);
}
