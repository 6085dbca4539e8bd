/*
 * Builds the composer's buttons in didInit and turns their taps into host calls: makeButton sends
 * a tap to buttonClick, which goes by the tag and asks the host directly, opens a two-way menu or
 * changes the mode. Recording takes another path: the hold button is attached to holdToTalk_,
 * which reports back through callbacks set in didInit. resetRecordLayout and resetView both work
 * through buttonArray_, so being in that list decides which buttons follow a change of layout. The
 * buttons and holdToTalk_ are null until didInit has run, so calls that use them must come later.
 */
#include "UI/Common/Views/SpaceMessageToolBarView.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/SpaceMessageToolBarViewDelegate.h"

BASE_REGISTER_CLASS(SpaceMessageToolBarView, ui::View)

namespace {

// The composers' voice clips: held for at least 0.05 s, metered every 0.1 s, cancelled above
// 20 points over the toolbar, one second apart, and at least 0.76 s long.
HoldToTalk::Setup composerSetup() {
  HoldToTalk::Setup s;
  s.minimumPressDuration = 0.05;
  s.meterInterval = 0.1;
  s.cancelLineY = -20;
  s.holdSpacing = 1.0;
  s.shortestClip = 0.76;
  s.meterFullPower = 0.75;
  s.overlayBottomInset = 38;
  // The four texts say: slide up to cancel, release to cancel, recording too short, recordings too
  // close together.
  s.keepHint = "上滑取消录音";
  s.cancelHint = "松开取消录音";
  s.tooShortText = "录音时间过短！";
  s.tooSoonText = "录音间隔过短！";
  s.ringImage = "sendMessageBox_recordCircle";
  s.cancelRingImage = "sendMessageBox_deleteCircle";
  s.cancelMarkImage = "sendMessageBox_delete";
  return s;
}

// A null image gives a default size, so didInit can work out frames without testing each pointer.
gfx::Size sizeOf(const std::shared_ptr<gfx::Image>& image) {
  return image ? image->size() : gfx::Size();
}

}  // namespace

SpaceMessageToolBarView::SpaceMessageToolBarView() = default;
SpaceMessageToolBarView::SpaceMessageToolBarView(const gfx::Rect& frame) : ui::View(frame) {}
SpaceMessageToolBarView::~SpaceMessageToolBarView() = default;

std::shared_ptr<SpaceMessageToolBarView> SpaceMessageToolBarView::create(const gfx::Rect& frame) {
  return base::make<SpaceMessageToolBarView>(frame);
}

// Makes a button, adds it to the toolbar and routes its tap to buttonClick, where the tag picks
// the action; a tag without a case there does nothing. It uses shared_from_this(), which needs a
// shared_ptr that already owns the toolbar, so it can't be called from a constructor.
std::shared_ptr<ui::Button> SpaceMessageToolBarView::makeButton(const gfx::Rect& frame, int tag,
                                                                const std::string& normal,
                                                                const std::string& highlighted,
                                                                bool clear) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTag(tag);
  button->setImage(gfx::Image::named(normal), ui::kControlStateNormal);
  button->setImage(gfx::Image::named(highlighted), ui::kControlStateHighlighted);
  if (clear) button->setBackgroundColor(gfx::Color::clear());
  // Weak, because the toolbar holds the button and the button holds this handler; a strong pointer
  // would close a cycle.
  std::weak_ptr<SpaceMessageToolBarView> weak =
      std::static_pointer_cast<SpaceMessageToolBarView>(shared_from_this());
  button->addTarget(
      weak, [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->buttonClick(sender);
      },
      ui::kControlEventTouchUpInside);
  addSubview(button);
  return button;
}

