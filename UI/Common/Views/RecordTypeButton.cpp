/*
 * Builds a tab button from a stretched background, an icon, two lines of text and a selection bar,
 * and moves the selection within a group of such buttons. didInit makes the parts once; afterwards
 * switchInGroup only shows or hides bars and writes tags. The tag, not the bar, decides whether a
 * touch counts, so code that calls setSwitchSelected directly has to set the tag as well.
 */
#include "UI/Common/Views/RecordTypeButton.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/SwitchButton.h"

BASE_REGISTER_CLASS(RecordTypeButton, ui::Button)

RecordTypeButton::RecordTypeButton() = default;
RecordTypeButton::RecordTypeButton(const gfx::Rect& frame) : ui::Button(frame) {}
RecordTypeButton::~RecordTypeButton() = default;

std::shared_ptr<RecordTypeButton> RecordTypeButton::create(const gfx::Rect& frame) {
  return base::make<RecordTypeButton>(frame);
}

void RecordTypeButton::didInit() {
  ui::Button::didInit();
  // Same background and bar as the plain tab button.
  selectedimage_ = SwitchButton::installTabLook(*this);

  typeImageView_ = ui::ImageView::create();
  typeImageView_->setFrame(gfx::Rect(kIconX, kIconY, kIconSide, kIconSide));
  // The icon and both labels take no touches, so a tap on them still counts as a tap on the
  // button.
  typeImageView_->setUserInteractionEnabled(false);
  addSubview(typeImageView_);

  // The icon ends at x 10 + 25 = 35, so the title starts at 45 and the detail line at 46, directly
  // below the title at y 30.
  const double iconRight = kIconX + kIconSide;
  typeLabel_ = ui::Label::create(gfx::Rect(iconRight + 10, 10, kLabelWidth, 20));
  typeLabel_->setTextColor(gfx::Color::gray());
  typeLabel_->setFont(gfx::Font::systemFont(16));
  typeLabel_->setBackgroundColor(gfx::Color::clear());
  typeLabel_->setUserInteractionEnabled(false);
  addSubview(typeLabel_);

  detailLabel_ = ui::Label::create(gfx::Rect(iconRight + 11, typeLabel_->frame().maxY(), kLabelWidth, 15));
  detailLabel_->setTextColor(gfx::Color::gray());
  detailLabel_->setFont(gfx::Font::systemFont(10));
  detailLabel_->setBackgroundColor(gfx::Color::clear());
  detailLabel_->setUserInteractionEnabled(false);
  addSubview(detailLabel_);

  // The bar stays above the labels.
  bringSubviewToFront(selectedimage_.get());
}

void RecordTypeButton::setSwitchSelected(bool selected) {
  // Before didInit has made the bar there is nothing to show, and the call does nothing.
  if (selectedimage_) selectedimage_->setHidden(!selected);
}

bool RecordTypeButton::switchInGroup(RecordTypeButton& touched,
                                     const std::vector<std::shared_ptr<RecordTypeButton>>& group) {
  if (touched.tag() != 0) return false;
  touched.setSwitchSelected(true);
  touched.setTag(1);
  for (const auto& button : group) {
    // The touched button is recognised by address and may be missing from the group; null entries
    // are passed over. With tags 1, 0, 0 and a touch on the third button, the tags become 0, 0, 1.
    if (!button || button.get() == &touched) continue;
    button->setSwitchSelected(false);
    button->setTag(0);
  }
  return true;
}
