// The two photos at the top of the hand-holding editor: the thrower's on the left, the user's
// own on the right (an add placeholder until one is picked, then with a delete button).
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
}

class CouplePhotoViewDelegate {
 public:
  virtual ~CouplePhotoViewDelegate() = default;
  virtual void showLeftPhoto() = 0;
  virtual void showRightPhoto() = 0;
  virtual void removeRightPhoto() = 0;
};

class CouplePhotoView : public ui::View {
  BASE_DECLARE_CLASS(CouplePhotoView)

 public:
  static constexpr double kPhotoWidth = 120;
  static constexpr double kPhotoHeight = 160;

  CouplePhotoView();
  explicit CouplePhotoView(const gfx::Rect& frame);
  ~CouplePhotoView() override;
  void didInit() override;

  void configImageView(ui::Button& button);
  // A server picture URL (loaded through the image cache) or a file URL of the app's own
  // folders (read from the file); anything else shows nothing.
  void loadLeftImageWithURL(const std::string& url);
  // With a URL: the picture replaces the placeholder and the delete button shows; with ""
  // the placeholder comes back and the delete button hides.
  void loadRightImageWithURL(const std::string& url);
  void actionShowImage(ui::Button& button);
  void actionDelete();

  std::shared_ptr<CouplePhotoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CouplePhotoViewDelegate> delegate) { delegate_ = std::move(delegate); }

  ui::Button* leftImageView() const { return leftImageView_.get(); }
  ui::Button* rightImageView() const { return rightImageView_.get(); }
  ui::Button* delBtn() const { return delBtn_.get(); }

 private:
  void loadInto(ui::Button& button, const std::string& url);

  std::shared_ptr<ui::Button> leftImageView_;
  std::shared_ptr<ui::Button> rightImageView_;
  std::shared_ptr<ui::Button> delBtn_;
  std::weak_ptr<CouplePhotoViewDelegate> delegate_;
};
