/*
 * Shows the counters as a row of icon and label pairs whose make-up is fixed by the kind given at
 * construction. didInit adds the subviews from left to right, and both layouts walk subviews() in
 * that order, so the order of the addSubview calls is the order on screen. The counts have no
 * fields of their own: setters write them into the label texts and getters parse them back.
 * Single-count setters re-flow the row only while layoutFlag_ is on.
 */
#include "UI/Space/Views/AttentionRateView.h"

#include <algorithm>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(AttentionRateView, ui::View)

namespace {

// Upper bound offered to a label when its text is measured, not a width it is given.
constexpr double kFlowLabelMaxWidth = 320;
constexpr double kSlotIconWidth = 13;
constexpr double kSlotLabelWidth = 38;
constexpr double kSlotHeight = 10;

std::string countText(int count) { return std::to_string(std::max(0, count)); }

// A label the kind does not have reads as 0, so the getters can be called on every kind.
int labelNumber(const ui::Label* label) {
  return label ? base::Value(label->text()).intValue() : 0;
}

}  // namespace

AttentionRateView::AttentionRateView() = default;
// An unknown kind falls back to full: 7 becomes 0. The later branches can therefore rely on one of
// the three values.
AttentionRateView::AttentionRateView(int attentionRateType)
    : attentionRateType_(attentionRateType == kDuel || attentionRateType == kCommentsOnly
                             ? attentionRateType
                             : kFull) {}
AttentionRateView::~AttentionRateView() = default;

std::shared_ptr<AttentionRateView> AttentionRateView::create(int attentionRateType) {
  return base::make<AttentionRateView>(attentionRateType);
}

// The text starts as "0", so a strip whose counts were never set still has something to measure
// and reads back as 0.
std::shared_ptr<ui::Label> AttentionRateView::makeCount(int r, int g, int b) {
  auto label = ui::Label::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(gfx::Font::systemFont(13));
  label->setTextColor(gfx::Color::fromRGB255(r, g, b));
  label->setText("0");
  return label;
}

std::shared_ptr<ui::ImageView> AttentionRateView::makeIcon(const char* name) {
  auto icon = ui::ImageView::create(gfx::Image::named(name));
  icon->setContentMode(ui::ContentMode::ScaleAspectFill);
  icon->setClipsToBounds(true);
  return icon;
}

// The kind must be settled before this runs, since it decides which subviews exist; the pointers
// of those left out stay null. layoutFlag_ is also set here, so a setLayoutFlag call made earlier
// is overwritten.
void AttentionRateView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(false);
  if (attentionRateType_ == kFull || attentionRateType_ == kDuel) {
    loveImageView_ = makeIcon(attentionRateType_ == kDuel ? "main_page_pk" : "loveImage");
    addSubview(loveImageView_);
    commendationCountLabel_ = makeCount(140, 92, 93);
    // The duel kind reuses the like label for its status text, which is why the count methods
    // treat that label apart.
    if (attentionRateType_ == kDuel) {
      commendationCountLabel_->setText("PKing");
      commendationCountLabel_->setFont(gfx::Font::systemFont(10));
      commendationCountLabel_->setClipsToBounds(false);
    }
    addSubview(commendationCountLabel_);
  }
  commentImageView_ = makeIcon("commentImage");
  addSubview(commentImageView_);
  commentCountLabel_ = makeCount(57, 112, 129);
  addSubview(commentCountLabel_);
  if (attentionRateType_ == kFull) {
    shareImageView_ = makeIcon("shareImage");
    addSubview(shareImageView_);
    shareCountLabel_ = makeCount(126, 107, 84);
    addSubview(shareCountLabel_);
  }
  layoutFlag_ = attentionRateType_ == kFull;
}

