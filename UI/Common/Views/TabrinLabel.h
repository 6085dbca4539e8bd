// A label whose text keeps a margin inside its frame, when drawn and when sized.
#pragma once

#include <memory>

#include "Platform/Kit/Label.h"

class TabrinLabel : public ui::Label {
  BASE_DECLARE_CLASS(TabrinLabel)

 public:
  TabrinLabel();
  explicit TabrinLabel(const gfx::Rect& frame);
  ~TabrinLabel() override;
  static std::shared_ptr<TabrinLabel> create(const gfx::Rect& frame = gfx::Rect());

  // Zero at creation; setting it does not redraw.
  const gfx::EdgeInsets& textEdgeInsets() const { return textEdgeInsets_; }
  void setTextEdgeInsets(const gfx::EdgeInsets& insets) { textEdgeInsets_ = insets; }

  // The text measured within the offered size less the margins, plus the margins. An offered
  // size below 0.1 in both directions means no limit.
  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawTextInRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  gfx::EdgeInsets textEdgeInsets_;
};
