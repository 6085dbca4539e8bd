#include "UI/Common/Views/RecordTypeButton.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(RecordTypeButton, ui::Button)

RecordTypeButton::RecordTypeButton() = default;
RecordTypeButton::RecordTypeButton(const gfx::Rect& frame) : ui::Button(frame) {}
RecordTypeButton::~RecordTypeButton() = default;

std::shared_ptr<RecordTypeButton> RecordTypeButton::create(const gfx::Rect& frame) {
  return base::make<RecordTypeButton>(frame);
}

void RecordTypeButton::didInit() { ui::Button::didInit(); }

ui::ImageView* RecordTypeButton::typeImageView() const { return nullptr; }
ui::Label* RecordTypeButton::typeLabel() const { return nullptr; }
ui::Label* RecordTypeButton::detailLabel() const { return nullptr; }
ui::ImageView* RecordTypeButton::selectedimage() const { return nullptr; }
void RecordTypeButton::setSwitchSelected(bool) {}
