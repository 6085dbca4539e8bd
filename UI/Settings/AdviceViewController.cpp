/*
 * Shows a text box over a stretched picture and sends its content as feedback. The send button and
 * the Return key both end in sendMessage(TextView&), which builds the record and hands it to the
 * base controller's sender; handleMessage receives the outcome. The box and its picture share one
 * frame, and resizeBox is the one place that changes it after loading: lower when the keyboard
 * comes, full height again on a tap outside. Handlers hold the controller weakly and do nothing
 * once it is gone.
 */
#include "UI/Settings/AdviceViewController.h"

#include <cstdint>
#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(AdviceViewController, TabrinContainerController)

namespace {

// A tap outside the box puts it back; taps on the box (and on the send button) are their own.
class OutsideTheBox : public ControlsKeepTheirTaps {
 public:
  explicit OutsideTheBox(std::weak_ptr<ui::View> box) : box_(std::move(box)) {}
  // The tap's position is asked for in the box's own coordinates, so it is compared with bounds,
  // not frame. If the box no longer exists, every tap may begin.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override {
    auto box = box_.lock();
    return !box || !box->bounds().contains(recognizer.locationInView(box.get()));
  }

 private:
  std::weak_ptr<ui::View> box_;
};

}  // namespace

AdviceViewController::AdviceViewController() = default;

AdviceViewController::~AdviceViewController() = default;

void AdviceViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("意见反馈");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void AdviceViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<AdviceViewController>(shared_from_this());
  std::weak_ptr<AdviceViewController> weakSelf = self;
  auto content = contentView();
  const double width = content->bounds().width();
  // Inset by 40 on both sides: a content width of 320 gives a box 240 wide, from y 40 to 240.
  const gfx::Rect box(40, 40, width - 80, kBoxHeight);

  // Caps of 15 and 89.5 points, within what the picture has (the stretched middle stays).
  auto picture = gfx::Image::named("pm_inputBox");
  std::shared_ptr<gfx::Image> stretched;
  if (picture) {
    // Halving the size less one point always leaves a middle to stretch. A picture 61 wide gets
    // caps of 30 and keeps 1 point; one 200 wide gets the full 89.5 and keeps 21.
    const double side = std::min(89.5, std::floor((picture->size().width - 1) / 2));
    const double top = std::min(15.0, std::floor((picture->size().height - 1) / 2));
    stretched = picture->resizable(gfx::EdgeInsets(top, side, top, side), gfx::ImageResizingMode::Stretch);
  }
  textBackGoundView_ = ui::ImageView::create(stretched);
  textBackGoundView_->setFrame(box);
  content->addSubview(textBackGoundView_);

  // An empty box says what belongs in it and how it leaves, instead of a bare frame.
  auto input = ui::PlaceholderTextView::create(box);
  input->setPlaceholder(kHint);
  input->setPlaceholderColor(gfx::Color::fromRGB255(110, 110, 110));
  inputTextView_ = input;
  inputTextView_->setBackgroundColor(gfx::Color::clear());
  inputTextView_->setFont(gfx::Font::systemFont(16));
  inputTextView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  inputTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
  content->addSubview(inputTextView_);

  // Centred, and 30 points below the full-height box, which ends at 240.
  sendBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect((width - 150) / 2, 270, 150, 40), "发送",
                                                        ControlAdditions::kBtnOrangeBgImageName);
  sendBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->sendButton();
      },
      ui::kControlEventTouchUpInside);
  content->addSubview(sendBtn_);

  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto me = weakSelf.lock()) me->resetFrame();
      },
      std::weak_ptr<base::Object>(self));
  // Held in a member so that the delegate lives as long as the controller.
  outsideTheBox_ = std::make_shared<OutsideTheBox>(inputTextView_);
  tap->setDelegate(outsideTheBox_);
  content->addGestureRecognizer(tap);

  keyboardToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, ui::kKeyboardWillShowNotification, nullptr, [weakSelf](const base::Notification&) {
        if (auto me = weakSelf.lock()) me->keyboardWillShow();
      });
}

// Only the height changes; the top edge stays. From 200 to 130 the lower edge rises from 240 to
// 170. Text and picture move in the same animation, so the border never parts from the text, and
// the block owns both views in case the controller goes first.
void AdviceViewController::resizeBox(double height) {
  auto text = inputTextView_;
  auto picture = textBackGoundView_;
  if (!text) return;
  const gfx::Rect frame(text->frame().x(), text->frame().y(), text->frame().width(), height);
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(
      kResizeDuration, 0, options,
      [text, picture, frame] {
        text->setFrame(frame);
        if (picture) picture->setFrame(frame);
      },
      nullptr);
}

void AdviceViewController::keyboardWillShow() { resizeBox(kBoxHeightWithKeyboard); }

// Also runs on a tap while no keyboard is up; the box then simply keeps its full height.
void AdviceViewController::resetFrame() {
  if (inputTextView_) inputTextView_->resignFirstResponder();
  resizeBox(kBoxHeight);
}

void AdviceViewController::sendButton() {
  if (inputTextView_) sendMessage(*inputTextView_);
}

// The text is left in the box here, so it is still there for another try if sending fails.
void AdviceViewController::sendMessage(ui::TextView& textView) {
  const std::string text = textView.text();
  if (text.empty()) return;
  textView.resignFirstResponder();
  auto session = CampusSingleton::sharedInstance();
  auto account = DMAccount::currentAccount();
  // No account, or one without a name, sends as a guest.
  const std::string name = account && !account->name.empty() ? account->name : std::string("游客");
  // Seconds become whole milliseconds, rounded to the nearest: 1.5 gives 1500. The record carries
  // the number as decimal text.
  const auto now = static_cast<std::int64_t>(std::llround(base::Clock::now() * 1000.0));
  base::Value record = base::Value::dictionary({{"name", base::Value(name)},
                                                {"uid", base::Value(session->currentUserID())},
                                                {"desc", base::Value(text)},
                                                {"env", base::Value("ipone")},
                                                {"utime", base::Value(base::format("%lld", static_cast<long long>(now)))}});
  // A guest's feedback is a user-less write: the outbox takes it even after a log-out.
  OutboxRunner::sharedInstance()->startForUser(session->currentUserID());
  // The base's sender for a message type and its argument, not this method again.
  BaseViewController::sendMessage(kTaskMsgSupport, record);
}

// Only a replacement that is exactly one line break counts as Return. Pasted text such as "a\nb"
// contains a break but is inserted as usual.
bool AdviceViewController::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range, const std::string& replacement) {
  if (replacement != "\n") return true;
  sendMessage(view);
  return false;
}

// Both outcomes are consumed with true; any other message type is left alone. Only success leaves
// the screen, and only when it sits in a navigation controller.
bool AdviceViewController::handleMessage(int type, int result, base::Value) {
  if (type != kTaskMsgSupport) return false;
  if (result != 0) {
    ResourceHandler::showToast("发送失败!", true);
    return true;
  }
  ResourceHandler::showToast("发送建议成功!", true);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  return true;
}
