// One cell of the quick-launch grid: a coloured tile with a title (and maybe a subtitle) on one
// side and an icon or a count on the other, and a small new-content mark. A touch highlights
// it; releasing without moving is a tap; holding for half a second is a long press (the
// release after it does nothing more); any movement cancels both.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

class QuickLaunchCellDelegate;
namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class Label;
}

class QuickLaunchCell : public ui::View {
 public:
  static constexpr double kLongPressDelay = 0.5;
  static constexpr double kInset = 5;
  static constexpr double kImageSide = 25;

  explicit QuickLaunchCell(const gfx::Rect& frame);
  ~QuickLaunchCell() override;
  static std::shared_ptr<QuickLaunchCell> create(const gfx::Rect& frame);

  void updateWithTitle(const std::string& title, const std::string* subtitle, const std::string* count,
                       bool newTip);
  void updateWithImage(std::shared_ptr<gfx::Image> image);
  void updateWithImageURL(const std::string& url, std::shared_ptr<gfx::Image> placeHolder);
  void commitChanges();

  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  const gfx::Color& normalColor() const { return normalColor_; }
  void setNormalColor(const gfx::Color& color);
  const gfx::Color& highlightedColor() const { return highlightedColor_; }
  void setHighlightedColor(const gfx::Color& color);
  bool titleFirst() const { return titleFirst_; }
  void setTitleFirst(bool first) { titleFirst_ = first; setNeedsLayout(); }
  void setDelegate(std::weak_ptr<QuickLaunchCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // What the cell shows (null when absent).
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::ImageView>& newTipView() const { return newTipView_; }

  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

 private:
  void fillTitle(const std::string& title);
  void fillSubtitle(const std::string* subtitle);
  void fillCount(const std::string* count);
  void setNewTip(bool tip);
  void showImage(bool show);
  void longPressFinished();
  void cancelLongPress();
  void applyBackground();

  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> subtitleLabel_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::ImageView> newTipView_;
  gfx::Color normalColor_;
  gfx::Color highlightedColor_;
  bool highlighted_ = false;
  bool titleFirst_ = true;
  std::weak_ptr<QuickLaunchCellDelegate> delegate_;
};
