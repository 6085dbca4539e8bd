// ui::PageControl: a row of dots for pages. A tap left of the current dot goes back a page,
// right of it forward, and sends kControlEventValueChanged. With hidesForSinglePage it draws
// nothing for one page or none.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace gfx {
class Image;
}

namespace ui {

class PageControl : public Control {
  BASE_DECLARE_CLASS(PageControl)

 public:
  PageControl();
  explicit PageControl(const gfx::Rect& frame);
  ~PageControl() override;
  static std::shared_ptr<PageControl> create(const gfx::Rect& frame = gfx::Rect());

  int numberOfPages() const { return pages_; }
  // Negative counts as 0; the current page is clamped into range.
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  // Clamped to [0, numberOfPages - 1]; sends nothing.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on) { hidesForSinglePage_ = on; setNeedsDisplay(); }
  const gfx::Color& pageIndicatorTintColor() const { return dotTint_; }
  void setPageIndicatorTintColor(const gfx::Color& c) { dotTint_ = c; setNeedsDisplay(); }
  const gfx::Color& currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(const gfx::Color& c) { currentTint_ = c; setNeedsDisplay(); }
  // Custom dots (drawn in place of the tinted circles when set).
  void setDotImages(std::shared_ptr<gfx::Image> normal, std::shared_ptr<gfx::Image> current);

  // Dots of 7 points, 16 apart, 37 high.
  static gfx::Size sizeForNumberOfPages(int pages);
  bool drawsDots() const { return !(hidesForSinglePage_ && pages_ <= 1) && pages_ > 0; }
  gfx::Rect dotRect(int page) const;

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void endTracking(const gfx::Point& point) override;

 private:
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  gfx::Color dotTint_ = gfx::Color::white().withAlpha(0.35);
  gfx::Color currentTint_ = gfx::Color::white();
  std::shared_ptr<gfx::Image> dotImage_;
  std::shared_ptr<gfx::Image> currentDotImage_;
};

}  // namespace ui
