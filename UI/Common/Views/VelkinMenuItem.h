// One round button of the quick-launch menu (the centre plus button included): a background
// picture with a content picture (the icon) centred in it, both switching to their highlighted
// pictures together. Its tap area is its bounds doubled about the centre; a touch that moved
// at all is a drag, never a tap.
#pragma once

#include <memory>

#include "Platform/Kit/ImageView.h"

class VelkinMenuItem;

class VelkinMenuItemDelegate {
 public:
  virtual ~VelkinMenuItemDelegate() = default;
  virtual void VelkinMenuItemTouchesBegan(VelkinMenuItem& item) { (void)item; }
  virtual void VelkinMenuItemTouchesMoved(VelkinMenuItem& item, const ui::TouchSet& touches) {
    (void)item;
    (void)touches;
  }
  // A tap.
  virtual void VelkinMenuItemTouchesEnd(VelkinMenuItem& item) { (void)item; }
  // A drag ended.
  virtual void VelkinMenuItemTouchesMoveEnd(VelkinMenuItem& item, const ui::TouchSet& touches) {
    (void)item;
    (void)touches;
  }
};

class VelkinMenuItem : public ui::ImageView {
  BASE_DECLARE_CLASS(VelkinMenuItem)

 public:
  VelkinMenuItem();
  ~VelkinMenuItem() override;
  static std::shared_ptr<VelkinMenuItem> create(ImageRef image, ImageRef highlightedImage,
                                                ImageRef contentImage,
                                                ImageRef highlightedContentImage);

  ui::ImageView* contentImageView() const { return contentImageView_.get(); }
  void setHighlighted(bool highlighted);

  gfx::Point startPoint;  // where it rests when closed
  gfx::Point endPoint;    // where it rests when open
  gfx::Point nearPoint;   // the turning points of its flight
  gfx::Point farPoint;
  bool isMoved() const { return isMoved_; }

  void setDelegate(std::weak_ptr<VelkinMenuItemDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

 private:
  bool inTapArea(const ui::TouchSet& touches) const;

  std::shared_ptr<ui::ImageView> contentImageView_;
  std::weak_ptr<VelkinMenuItemDelegate> delegate_;
  bool isMoved_ = false;
};
