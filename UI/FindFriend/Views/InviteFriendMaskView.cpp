/*
 * Builds and runs the friend-request popup: didInit creates the views, and layoutSubviews places
 * those that depend on the screen size or on hasVoiceNote_. A hold on the button goes through
 * HoldToTalk, which reports to recordingChanged and clipReady; these switch hasVoiceNote_ and lay
 * the panel out again. A background tap is filtered by shouldReceiveTouch and ends in cancelView,
 * with keyboardUpAtTap_ carrying the keyboard's state there from gestureRecognizerShouldBegin.
 * Sending packs the greeting, the note and the switch into a dictionary for the delegate, then
 * dismisses the popup.
 */
#include "UI/FindFriend/Views/InviteFriendMaskView.h"

#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/News/PinButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(InviteFriendMaskView, BaseAlertView)

namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kMargin = 11;
// The right column beside the avatar: title, voice note, greeting and its counter.
constexpr double kColumnX = 70;
// 282 - 70 - 10 gives 202, which leaves 10 free at the panel's right edge.
constexpr double kColumnWidth = InviteFriendMaskView::kPanelWidth - kColumnX - 10;
constexpr double kNoteTop = 36;
constexpr double kTextHeight = 44;
constexpr double kCounterHeight = 10;
// The 32 is the hold button's height and the 10 a gap, so the row starts at 170 + 32 + 10 = 212
// and ends at 244, inside the panel's 256. A change to the button's height in didInit has to be
// repeated here.
constexpr double kRowTop = InviteFriendMaskView::kHoldButtonTop + 32 + 10;
constexpr double kRowHeight = 32;
// Holds less than this long after the last recording began are refused. The background tap is
// not: the way out of the popup stays open whatever was recorded.
constexpr double kHoldSpacing = 2.0;

// Voice notes: held from 0.05 s, metered every 0.1 s, never cancelled by sliding, at least
// 0.76 s and at most 179 s, two seconds apart counted from the last start.
HoldToTalk::Setup voiceNoteSetup() {
  HoldToTalk::Setup s;
  s.minimumPressDuration = 0.05;
  s.meterInterval = 0.1;
  // A line this far above the screen is out of any finger's reach, which is what turns off
  // cancelling by sliding.
  s.cancelLineY = -1e9;
  s.holdSpacing = kHoldSpacing;
  s.shortestClip = 0.76;
  s.meterFullPower = 0.75;
  s.tooShortText = "录音时间过短！";
  s.tooSoonText = "录音间隔过短!";
  s.longestClip = 179;
  s.tooLongText = "录音时间不能大于3分钟";
  s.spacingFromStart = true;
  s.overlay = false;
  return s;
}

}  // namespace

InviteFriendMaskView::InviteFriendMaskView() = default;
InviteFriendMaskView::InviteFriendMaskView(const gfx::Rect& frame) : BaseAlertView(frame) {}

// voiceControl_ is created in didInit, so it is still null in a view that was constructed but not
// initialised. Otherwise a note that is still playing stops together with the popup.
InviteFriendMaskView::~InviteFriendMaskView() {
  if (voiceControl_) voiceControl_->stopPlayingIfNeeded();
}

std::shared_ptr<InviteFriendMaskView> InviteFriendMaskView::create(const gfx::Rect& frame) {
  return base::make<InviteFriendMaskView>(frame);
}

// Needs a shared_ptr that already owns the view, so it can be called from didInit but not from a
// constructor.
std::shared_ptr<InviteFriendMaskView> InviteFriendMaskView::self() {
  return std::static_pointer_cast<InviteFriendMaskView>(shared_from_this());
}