void SpaceMessageToolBarView::didInit() {
  ui::View::didInit();
  const double w = frame().width();
  const double h = frame().height();
  const gfx::Size file = sizeOf(gfx::Image::named("send_space_file"));
  const double fw = file.width;
  const double fh = file.height;

  auto ground = gfx::Image::named("space_write_ToolbarBg");
  // The ground lies under the file tab, down to the bar's bottom edge, and grows with the bar
  // when the thumbnail strip opens above the buttons.
  background_ = ui::ImageView::create(gfx::Rect(0, fh, w, h - fh));
  background_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  background_->setImage(ground ? ground->stretchable(3, 20) : nullptr);
  addSubview(background_);

  // Five equal cells under the file tab, with one point free above and below. For a 320 by 60 bar
  // and a tab 20 high, iw is 64, ih is 38 and y is 21, so the cells end at 59.
  const double iw = w / 5;
  const double ih = h - fh - 2;
  const double y = fh + 1;
  fileBtn_ = makeButton(gfx::Rect(0, 0, fw, fh), kFileTag, "send_space_file",
                        "send_space_file_hightlight", false);
  // The face and keyboard buttons share the first cell and are told apart by alpha, not by the
  // hidden flag: resetRecordLayout rewrites that flag for the whole list, and leaving voice mode
  // would otherwise show both.
  faceButton_ = makeButton(gfx::Rect(0, y, iw, ih), kFaceTag, "send_space_phiz",
                           "send_space_phiz_hightlight", true);
  keyBoardBtn_ = makeButton(gfx::Rect(0, y, iw, ih), kKeyboardTag, "send_space_phiz",
                            "send_space_phiz_hightlight", true);
  keyBoardBtn_->setAlpha(0);
  cameraButton_ = makeButton(gfx::Rect(iw, y, iw, ih), kCameraTag, "send_space_camera",
                             "send_space_camera_hightlihgt", false);
  videoButton_ = makeButton(gfx::Rect(2 * iw, y, iw, ih), kVideoTag, "send_space_video",
                            "send_space_video_hightlight", false);
  musicButton_ = makeButton(gfx::Rect(3 * iw, y, iw, ih), kMusicTag, "send_space_music",
                            "send_space_music_hightlight", false);
  voiceButton_ = makeButton(gfx::Rect(4 * iw, y, iw, ih), kVoiceTag, "send_message_record",
                            "send_message_record_hilight", false);
  voiceButton_->setClipsToBounds(true);
  // The file tab is left out on purpose of layout: it stays visible in voice mode and keeps its
  // place at the bar's top edge when resetView moves the others.
  buttonArray_ = {faceButton_, keyBoardBtn_, cameraButton_, videoButton_, musicButton_, voiceButton_};

  auto hold = gfx::Image::named("send_space_hold");
  const gfx::Size hs = sizeOf(hold);
  // Centred across the first four cells, leaving the fifth to the voice button that switches back.
  // It has no tap target; its touches are handled by holdToTalk_, attached below.
  holdButton_ = ui::Button::create(
      ui::ButtonType::Custom,
      gfx::Rect((4 * iw - hs.width) / 2, fh + (ih - hs.height) / 2, hs.width, hs.height));
  holdButton_->setBackgroundImage(hold, ui::kControlStateNormal);
  holdButton_->setBackgroundImage(gfx::Image::named("send_space_hold_hightlight"),
                                  ui::kControlStateHighlighted);
  holdButton_->setHidden(true);
  addSubview(holdButton_);
  buttonArray_.push_back(holdButton_);

  auto self = std::static_pointer_cast<SpaceMessageToolBarView>(shared_from_this());
  std::weak_ptr<SpaceMessageToolBarView> weak = self;
  holdToTalk_ = HoldToTalk::create(composerSetup());
  // Without a host the answer is true, so a hold can still start; its clip is then dropped in the
  // clip callback, which finds nobody to pass it to.
  holdToTalk_->setCanBegin([weak] {
    auto me = weak.lock();
    auto host = me ? me->delegate() : nullptr;
    return !host || host->canAddNewFileWithType(kVoiceFileType);
  });
  holdToTalk_->setRecordingChanged([weak](bool recording) {
    auto me = weak.lock();
    if (!me) return;
    // Both control states get the same image, so from the first callback on the look follows the
    // recording and not the touch.
    auto look = gfx::Image::named(recording ? "send_space_hold_hightlight" : "send_space_hold");
    me->holdButton_->setBackgroundImage(look, ui::kControlStateNormal);
    me->holdButton_->setBackgroundImage(look, ui::kControlStateHighlighted);
  });
  holdToTalk_->setClipReady([weak](const std::string& path, float seconds) {
    auto me = weak.lock();
    if (auto host = me ? me->delegate() : nullptr) host->passSyncFile(path, kVoiceFileType, seconds);
  });
  // Attached last, so that the callbacks are in place before a hold can arrive.
  holdToTalk_->attach(*holdButton_, self);
}

// Shows a two-way menu and sends the host the type string that belongs to the chosen entry. The
// host is looked up when the choice is made, so a toolbar or host that went away while the menu
// was open just loses the choice.
void SpaceMessageToolBarView::chooseFromMenu(const std::string& title, const std::string& first,
                                             const std::string& second,
                                             const std::string& firstType,
                                             const std::string& secondType) {
  ui::Window* window = this->window();
  std::weak_ptr<SpaceMessageToolBarView> weak =
      std::static_pointer_cast<SpaceMessageToolBarView>(shared_from_this());
  // Covers the whole window when there is one; a toolbar outside a window falls back to its own
  // bounds.
  MenuAlertView::showChoices(window ? window->bounds() : bounds(), title, {first, second},
                             [weak, firstType, secondType](int index) {
                               auto me = weak.lock();
                               auto host = me ? me->delegate() : nullptr;
                               if (!host) return;
                               // Index 0 sends firstType and index 1 secondType; another index
                               // sends nothing.
                               if (index == 0) host->openCameraWithType(firstType);
                               if (index == 1) host->openCameraWithType(secondType);
                             });
}

