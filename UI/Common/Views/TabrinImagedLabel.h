// A small picture and a one-line text side by side, each with its own margins; the picture is
// scaled to the text's line height. The text comes second unless labelFirst is set, which puts
// the picture block at the right edge.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TabrinImagedLabel : public ui::View {
  BASE_DECLARE_CLASS(TabrinImagedLabel)

 public:
  TabrinImagedLabel();
  explicit TabrinImagedLabel(const gfx::Rect& frame);
  ~TabrinImagedLabel() override;
  static std::shared_ptr<TabrinImagedLabel> create(const gfx::Rect& frame = gfx::Rect());

  ui::ImageView* imageView() const { return imageView_.get(); }
  ui::Label* textLabel() const { return textLabel_.get(); }

  // The setters store only; the caller lays out again.
  bool labelFirst() const { return labelFirst_; }
  void setLabelFirst(bool first) { labelFirst_ = first; }
  const gfx::EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const gfx::EdgeInsets& insets) { imageEdgeInsets_ = insets; }
  const gfx::EdgeInsets& textEdgeInsets() const { return textEdgeInsets_; }
  void setTextEdgeInsets(const gfx::EdgeInsets& insets) { textEdgeInsets_ = insets; }

  void setImage(std::shared_ptr<gfx::Image> image, const std::string& text, bool labelFirst);

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void layoutSubviews() override;

 protected:
  // The measures both layouts share, for a width: line height, row height, picture size and
  // text size.
  struct Measures {
    double lineHeight = 0;
    double height = 0;
    gfx::Size image;
    gfx::Size text;
  };
  Measures measure(double width) const;
  // The picture's size for a picture height (zero when hidden or without a picture).
  gfx::Size imageSizeForHeight(double height) const;

 private:
  void commonInitObj();

  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> textLabel_;
  bool labelFirst_ = false;
  gfx::EdgeInsets imageEdgeInsets_;
  gfx::EdgeInsets textEdgeInsets_;
};
