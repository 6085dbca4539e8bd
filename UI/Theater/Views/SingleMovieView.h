// A theater video as a tile: a cover, the title over a thin rule, the uploader's avatar and
// name, "传至" and the channel's name, and over the cover's top-right corner the cancel-reminder
// overlay ("取消提醒") with the reminder's time. A tap on the tile, anywhere but on one of its
// buttons (the avatar is one), tells the live screens (kTaskMsgVideoTileTapped, result 0, no
// argument) unless the tile is in its delete mode. The tiles' lists hold no record yet: a tile
// shows no data unless a nearby-user record is given, which fills its cover and title.
#pragma once

#include <memory>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

class TabrinAvatarButton;
class UsersNearBy;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class SingleMovieView : public ui::View, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(SingleMovieView)

 public:
  static constexpr const char* kUploadedTo = "传至";
  static constexpr const char* kCancelReminder = "取消提醒";

  SingleMovieView();
  ~SingleMovieView() override;
  void didInit() override;

  void layoutSubviews() override;
  // A touch that lands on a button never counts as a tap on the tile.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void clickSingleVideo();

  bool readyToDelete() const { return readyToDelete_; }
  void setReadyToDelete(bool on) { readyToDelete_ = on; }
  const std::shared_ptr<UsersNearBy>& userNear() const { return userNear_; }
  void setUserNear(std::shared_ptr<UsersNearBy> user);

  ui::ImageView* videoCover() const { return videoCover_.get(); }
  ui::ImageView* videoState() const { return videoState_.get(); }
  ui::Label* videoTitle() const { return videoTitle_.get(); }
  ui::View* lineView() const { return lineView_.get(); }
  TabrinAvatarButton* uploaderAvatar() const { return uploaderAvatar_.get(); }
  ui::Label* uploaderName() const { return uploaderName_.get(); }
  ui::Label* tmpLabel() const { return tmpLabel_.get(); }
  ui::Button* uploadChannel() const { return uploadChannel_.get(); }
  ui::Button* deletenBtn() const { return deletenBtn_.get(); }
  ui::Button* cancelNoticeBtn() const { return cancelNoticeBtn_.get(); }
  ui::Label* noticeTime() const { return noticeTime_.get(); }
  ui::Label* noticeTitle() const { return noticeTitle_.get(); }

 private:
  std::shared_ptr<ui::ImageView> videoCover_;
  std::shared_ptr<ui::ImageView> videoState_;
  std::shared_ptr<ui::Label> videoTitle_;
  std::shared_ptr<ui::View> lineView_;
  std::shared_ptr<TabrinAvatarButton> uploaderAvatar_;
  std::shared_ptr<ui::Label> uploaderName_;
  std::shared_ptr<ui::Label> tmpLabel_;
  std::shared_ptr<ui::Button> uploadChannel_;
  std::shared_ptr<ui::Button> deletenBtn_;
  std::shared_ptr<ui::Button> cancelNoticeBtn_;
  std::shared_ptr<ui::Label> noticeTime_;
  std::shared_ptr<ui::Label> noticeTitle_;
  std::shared_ptr<UsersNearBy> userNear_;
  bool readyToDelete_ = false;
};
