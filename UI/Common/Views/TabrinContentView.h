// The rounded content panel of the framed screens: a light rounded rectangle with a dashed
// inner outline, optionally filled with a tiled picture and edged with a border, and
// optionally joined to what lies above or below it by pairs of ring pictures (linkers) across
// its top or bottom edge. The linkers stay above every other subview.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}

class TabrinContentView : public ui::View {
  BASE_DECLARE_CLASS(TabrinContentView)

 public:
  TabrinContentView();
  explicit TabrinContentView(const gfx::Rect& frame);
  ~TabrinContentView() override;
  static std::shared_ptr<TabrinContentView> create(const gfx::Rect& frame = gfx::Rect());

  // Shows (made on first show, then reused) or removes the linker pair of that edge.
  void setShowUpLink(bool show);
  void setShowDownLink(bool show);
  bool showUpLink() const;
  bool showDownLink() const;

  // The bounds inset by twice the dash margin: where content belongs.
  gfx::Rect contentArea() const;

  // Adds the rounded-rectangle path of `rect` to the context. Unless `fullyDraw`, an open top
  // or bottom leaves that side (with its corners) out.
  void drawRoundRect(gfx::GraphicsContext& context, const gfx::Rect& rect, double radius,
                     bool fullyDraw) const;

  double linkerWidth() const { return linkerWidth_; }
  void setLinkerWidth(double w) { linkerWidth_ = w; }
  double linkerHeight() const { return linkerHeight_; }
  void setLinkerHeight(double h) { linkerHeight_ = h; }
  double roundRadius() const { return roundRadius_; }
  void setRoundRadius(double r) { roundRadius_ = r; }
  double dashLength() const { return dashLength_; }
  void setDashLength(double l) { dashLength_ = l; }
  double dashMargin() const { return dashMargin_; }
  void setDashMargin(double m) { dashMargin_ = m; }
  const gfx::Color& contentColor() const { return contentColor_; }
  void setContentColor(const gfx::Color& c) { contentColor_ = c; }
  const gfx::Color& lineColor() const { return lineColor_; }
  void setLineColor(const gfx::Color& c) { lineColor_ = c; }
  const std::shared_ptr<gfx::Image>& tiledImage() const { return tiledImage_; }
  void setTiledImage(std::shared_ptr<gfx::Image> image) { tiledImage_ = std::move(image); }
  // A clear colour means no border.
  const gfx::Color& borderColor() const { return borderColor_; }
  void setBorderColor(const gfx::Color& c) { borderColor_ = c; }
  bool openTop() const { return openTop_; }
  void setOpenTop(bool open) { openTop_ = open; }
  bool openBottom() const { return openBottom_; }
  void setOpenBottom(bool open) { openBottom_ = open; }

  // Where the left or right linker above (`up`) or below the panel lies, in its coordinates.
  gfx::Rect linkerFrame(bool up, bool left) const;
  // The linkers' picture (stretched along its length), null when it is missing.
  static std::shared_ptr<gfx::Image> linkerImage();

  ui::ImageView* upLinkerLeft() const { return upLinkeViewL_.get(); }
  ui::ImageView* upLinkerRight() const { return upLinkeViewR_.get(); }
  ui::ImageView* downLinkerLeft() const { return downLinkeViewL_.get(); }
  ui::ImageView* downLinkerRight() const { return downLinkeViewR_.get(); }

  void didAddSubview(ui::View* subview) override;
  void frameDidChange() override;
  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  void setDefaults();
  void showLinkers(std::shared_ptr<ui::ImageView>& left, std::shared_ptr<ui::ImageView>& right,
                   bool show);
  void bringLinkersToFront();
  void placeLinker(const std::shared_ptr<ui::ImageView>& linker, const gfx::Rect& frame);

  gfx::Color contentColor_;
  gfx::Color lineColor_;
  double linkerHeight_ = 26;
  double linkerWidth_ = 0;
  std::shared_ptr<ui::ImageView> upLinkeViewL_, upLinkeViewR_;
  std::shared_ptr<ui::ImageView> downLinkeViewL_, downLinkeViewR_;
  double roundRadius_ = 8;
  double dashLength_ = 7;
  double dashMargin_ = 6;
  std::shared_ptr<gfx::Image> tiledImage_;
  bool openTop_ = false;
  bool openBottom_ = false;
  gfx::Color borderColor_;
  bool bringingToFront_ = false;
};
