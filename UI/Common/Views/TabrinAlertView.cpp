/*
 * Builds the card and its backdrop once in didInit, and show puts both on the topmost window. A
 * button tap, a time-out that the delegate handles and a direct call all end in dismissAnimated,
 * which removes the views at once and leaves the list and the delegate's last call to later turns
 * of the main loop. The file's own list holds strong references, so a shown alert lives on without
 * its creator until finishDismissal takes it out.
 */
#include "UI/Common/Views/TabrinAlertView.h"

#include <algorithm>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(TabrinAlertView, ui::ImageView)

namespace {

// Both the card's frame and the gaps of the button row are computed from this width, so the two
// stay in step.
constexpr double kCardWidth = 264;

// Built on first use. An alert shown twice stands in it twice, and finishDismissal removes both
// entries.
std::vector<std::shared_ptr<TabrinAlertView>>& alertList() {
  static std::vector<std::shared_ptr<TabrinAlertView>> alerts;
  return alerts;
}

// A deep green: the caller's name in it reads on the white card (4.5:1 and more).
gfx::Color green() { return gfx::Color::fromRGB255(0, 128, 0); }

}  // namespace

TabrinAlertView::TabrinAlertView() = default;
TabrinAlertView::TabrinAlertView(std::string title, std::string message,
                                 std::vector<std::string> buttonTitles)
    : ui::ImageView(gfx::Rect(28, 160, kCardWidth, 180)),
      titleText_(std::move(title)),
      messageText_(std::move(message)),
      buttonTitles_(std::move(buttonTitles)) {}

TabrinAlertView::~TabrinAlertView() {
  if (timer_) timer_->invalidate();
}

std::shared_ptr<TabrinAlertView> TabrinAlertView::create(const std::string& title,
                                                         const std::string& message,
                                                         std::vector<std::string> buttonTitleArray) {
  return base::make<TabrinAlertView>(title, message, std::move(buttonTitleArray));
}

std::shared_ptr<TabrinAlertView> TabrinAlertView::createWithButtonTitles(
    const std::string& title, const std::string& message, const std::vector<base::Value>& buttonTitles) {
  std::vector<std::string> titles;
  for (const base::Value& value : buttonTitles) {
    // Stopping, rather than skipping, keeps each button's index equal to its place in the caller's
    // list: "Yes", 3, "No" gives the single button "Yes" with index 0.
    if (!value.isString()) break;
    titles.push_back(value.stringValue());
  }
  return create(title, message, std::move(titles));
}

// Needs imageView_, so it can be called only after didInit has run.
void TabrinAlertView::setAvatar(const std::string& avatar) {
  // The default avatar is named by its bundled file's path when a caller has no picture: it is
  // the placeholder already, and no address to load.
  const std::string bundled = base::Bundle::pathForResource(kDefaultAvatar, "png").value_or(std::string());
  const std::string url = avatar == bundled ? std::string() : CampusSingleton::convertNeedPath(avatar);
  ButtonImageLoader::setImageWithURL(*imageView_, url, gfx::Image::named(kDefaultAvatar));
}

// Works only while a shared_ptr owns the alert, so neither a constructor nor the destructor may
// call it.
std::shared_ptr<TabrinAlertView> TabrinAlertView::self() {
  return std::static_pointer_cast<TabrinAlertView>(shared_from_this());
}

const std::vector<std::shared_ptr<TabrinAlertView>>& TabrinAlertView::tabrinAlertViews() {
  return alertList();
}

