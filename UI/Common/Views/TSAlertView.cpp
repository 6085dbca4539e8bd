#include "UI/Common/Views/TSAlertView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertViewController.h"

BASE_REGISTER_CLASS(TSAlertView, ui::View)

namespace {

constexpr double kTopMargin = 16;
constexpr double kSideMargin = 10;
constexpr double kSectionGap = 5;
constexpr double kBottomMargin = 15;
// A rounded single-line field is this high on the phone.
constexpr double kInputFieldHeight = 31;
constexpr unsigned kFlexibleMargins = ui::kAutoresizingFlexibleLeftMargin |
                                      ui::kAutoresizingFlexibleRightMargin |
                                      ui::kAutoresizingFlexibleTopMargin |
                                      ui::kAutoresizingFlexibleBottomMargin;

// A picture stretched from its centre (caps of half its size).
std::shared_ptr<gfx::Image> centreStretched(const char* name) {
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  return image->stretchable(std::floor(image->size().width / 2), std::floor(image->size().height / 2));
}

// White, centred, wrapping over as many lines as it needs.
std::shared_ptr<ui::Label> makeWrappingLabel(const gfx::Font& font) {
  auto label = ui::Label::create();
  label->setFont(font);
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  label->setNumberOfLines(0);
  return label;
}

gfx::Size measured(const ui::Label* label, double width) {
  gfx::Size size;
  if (label && !label->text().empty()) {
    size = gfx::TextMeasurer::current().sizeOfText(label->text(), label->font(),
                                                   gfx::Size(width, 1000), label->lineBreakMode());
  }
  if (size.width < width) size.width = width;
  return size;
}

}  // namespace

struct TSAlertView::Sizes {
  double innerWidth = 0;
  gfx::Size title, message, input, buttons, custom;
  bool stacked = false;
  double buttonHeight = 0;
  double total = 0;
};

TSAlertView::TSAlertView() = default;

TSAlertView::TSAlertView(const gfx::Rect& frame) : ui::View(frame), initFrame_(frame) {}

TSAlertView::~TSAlertView() = default;

std::shared_ptr<TSAlertView> TSAlertView::create(const gfx::Rect& frame) {
  return base::make<TSAlertView>(frame);
}

std::shared_ptr<TSAlertView> TSAlertView::create(const std::string& title, const std::string& message,
                                                 std::weak_ptr<TSAlertViewDelegate> delegate,
                                                 const std::string& cancelButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
  auto alert = base::make<TSAlertView>();
  alert->initWithTitle(title, message, std::move(delegate), cancelButtonTitle, otherButtonTitles);
  return alert;
}

void TSAlertView::initWithTitle(const std::string& title, const std::string& message,
                                std::weak_ptr<TSAlertViewDelegate> delegate, const std::string& cancelButtonTitle,
                                const std::vector<std::string>& otherButtonTitles) {
  setTitle(title);
  setMessage(message);
  setDelegate(std::move(delegate));
  if (!cancelButtonTitle.empty()) {
    addButtonWithTitle(cancelButtonTitle);
    setCancelButtonIndex(0);
  }
  if (!otherButtonTitles.empty()) {
    firstOtherButtonIndex_ = numberOfButtons();
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
  }
}

void TSAlertView::didInit() {
  setBackgroundColor(gfx::Color::clear());
  setAutoresizingMask(kFlexibleMargins);
  style_ = kStyleNormal;
  if (!initFrame_.isEmpty()) {
    width_ = initFrame_.width();
    maxHeight_ = initFrame_.height();
  } else {
    setWidth(0);
    setMaxHeight(0);
  }
  buttonLayout_ = kButtonLayoutNormal;
  cancelButtonIndex_ = -1;
  firstOtherButtonIndex_ = -1;
  observeKeyboard();
}

std::shared_ptr<TSAlertView> TSAlertView::self() {
  return std::static_pointer_cast<TSAlertView>(shared_from_this());
}

// ---- Content -------------------------------------------------------------------------------

std::string TSAlertView::title() const { return titleLabel_ ? titleLabel_->text() : std::string(); }

void TSAlertView::setTitle(const std::string& title) { titleLabel().setText(title); }

std::string TSAlertView::message() const {
  return messageLabel_ ? messageLabel_->text() : std::string();
}

void TSAlertView::setMessage(const std::string& message) {
  messageLabel().setText(message);
  messageTextView().setText(message);
}

std::shared_ptr<gfx::Image> TSAlertView::backgroundImage() {
  if (!backgroundImage_) {
    if (auto image = gfx::Image::named("TSAlertViewBackground.png")) {
      backgroundImage_ = image->stretchable(15, 30);
    }
  }
  return backgroundImage_;
}

