// One photo of a photo wall shown as a post: the picture across the page (12 points past the
// left, right and top edges), the like, comment and share bar under it, the report button and
// the comments below. The container pages through the wall's photos on this one page: each
// photo replaces the post, starts the comments again and asks the server for the post.
//
// A photo without a comment address asks for no comments; a reply for the photo shown before
// is ignored (the base matches results by the shown post's id). A picture whose size is zero,
// missing or not finite is framed as the placeholder picture is, never by dividing by it.
#pragma once

#include <memory>
#include <string>

#include "UI/Space/Controllers/SpaceDetailChildController.h"

namespace gfx {
class Image;
}
namespace ui {
class Control;
class GestureRecognizer;
class ImageView;
class View;
}  // namespace ui

class PhotoCommentChildController : public SpaceDetailChildController {
  BASE_DECLARE_CLASS(PhotoCommentChildController)

 public:
  static constexpr double kBarHeight = 36;
  static constexpr double kTransitionDuration = 0.3;
  static constexpr const char* kTransitionKey = "photoPage";

  PhotoCommentChildController();
  // initWithData:
  explicit PhotoCommentChildController(std::shared_ptr<DMPersonalSpace> post);
  ~PhotoCommentChildController() override;

  // The comment address of the photo's space kind ("" for a kind that has none), then the post.
  void requestSpaceInfo();
  std::shared_ptr<ui::View> createHeader() override;
  // Places the photo at `top` and returns its height (0 without a post).
  double addPhotoOrVideoContentInfo(const std::shared_ptr<DMPersonalSpace>& post, ui::View& header, double top);
  // (-12, -12, W + 24, height at that width); a size that cannot be scaled takes the
  // placeholder picture's proportions.
  gfx::Rect detailImageViewSize(const gfx::Size& pictureSize);
  void unloadHeaderControls() override {}

  void likeTheNews(ui::Control& sender);
  using SpaceDetailBaseChildController::actionComment;
  void actionComment(ui::Control& sender);
  void actionSwipPage(ui::GestureRecognizer& gesture);
  void actionBrowsePhoto();
  // Another photo on the same page: direction 1 slides it in from the right, 0 from the left.
  void reloadWithData(const std::shared_ptr<DMPersonalSpace>& post, int direction);
  // The full picture arrived (or failed) for the photo shown.
  void pictureArrived(const std::shared_ptr<gfx::Image>& image);

  // The view's subviews in one row, each a step of width / n less 20, from x 10.
  static void layoutButtonsInView(ui::View& view);

  const std::shared_ptr<ui::ImageView>& photoView() const { return photoView_; }
  const std::shared_ptr<ui::View>& headView() const { return headView_; }

 private:
  std::shared_ptr<PhotoCommentChildController> page();

  std::shared_ptr<ui::ImageView> photoView_;
  std::shared_ptr<ui::View> headView_;
};