void InviteFriendMaskView::didInit() {
  BaseAlertView::didInit();
  // The callbacks below are stored by objects this view owns. They capture a weak pointer because
  // a shared one would form a cycle and keep the popup alive for good; once the popup is gone,
  // lock() fails and they leave it alone.
  std::weak_ptr<InviteFriendMaskView> weak = self();

  auto panel = ui::View::create(frame());
  panel->setBackgroundColor(gfx::Color::clear());
  panel->layer().setCornerRadius(4);
  setAlert(panel);
  addSubview(panel);

  auto bg = gfx::Image::named("find_friend_invite_view_bg");
  // With caps of half the image's size the corners keep their shape and only the middle stretches
  // to the panel.
  bgView_ = ui::ImageView::create(bg ? bg->stretchable(bg->size().width / 2, bg->size().height / 2) : nullptr);
  panel->addSubview(bgView_);

  // The panel is a deep slate blue: every word on it is white, as its count and its tick's are.
  pinAvatar_ = PinButton::create(gfx::Rect(10, 10, 50, 70));
  pinAvatar_->name()->setTextColor(gfx::Color::white());
  panel->addSubview(pinAvatar_);

  title_ = ui::Label::create(gfx::Rect(kColumnX, 8, kColumnWidth, 24));
  title_->setTextColor(gfx::Color::white());
  title_->setFont(gfx::Font::systemFont(16));
  title_->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(title_);

  voiceControl_ = VoiceControl::createRecordedClip(
      gfx::Rect(kColumnX, kNoteTop, kColumnWidth, VoiceControl::viewHeight()), weak, [weak] {
        if (auto me = weak.lock()) me->deleteVoiceAction();
      });
  voiceControl_->setAlpha(0);
  panel->addSubview(voiceControl_);

  inputTextView_ = UIPlaceHolderTextView::create(gfx::Rect(kColumnX, kNoteTop, kColumnWidth, kTextHeight));
  inputTextView_->setFont(gfx::Font::systemFont(14));
  inputTextView_->setPlaceholder("点击输入,问候语!");
  inputTextView_->setCornerRadius(4);
  inputTextView_->setNormalBolderColor(gfx::Color::clear());
  inputTextView_->setHighlightedBolderColor(gfx::Color::clear());
  inputTextView_->layer().setBorderWidth(0);
  inputTextView_->setViewHighlighted(false);
  inputTextView_->maxLength = kMaxTextLength;
  panel->addSubview(inputTextView_);
  // The observer is tied to this one text view, so typing in another field does not reach
  // textChanged.
  changeToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kTextViewTextDidChangeNotification, inputTextView_, [weak](const base::Notification&) {
        if (auto me = weak.lock()) me->textChanged();
      });

  lengthLabel_ = ui::Label::create(gfx::Rect(kColumnX, kNoteTop + kTextHeight, kColumnWidth, kCounterHeight));
  lengthLabel_->setFont(gfx::Font::systemFont(8));
  lengthLabel_->setTextAlignment(gfx::TextAlignment::Right);
  lengthLabel_->setTextColor(gfx::Color::white());
  lengthLabel_->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(lengthLabel_);

  holdBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kMargin, kHoldButtonTop, 260, 32));
  holdBtn_->setBackgroundColor(gfx::Color::white());
  holdBtn_->setTitle("按住添加语音留言", ui::kControlStateNormal);
  holdBtn_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  holdBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  holdBtn_->layer().setCornerRadius(4);
  holdBtn_->setClipsToBounds(true);
  panel->addSubview(holdBtn_);

  auto closed = gfx::Image::named("find_friend_invite_add_closed");
  // The fallback size keeps the switch tappable when the image cannot be loaded. At 20 high it is
  // centred in the row at 212 + (32 - 20) / 2 = 218.
  const gfx::Size box = closed ? closed->size() : gfx::Size(20, 20);
  addBtn_ = ui::Button::create(ui::ButtonType::Custom,
                               gfx::Rect(kMargin, kRowTop + (kRowHeight - box.height) / 2, box.width, box.height));
  addBtn_->setImage(closed, ui::kControlStateNormal);
  addBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->addClosedFriendAction();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(addBtn_);
  addLb_ = ui::Label::create(gfx::Rect(addBtn_->frame().maxX() + 5, kRowTop, 80, kRowHeight));
  addLb_->setText("加为密友");
  addLb_->setTextColor(gfx::Color::white());
  addLb_->setFont(gfx::Font::systemFont(14));
  addLb_->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(addLb_);

  sendBtn_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(kPanelWidth - kMargin - 90, kRowTop, 90, kRowHeight), "发送", "common_btn_orange");
  sendBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->sendAction();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(sendBtn_);

  volumeView_ = UIRecordVolumeView::create();
  volumeView_->setHidden(true);
  panel->addSubview(volumeView_);

  holdToTalk_ = HoldToTalk::create(voiceNoteSetup());
  holdToTalk_->setVolumeView(volumeView_);
  // This callback refuses nothing; it is used for its side effect, taking the focus from the
  // greeting as a hold begins.
  holdToTalk_->setCanBegin([weak] {
    if (auto me = weak.lock()) me->inputTextView_->resignFirstResponder();
    return true;
  });
  holdToTalk_->setRecordingChanged([weak](bool recording) {
    if (auto me = weak.lock()) me->recordingChanged(recording);
  });
  holdToTalk_->setClipReady([weak](const std::string& path, float seconds) {
    if (auto me = weak.lock()) me->clipReady(path, seconds);
  });
  holdToTalk_->attach(*holdBtn_, self());

  // Called by hand because no edit has happened yet: it fills the counter, 0/30 for an empty
  // field.
  textChanged();
  layoutSubviews();
}