void TabrinAlertView::didInit() {
  ui::ImageView::didInit();
  setImage(gfx::Image::named("tabrin_alert_bg"));
  // The buttons are subviews of this image view, so it has to take touches for their taps to
  // arrive.
  setUserInteractionEnabled(true);
  // The pin starts at y = -5, above the card's top edge, and clipping would cut it off.
  setClipsToBounds(false);

  // The backdrop is no subview of the card: show adds it separately and dismissAnimated has to
  // remove it separately.
  backgroundView_ = ui::View::create(gfx::Screen::bounds());
  backgroundView_->setBackgroundColor(gfx::Color::black().withAlpha(0.5));

  imageView_ = ui::ImageView::create(gfx::Rect(15, 15, 60, 60));
  imageView_->setBackgroundColor(green());
  addSubview(imageView_);

  auto pin = ui::ImageView::create(gfx::Rect(7, -5, 23.5, 27));
  pin->setImage(gfx::Image::named("tabrin_alert_pin"));
  addSubview(pin);

  titleLabel_ = ui::Label::create(gfx::Rect(90, 15, 140, 20));
  titleLabel_->setText(titleText_);
  titleLabel_->setTextColor(green());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(titleLabel_);

  msgLabel_ = ui::Label::create(gfx::Rect(90, 45, 140, 50));
  msgLabel_->setText(messageText_);
  msgLabel_->setTextColor(gfx::Color::fromWhite(0.4));
  msgLabel_->setBackgroundColor(gfx::Color::clear());
  msgLabel_->setLineBreakMode(gfx::LineBreakMode::CharWrap);
  msgLabel_->setNumberOfLines(0);
  addSubview(msgLabel_);

  const int n = static_cast<int>(buttonTitles_.size());
  // n buttons leave n + 1 equal gaps. Two buttons of 87 give (264 - 174) / 3 = 30, so they start
  // at x = 30 and x = 147 and the last ends 30 before the edge. Three still fit, with gaps of
  // 0.75. With no buttons the divisor is 1 and the loop does not run.
  const double gap = (kCardWidth - kButtonWidth * n) / (n + 1);
  // The alert owns its buttons and they keep this closure; a strong reference in it would form a
  // cycle and the alert would never be freed.
  std::weak_ptr<TabrinAlertView> weak = self();
  for (int i = 0; i < n; ++i) {
    auto button = ControlAdditions::tabrinStdButtonWithFrame(
        gfx::Rect(gap + i * (kButtonWidth + gap), kButtonTop, kButtonWidth, kButtonHeight),
        "tabrin_alert_btn");
    // The button is 87 by 45, but its picture is inset to 67 by 25, the same area as the label
    // below. The margin of 10 only makes the button easier to hit.
    button->setImageEdgeInsets(gfx::EdgeInsets(kButtonInset, kButtonInset, kButtonInset, kButtonInset));
    // The tag carries the index that the tap hands to buttonTapped.
    button->setTag(i);
    auto label = ui::Label::create(gfx::Rect(kButtonInset, kButtonInset, 67, 25));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(buttonTitles_[i]);
    label->setFont(gfx::Font::systemFont(14));
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    button->addSubview(label);
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto alert = weak.lock()) alert->buttonTapped(sender.tag());
    }, ui::kControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(std::move(button));
  }
}

void TabrinAlertView::show() {
  if (auto window = ui::Application::sharedApplication().topmostScreenWindow()) {
    // The backdrop goes in first so that the card lies above it.
    window->addSubview(backgroundView_);
    window->addSubview(self());
  }
  // Done with or without a window; this reference keeps the alert alive until it is dismissed.
  alertList().push_back(self());
}

void TabrinAlertView::showWithLimitedTimeInterval(int seconds) {
  show();
  // A timer from an earlier call is stopped, so only the newest limit can run out.
  if (timer_) timer_->invalidate();
  // The timer holds the alert while it runs.
  auto me = self();
  timer_ = base::Timer::scheduled(seconds, false, [me] { me->timedOut(); });
}

// With no delegate, or one that answers false, nothing closes here and the alert stays until a
// button or a direct call dismisses it.
void TabrinAlertView::timedOut() {
  auto d = delegate();
  if (d && d->timeoutShowingTabrinAlertView(*this)) dismissAnimated(true);
}

// The delegate hears of the tap while the alert is still on screen and listed. The local reference
// keeps the alert alive whatever the delegate releases in its handler.
void TabrinAlertView::buttonTapped(int index) {
  auto hold = self();
  if (auto d = delegate()) d->didSelectButtonAt(*this, index);
  dismissAnimated(true);
}

// Takes the same path as a tap, so the delegate gets didSelectButtonAt with the index as given; it
// is not checked against the buttons.
void TabrinAlertView::dismissWithClickedButtonIndex(int index, bool animated) {
  buttonTapped(index);
  (void)animated;
}

void TabrinAlertView::dismissAnimated(bool animated) {
  (void)animated;  // closing is always immediate
  // Moving the timer out leaves timer_ null, so neither a second dismissal nor the destructor
  // invalidates it again.
  if (auto timer = std::move(timer_)) timer->invalidate();
  backgroundView_->removeFromSuperview();
  removeFromSuperview();
  auto me = self();
  // tabrinAlertViews() returns the list by reference, so erasing here would change it under a
  // caller that closes alerts while walking it. The closure holds the alert until the next turn.
  base::MainLoop::current().post([me] { me->finishDismissal(); });
}

void TabrinAlertView::finishDismissal() {
  // Taken before the erase, since the list may own the alert; the closure below needs it for one
  // more turn.
  auto hold = self();
  auto& alerts = alertList();
  alerts.erase(std::remove(alerts.begin(), alerts.end(), hold), alerts.end());
  if (delegate()) {
    base::MainLoop::current().post([hold] {
      // The delegate is held weakly and is looked up again here, because it may have gone since
      // the check above.
      if (auto d = hold->delegate()) d->tabrinAlertViewDidDismiss(*hold);
    });
  }
}
