// SingerRecordUploadView: the popup in which a contestant gives the contest song, either picked
// from the music library ("上传音乐", type 0) or sung into the round recorder ("录制歌曲", any
// other type), under a name of at most 25 characters. "发布" checks the input and hands the
// song to the delegate (the song upload screen); a recorded take goes only once its file is
// closed, and only when the take lasts more than 10 whole seconds.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/AlertView.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/SingerCompetition/Views/CircleRecorderView.h"
#include "UI/SingerCompetition/Views/SingerRecordViewDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui
class SingerCircleMusicView;

class SingerRecordUploadView : public BaseAlertView,
                               public ui::AlertViewDelegate,
                               public CircleRecorderViewDelegage {
  BASE_DECLARE_CLASS(SingerRecordUploadView)

 public:
  static constexpr int kTypeUploadMusic = 0;
  static constexpr int kNameLimit = 25;
  static constexpr int kShortestTakeSeconds = 10;  // a take must last longer than this
  static constexpr int kReplaceTakeTag = 520;
  static constexpr int kReplaceMusicTag = 521;
  static constexpr const char* kNameMissingText = "请填写歌曲名称!";
  static constexpr const char* kNameTooLongText = "歌曲名最长不要超过25个字哟~";
  static constexpr const char* kNameCutText = "歌曲名字不能太长啊！";
  static constexpr const char* kTakeTooShortText = "您录制的音乐太短或没有录音~";

  SingerRecordUploadView();
  SingerRecordUploadView(const gfx::Rect& frame, int type);
  ~SingerRecordUploadView() override;
  static std::shared_ptr<SingerRecordUploadView> create(const gfx::Rect& frame, int type);
  void didInit() override;
  void layoutSubviews() override;

  void uploadMusic();
  void uploadVoice();
  void textValueChange(ui::TextField& field);
  void cutText(ui::TextField& field);
  void cancelView(ui::GestureRecognizer& recognizer) override;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  // The left button: pick, record or re-record.
  void cancel();
  // "发布".
  void sure();
  void openMusiceLibrary();
  void showKeyboard(const base::Notification& notification);
  void dismissKeyboard(const base::Notification& notification);

  // CircleRecorderViewDelegage
  void didBegin() override;
  // ui::AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  std::shared_ptr<SingerRecordViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SingerRecordViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isUploadMusic() const { return musiceChildView_ != nullptr; }
  // The open confirmation (tag 520 or 521), if any.
  const std::shared_ptr<ui::AlertView>& confirmation() const { return confirmation_; }
  int confirmationTag() const { return confirmationTag_; }

  const std::shared_ptr<ui::ImageView>& contentView() const { return contentView_; }
  const std::shared_ptr<ui::ImageView>& leftIconView() const { return leftIconView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::View>& musiceChildView() const { return musiceChildView_; }
  const std::shared_ptr<SingerCircleMusicView>& musicView() const { return musicView_; }
  const std::shared_ptr<ui::TextField>& musicNameField() const { return musicNameField_; }
  const std::shared_ptr<ui::View>& voiceChildView() const { return voiceChildView_; }
  const std::shared_ptr<ui::Label>& tipsLB() const { return tipsLB_; }
  const std::shared_ptr<CircleRecorderView>& recordView() const { return recordView_; }
  const std::shared_ptr<ui::TextField>& voiceNameField() const { return voiceNameField_; }
  const std::shared_ptr<ui::View>& line() const { return line_; }
  const std::shared_ptr<ui::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<ui::Button>& canceBtn() const { return canceBtn_; }

 private:
  std::shared_ptr<SingerRecordUploadView> self();
  // The "歌曲名:" row at `y` of `body`, with its field.
  std::shared_ptr<ui::TextField> addNameRow(ui::View& body, double y);
  void askToReplace(const char* message, int tag);
  void publishTake(const std::string& name);

  int type_ = kTypeUploadMusic;
  std::weak_ptr<SingerRecordViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<ui::ImageView> leftIconView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::View> musiceChildView_;
  std::shared_ptr<SingerCircleMusicView> musicView_;
  std::shared_ptr<ui::TextField> musicNameField_;
  std::shared_ptr<ui::View> voiceChildView_;
  std::shared_ptr<ui::Label> tipsLB_;
  std::shared_ptr<CircleRecorderView> recordView_;
  std::shared_ptr<ui::TextField> voiceNameField_;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<ui::Button> sureBtn_;
  std::shared_ptr<ui::Button> canceBtn_;
  std::shared_ptr<ui::AlertView> confirmation_;
  int confirmationTag_ = 0;
  bool keyboardUpAtTap_ = false;
  // "发布" waits for the recorder to close the take.
  bool publishing_ = false;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