void InviteFriendMaskView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const gfx::Rect screen = bounds();
  // Centres the panel in the area below the status bar. On a 320 by 480 screen, x is (320 - 282) /
  // 2 = 19 and y is 20 + (480 - 20 - 256) / 2 = 122.
  alert_->setFrame(gfx::Rect((screen.width() - kPanelWidth) / 2,
                             kStatusBarHeight + (screen.height() - kStatusBarHeight - kPanelHeight) / 2,
                             kPanelWidth, kPanelHeight));
  bgView_->setFrame(gfx::Rect(0, 0, kPanelWidth, kPanelHeight));
  voiceControl_->setHidden(!hasVoiceNote_);
  voiceControl_->setAlpha(hasVoiceNote_ ? 1 : 0);
  // The note and the greeting share the same top. While a note is shown, the field and its counter
  // move down by the note's height plus a gap of 4.
  const double textTop = kNoteTop + (hasVoiceNote_ ? VoiceControl::viewHeight() + 4 : 0);
  inputTextView_->setFrame(gfx::Rect(kColumnX, textTop, kColumnWidth, kTextHeight));
  lengthLabel_->setFrame(gfx::Rect(kColumnX, textTop + kTextHeight + 1, kColumnWidth, kCounterHeight));
  const gfx::Size meter = volumeView_->frame().size;
  volumeView_->setFrame(gfx::Rect((kPanelWidth - meter.width) / 2, (kPanelHeight - meter.height) / 2,
                                  meter.width, meter.height));
}

void InviteFriendMaskView::loadData(const std::shared_ptr<UserInfo>& user) {
  if (!user) return;
  title_->setText(base::format("加 %s 为好友", user->displayName().c_str()));
  pinAvatar_->loadData(user);
}

void InviteFriendMaskView::textChanged() {
  std::string text = inputTextView_->text();
  // Length is counted in UTF-16 units, so an emoji outside the basic plane takes two of the 30.
  // The field is rewritten only when it is over the limit, and the counter then measures the
  // shortened text: 31 letters become 30 and show 30/30.
  if (base::utf16Length(text) > static_cast<std::size_t>(kMaxTextLength)) {
    text = base::cutToUtf16Limit(text, kMaxTextLength);
    inputTextView_->setText(text);
  }
  lengthLabel_->setText(base::format("%d/%d", static_cast<int>(base::utf16Length(text)), kMaxTextLength));
}

void InviteFriendMaskView::addClosedFriendAction() {
  // requestData reads hasSelected_, not the button. The picture is swapped under the normal state,
  // so it follows this flag and not the button's selected state.
  hasSelected_ = !hasSelected_;
  addBtn_->setImage(gfx::Image::named(hasSelected_ ? "find_friend_invite_add_closed_selected"
                                                   : "find_friend_invite_add_closed"),
                    ui::kControlStateNormal);
  addBtn_->setSelected(!addBtn_->isSelected());
}

bool InviteFriendMaskView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  (void)recognizer;
  // The field gives the keyboard up before the tap acts; the tap still counts as the one that
  // hid the keyboard, so it leaves the popup where it is.
  keyboardUpAtTap_ = CampusSingleton::sysKeyboardIsVisible();
  // Has to come after the keyboard state is stored: once the focus is gone the keyboard may
  // already count as hidden, and cancelView would close the popup on the same tap.
  inputTextView_->resignFirstResponder();
  return true;
}

