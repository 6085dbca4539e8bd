/*
 * Draws one tile and turns raw touches on it into a tap or a long press for its delegate. The
 * update methods create, refill or remove subviews, null text or a null image meaning the part
 * goes, then ask for a layout; layoutSubviews places what exists. The highlight flag is both the
 * colour switch and the mark of a press in progress: touchesBegan sets it and starts a timer, and
 * whichever of release, travel, cancel or timeout comes first clears it, which makes the later
 * ones do nothing.
 */
#include "UI/Home/Components/QuickLaunchCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Touch.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Home/Components/QuickLaunchCellDelegate.h"

namespace {

constexpr const char* kLongPressKey = "longPressFinished";

std::shared_ptr<ui::Label> makeLabel(double fontSize) {
  auto label = ui::Label::create();
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

QuickLaunchCell::QuickLaunchCell(const gfx::Rect& frame) : ui::View(frame) {}
QuickLaunchCell::~QuickLaunchCell() = default;

// The cell has to be owned by a shared_ptr because touchesBegan calls shared_from_this.
std::shared_ptr<QuickLaunchCell> QuickLaunchCell::create(const gfx::Rect& frame) {
  return base::make<QuickLaunchCell>(frame);
}

void QuickLaunchCell::applyBackground() {
  setBackgroundColor(highlighted_ ? highlightedColor_ : normalColor_);
}

void QuickLaunchCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  applyBackground();
}

void QuickLaunchCell::setNormalColor(const gfx::Color& color) {
  normalColor_ = color;
  if (!highlighted_) applyBackground();
}

void QuickLaunchCell::setHighlightedColor(const gfx::Color& color) {
  highlightedColor_ = color;
  if (highlighted_) applyBackground();
}

// ---- content ----

void QuickLaunchCell::fillTitle(const std::string& title) {
  if (!titleLabel_) {
    titleLabel_ = makeLabel(16);
    addSubview(titleLabel_);
  }
  titleLabel_->setText(title);
}

void QuickLaunchCell::fillSubtitle(const std::string* subtitle) {
  // Null takes the label away, while an empty string keeps one; updateWithTitle and layoutSubviews
  // test for the label, not its text.
  if (!subtitle) {
    if (subtitleLabel_) subtitleLabel_->removeFromSuperview();
    subtitleLabel_.reset();
    return;
  }
  if (!subtitleLabel_) {
    subtitleLabel_ = makeLabel(12);
    addSubview(subtitleLabel_);
  }
  subtitleLabel_->setText(*subtitle);
}

void QuickLaunchCell::fillCount(const std::string* count) {
  if (!count) {
    if (countLabel_) countLabel_->removeFromSuperview();
    countLabel_.reset();
    return;
  }
  if (!countLabel_) {
    countLabel_ = makeLabel(16);
    addSubview(countLabel_);
  }
  countLabel_->setText(*count);
}

void QuickLaunchCell::setNewTip(bool tip) {
  if (!tip) {
    if (newTipView_) newTipView_->removeFromSuperview();
    newTipView_.reset();
    return;
  }
  if (!newTipView_) {
    newTipView_ = ui::ImageView::create(gfx::Image::named("navibar_item_mark"));
    newTipView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(newTipView_);
  }
}

void QuickLaunchCell::showImage(bool show) {
  if (!show) {
    if (imageView_) imageView_->removeFromSuperview();
    imageView_.reset();
    return;
  }
  if (!imageView_) {
    imageView_ = ui::ImageView::create();
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
  }
}

void QuickLaunchCell::updateWithTitle(const std::string& title, const std::string* subtitle,
                                      const std::string* count, bool newTip) {
  fillTitle(title);
  fillSubtitle(subtitle);
  fillCount(count);
  setNewTip(newTip);
  // The font depends on whether a subtitle label exists, so this runs after fillSubtitle. Fitting
  // comes after text and font, since layoutSubviews relies on the resulting frame sizes.
  titleLabel_->setFont(gfx::Font::systemFont(subtitleLabel_ ? 14 : 16));
  for (auto* label : {titleLabel_.get(), subtitleLabel_.get(), countLabel_.get()}) {
    if (label) label->sizeToFit();
  }
  setNeedsLayout();
}

void QuickLaunchCell::updateWithImage(std::shared_ptr<gfx::Image> image) {
  if (!image) {
    showImage(false);
    return;
  }
  showImage(true);
  ButtonImageLoader::setImageWithURL(*imageView_, "", image);  // drops a pending load
  imageView_->setImage(std::move(image));
  setNeedsLayout();
}

void QuickLaunchCell::updateWithImageURL(const std::string& url, std::shared_ptr<gfx::Image> placeHolder) {
  // An empty address or a missing placeholder leaves the cell as it was, earlier image included.
  if (url.empty() || !placeHolder) return;
  showImage(true);
  ButtonImageLoader::setImageWithURL(*imageView_, url, std::move(placeHolder));
  setNeedsLayout();
}

void QuickLaunchCell::commitChanges() { setNeedsDisplay(); }

void QuickLaunchCell::layoutSubviews() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double titleH = titleLabel_ ? titleLabel_->frame().size.height : 0;
  const double subH = subtitleLabel_ ? subtitleLabel_->frame().size.height : 0;
  // Title and subtitle are centred as one block with a gap of 3. In a tile 50 high with labels of
  // 17 and 14 the block is 34, so the title starts at 8 and the subtitle at 8 + 17 + 3 = 28.
  const double block = subtitleLabel_ ? titleH + 3 + subH : titleH;
  const double top = (h - block) / 2;
  auto placeText = [&](ui::Label* label, double y) {
    if (!label) return;
    gfx::Rect f = label->frame();
    f.origin.x = titleFirst_ ? kInset : w - kInset - f.size.width;
    f.origin.y = y;
    label->setFrame(f);
  };
  placeText(titleLabel_.get(), top);
  placeText(subtitleLabel_.get(), top + titleH + 3);
  // The icon's place, mirrored with the title.
  const gfx::Rect imagePlace(titleFirst_ ? w - kInset - kImageSide : kInset, (h - kImageSide) / 2,
                             kImageSide, kImageSide);
  if (imageView_) imageView_->setFrame(imagePlace);
  if (countLabel_) {
    gfx::Rect f = countLabel_->frame();
    f.origin.x = titleFirst_ ? w - kInset - f.size.width : kInset;
    f.origin.y = (h - f.size.height) / 2;
    countLabel_->setFrame(f);
  }
  if (newTipView_) {
    // The mark sits in the top right corner of the icon's place, icon or not: title first in a
    // tile 150 wide, the icon spans 120 to 145 and the mark 140 to 145.
    newTipView_->setFrame(gfx::Rect(imagePlace.origin.x + imagePlace.size.width - 5, imagePlace.origin.y, 5, 5));
  }
}

