#include "UI/Common/Views/TinyAlertView.h"

BASE_REGISTER_CLASS(TinyAlertView, ui::AlertView)

TinyAlertView::TinyAlertView() = default;

TinyAlertView::~TinyAlertView() = default;

std::shared_ptr<TinyAlertView> TinyAlertView::create(const std::string& title,
                                                     const std::string& message,
                                                     const std::string& cancelButtonTitle,
                                                     const std::vector<std::string>& otherButtonTitles) {
  auto alert = base::make<TinyAlertView>();
  alert->setTitle(title);
  alert->setMessage(message);
  for (const auto& other : otherButtonTitles) alert->addButtonWithTitle(other);
  if (!cancelButtonTitle.empty()) {
    alert->setCancelButtonIndex(alert->addButtonWithTitle(cancelButtonTitle));
  }
  return alert;
}

void TinyAlertView::didInit() {
  ui::AlertView::didInit();
  auto self = std::static_pointer_cast<TinyAlertView>(shared_from_this());
  setDelegate(std::shared_ptr<ui::AlertViewDelegate>(self, static_cast<ui::AlertViewDelegate*>(this)));
}

void TinyAlertView::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  call(clicked_, buttonIndex);
}
void TinyAlertView::alertViewCancel(ui::AlertView&) { call(cancel_); }
void TinyAlertView::willPresentAlertView(ui::AlertView&) {
  call(willPresent_);
}
void TinyAlertView::didPresentAlertView(ui::AlertView&) { call(didPresent_); }
void TinyAlertView::willDismissWithButtonIndex(ui::AlertView&, int buttonIndex) {
  call(willDismiss_, buttonIndex);
}
void TinyAlertView::didDismissWithButtonIndex(ui::AlertView&, int buttonIndex) {
  call(didDismiss_, buttonIndex);
}