bool InviteFriendMaskView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  // Climbs from the touched view through its parents, so a touch on a label inside a button is
  // still recognised as the button's.
  for (const ui::View* view = touch.view(); view; view = view->superview()) {
    if (view == inputTextView_.get() || dynamic_cast<const ui::Control*>(view)) return false;
  }
  return true;
}

void InviteFriendMaskView::cancelView(ui::GestureRecognizer& recognizer) {
  const bool keyboardWasUp = keyboardUpAtTap_;
  // Cleared as soon as it is read, so it counts for one tap and the next one can close the popup.
  keyboardUpAtTap_ = false;
  if (keyboardWasUp || CampusSingleton::sysKeyboardIsVisible()) {
    CampusSingleton::hidenSysKeyBoard();
    return;
  }
  // The point is taken in the panel's own coordinates, so inside means between 0 and 282 across
  // and 0 and 256 down. The comparisons are strict: a tap exactly on the edge counts as outside
  // and closes.
  const gfx::Point p = recognizer.locationInView(alert_.get());
  const gfx::Size box = alert_->frame().size;
  if (p.x > 0 && p.x < box.width && p.y > 0 && p.y < box.height) return;
  // The delegate may drop its last reference to the popup inside the callback. This one keeps the
  // object alive until the dismissal call below has returned.
  auto keep = self();
  if (auto d = delegate()) d->doSomeBeforeDismissView();
  performDismissalAnimation(kDismissShrink);
}

void InviteFriendMaskView::recordingChanged(bool recording) {
  if (recording) {
    startMilliSec_ = base::Clock::monotonic();
    recordVoiceName_ = holdToTalk_->recordVoiceName();
    // The old note leaves the panel with this recording, so its playback must not go on without a
    // visible control to stop it.
    voiceControl_->stopPlayingIfNeeded();
    // A new recording replaces the note: it comes back only when the new one is long enough.
    hasVoiceNote_ = false;
  }
  volumeView_->setHidden(!recording);
  setNeedsLayout();
  // Called directly so that the views move now and not at the next layout pass.
  layoutSubviews();
}

// The path is used twice: as the identifier that requestData sends as the file, and as a file URL
// for the player.
void InviteFriendMaskView::clipReady(const std::string& path, float seconds) {
  hasVoiceNote_ = true;
  voiceControl_->setIdentifier(path);
  voiceControl_->setVoiceURL(net::Url::fileUrl(path).absoluteString());
  voiceControl_->setVoiceDuration(seconds);
  // requestData reads the duration back from this text, so it has to start with the number.
  // Rounding happens here: 4.997 seconds shows as 5.00'' and is sent as 5, where cutting the raw
  // value would give 4.
  voiceControl_->titleLabel()->setText(base::format("%.2f''", static_cast<double>(seconds)));
  volumeView_->setHidden(true);
  setNeedsLayout();
  layoutSubviews();
}

void InviteFriendMaskView::deleteVoiceAction() {
  voiceControl_->stopPlayingIfNeeded();
  // Clearing the flag is enough to take the note out of the request, since requestData looks at
  // the clip only while it is set. The layout below then hides the player and moves the greeting
  // back up.
  hasVoiceNote_ = false;
  setNeedsLayout();
  layoutSubviews();
}

// The keys "file" and "content" are there only when there is a note or a text, while
// "closedFriend" is always set. An untouched popup therefore gives a dictionary with
// "closedFriend" false and nothing else.
base::Value InviteFriendMaskView::requestData() const {
  base::Value data = base::Value::dictionary();
  if (hasVoiceNote_) {
    // The duration is the whole seconds the note shows ("5.00''" sends 5).
    const int seconds = std::atoi(voiceControl_->titleLabel()->text().c_str());
    data.set("file", FileData::create(FileData::kVoice, voiceControl_->identifier(), static_cast<float>(seconds)));
  }
  const std::string text = inputTextView_->text();
  if (!text.empty()) data.set("content", text);
  data.set("closedFriend", hasSelected_);
  return data;
}

void InviteFriendMaskView::sendAction() {
  // Held for the same reason as in cancelView, since dismissView still runs after the delegate's
  // callback. With no delegate left, the data goes nowhere and the popup still closes.
  auto keep = self();
  const base::Value data = requestData();
  if (auto d = delegate()) d->sendInviteFriendData(data);
  dismissView();
}
