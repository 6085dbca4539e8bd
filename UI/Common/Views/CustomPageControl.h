// A page control whose dots are pictures: one for the current page, another for the rest.
// Until updateDots() has run with a picture set, the platform's own dots show; a kind of dot
// without a picture then shows nothing.
#pragma once

#include <memory>

#include "Platform/Kit/PageControl.h"

namespace gfx {
class Image;
}

class CustomPageControl : public ui::PageControl {
  BASE_DECLARE_CLASS(CustomPageControl)

 public:
  CustomPageControl();
  explicit CustomPageControl(const gfx::Rect& frame);
  ~CustomPageControl() override;
  static std::shared_ptr<CustomPageControl> create(const gfx::Rect& frame = gfx::Rect());

  // Store only; updateDots() shows them.
  const std::shared_ptr<gfx::Image>& imagePageStateNormal() const { return normal_; }
  void setImagePageStateNormal(std::shared_ptr<gfx::Image> image) { normal_ = std::move(image); }
  const std::shared_ptr<gfx::Image>& imagePageStateHighlighted() const { return highlighted_; }
  void setImagePageStateHighlighted(std::shared_ptr<gfx::Image> image) {
    highlighted_ = std::move(image);
  }

  // Gives every dot its picture; the owner calls it after changing the current page itself.
  void updateDots();
  // The picture the dot of `page` shows (null: the platform dot or nothing).
  std::shared_ptr<gfx::Image> dotImageForPage(int page) const;
  bool usesPictureDots() const { return pictureDots_; }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void endTracking(const gfx::Point& point) override;

 private:
  std::shared_ptr<gfx::Image> normal_;
  std::shared_ptr<gfx::Image> highlighted_;
  std::shared_ptr<gfx::Image> shownNormal_;
  std::shared_ptr<gfx::Image> shownCurrent_;
  bool pictureDots_ = false;
  int shownCurrentPage_ = 0;
};