void TSAlertView::setBackgroundImage(std::shared_ptr<gfx::Image> image) {
  backgroundImage_ = std::move(image);
  setNeedsDisplay();
}

ui::Label& TSAlertView::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = makeWrappingLabel(gfx::Font::boldSystemFont(18));
    addSubview(titleLabel_);
  }
  return *titleLabel_;
}

ui::Label& TSAlertView::messageLabel() {
  if (!messageLabel_) {
    messageLabel_ = makeWrappingLabel(gfx::Font::systemFont(16));
    addSubview(messageLabel_);
  }
  return *messageLabel_;
}

ui::TextView& TSAlertView::messageTextView() {
  if (!messageTextView_) {
    messageTextView_ = ui::TextView::create();
    messageTextView_->setEditable(false);
    messageTextView_->setFont(gfx::Font::systemFont(16));
    messageTextView_->setTextColor(gfx::Color::darkGray());
    messageTextView_->setBackgroundColor(gfx::Color::white());
    messageTextView_->setTextAlignment(gfx::TextAlignment::Left);
    messageTextView_->layer().setCornerRadius(5);
    messageTextView_->setHidden(!usesMessageTextView_);
    addSubview(messageTextView_);
  }
  return *messageTextView_;
}

ui::ImageView& TSAlertView::messageTextViewMaskImageView() {
  if (!messageTextViewMaskImageView_) {
    messageTextViewMaskImageView_ = ui::ImageView::create();
    if (auto image = gfx::Image::named("TSAlertViewMessageListViewShadow.png")) {
      messageTextViewMaskImageView_->setImage(image->stretchable(6, 7));
    }
    messageTextViewMaskImageView_->setUserInteractionEnabled(false);
    messageTextViewMaskImageView_->setClipsToBounds(true);
    messageTextViewMaskImageView_->layer().setCornerRadius(6);
    addSubview(messageTextViewMaskImageView_);
  }
  return *messageTextViewMaskImageView_;
}

ui::TextField& TSAlertView::inputTextField() {
  if (!inputTextField_) {
    inputTextField_ = ui::TextField::create(gfx::Rect(0, 0, 0, kInputFieldHeight));
    inputTextField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    inputTextField_->setHidden(style_ != kStyleInput);
    addSubview(inputTextField_);
  }
  return *inputTextField_;
}

void TSAlertView::setCustomSubview(const std::shared_ptr<ui::View>& view) {
  customSubview_ = view;
  if (view) addSubview(view);
}

// ---- Buttons -------------------------------------------------------------------------------

int TSAlertView::addButtonWithTitle(const std::string& title) {
  auto button = ui::Button::create(ui::ButtonType::Custom);
  button->setTitle(title, ui::kControlStateNormal);
  button->setBackgroundImage(centreStretched("TSAlertViewButtonBackground.png"), ui::kControlStateNormal);
  button->setBackgroundImage(centreStretched("TSAlertViewButtonBackground_Highlighted.png"),
                             ui::kControlStateHighlighted);
  std::weak_ptr<TSAlertView> weak = self();
  button->addTarget(
      weak,
      [weak](ui::Control& control) {
        if (auto alert = weak.lock()) alert->onButtonPress(static_cast<ui::Button*>(&control));
      },
      ui::kControlEventTouchUpInside);
  buttons_.push_back(button);
  addSubview(button);
  setNeedsLayout();
  return numberOfButtons() - 1;
}

std::string TSAlertView::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return buttons_[static_cast<std::size_t>(index)]->titleForState(ui::kControlStateNormal);
}

void TSAlertView::setCancelButtonIndex(int index) {
  if (index < 0 || index >= numberOfButtons()) return;
  cancelButtonIndex_ = index;
  auto& button = buttons_[static_cast<std::size_t>(index)];
  button->setBackgroundImage(centreStretched("TSAlertViewCancelButtonBackground.png"),
                             ui::kControlStateNormal);
  button->setBackgroundImage(centreStretched("TSAlertViewButtonBackground_Highlighted.png"),
                             ui::kControlStateHighlighted);
}

// ---- Geometry ------------------------------------------------------------------------------

void TSAlertView::setButtonLayout(int layout) {
  if (layout == buttonLayout_) return;
  buttonLayout_ = layout;
  setNeedsLayout();
}

double TSAlertView::width() const {
  if (const ui::View* parent = superview()) return std::min(width_, parent->bounds().width() - 20);
  return width_;
}

void TSAlertView::setWidth(double width) {
  if (width <= 0) width = kDefaultWidth;
  double imageWidth = 0;
  if (auto image = backgroundImage()) imageWidth = image->size().width;
  width_ = std::max(width, imageWidth);
}

double TSAlertView::maxHeight() const {
  if (const ui::View* parent = superview()) {
    return std::min(maxHeight_, parent->bounds().height() - 20);
  }
  return maxHeight_;
}

