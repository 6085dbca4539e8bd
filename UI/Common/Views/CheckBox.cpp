/*
 * Builds a tappable check box and keeps its picture matched to its state. Every change of state
 * goes through setIsCheck, which picks the picture; tap adds the delegate call, so setting the
 * state from code stays silent.
 */
#include "UI/Common/Views/CheckBox.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"

BASE_REGISTER_CLASS(CheckBox, ui::View)

CheckBox::CheckBox() = default;
CheckBox::CheckBox(const gfx::Rect& frame) : ui::View(frame) {}
CheckBox::~CheckBox() = default;

std::shared_ptr<CheckBox> CheckBox::create(const gfx::Rect& frame) {
  return base::make<CheckBox>(frame);
}

std::shared_ptr<CheckBox> CheckBox::create(const gfx::Rect& frame, const gfx::Size& checkSize,
                                           std::shared_ptr<gfx::Image> checkedImage,
                                           std::shared_ptr<gfx::Image> unCheckImage,
                                           const std::string& text, bool defaultCheckedState) {
  auto box = base::make<CheckBox>(frame);
  box->checkedImage_ = std::move(checkedImage);
  box->unCheckImage_ = std::move(unCheckImage);
  box->boxView_ = ui::ImageView::create(gfx::Rect(0, 0, checkSize.width, checkSize.height));
  box->addSubview(box->boxView_);
  // Comes after the pictures and the box view are in place, since setIsCheck draws from them.
  box->setIsCheck(defaultCheckedState);

  const double w = checkSize.width;
  // The text takes what the box leaves: a frame 100 wide with a box 16 wide puts it at x 19, 81
  // wide.
  box->textLable_ = ui::Label::create(
      gfx::Rect(w + 3, 0, frame.width() - w - 3, frame.height()));
  box->textLable_->setText(text);
  box->textLable_->setTextColor(gfx::Color::black());
  box->textLable_->setFont(gfx::Font::systemFont(12));
  box->textLable_->setBackgroundColor(gfx::Color::clear());
  box->addSubview(box->textLable_);

  auto recognizer = base::make<ui::TapGestureRecognizer>();
  // The view holds its recogniser, so a strong capture here would keep the view alive for good.
  std::weak_ptr<CheckBox> weak = box;
  recognizer->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tap();
  });
  box->addGestureRecognizer(recognizer);
  box->setBackgroundColor(gfx::Color::clear());
  return box;
}

void CheckBox::setIsCheck(bool check) {
  isCheck_ = check;
  // A check box made from a frame alone has no box view; only its state changes.
  if (boxView_) boxView_->setImage(check ? checkedImage_ : unCheckImage_);
}

void CheckBox::tap() {
  // Flipped before the delegate is told, so a delegate that reads isCheck() sees the new value.
  setIsCheck(!isCheck_);
  if (auto delegate = delegate_.lock()) delegate->checBoxStatusChange(isCheck_);
}
