// ImagePreviewView: the multi-pick screen on the display frame: the strip of picked photos
// along the top of the middle area (items 84 x 80, a black 1-point border; it keeps its size),
// the chosen photo large below it (aspect fit, following the middle area's size), the title
// "%d / %d" in the top bar, and "相册" and "编辑" in the bottom bar. It only reports taps to its
// delegate; the picker fills the strip, loads the photo and sets the title.
#pragma once

#include <memory>
#include <string>

#include "UI/GPUImage/ImageDisplayView.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class CollectionView;
class ImageView;
class Label;
}  // namespace ui

class ImagePreviewViewDelegate {
 public:
  virtual ~ImagePreviewViewDelegate() = default;
  virtual void cancelPreview() = 0;
  virtual void openPhotoLibrary() = 0;
  virtual void editCurrentPhoto() = 0;
  virtual void finishPickingPhoto() = 0;
};

class ImagePreviewView : public ImageDisplayView {
  BASE_DECLARE_CLASS(ImagePreviewView)

 public:
  static constexpr double kStripHeight = 80;
  static constexpr double kItemWidth = 84;

  ImagePreviewView();
  explicit ImagePreviewView(const gfx::Rect& frame);
  ~ImagePreviewView() override;
  static std::shared_ptr<ImagePreviewView> create(const gfx::Rect& frame);
  void didInit() override;

  // Null empties the large photo.
  void loadImage(const std::shared_ptr<gfx::Image>& image);
  void setTitle(const std::string& title);

  std::shared_ptr<ImagePreviewViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePreviewViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void actionCancel() override;
  void actionOpenPhotoLibrary();
  void actionEditCurrentPhoto();
  void actionFinish() override;

  const std::shared_ptr<ui::CollectionView>& thumbListView() const { return thumbListView_; }
  const std::shared_ptr<ui::ImageView>& photoView() const { return photoView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& libraryButton() const { return libraryButton_; }
  const std::shared_ptr<ui::Button>& editButton() const { return editButton_; }

 private:
  void configTopBar();
  void configBottomBar();

  std::weak_ptr<ImagePreviewViewDelegate> delegate_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::CollectionView> thumbListView_;
  std::shared_ptr<ui::ImageView> photoView_;
  std::shared_ptr<ui::Button> libraryButton_;
  std::shared_ptr<ui::Button> editButton_;
};
