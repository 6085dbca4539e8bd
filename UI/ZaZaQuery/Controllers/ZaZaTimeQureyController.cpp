#include "UI/ZaZaQuery/Controllers/ZaZaTimeQureyController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Window.h"
#include "UI/ZaZaQuery/Controllers/ZaZaTimeQureyDelegate.h"

BASE_REGISTER_CLASS(ZaZaTimeQureyController, BaseTabrinController)

namespace {

std::shared_ptr<ui::Label> formLabel(const gfx::Rect& frame, const char* text, double size, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setText(text);
  return label;
}

}  // namespace

ZaZaTimeQureyController::ZaZaTimeQureyController() = default;
ZaZaTimeQureyController::~ZaZaTimeQureyController() = default;

void ZaZaTimeQureyController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  auto& root = *view();
  root.addSubview(formLabel(gfx::Rect(20, 9, 250, 20), "亲，只能查询与开始时间相差七日之内的哦", 12,
                            gfx::Color::fromRGB255(152, 184, 222)));
  root.addSubview(formLabel(gfx::Rect(20, 40, 100, 30), "开始时间：", 14, gfx::Color::black()));
  root.addSubview(formLabel(gfx::Rect(20, 80, 150, 30), "结束时间：", 14, gfx::Color::black()));

  const std::weak_ptr<ZaZaTimeQureyController> weak =
      std::static_pointer_cast<ZaZaTimeQureyController>(shared_from_this());
  auto button = [&](const gfx::Rect& frame, void (ZaZaTimeQureyController::*action)()) {
    auto b = ui::Button::create(ui::ButtonType::Custom, frame);
    b->addTarget(weak, [weak, action](ui::Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    }, ui::kControlEventTouchUpInside);
    root.addSubview(b);
    return b;
  };
  startBtn_ = button(gfx::Rect(90, 40, 170, 30), &ZaZaTimeQureyController::setupStart);
  endBtn_ = button(gfx::Rect(90, 80, 170, 30), &ZaZaTimeQureyController::setupEnd);
  for (const auto& day : {startBtn_, endBtn_}) {
    day->setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));
    day->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
    if (auto* label = day->titleLabel()) label->setFont(gfx::Font::systemFont(14));
  }
  searchBtn_ = button(gfx::Rect(180, 120, 80, 30), &ZaZaTimeQureyController::search);
  searchBtn_->setImage(gfx::Image::named("ZaZaSearch"), ui::kControlStateNormal);
}

void ZaZaTimeQureyController::setupStart() {
  isStart_ = true;
  openPicker();
}

void ZaZaTimeQureyController::setupEnd() {
  isStart_ = false;
  openPicker();
}

std::shared_ptr<ui::Button> ZaZaTimeQureyController::sheetButton(const gfx::Rect& frame, const char* title,
                                                                 void (ZaZaTimeQureyController::*action)()) {
  auto b = ui::Button::create(ui::ButtonType::Custom, frame);
  if (auto image = gfx::Image::named("common_btn_cyan")) {
    b->setBackgroundImage(image->resizable(gfx::EdgeInsets(10, 10, 10, 10)), ui::kControlStateNormal);
  }
  b->setTitle(title, ui::kControlStateNormal);
  b->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  const std::weak_ptr<ZaZaTimeQureyController> weak =
      std::static_pointer_cast<ZaZaTimeQureyController>(shared_from_this());
  b->addTarget(weak, [weak, action](ui::Control&) {
    if (auto self = weak.lock()) ((*self).*action)();
  }, ui::kControlEventTouchUpInside);
  return b;
}

void ZaZaTimeQureyController::openPicker() {
  if (sheet_) return;  // one sheet at a time
  const auto self = std::static_pointer_cast<ZaZaTimeQureyController>(shared_from_this());
  sheet_ = ui::ActionSheet::create(std::string(13, '\n'), std::weak_ptr<ui::ActionSheetDelegate>(self), "", "");
  sheet_->setTag(kSheetTag);
  sheet_->addAccessoryView(sheetButton(gfx::Rect(10, 10, 60, 32), "取消", &ZaZaTimeQureyController::cancelSelectTime));
  sheet_->addAccessoryView(sheetButton(gfx::Rect(250, 10, 60, 32), "确定", &ZaZaTimeQureyController::doneSelectTime));

  const auto windows = ui::Application::sharedApplication().windows();
  const double width = windows.empty() ? 320 : windows.back()->bounds().width();
  auto picker = ui::DatePicker::create(gfx::Rect(0, 50, width, 240));
  picker->setDatePickerMode(ui::DatePicker::Mode::Date);
  picker->setTag(kPickerTag);
  const std::string& chosen = isStart_ ? startTime_ : endTime_;
  const auto day = base::DateFormatter::cached(kDayFormat)->dateFromString(chosen);
  picker->setDate(day.value_or(base::Clock::now()));
  sheet_->addAccessoryView(picker);
  sheet_->showInView(windows.empty() ? nullptr : windows.back().get());
}

ui::DatePicker* ZaZaTimeQureyController::picker() const {
  return sheet_ ? dynamic_cast<ui::DatePicker*>(sheet_->viewWithTag(kPickerTag)) : nullptr;
}

void ZaZaTimeQureyController::doneSelectTime() {
  auto* wheel = picker();
  if (!wheel) return;
  std::string day = base::DateFormatter::cached(kDayFormat)->stringFromDate(wheel->date());
  auto& button = isStart_ ? startBtn_ : endBtn_;
  button->setTitle(day, ui::kControlStateNormal);
  (isStart_ ? startTime_ : endTime_) = std::move(day);
  auto sheet = std::move(sheet_);
  sheet->dismissWithClickedButtonIndex(0, true);
}

void ZaZaTimeQureyController::cancelSelectTime() {
  if (!sheet_) return;
  auto sheet = std::move(sheet_);
  sheet->dismissWithClickedButtonIndex(1, true);
}

void ZaZaTimeQureyController::search() {
  const char* missing = base::isBlank(startTime_) ? kNoStartText : base::isBlank(endTime_) ? kNoEndText : nullptr;
  if (missing) {
    ui::AlertView::create("", missing, {}, "Ok")->show();
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->searchStart(startTime_, endTime_);
}
