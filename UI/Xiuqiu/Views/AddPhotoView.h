// The photo box at the top of the ball editor: a black "添加照片" button, and over it the
// picked photo, which takes no touches so that a tap on the preview still reaches the button.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class AddPhotoView : public ui::View {
  BASE_DECLARE_CLASS(AddPhotoView)

 public:
  static constexpr const char* kAddTitle = "添加照片";

  AddPhotoView();
  explicit AddPhotoView(const gfx::Rect& frame);
  ~AddPhotoView() override;
  void didInit() override;

  // Shows the picture of a local file of the app; any other path (a server path, a file
  // outside the app's folders) leaves the preview as it was and answers false.
  bool loadImageWithPath(const std::string& path);

  // The picture of a path that is a file of the app's own folders, by the session's local-path
  // rule; null for server paths, foreign files and files that hold no picture.
  static std::shared_ptr<gfx::Image> localImage(const std::string& path);

  ui::Button* addBtn() const { return addBtn_.get(); }
  ui::ImageView* imageView() const { return imageView_.get(); }

 private:
  std::shared_ptr<ui::Button> addBtn_;
  std::shared_ptr<ui::ImageView> imageView_;
};
