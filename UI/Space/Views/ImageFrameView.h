// One tile of the profile card's photo strip: the frame picture with the photo inside it and
// a clear button over both whose tag is 4000 + the tile's index.
#pragma once

#include "Platform/Kit/ImageView.h"

class ImageFrameView : public ui::ImageView {
  BASE_DECLARE_CLASS(ImageFrameView)

 public:
  static constexpr int kButtonTagBase = 4000;

  ImageFrameView();
  explicit ImageFrameView(const gfx::Rect& frame);
  ~ImageFrameView() override;
  static std::shared_ptr<ImageFrameView> create(const gfx::Rect& frame);

  int index() const { return index_; }
  void setIndex(int index) { index_ = index; }

 private:
  int index_ = 0;
};