void TSAlertView::setMaxHeight(double maxHeight) {
  if (maxHeight <= 0) maxHeight = kDefaultMaxHeight;
  double imageHeight = 0;
  if (auto image = backgroundImage()) imageHeight = image->size().height;
  maxHeight_ = std::max(maxHeight, imageHeight);
}

void TSAlertView::setStyle(int style) {
  if (style == style_) return;
  style_ = style;
  if (inputTextField_) inputTextField_->setHidden(style_ != kStyleInput);
  if (style_ == kStyleInput) observeKeyboard();
  setNeedsLayout();
}

TSAlertView::Sizes TSAlertView::measure() const {
  Sizes s;
  const int count = numberOfButtons();
  s.stacked = !(buttonLayout_ == kButtonLayoutNormal && count == 2);
  s.innerWidth = width() - 2 * kSideMargin;
  const double w = s.innerWidth;
  s.title = measured(titleLabel_.get(), w);
  s.message = measured(messageLabel_.get(), w);
  if (style_ == kStyleInput) {
    s.input = gfx::Size(w, inputTextField_ ? inputTextField_->frame().height() : kInputFieldHeight);
  }
  if (count > 0) {
    s.buttonHeight = buttons_.front()->sizeThatFits(gfx::Size()).height;
    s.buttons = s.stacked ? gfx::Size(w, count * s.buttonHeight + kSectionGap * (count - 1))
                          : gfx::Size(w, s.buttonHeight);
  }
  if (auto custom = customSubview_.lock()) s.custom = custom->bounds().size;
  const double inputRow = style_ == kStyleInput ? s.input.height + kSectionGap : 0;
  s.total = kTopMargin + s.title.height + kSectionGap + s.message.height + s.custom.height + kSectionGap +
            inputRow + kSectionGap + s.buttons.height + kBottomMargin;
  const double limit = maxHeight();
  if (s.total > limit) {
    const double rest = s.total - s.message.height;
    // A keyboard may squeeze the alert below what the rest needs: the message then has no room
    // at all, never a negative height.
    s.message.height = std::max(0.0, limit - rest);
    s.total = rest + s.message.height;
    usesMessageTextView_ = true;
  }
  return s;
}

gfx::Size TSAlertView::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  const Sizes s = measure();
  return gfx::Size(width(), s.total);
}

gfx::Size TSAlertView::recalcSizeAndLayout(bool layout) {
  const Sizes s = measure();
  if (!layout) return gfx::Size(width(), s.total);
  double y = kTopMargin;
  if (!title().empty()) {
    titleLabel_->setFrame(gfx::Rect(kSideMargin, y, s.title.width, s.title.height));
    y += s.title.height + kSectionGap;
  }
  if (!message().empty()) {
    const gfx::Rect frame(kSideMargin, y, s.message.width, s.message.height);
    if (usesMessageTextView_) {
      messageTextView().setFrame(frame);
      messageTextViewMaskImageView().setFrame(frame);
    } else {
      messageLabel_->setFrame(frame);
    }
    y += s.message.height + kSectionGap;
  }
  if (messageLabel_) messageLabel_->setHidden(usesMessageTextView_);
  if (messageTextView_) messageTextView_->setHidden(!usesMessageTextView_);
  if (messageTextViewMaskImageView_) messageTextViewMaskImageView_->setHidden(!usesMessageTextView_);
  if (style_ == kStyleInput) {
    inputTextField().setFrame(gfx::Rect(kSideMargin, y, s.input.width, s.input.height));
    y += s.input.height + kSectionGap;
  }
  if (auto custom = customSubview_.lock()) {
    custom->setFrame(gfx::Rect(kSideMargin, y, s.custom.width, s.custom.height));
    y += s.custom.height + kSectionGap;
  }
  const double h = s.buttonHeight;
  if (s.stacked) {
    for (auto& button : buttons_) {
      button->setFrame(gfx::Rect(kSideMargin, y, s.innerWidth, h));
      y += h + kSectionGap;
    }
  } else {
    const double buttonWidth = (s.innerWidth - 10) / 2;
    double x = kSideMargin;
    for (auto& button : buttons_) {
      button->setFrame(gfx::Rect(x, y, buttonWidth, h));
      x += buttonWidth + 10;
    }
  }
  return gfx::Size(width(), s.total);
}

void TSAlertView::layoutSubviews() { recalcSizeAndLayout(true); }

void TSAlertView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (auto image = backgroundImage()) context.drawImage(*image, bounds());
}

void TSAlertView::centreInSuperview() {
  ui::View* parent = superview();
  if (!parent) return;
  sizeToFit();
  setCenter(parent->bounds().center());
  setFrame(frame().integral());
}

