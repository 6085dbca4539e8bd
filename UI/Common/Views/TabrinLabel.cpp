/*
 * Takes the margins off before the text is measured or drawn and adds them back to the measured
 * size, so a frame of the fitting size leaves the text just the room it was measured for.
 */
#include "UI/Common/Views/TabrinLabel.h"

#include "Platform/Graphics/TextMeasurer.h"

BASE_REGISTER_CLASS(TabrinLabel, ui::Label)

TabrinLabel::TabrinLabel() = default;
TabrinLabel::TabrinLabel(const gfx::Rect& frame) : ui::Label(frame) {}
TabrinLabel::~TabrinLabel() = default;

std::shared_ptr<TabrinLabel> TabrinLabel::create(const gfx::Rect& frame) {
  return base::make<TabrinLabel>(frame);
}

gfx::Size TabrinLabel::sizeThatFits(const gfx::Size& size) const {
  constexpr double kNoLimit = 2147483648.0;
  gfx::Size offered = size;
  if (offered.width < 0.1 && offered.height < 0.1) offered = gfx::Size(kNoLimit, kNoLimit);
  const gfx::EdgeInsets& m = textEdgeInsets_;
  gfx::Size text;
  // Empty text skips the measuring and yields the margins alone.
  if (!this->text().empty()) {
    // With margins of 4 at each side and 2 above and below, an offer of 100 by 50 is measured as
    // 92 by 46; a text of 60 by 18 then gives 68 by 22.
    text = gfx::TextMeasurer::current().sizeOfText(
        this->text(), font(),
        gfx::Size(offered.width - m.left - m.right, offered.height - m.top - m.bottom),
        lineBreakMode());
  }
  return gfx::Size(text.width + m.left + m.right, text.height + m.top + m.bottom);
}

void TabrinLabel::drawTextInRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  const gfx::EdgeInsets& m = textEdgeInsets_;
  ui::Label::drawTextInRect(context, gfx::Rect(rect.minX() + m.left, rect.minY() + m.top,
                                               rect.width() - m.left - m.right,
                                               rect.height() - m.top - m.bottom));
}
