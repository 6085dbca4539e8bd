// One tile of the profile card's photo strip: the frame picture with the photo inside it and
// a clear button over both whose tag is 4000 + the tile's index.
//
// Delete mode (shakeStatus): the tile wobbles and wears a clear mark with the delete button in
// its top-left corner. The button leaves delete mode and asks the delegate to delete the tile's
// photo (deletePic with the index); a tap anywhere else on the mark asks the delegate to end
// editing (quitEditStatus). The mark is made once and kept.
#pragma once

#include <memory>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ImageView.h"

namespace ui {
class Button;
}

class ImageFrameDelegate {
 public:
  virtual ~ImageFrameDelegate() = default;
  virtual void deletePic(int index) = 0;
  virtual void quitEditStatus() = 0;
};

class ImageFrameView : public ui::ImageView, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(ImageFrameView)

 public:
  static constexpr int kButtonTagBase = 4000;
  static constexpr const char* kDeleteImage = "delete_button";

  ImageFrameView();
  explicit ImageFrameView(const gfx::Rect& frame);
  ~ImageFrameView() override;
  static std::shared_ptr<ImageFrameView> create(const gfx::Rect& frame);

  int index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  void setDelegate(std::weak_ptr<ImageFrameDelegate> delegate) { delegate_ = std::move(delegate); }

  // YES: wobble and show the mark on top; NO: stop and take the mark off (kept for later).
  void shakeStatus(bool on);
  bool isInDeleteMode() const;
  // The delete button's action.
  void deletepic();
  // A tap on the mark outside the delete button.
  void cencelStatus();
  // The mark's tap begins only outside the delete button, so the button gets its own taps.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  bool isInDeleteButton(ui::GestureRecognizer& recognizer) const;

  ui::View* mark() const { return mark_.get(); }
  ui::Button* markButton() const { return markButton_.lock().get(); }

 private:
  int index_ = 0;
  std::weak_ptr<ImageFrameDelegate> delegate_;
  std::shared_ptr<ui::View> mark_;
  std::weak_ptr<ui::Button> markButton_;
};
