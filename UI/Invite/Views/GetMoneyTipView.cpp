/*
 * Fills the mask popup's content area with one fixed text label and reports the height that this
 * content needs.
 */
#include "UI/Invite/Views/GetMoneyTipView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(GetMoneyTipView, MaskView)

GetMoneyTipView::GetMoneyTipView() = default;
GetMoneyTipView::GetMoneyTipView(const gfx::Rect& frame, bool withActionButton) : MaskView(frame, withActionButton) {}
GetMoneyTipView::~GetMoneyTipView() = default;

std::shared_ptr<GetMoneyTipView> GetMoneyTipView::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<GetMoneyTipView>(frame, withActionButton);
}

double GetMoneyTipView::LayOutContentView(ui::ImageView& contentView) {
  // The label is created and added on the first layout only, so later layouts don't stack copies
  // of it; its 80 points of height fit in the 90 returned.
  if (!notice_) {
    notice_ = ui::Label::create(gfx::Rect(15, 0, 250, 80));
    notice_->setNumberOfLines(0);
    notice_->setBackgroundColor(gfx::Color::clear());
    notice_->setText(kNotice);
    contentView.addSubview(notice_);
  }
  return kContentHeight;
}
