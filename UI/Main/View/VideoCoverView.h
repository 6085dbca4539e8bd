// The picture area of a post's video: empty, it is one big "添加视频" button; with a cover it
// shows the cover picture as its own image with a play and a change button over it. It only
// reports taps; choosing, playing and uploading the video are the delegate's work.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ImageView.h"

namespace ui {
class Button;
}
class VideoCoverView;

class VideoCoverViewDelegate {
 public:
  virtual ~VideoCoverViewDelegate() = default;
  // The add button or the change button was tapped.
  virtual void addVideoForView(VideoCoverView& view) = 0;
  virtual void playVideoForView(VideoCoverView& view) = 0;
};

class VideoCoverView : public ui::ImageView {
  BASE_DECLARE_CLASS(VideoCoverView)

 public:
  VideoCoverView();
  explicit VideoCoverView(const gfx::Rect& frame);
  ~VideoCoverView() override;
  static std::shared_ptr<VideoCoverView> create(const gfx::Rect& frame);
  void didInit() override;

  // A new path is read from its file; a file that cannot be read leaves the view empty. The
  // same path again reads nothing.
  void setVideoCoverPath(const std::string& path);
  const std::string& videoCoverPath() const { return videoCoverPath_; }
  // With an image: the cover, the play and the change button; without: the add button only.
  void updateWithImage(ImageRef image);

  void actionAdd();
  void actionPlay();

  std::shared_ptr<VideoCoverViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VideoCoverViewDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<ui::Button>& addBtn() const { return addBtn_; }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<ui::Button>& resetBtn() const { return resetBtn_; }

 private:
  std::shared_ptr<ui::Button> addBtn_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<ui::Button> resetBtn_;
  std::weak_ptr<VideoCoverViewDelegate> delegate_;
  std::string videoCoverPath_;
};