// ---- touches ----

void QuickLaunchCell::touchesBegan(const ui::TouchSet&) {
  setHighlighted(true);
  std::weak_ptr<QuickLaunchCell> weak = std::static_pointer_cast<QuickLaunchCell>(shared_from_this());
  // The timer's block holds the cell weakly, so a pending press does not keep it alive;
  // cancelLongPress must pass the same cell and key to find it.
  base::MainLoop::current().performAfterDelay(
      weak, kLongPressDelay,
      [weak] {
        if (auto self = weak.lock()) self->longPressFinished();
      },
      kLongPressKey);
}

// A finger that shifts a little (a mouse's press and release, a thumb's roll) still taps and
// holds; one that travels is scrolling the page, not pressing the tile.
void QuickLaunchCell::touchesMoved(const ui::TouchSet& touches) {
  constexpr double kAllowableMovement = 10;
  for (const auto& touch : touches) {
    const gfx::Point at = touch->locationInWindow();
    const gfx::Point start = touch->startLocationInWindow();
    // Distance is taken from where the touch started, so slow drift adds up. A shift of 6 and 8
    // gives exactly 10 and is still a press; 8 and 8 gives about 11.3 and ends it.
    if (std::hypot(at.x - start.x, at.y - start.y) > kAllowableMovement) return cancelLongPress();
  }
}

void QuickLaunchCell::touchesCancelled(const ui::TouchSet&) { cancelLongPress(); }

void QuickLaunchCell::touchesEnded(const ui::TouchSet&) {
  // Without the highlight the press has already ended, by timeout, travel or cancel, so this
  // release is no tap.
  if (!highlighted_) return;
  cancelLongPress();
  if (auto delegate = delegate_.lock()) delegate->tappedOnCell(*this);
}

void QuickLaunchCell::cancelLongPress() {
  if (!highlighted_) return;
  setHighlighted(false);
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kLongPressKey);
}

void QuickLaunchCell::longPressFinished() {
  // Clearing the flag before reporting is what makes touchesEnded ignore the release that follows.
  setHighlighted(false);
  if (auto delegate = delegate_.lock()) delegate->longPressedOnCell(*this);
}