// The host may be null here. The mode changes still take place without it, while file and music
// taps then do nothing.
void SpaceMessageToolBarView::buttonClick(ui::Control& sender) {
  auto host = delegate();
  switch (sender.tag()) {
    case kFaceTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemFace", __LINE__);
      faceButton_->setAlpha(0);
      keyBoardBtn_->setAlpha(1);
      if (host) host->showPhizsViews();
      break;
    case kKeyboardTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemkeyBoardBtn", __LINE__);
      dismissPhiz();
      break;
    case kCameraTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemCamera", __LINE__);
      // "Pictures": choosing from the album sends localPic, taking a photo sends image.
      chooseFromMenu("图片", "从相册选取", "拍照片", "localPic", "image");
      break;
    case kVoiceTag:
      resetRecordLayout(!recordFlag_);
      break;
    case kVideoTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemVideo", __LINE__);
      // "Video": choosing from the library sends localMov, shooting one sends movie.
      chooseFromMenu("视频", "从视频库选取", "拍视频", "localMov", "movie");
      break;
    case kFileTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemUpFile", __LINE__);
      if (host) host->selectFilesInStorage();
      break;
    case kMusicTag:
      TLOG_TRACE("<TRACE>(%d): ToolBarItemUpMusic", __LINE__);
      if (host) host->selectMusic();
      break;
    default:
      break;
  }
}

// Restores the face button and tells the host to close the emoji panel. The host is told even if
// the panel was not open, for example on entering voice mode from normal mode, so it must accept a
// dismissal with nothing to dismiss.
void SpaceMessageToolBarView::dismissPhiz() {
  keyBoardBtn_->setAlpha(0);
  faceButton_->setAlpha(1);
  if (auto host = delegate()) host->dismissPhizsViews();
}

// Does not test for an unchanged flag: a repeated call sets the same layout and notifies the host
// again. On entering voice mode the host gets dismissPhizsViews first and resetKeyBord(false)
// after it.
void SpaceMessageToolBarView::resetRecordLayout(bool flag) {
  recordFlag_ = flag;
  if (flag) {
    dismissPhiz();
    voiceButton_->setImage(gfx::Image::named("send_message_text"), ui::kControlStateNormal);
    voiceButton_->setImage(gfx::Image::named("send_message_text_hilight"), ui::kControlStateHighlighted);
  } else {
    voiceButton_->setImage(gfx::Image::named("send_message_record"), ui::kControlStateNormal);
    voiceButton_->setImage(gfx::Image::named("send_message_record_hilight"),
                           ui::kControlStateHighlighted);
  }
  // The order matters: the list contains the hold and voice buttons too, so the loop sets them
  // like the rest and the next two lines then correct them.
  for (const auto& button : buttonArray_) button->setHidden(flag);
  holdButton_->setHidden(!flag);
  voiceButton_->setHidden(false);
  if (auto host = delegate()) host->resetKeyBord(!flag);
}

// Raises the bar's top edge by kStripRoom and moves the listed buttons down by the same amount
// inside it, so they stay put on screen. A bar at y 400 and 60 high goes to y 360 and 100 high; a
// button at 21 goes to 61, and 421 on screen stays 421.
void SpaceMessageToolBarView::resetView(bool flag) {
  // The shifts are relative, so repeating one would add another 40 points; this test keeps each
  // call to a real change.
  if (flag == thumbFlag_) return;
  const double shift = flag ? kStripRoom : -kStripRoom;
  const gfx::Rect f = frame();
  setFrame(gfx::Rect(f.minX(), f.minY() - shift, f.width(), f.height() + shift));
  for (const auto& button : buttonArray_) {
    const gfx::Rect b = button->frame();
    button->setFrame(gfx::Rect(b.minX(), b.minY() + shift, b.width(), b.height()));
  }
  thumbFlag_ = flag;
  setNeedsLayout();
}

// This and the forwards below go straight to holdToTalk_ without a null test, so they need didInit
// to have run.
void SpaceMessageToolBarView::recordAudio(ui::GestureRecognizer& recognizer) {
  holdToTalk_->recordAudio(recognizer);
}

bool SpaceMessageToolBarView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  return holdToTalk_->gestureRecognizerShouldBegin(recognizer);
}

void SpaceMessageToolBarView::voiceVolume() { holdToTalk_->voiceVolume(); }

std::shared_ptr<Recorder> SpaceMessageToolBarView::recorder() const { return holdToTalk_->recorder(); }
// HoldToTalk's own flag, not to be confused with recordFlag(), which tells whether the toolbar is
// in voice mode.
bool SpaceMessageToolBarView::isRecordFlag() const { return holdToTalk_->isRecordFlag(); }
double SpaceMessageToolBarView::startMilliSec() const { return holdToTalk_->startMilliSec(); }
std::shared_ptr<ui::View> SpaceMessageToolBarView::recordView() const { return holdToTalk_->recordView(); }
std::shared_ptr<UIRecordVolumeView> SpaceMessageToolBarView::volumeView() const {
  return holdToTalk_->volumeView();
}
std::shared_ptr<ui::ImageView> SpaceMessageToolBarView::circle() const { return holdToTalk_->circle(); }
std::shared_ptr<ui::ImageView> SpaceMessageToolBarView::deleteImg() const {
  return holdToTalk_->deleteImg();
}
std::shared_ptr<ui::Label> SpaceMessageToolBarView::recordLabel() const {
  return holdToTalk_->recordLabel();
}
std::string SpaceMessageToolBarView::recordVoiceName() const { return holdToTalk_->recordVoiceName(); }
