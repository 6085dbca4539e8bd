/*
 * Extends the MaskView dialog with a price label, a badge and a purchase state. buttonSend hands
 * the order to the delegate and puts the dialog into its waiting look, with isBuying_ set;
 * setStatus takes it out again, and either dismisses the dialog, allows another purchase or leaves
 * just the cancel button. Whoever handles okClick therefore has to call setStatus once the result
 * is known.
 */
#include "UI/Common/Views/CreditsAlertView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CreditsAlertView, MaskView)

CreditsAlertView::CreditsAlertView() = default;
CreditsAlertView::CreditsAlertView(const gfx::Rect& frame, bool withActionButton)
    : MaskView(frame, withActionButton) {}
CreditsAlertView::~CreditsAlertView() = default;

std::shared_ptr<CreditsAlertView> CreditsAlertView::create(const gfx::Rect& frame,
                                                           bool withActionButton,
                                                           const std::string& title,
                                                           const std::string& content) {
  auto view = base::make<CreditsAlertView>(frame, withActionButton);
  view->setContent(content);
  view->setTitle(title);
  return view;
}

void CreditsAlertView::didInit() {
  MaskView::didInit();
  isSuccessed_ = false;
  specialView_ = ui::ImageView::create(gfx::Image::named("Credits_item_badge"));
  alert_->addSubview(specialView_);
}

void CreditsAlertView::layoutSubviews() {
  // The base lays out first, since the badge is placed from contentView_'s frame.
  MaskView::layoutSubviews();
  specialView_->setHidden(!isSpecial_);
  const gfx::Size badge = specialView_->bounds().size;
  // In the panel's top right corner, inside its edge.
  specialView_->setFrame(gfx::Rect(contentView_->frame().width() - badge.width,
                                   contentView_->frame().minY(), badge.width, badge.height));
}

void CreditsAlertView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage_->setImage(gfx::Image::named("credit_alert_view_titleTag"));
}

void CreditsAlertView::setUpRightTitle(ui::ImageView& headBackGround) {
  const gfx::Rect head = headBackGround.frame();
  // Centred vertically and ending 10 points before the header's right edge: a header of 280 by 44
  // gives x = 170 and y = 12.
  auto price = ui::Label::create(gfx::Rect(head.width() - 110, (head.height() - 20) / 2, 100, 20));
  price->setTextAlignment(gfx::TextAlignment::Right);
  price->setFont(gfx::Font::boldSystemFont(16));
  price->setBackgroundColor(gfx::Color::clear());
  price->setTextColor(gfx::Color::fromRGB255(204, 255, 131));
  headBackGround.addSubview(price);
  rightTitle_ = price;
}

void CreditsAlertView::setPrice(const std::string& price) {
  // Does nothing until setUpRightTitle has made the label, as the cast of a null pointer gives
  // null.
  if (auto* label = dynamic_cast<ui::Label*>(rightTitle_.get())) label->setText(price);
}

void CreditsAlertView::buttonSend() {
  // The delegate may drop its last reference to the dialog inside okClick; this one keeps the
  // members below valid until the method returns.
  auto hold = std::static_pointer_cast<CreditsAlertView>(shared_from_this());
  if (auto d = delegate()) d->okClick(dataDic(), *this);
  activityView_->startAnimating();
  if (cancelButton_) cancelButton_->setTitle("关闭", ui::kControlStateNormal);
  if (confirmbutton_) {
    confirmbutton_->setEnabled(false);
    confirmbutton_->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  }
  isBuying_ = true;
  if (rightTitle_) rightTitle_->setHidden(true);
}

void CreditsAlertView::cancelView(ui::GestureRecognizer& recognizer) {
  // Holds until setStatus clears the flag.
  if (isBuying_) return;
  MaskView::cancelView(recognizer);
}

void CreditsAlertView::setStatus(int status, bool needDisappear) {
  isBuying_ = false;
  activityView_->stopAnimating();
  if (rightTitle_) rightTitle_->setHidden(false);
  // Returns before isSuccessed_ is updated, so on this path isSuccessed() keeps its earlier value
  // whatever the status.
  if (needDisappear) {
    dismissView();
    return;
  }
  isSuccessed_ = status == 0;
  // Undoes the disabling in buttonSend, so the user can buy again.
  if (isSuccessed_ && confirmbutton_) confirmbutton_->setEnabled(true);
  // A refused purchase (the conditions not met, too few credits, the good gone) offers no
  // purchase any more: the dialog tells why and only closes.
  if (!isSuccessed_) showCancelOnly();
}
