#include "UI/Common/Views/TinySheet.h"

BASE_REGISTER_CLASS(TinySheet, ui::ActionSheet)

TinySheet::TinySheet() = default;

TinySheet::~TinySheet() = default;

std::shared_ptr<TinySheet> TinySheet::create(const std::string& title,
                                             const std::string& cancelButtonTitle,
                                             const std::string& destructiveButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
  auto sheet = base::make<TinySheet>();
  sheet->setTitle(title);
  if (!destructiveButtonTitle.empty()) {
    sheet->addButtonWithTitle(destructiveButtonTitle);
    sheet->setDestructiveButtonIndex(0);
  }
  for (const auto& other : otherButtonTitles) sheet->addButtonWithTitle(other);
  if (!cancelButtonTitle.empty()) {
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(cancelButtonTitle));
  }
  return sheet;
}

void TinySheet::didInit() {
  ui::ActionSheet::didInit();
  auto self = std::static_pointer_cast<TinySheet>(shared_from_this());
  setDelegate(std::shared_ptr<ui::ActionSheetDelegate>(self, static_cast<ui::ActionSheetDelegate*>(this)));
}

void TinySheet::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex) {
  call(clicked_, buttonIndex);
}
void TinySheet::actionSheetCancel(ui::ActionSheet&) { call(cancel_); }
void TinySheet::willPresentActionSheet(ui::ActionSheet&) {
  call(willPresent_);
}
void TinySheet::didPresentActionSheet(ui::ActionSheet&) { call(didPresent_); }
void TinySheet::willDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex) {
  call(willDismiss_, buttonIndex);
}
void TinySheet::didDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex) {
  call(didDismiss_, buttonIndex);
}