// ---- Showing -------------------------------------------------------------------------------

void TSAlertView::show() {
  if (window_) return;  // already on screen
  base::MainLoop::current().runNestedOnce();
  dismissing_ = false;

  auto controller = base::make<TSAlertViewController>();
  controller->view()->setBackgroundColor(gfx::Color::clear());
  auto window = TSAlertOverlayWindow::create(gfx::Screen::bounds());
  window->setAlpha(0);
  window->setBackgroundColor(gfx::Color::clear());
  window->setRootViewController(controller);
  window->makeKeyAndVisible();
  window_ = window;
  ui::View::animate(kFadeDuration, [window] { window->setAlpha(1); });

  controller->view()->addSubview(self());
  centreInSuperview();
  if (auto d = delegate()) d->willPresentAlertView(*this);
  pulse();
  if (style_ == kStyleInput) {
    layoutIfNeeded();
    recalcSizeAndLayout(true);
    inputTextField().becomeFirstResponder();
  }
}

void TSAlertView::pulse() {
  std::weak_ptr<TSAlertView> weak = self();
  setTransform(gfx::AffineTransform::makeScale(0.6, 0.6));
  ui::View::animate(
      0.2, [this] { setTransform(gfx::AffineTransform::makeScale(1.1, 1.1)); },
      [weak](bool) {
        auto alert = weak.lock();
        if (!alert) return;
        ui::View::animate(
            1.0 / 15, [&] { alert->setTransform(gfx::AffineTransform::makeScale(0.9, 0.9)); },
            [weak](bool) {
              auto shown = weak.lock();
              if (!shown) return;
              ui::View::animate(1.0 / 7.5, [&] { shown->setTransform(gfx::AffineTransform()); });
              if (auto d = shown->delegate()) d->didPresentAlertView(*shown);
            });
      });
}

void TSAlertView::onButtonPress(ui::Button* button) {
  auto hold = self();
  int index = -1;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].get() == button) index = static_cast<int>(i);
  }
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
  if (index == cancelButtonIndex_) {
    if (auto d = delegate()) d->alertViewCancel(*this);
  }
  dismissWithClickedButtonIndex(index, true);
}

void TSAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
  if (!window_ || dismissing_) return;
  dismissing_ = true;
  auto hold = self();
  if (style_ == kStyleInput && inputTextField_ && inputTextField_->isFirstResponder()) {
    inputTextField_->resignFirstResponder();
  }
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, buttonIndex);
  auto window = window_;
  if (animated) {
    window->setBackgroundColor(gfx::Color::clear());
    window->setAlpha(1);
    std::weak_ptr<TSAlertView> weak = hold;
    ui::View::animate(
        kFadeDuration,
        [window] {
          window->resignKey();
          window->setAlpha(0);
        },
        [weak, buttonIndex](bool) {
          if (auto alert = weak.lock()) alert->releaseWindow(buttonIndex);
        });
  } else {
    window->resignKey();
    releaseWindow(buttonIndex);
  }
}

void TSAlertView::releaseWindow(int buttonIndex) {
  auto hold = self();
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, buttonIndex);
  auto window = std::move(window_);
  if (!window) return;
  removeFromSuperview();
  window->release();
}

// ---- Keyboard ------------------------------------------------------------------------------

void TSAlertView::observeKeyboard() {
  auto& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<TSAlertView> weak = self();
  keyboardShow_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr,
                                     [weak](const base::Notification& n) {
                                       if (auto alert = weak.lock()) alert->onKeyboardWillShow(n);
                                     });
  keyboardHide_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr,
                                     [weak](const base::Notification&) {
                                       if (auto alert = weak.lock()) alert->onKeyboardWillHide();
                                     });
}

void TSAlertView::onKeyboardWillShow(const base::Notification& notification) {
  ui::View* parent = superview();
  ui::Window* window = this->window();
  if (!parent || !window) return;
  const gfx::Rect onScreen =
      ui::Keyboard::frameFromValue(notification.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  gfx::Rect keyboard = onScreen;
  keyboard.origin = window->convertPointFromScreen(onScreen.origin);
  keyboard = parent->convertRectFromView(keyboard, nullptr);
  if (!keyboard.intersects(frame())) return;
  const double top = keyboard.minY();
  if (frame().height() > top - 20) {
    setMaxHeight(top - 20);
    sizeToFit();
    layoutIfNeeded();
    recalcSizeAndLayout(true);
  }
  ui::View::animate(0.2, [this, top] {
    setCenter(gfx::Point(center().x, top / 2));
    setFrame(frame().integral());
  });
}

void TSAlertView::onKeyboardWillHide() {
  if (!superview()) return;
  ui::View::animate(0.2, [this] {
    setCenter(superview()->bounds().center());
    setFrame(frame().integral());
  });
}
