// The two photos of a couple post, each on half the width, aspect-filled and clipped, on grey.
// A photo shows its full picture when the image cache holds it, else the cached thumbnail
// while the full picture loads. A tap on either half tells the delegate which side it was.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}  // namespace gfx
namespace ui {
class GestureRecognizer;
class ImageView;
}  // namespace ui
class BreakPhotosViewDelegate;
class ContentInfo;

class BreakPhotosView : public ui::View {
  BASE_DECLARE_CLASS(BreakPhotosView)

 public:
  BreakPhotosView();
  explicit BreakPhotosView(const gfx::Rect& frame);
  ~BreakPhotosView() override;
  static std::shared_ptr<BreakPhotosView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  void updateLeftWithContentInfo(const ContentInfo& info);
  void updateRightWithContentInfo(const ContentInfo& info);

  std::shared_ptr<BreakPhotosViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<BreakPhotosViewDelegate>& delegate) { delegate_ = delegate; }

  const std::shared_ptr<ui::ImageView>& leftImageView() const { return leftImageView_; }
  const std::shared_ptr<ui::ImageView>& rightImageView() const { return rightImageView_; }

  void layoutSubviews() override;

  // An item's address as a full URL ("" for none), and the picture the image cache keeps for
  // the item's thumbnail (null when it has none): the two-side duel band loads cache-first
  // the same way.
  static std::string pictureURL(const std::string& address);
  static std::shared_ptr<gfx::Image> cachedThumbnail(const ContentInfo& info);

 private:
  std::shared_ptr<ui::ImageView> makePhoto(bool left);
  void actionTap(ui::GestureRecognizer& gesture);

  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::weak_ptr<BreakPhotosViewDelegate> delegate_;
};
