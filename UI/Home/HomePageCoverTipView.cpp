/*
 * Draws the tip strip as a patterned view holding a translucent white band, with an icon-and-text
 * label inside the band. The frame constructor builds these pieces with an empty text, and showTip
 * then sets the text and centres the label for it.
 */
#include "UI/Home/HomePageCoverTipView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinImagedLabel.h"

BASE_REGISTER_CLASS(HomePageCoverTipView, ui::View)

HomePageCoverTipView::HomePageCoverTipView() = default;

HomePageCoverTipView::HomePageCoverTipView(const gfx::Rect& frame) : ui::View(frame) {
  const gfx::Size size = bounds().size;
  setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("homepage_toptip_bg")));
  // The band is 8 points shorter than the strip, which leaves the pattern visible along the
  // bottom: a 30-point strip gets a 22-point band.
  backgroundView_ = ui::View::create(gfx::Rect(0, 0, size.width, size.height - 8));
  backgroundView_->setBackgroundColor(gfx::Color::fromWhite(1, 0.9));
  addSubview(backgroundView_);
  tipLabel_ = TabrinImagedLabel::create(backgroundView_->bounds());
  tipLabel_->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, 10));
  tipLabel_->setImage(gfx::Image::named("homepage_toptip_icon"), "", false);
  tipLabel_->textLabel()->setFont(gfx::Font::systemFont(14));
  tipLabel_->textLabel()->setTextColor(gfx::Color::fromRGB255(196, 70, 72));
  backgroundView_->addSubview(tipLabel_);
}

HomePageCoverTipView::~HomePageCoverTipView() = default;

std::shared_ptr<HomePageCoverTipView> HomePageCoverTipView::create(const gfx::Rect& frame) {
  return base::make<HomePageCoverTipView>(frame);
}

// Needs a strip built with a frame, since the default constructor creates no label.
std::string HomePageCoverTipView::tipText() const { return tipLabel_->textLabel()->text(); }

void HomePageCoverTipView::showTip(const std::string& text) {
  tipLabel_->setImage(gfx::Image::named("homepage_toptip_icon"), text, false);
  const gfx::Size room = backgroundView_->bounds().size;
  gfx::Size fit = tipLabel_->sizeThatFits(room);
  // The measured size is capped at the band so that long text cannot give a negative origin. In a
  // 300 by 22 band, a 200 by 18 label lands at (50, 2).
  fit.width = std::min(fit.width, room.width);
  fit.height = std::min(fit.height, room.height);
  tipLabel_->setFrame(gfx::Rect((room.width - fit.width) / 2, (room.height - fit.height) / 2,
                                fit.width, fit.height));
  tipLabel_->setNeedsLayout();
}
