/*
 * Builds the placeholder a list shows when it has nothing to list, and installs it as the table's
 * footer. didInit makes the subviews once, layoutSubviews stacks them in fixed bands, and two
 * static functions find the footer by its tag or swap it. The footer itself is the record of
 * whether a tip is shown, so there is no separate flag to keep in step with the table.
 */
#include "UI/Common/Views/EmptyTipView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"

BASE_REGISTER_CLASS(EmptyTipView, ui::View)

namespace {

// The bands follow one another without gaps: the picture ends at 10 + 48 = 58, where the text
// starts, and the text ends at 58 + 60 = 118, where the button starts. The button ends at 140,
// which leaves 10 points of the 150. A change to one height has to move the tops below it.
constexpr double kTipLineHeight = 2;
constexpr double kTipPictureTop = 10;
constexpr double kTipPictureHeight = 48;
constexpr double kTipTextTop = 58;
constexpr double kTipTextHeight = 60;
constexpr double kTipButtonTop = 118;
constexpr double kTipButtonWidth = 100;
constexpr double kTipButtonHeight = 22;

gfx::Color tipGrey() { return gfx::Color::fromRGB255(103, 103, 103); }

}  // namespace

EmptyTipView::EmptyTipView() = default;
EmptyTipView::EmptyTipView(const gfx::Rect& frame) : ui::View(frame) {}
EmptyTipView::~EmptyTipView() = default;

std::shared_ptr<EmptyTipView> EmptyTipView::create(const gfx::Rect& frame) { return base::make<EmptyTipView>(frame); }

std::shared_ptr<EmptyTipView> EmptyTipView::footerOf(const ui::TableView& table, int tag) {
  ui::View* footer = table.tableFooterView();
  if (!footer || footer->tag() != tag) return nullptr;
  // Another kind of view may carry the same tag; the cast then yields null, as for no tip at all.
  return std::dynamic_pointer_cast<EmptyTipView>(footer->shared_from_this());
}

void EmptyTipView::showAsFooterOf(ui::TableView& table, int tag, bool show,
                                  const std::function<void(EmptyTipView&)>& fill) {
  const bool shown = footerOf(table, tag) != nullptr;
  if (!show) {
    // Only a tip under this tag is replaced, so hiding leaves a footer that something else
    // installed in place.
    if (shown) table.setTableFooterView(ui::View::create(gfx::Rect()));
    return;
  }
  // A tip already in place is kept as it is and `fill` does not run again; to change its text, go
  // through footerOf.
  if (shown) return;
  auto tip = create(gfx::Rect(0, 0, table.bounds().width(), viewHeight()));
  tip->setTag(tag);
  fill(*tip);
  table.setTableFooterView(tip);
}

void EmptyTipView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  line_ = ui::ImageView::create();
  if (auto image = gfx::Image::named("singer_region_switch_cell_seperator_real")) {
    line_->setImage(image->resizable(gfx::EdgeInsets(0, 6, 0, 6), gfx::ImageResizingMode::Stretch));
  }
  line_->setHidden(true);
  addSubview(line_);

  picture_ = ui::ImageView::create(gfx::Image::named("singer_non_start_footer_empty"));
  picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(picture_);

  label_ = ui::Label::create();
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setFont(gfx::Font::systemFont(12));
  label_->setTextColor(tipGrey());
  label_->setBackgroundColor(gfx::Color::clear());
  addSubview(label_);

  btn_ = ui::Button::create();
  btn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  btn_->setTitleColor(gfx::Color::fromRGB255(1, 115, 152), ui::kControlStateNormal);  // 4.5:1 on its grey
  btn_->setTitleColor(tipGrey(), ui::kControlStateHighlighted);
  btn_->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
  btn_->layer().setCornerRadius(4);
  btn_->layer().setBorderWidth(1);
  btn_->layer().setBorderColor(gfx::Color::fromRGB255(235, 231, 225));
  addSubview(btn_);
  setNeedsLayout();
}

void EmptyTipView::showTopLine(bool show) { line_->setHidden(!show); }

bool EmptyTipView::topLineShown() const { return !line_->isHidden(); }

void EmptyTipView::layoutSubviews() {
  // The height is forced back to 150 before anything is placed. The check also ends the matter: a
  // layout pass caused by setFrame finds the height right and does not set it again.
  if (frame().height() != kViewHeight) {
    gfx::Rect f = frame();
    f.size.height = kViewHeight;
    setFrame(f);
  }
  ui::View::layoutSubviews();
  const double w = bounds().width();
  line_->setFrame(gfx::Rect(0, 0, w, kTipLineHeight));
  picture_->setFrame(gfx::Rect(0, kTipPictureTop, w, kTipPictureHeight));
  label_->setFrame(gfx::Rect(0, kTipTextTop, w, kTipTextHeight));
  // Centred across the width: in a tip 320 wide the button starts at (320 - 100) / 2 = 110.
  btn_->setFrame(gfx::Rect((w - kTipButtonWidth) / 2, kTipButtonTop, kTipButtonWidth, kTipButtonHeight));
}
