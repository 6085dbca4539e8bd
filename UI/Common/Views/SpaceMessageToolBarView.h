// The row of buttons under the text of the post and topic composers: emoji, photos, videos,
// music, cloud files and hold-to-talk voice clips. It keeps nothing of the post: every choice
// goes to the host through SpaceMessageToolBarViewDelegate. Laid out once, for its first frame.
//
// Modes: normal; emoji (the keyboard button replaces the face button, by alpha); voice (only
// the hold button and the voice button show). resetView makes room for the host's 40-point
// attachment strip above the buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui
class HoldToTalk;
class Recorder;
class SpaceMessageToolBarViewDelegate;
class UIRecordVolumeView;

class SpaceMessageToolBarView : public ui::View {
  BASE_DECLARE_CLASS(SpaceMessageToolBarView)

 public:
  enum Tag : int {
    kFaceTag = 0,
    kKeyboardTag = 1,
    kCameraTag = 2,
    kVoiceTag = 3,
    kVideoTag = 5,
    kFileTag = 6,
    kMusicTag = 7,
  };
  static constexpr double kStripRoom = 40;
  static constexpr std::int32_t kVoiceFileType = 6;

  SpaceMessageToolBarView();
  explicit SpaceMessageToolBarView(const gfx::Rect& frame);
  ~SpaceMessageToolBarView() override;
  static std::shared_ptr<SpaceMessageToolBarView> create(const gfx::Rect& frame);
  void didInit() override;

  std::shared_ptr<SpaceMessageToolBarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SpaceMessageToolBarViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  bool recordFlag() const { return recordFlag_; }
  bool thumbFlag() const { return thumbFlag_; }

  // Voice mode on (true) or off.
  void resetRecordLayout(bool flag);
  // Room above the buttons for the attachment strip (true) or not.
  void resetView(bool flag);
  void dismissPhiz();
  void buttonClick(ui::Control& sender);
  // The hold button's long press, and whether a new hold may start.
  void recordAudio(ui::GestureRecognizer& recognizer);
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer);
  void voiceVolume();

  const std::shared_ptr<ui::Button>& faceButton() const { return faceButton_; }
  const std::shared_ptr<ui::Button>& keyBoardBtn() const { return keyBoardBtn_; }
  const std::shared_ptr<ui::Button>& voiceButton() const { return voiceButton_; }
  const std::shared_ptr<ui::Button>& fileBtn() const { return fileBtn_; }
  const std::shared_ptr<ui::Button>& cameraButton() const { return cameraButton_; }
  const std::shared_ptr<ui::Button>& videoButton() const { return videoButton_; }
  const std::shared_ptr<ui::Button>& musicButton() const { return musicButton_; }
  const std::shared_ptr<ui::Button>& holdButton() const { return holdButton_; }
  const std::vector<std::shared_ptr<ui::Button>>& buttonArray() const { return buttonArray_; }
  const std::shared_ptr<ui::ImageView>& background() const { return background_; }

  // The shared hold-to-talk piece, set up with this toolbar's numbers and texts.
  const std::shared_ptr<HoldToTalk>& holdToTalk() const { return holdToTalk_; }
  std::shared_ptr<Recorder> recorder() const;
  bool isRecordFlag() const;
  double startMilliSec() const;
  std::shared_ptr<ui::View> recordView() const;
  std::shared_ptr<UIRecordVolumeView> volumeView() const;
  std::shared_ptr<ui::ImageView> circle() const;
  std::shared_ptr<ui::ImageView> deleteImg() const;
  std::shared_ptr<ui::Label> recordLabel() const;
  std::string recordVoiceName() const;

 private:
  std::shared_ptr<ui::Button> makeButton(const gfx::Rect& frame, int tag, const std::string& normal,
                                         const std::string& highlighted, bool clear);
  void chooseFromMenu(const std::string& title, const std::string& first, const std::string& second,
                      const std::string& firstType, const std::string& secondType);

  std::weak_ptr<SpaceMessageToolBarViewDelegate> delegate_;
  std::shared_ptr<ui::Button> faceButton_;
  std::shared_ptr<ui::Button> keyBoardBtn_;
  std::shared_ptr<ui::Button> voiceButton_;
  std::shared_ptr<ui::Button> fileBtn_;
  std::shared_ptr<ui::Button> cameraButton_;
  std::shared_ptr<ui::Button> videoButton_;
  std::shared_ptr<ui::Button> musicButton_;
  std::shared_ptr<ui::Button> holdButton_;
  std::vector<std::shared_ptr<ui::Button>> buttonArray_;
  std::shared_ptr<ui::ImageView> background_;
  bool thumbFlag_ = false;
  bool recordFlag_ = false;
  std::shared_ptr<HoldToTalk> holdToTalk_;
};
