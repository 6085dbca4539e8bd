#include "UI/Common/Views/TabrinToast.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Common/Views/TabrinLabel.h"

BASE_REGISTER_CLASS(TabrinToast, base::Object)

namespace {
constexpr int kContextFadeIn = 1;
constexpr int kContextFadeOut = 2;
// Between the box and the keyboard's top edge while the keyboard is up.
constexpr double kGapAboveKeyboard = 10;

// The outbox's handlers report their outcomes ("发送成功") through the toast.
[[maybe_unused]] const bool kHandlersShowToasts = [] {
  ResourceHandler::setToastPresenter(
      [](const std::string& text, bool immediately) { TabrinToast::show(text, immediately); });
  return true;
}();
}  // namespace

TabrinToast::TabrinToast() = default;
TabrinToast::~TabrinToast() = default;

std::shared_ptr<TabrinToast> TabrinToast::instance() {
  static const std::shared_ptr<TabrinToast> shared = base::make<TabrinToast>();
  return shared;
}

void TabrinToast::show(const std::string& text, bool immediately) {
  deliver([] { return instance(); }, text, immediately);
}

void TabrinToast::deliver(std::function<std::shared_ptr<TabrinToast>()> get, const std::string& text,
                          bool immediately) {
  // Every toast asked for is in the log: a walk headless reads it there, since its pictures
  // are taken once the toast has gone.
  TLOG_INFO("toast: %@", text);
  auto work = [get = std::move(get), text, immediately] {
    auto toast = get();
    if (immediately) {
      toast->showMsg(text);
    } else {
      toast->queueMsg(text);
    }
  };
  if (base::MainLoop::isMainThread()) {
    work();
  } else {
    base::MainLoop::current().post(std::move(work));
  }
}

int TabrinToast::displaySeconds(const std::string& text) {
  // Long enough to be read, not merely seen: two seconds between the fades at the least, and
  // one more for every ten UTF-16 units. One second per thirteen units from one second let a
  // short outcome ("评论成功") go before a student had looked up from the button they tapped.
  return kShortestSeconds + static_cast<int>(base::utf16Length(text) / kUnitsPerSecond);
}

void TabrinToast::didInit() {
  msgQueue_ = base::make<VXQueue>();
  frameView_ = ui::View::create(gfx::Rect(0, 0, 0, 0));
  frameView_->setAlpha(0);
  // A passing message, not a control: a tap on it goes to what lies beneath (a pop-up's
  // confirm button sits where the box shows), as if it were not there.
  frameView_->setUserInteractionEnabled(false);
  frameView_->layer().setShadowColor(gfx::Color::black());
  frameView_->layer().setShadowOffset(gfx::Size(3, 3));
  frameView_->layer().setShadowOpacity(1);
  frameView_->layer().setShadowRadius(3);

  msgLabel_ = TabrinLabel::create();
  msgLabel_->setTextEdgeInsets(gfx::EdgeInsets{5, 5, 5, 5});
  msgLabel_->setNumberOfLines(0);
  msgLabel_->setFont(gfx::Font::systemFont(14));
  msgLabel_->setTextColor(gfx::Color::white());
  msgLabel_->setTextAlignment(gfx::TextAlignment::Center);
  msgLabel_->setBackgroundColor(gfx::Color::black());
  msgLabel_->layer().setCornerRadius(3);
  msgLabel_->layer().setBorderWidth(1);
  msgLabel_->layer().setBorderColor(gfx::Color::black());
  msgLabel_->setAlpha(0.8);
  frameView_->addSubview(msgLabel_);
}

bool TabrinToast::isShowing() const { return frameView_->superview() != nullptr; }

void TabrinToast::queueMsg(const std::string& text) {
  msgQueue_->push(base::Value(text));
  markReady();
}

void TabrinToast::markReady() {
  if (isShowing() || msgQueue_->length() == 0) return;
  const std::string text = msgQueue_->peek().stringValue();
  showMsg(text);
  msgQueue_->poll();
}

std::shared_ptr<ui::Window> TabrinToast::parentWindow() {
  // While the user types, the message goes above the keyboard, where it can be read.
  if (ui::Keyboard::shared().isVisible()) return ui::Keyboard::shared().window();
  // The last window may be a strip over the status bar (the school-news tip): the message goes
  // to the topmost window that covers the screen, where it is read.
  auto& app = ui::Application::sharedApplication();
  if (auto screen = app.topmostScreenWindow()) return screen;
  auto windows = app.windows();
  return windows.empty() ? nullptr : windows.back();
}

void TabrinToast::showMsg(const std::string& text) {
  auto window = parentWindow();
  if (!window) {
    TLOG_INFO("toast without a window: %@", text);
    return;
  }
  updateLabel(text, *window);
  std::weak_ptr<TabrinToast> weak = std::static_pointer_cast<TabrinToast>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weak, kShowDelay, [weak] {
    if (auto toast = weak.lock()) toast->showToast();
  });
}

void TabrinToast::updateLabel(const std::string& text, ui::Window& window) {
  msgLabel_->setText(text);
  const gfx::Rect bounds = window.bounds();
  msgLabel_->setFrame(bounds.insetBy(20, 20));
  msgLabel_->sizeToFit();
  const gfx::Rect box(0, 0, msgLabel_->bounds().width(), msgLabel_->bounds().height());
  msgLabel_->setFrame(box);
  frameView_->setFrame(box);
  if (frameView_->superview() == &window) {
    window.bringSubviewToFront(frameView_.get());
  } else {
    window.addSubview(frameView_);
  }
  placeBox(window, bounds.height() * 0.75);
}

void TabrinToast::placeBox(ui::Window& window, double centreY) {
  if (ui::Keyboard::shared().isVisible()) {
    const gfx::Point top = window.convertPointFromScreen(ui::Keyboard::shownFrame().origin);
    centreY = std::min(centreY, top.y - kGapAboveKeyboard - frameView_->bounds().height() / 2);
  }
  frameView_->setCenter(gfx::Point(window.bounds().width() / 2, centreY));
}

void TabrinToast::showToast() {
  animate(kContextFadeIn, ui::AnimationCurve::EaseIn, [this] { frameView_->setAlpha(1); });
}

void TabrinToast::hideToast() {
  animate(kContextFadeOut, ui::AnimationCurve::EaseOut, [this] { fadeOut(); });
}

void TabrinToast::animate(int context, ui::AnimationCurve curve, const std::function<void()>& changes) {
  ui::View::beginAnimations(kAnimationID, base::Value(context));
  ui::View::setAnimationDuration(kFadeDuration);
  ui::View::setAnimationCurve(curve);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(std::static_pointer_cast<TabrinToast>(shared_from_this()));
  changes();
  ui::View::commitAnimations();
}

void TabrinToast::fadeOut() { frameView_->setAlpha(0); }

void TabrinToast::animationDidStop(const std::string& animationID, bool finished,
                                   const base::Value& context) {
  (void)animationID;
  if (!finished) return;
  if (context.intValue() == kContextFadeIn) {
    std::weak_ptr<TabrinToast> weak = std::static_pointer_cast<TabrinToast>(shared_from_this());
    base::MainLoop::current().performAfterDelay(weak, displaySeconds(msgLabel_->text()), [weak] {
      if (auto toast = weak.lock()) toast->hideToast();
    });
  } else if (context.intValue() == kContextFadeOut) {
    frameView_->removeFromSuperview();
    markReady();
  }
}
