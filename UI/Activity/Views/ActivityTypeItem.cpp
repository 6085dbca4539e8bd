#include "UI/Activity/Views/ActivityTypeItem.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(ActivityTypeItem, ui::View)

ActivityTypeItem::ActivityTypeItem() = default;
ActivityTypeItem::ActivityTypeItem(const gfx::Rect& frame) : ui::View(frame) {}
ActivityTypeItem::~ActivityTypeItem() = default;

std::shared_ptr<ActivityTypeItem> ActivityTypeItem::create(const gfx::Rect& frame) {
  return base::make<ActivityTypeItem>(frame);
}

void ActivityTypeItem::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromWhite(0.5));
  btn_ = ui::Button::create(ui::ButtonType::Custom);
  btn_->setFrame(gfx::Rect(0, 0, 80, 80));
  btn_->setBackgroundColor(gfx::Color::red());
  std::weak_ptr<ActivityTypeItem> weakSelf = std::static_pointer_cast<ActivityTypeItem>(shared_from_this());
  btn_->addTarget(
      weakSelf, [weakSelf](ui::Control&) { if (auto self = weakSelf.lock()) self->click(); },
      ui::kControlEventTouchUpInside);
  addSubview(btn_);
  countLB_ = ui::Label::create(gfx::Rect(5, 82, 80, 20));
  countLB_->setBackgroundColor(gfx::Color::green());
  countLB_->setText("现有活动 0");
  addSubview(countLB_);
}
