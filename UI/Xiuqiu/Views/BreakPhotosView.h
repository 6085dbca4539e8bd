// The two photos of a couple post side by side, the publisher's on the left and the partner's
// on the right, aspect-filled and clipped on grey. A half is made from the view's bounds when it
// is first asked for and is not laid out again, so the view has its final size before its first
// update. A content item loads cache-first: when the full picture is not cached yet and the half
// shows nothing, the cached thumbnail stands in while the full picture loads. A tap on either
// half tells the delegate which side it was.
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

  // A picture by its address. The current picture stays as the placeholder; without `asyn`
  // the cache is asked now, so a cached picture is on screen before the call returns.
  void updateLeftWithURL(const std::string& url, bool asyn);
  void updateRightWithURL(const std::string& url, bool asyn);
  // A content item, cache-first (see above).
  void updateLeftWithContentInfo(const ContentInfo& info);
  void updateRightWithContentInfo(const ContentInfo& info);

  // Not kept alive by the view.
  std::shared_ptr<BreakPhotosViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BreakPhotosViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The halves, made on first use.
  const std::shared_ptr<ui::ImageView>& leftImageView();
  const std::shared_ptr<ui::ImageView>& rightImageView();

  // An item's address as a full URL ("" for none), and the picture the image cache keeps for
  // the item's thumbnail (null when it has none): the two-side duel band loads cache-first
  // the same way.
  static std::string pictureURL(const std::string& address);
  static std::shared_ptr<gfx::Image> cachedThumbnail(const ContentInfo& info);

 private:
  std::shared_ptr<ui::ImageView> makeHalf(bool left);
  void configImageView(ui::ImageView& half);
  void showURL(ui::ImageView& half, const std::string& url, bool asyn);
  void showItem(ui::ImageView& half, const ContentInfo& info);
  void actionTap(ui::GestureRecognizer& gesture);

  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::weak_ptr<BreakPhotosViewDelegate> delegate_;
};
