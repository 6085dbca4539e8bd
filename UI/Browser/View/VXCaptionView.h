// VXCaptionView: the caption bar the resource browser lays at the bottom of a page: a half
// transparent black strip with the resource's caption as centred white text. Its height fits
// the text (sizeThatFits); with no caption at all the text is hidden and the height is 0.
// Subclasses add controls in setupCaption (the audio and video bar), run once after creation.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}
class VXResource;

class VXCaptionView : public ui::View {
  BASE_DECLARE_CLASS(VXCaptionView)

 public:
  VXCaptionView();
  ~VXCaptionView() override;

  // Runs setupCaption.
  void didInit() override;
  virtual void setupCaption();
  virtual void updateWithResource(const std::shared_ptr<VXResource>& resource);

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::Label>& label() const { return _label; }

 protected:
  // The height the text needs at a width.
  double textHeightForWidth(double width) const;

  std::shared_ptr<ui::Label> _label;
};
