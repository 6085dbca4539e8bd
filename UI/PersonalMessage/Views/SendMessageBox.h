// The input bar at the bottom of a chat: in one row a switch between typing and hold-to-talk,
// the text field (Return sends), the emoji and gift panel's switch and the arrow of the media
// box (photo, video, music, push-to-talk, cloud files). It sends nothing itself: the typed text
// goes to `sendAPI`, everything else (pickers, a recorded clip, where the bar must move) to
// `delegate`. At most one of keyboard, emoji panel and media box is open; voice mode excludes
// the keyboard and the panel. `commitFlag` keeps the host from being told to reset while one of
// them closes another.
//
// Hold-to-talk: a long press on the hold button records a clip into the "voice" folder while
// a dimmed overlay on the key window shows the level meter and the hint; sliding more than 20
// points above the bar arms cancelling. The clip reaches the delegate as item type 6 with its
// whole seconds rounded up; a cancelled or too short clip, or one nobody takes, is deleted.
//
// The text field grows upwards, over the bar's top edge, as the typed text takes more lines,
// up to kMaxInputLines; past them the field scrolls to the caret. The bar's own frame stays
// where its host puts it: the grown part is drawn (and takes touches) above it, and the host
// hears how far it reaches (SendMessageBoxDelegate::inputGrowthChanged).
//
// Derived bars (the group chat's) override `initMediaBoxWithFrame`, `changeLayout` and
// `sendMessage`. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"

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
class PhizsViews;
class Recorder;
class SendMessageAPIDelegate;
class SendMessageBoxDelegate;
class UIRecordVolumeView;