// The gap goes before every subview but the first, even when a label is empty and has width 0. For
// kind 2 at height 14 with gap 6, the icon is 17 wide, the label starts at 23, and a text 8 wide
// gives a row of 31.
gfx::Size AttentionRateView::sizeToFitWithHeight(double height) {
  double x = 0;
  bool first = true;
  for (const auto& view : subviews()) {
    if (!first) x += viewGap_;
    first = false;
    double width = 0;
    double h = height;
    if (auto* label = dynamic_cast<ui::Label*>(view.get())) {
      width = label->text().empty()
                  ? 0
                  : label->sizeThatFits(gfx::Size(kFlowLabelMaxWidth, height)).width;
    } else if (dynamic_cast<ui::ImageView*>(view.get())) {
      width = height * 17 / 14;
    } else {
      // Any other kind of subview is collapsed to nothing but still costs a gap.
      h = 0;
    }
    view->setFrame(gfx::Rect(x, 0, width, h));
    x += width;
  }
  return gfx::Size(x, height);
}

// The slots are centred vertically, and the given width does not affect them. For kind 0 at height
// 20, y is 5, the first icon is at 9, its label at 9 + 13 + 5 = 27 and the next icon at 27 + 38 =
// 65.
void AttentionRateView::sizeToFitWithSize(const gfx::Size& size) {
  setFrame(gfx::Rect(0, 0, size.width, size.height));
  const double y = (size.height - kSlotHeight) / 2;
  // The like pair of kinds 0 and 1 starts at 9; kind 2, without it, starts its comments at 5.
  double x = attentionRateType_ == kCommentsOnly ? 5 : 9;
  for (const auto& view : subviews()) {
    if (auto* label = dynamic_cast<ui::Label*>(view.get())) {
      label->setFrame(gfx::Rect(x, y, kSlotLabelWidth, kSlotHeight));
      // The slot is usually wider than the number, so left alignment keeps the number next to its
      // icon.
      label->setTextAlignment(gfx::TextAlignment::Left);
      x += kSlotLabelWidth;
    } else if (dynamic_cast<ui::ImageView*>(view.get())) {
      view->setFrame(gfx::Rect(x, y, kSlotIconWidth, kSlotHeight));
      x += kSlotIconWidth + 5;
    }
  }
}

// The height is kept and the width follows the content. This replaces fixed slots with the flowing
// row, so slots set by sizeToFitWithSize last only until the next call; with layoutFlag_ on, a
// single-count setter makes that call.
void AttentionRateView::relayout() {
  const gfx::Rect old = frame();
  const gfx::Size size = sizeToFitWithHeight(old.size.height);
  setFrame(gfx::Rect(old.origin.x, old.origin.y, size.width, size.height));
}

void AttentionRateView::countChanged() {
  if (layoutFlag_) relayout();
}

void AttentionRateView::setShareCount(int count) {
  if (!shareCountLabel_) return;
  shareCountLabel_->setText(countText(count));
  countChanged();
}

void AttentionRateView::setCommentCount(int count) {
  commentCountLabel_->setText(countText(count));
  countChanged();
}

// In a duel the label holds the status text, which a count must not overwrite.
void AttentionRateView::setcommendationCount(int count) {
  if (attentionRateType_ == kDuel || !commendationCountLabel_) return;
  commendationCountLabel_->setText(countText(count));
  countChanged();
}

// All texts are written first, so the row is laid out once rather than after each count.
void AttentionRateView::setShareCount(int share, int comment, int commendation) {
  commentCountLabel_->setText(countText(comment));
  if (attentionRateType_ != kDuel) {
    if (shareCountLabel_) shareCountLabel_->setText(countText(share));
    if (commendationCountLabel_) commendationCountLabel_->setText(countText(commendation));
  }
  relayout();
}

int AttentionRateView::getCommentCount() const { return labelNumber(commentCountLabel_.get()); }

// The duel label holds a status and not a number, so 0 is answered without parsing it.
int AttentionRateView::getCommendationCount() const {
  return attentionRateType_ == kDuel ? 0 : labelNumber(commendationCountLabel_.get());
}

int AttentionRateView::getShareCount() const { return labelNumber(shareCountLabel_.get()); }

// The label keeps its frame here; a caller that wants the row to follow the new text's width calls
// relayout().
void AttentionRateView::setPKStatus(const std::string& status) {
  if (attentionRateType_ == kDuel && commendationCountLabel_)
    commendationCountLabel_->setText(status);
}