class SendMessageBox : public ui::View,
                       public PhizsViewsDelegate,
                       public ui::TextViewDelegate,
                       public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(SendMessageBox)

 public:
  // The emoji panel's height, and what the bar grows by for either panel.
  static constexpr double kPanelHeight = 216;
  // Item type of a voice clip.
  static constexpr int kVoiceType = 6;
  // Lines of typed text the field shows at once before it scrolls.
  static constexpr int kMaxInputLines = 4;

  // The pictures of the bar's actions, each named by what it does: the row's switches and the
  // media box's tiles. Two actions never share a face (the voice switch and push-to-talk are
  // both about speaking, and must still look apart).
  struct ActionPicture {
    const char* action;
    const char* picture;
  };
  static std::span<const ActionPicture> actionPictures();

  SendMessageBox();
  explicit SendMessageBox(const gfx::Rect& frame);
  ~SendMessageBox() override;
  static std::shared_ptr<SendMessageBox> create(const gfx::Rect& frame);
  // Builds the row, the media box, the overlay and the keyboard observer.
  void didInit() override;

  std::shared_ptr<SendMessageBoxDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SendMessageBoxDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SendMessageAPIDelegate> sendAPI() const { return sendAPI_.lock(); }
  void setSendAPI(std::weak_ptr<SendMessageAPIDelegate> sendAPI) { sendAPI_ = std::move(sendAPI); }

  bool isChatText() const { return isChatText_; }
  void setIsChatText(bool on) { isChatText_ = on; }

  // Builds the media box and its buttons once; derived bars place other buttons.
  virtual void initMediaBoxWithFrame(const gfx::Rect& frame);
  // Empty here; derived bars rearrange the row.
  virtual void changeLayout() {}
  // Lays `buttons` out left to right across `view`, each a 1/n of `width`, as high as the view.
  void addButtons(const std::vector<std::shared_ptr<ui::Button>>& buttons, ui::View& view, double width);

  void addAllObserver();
  void removeAllObserver();
  // Closes whatever is open (only while `isChatText`).
  void resetView();
  // Sends the field's content (the emoji panel's send button).
  void sendMessage() override;
  // Hands the text view's text to the send target, asks the host to reset, empties the view.
  virtual void sendMessage(ui::TextView& textView);

  // ui::TextViewDelegate: a replacement of exactly "\n" sends and is refused.
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                               const std::string& replacement) override;
  // ui::TextViewDelegate: the field fits the text's lines.
  void textViewDidChange(ui::TextView& view) override;
  // Sizes the field to its text (after a text set from code, such as a restored draft).
  void fitInputToText();
  // How far the field rises above the bar's top (0 for one line).
  double inputGrowth() const { return inputGrowth_; }
  // The grown field above the bar takes touches too.
  bool pointInside(const gfx::Point& point) const override;
  // PhizsViewsDelegate: the code goes after the last character, the caret to the end.
  void aPhizMeaning(PhizsViews& panel, const std::string& meaning) override;

  void pttButtonClick(ui::Control& sender);
  void emoButtonClick(ui::Control& sender);
  void arrowButtonClick(ui::Control& sender);
  void cameraButtonClick(ui::Control& sender);
  void videoButtonClick(ui::Control& sender);
  void picButtonClick(ui::Control& sender);
  void musicButtonClick(ui::Control& sender);
  void pushTotallkBtnClick(ui::Control& sender);
  void storageButtonClick(ui::Control& sender);
  // The keyboard notification's handler (only while `isChatText`).
  void keyboardWillShow(const base::Notification& note);
  void showPhizsViews();
  void dismissPhizsViews();
  void enlargeFrame();

  // Hold-to-talk: the long press's action, its begin test (more than a second since the last
  // stop), the meter timer's action and the overlay's builder.
  void recordAudio(ui::GestureRecognizer& recognizer);
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  void voiceVolume();
  void initRecordView();

  // The state the switches keep.
  bool isPttFlag() const { return isPttFlag_; }
  bool isEmoFlag() const { return isEmoFlag_; }
  bool isArrowFlag() const { return isArrowFlag_; }
  bool isKeybordOn() const { return isKeybordOn_; }
  bool commitFlag() const { return commitFlag_; }
  bool isOpenKeybord() const { return isOpenKeybord_; }

  const std::shared_ptr<ui::Button>& pttButton() const { return pttButton_; }
  const std::shared_ptr<ui::TextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<ui::ImageView>& textBackGoundView() const { return textBackGoundView_; }
  const std::shared_ptr<ui::Button>& emoIconButton() const { return emoIconButton_; }
  const std::shared_ptr<ui::Button>& arrow() const { return arrow_; }
  const std::shared_ptr<ui::Button>& holdButton() const { return holdButton_; }
  const std::shared_ptr<ui::Label>& holdLabel() const { return holdLabel_; }
  const std::shared_ptr<PhizsViews>& phizsViews() const { return phizsViews_; }
  const std::shared_ptr<ui::View>& mediaBox() const { return mediaBox_; }
  const std::shared_ptr<ui::Button>& picButton() const { return picButton_; }
  const std::shared_ptr<ui::Button>& pushTotallkBtn() const { return pushTotallkBtn_; }
  const std::shared_ptr<ui::Button>& cameraButton() const { return cameraButton_; }
  const std::shared_ptr<ui::Button>& videoButton() const { return videoButton_; }
  const std::shared_ptr<ui::Button>& storageButton() const { return storageButton_; }
  const std::shared_ptr<ui::Button>& musicButton() const { return musicButton_; }

  // The recording's state and overlay.
  double startMilliSec() const;
  std::shared_ptr<Recorder> recorder() const;
  std::shared_ptr<base::Timer> recorderTimer() const;
  bool recordFlag() const;
  std::shared_ptr<ui::View> recordView() const;
  std::shared_ptr<UIRecordVolumeView> volumeView() const;
  std::shared_ptr<ui::ImageView> circle() const;
  std::shared_ptr<ui::Label> recordLabel() const;
  std::shared_ptr<ui::ImageView> deleteImg() const;
  std::string recordVoiceName() const;

 protected:
  // The media box's buttons, made by `initMediaBoxWithFrame` for derived bars to place.
  void makeMediaButtons();
  std::shared_ptr<ui::View> mediaBox_;
  std::shared_ptr<ui::Button> picButton_;
  std::shared_ptr<ui::Button> pushTotallkBtn_;
  std::shared_ptr<ui::Button> cameraButton_;
  std::shared_ptr<ui::Button> videoButton_;
  std::shared_ptr<ui::Button> storageButton_;
  std::shared_ptr<ui::Button> musicButton_;

 private:
  std::shared_ptr<ui::Button> makeRowButton(const gfx::Rect& frame, const std::string& image,
                                            void (SendMessageBox::*action)(ui::Control&));
  void wire(ui::Button& button, void (SendMessageBox::*action)(ui::Control&));
  void showMenu(const std::string& title, const std::string& first, const std::string& second,
                const std::string& firstKind, const std::string& secondKind);
  void setSwitchImage(ui::Button& button, const std::string& name);

  bool isPttFlag_ = false;
  bool isEmoFlag_ = true;
  bool isArrowFlag_ = false;
  bool isKeybordOn_ = false;
  bool commitFlag_ = true;
  bool isOpenKeybord_ = false;
  bool isChatText_ = true;
  // The field's frame at one line, and how far it has grown above the bar.
  gfx::Rect restingField_;
  double inputGrowth_ = 0;
  // The bar's colour behind the grown field.
  std::shared_ptr<ui::View> growthBand_;

  std::weak_ptr<SendMessageBoxDelegate> delegate_;
  std::weak_ptr<SendMessageAPIDelegate> sendAPI_;
  std::shared_ptr<ui::Button> pttButton_;
  std::shared_ptr<ui::TextView> inputTextView_;
  std::shared_ptr<ui::ImageView> textBackGoundView_;
  std::shared_ptr<ui::Button> emoIconButton_;
  std::shared_ptr<ui::Button> arrow_;
  std::shared_ptr<ui::Button> holdButton_;
  std::shared_ptr<ui::Label> holdLabel_;
  std::shared_ptr<PhizsViews> phizsViews_;
  std::shared_ptr<HoldToTalk> holdToTalk_;
  base::NotificationCenter::ObserverToken keyboardToken_;
};
