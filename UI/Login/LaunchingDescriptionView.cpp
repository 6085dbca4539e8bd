/*
 * Turns a text into one white label per character, then reveals the labels one per timer tick. The
 * calls have an order: didInit makes the timer and the button, setDescriptionString fills
 * layerArray_, and showInView starts the ticks. index_ is the shared progress mark: it is the next
 * label to reveal and also the number already revealed. The end of the text and a tap on the skip
 * button are both reported to the weak delegate, and the view stays up until dismiss is called.
 */
#include "UI/Login/LaunchingDescriptionView.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(LaunchingDescriptionView, ui::View)

LaunchingDescriptionView::LaunchingDescriptionView(const gfx::Rect& frame) : ui::View(frame) {}

LaunchingDescriptionView::~LaunchingDescriptionView() {
  if (timerWrapper_) timerWrapper_->stopTimer();
}

void LaunchingDescriptionView::didInit() {
  ui::View::didInit();
  timerWrapper_ = base::make<TabrinTimerWrapper>();
  auto self = std::static_pointer_cast<LaunchingDescriptionView>(shared_from_this());
  // This shared_ptr shares ownership with the view but points at its TimerDelegate base. It needs
  // shared_from_this, which is why the setup is here and not in the constructor.
  timerWrapper_->setDelegate(std::shared_ptr<TimerDelegate>(self, static_cast<TimerDelegate*>(this)));
  skipBtn_ = ui::Button::create(ui::ButtonType::Custom);
  std::weak_ptr<LaunchingDescriptionView> weakSelf = self;
  skipBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->actionSkip();
      },
      ui::kControlEventTouchUpInside);
}

void LaunchingDescriptionView::setDescriptionString(const std::string& text) {
  for (const auto& layer : layerArray_) layer->removeFromSuperview();
  layerArray_.clear();
  // Lines are centred on the width the view has now. showInView changes the frame without laying
  // the text out again, so the view needs its final width before this call.
  const double middle = bounds().width() / 2;
  const std::vector<std::string> lines = base::split(text, "\n");
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // One square per character as a reader sees it (a grapheme), never half of one.
    const std::vector<std::string> characters = base::composedCharacters(lines[n]);
    // The last square has no gap after it, hence the 5 taken off. Four characters give 25 * 4 - 5
    // = 95; in a view 320 wide the first starts at 160 - 47.5 = 112.5 and the last ends at 207.5.
    const double width = kPitch * static_cast<double>(characters.size()) - 5;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      addTextLayerWithFrame(gfx::Rect(middle - width / 2 + kPitch * static_cast<double>(i),
                                      kFirstLineTop + kPitch * static_cast<double>(n), kGlyph, kGlyph),
                            characters[i]);
    }
  }
}

void LaunchingDescriptionView::addTextLayerWithFrame(const gfx::Rect& frame, const std::string& text) {
  auto layer = ui::Label::create(frame);
  layer->setFont(gfx::Font::fontWithName("qnmlbg", 20));
  layer->setText(text);
  layer->setTextAlignment(gfx::TextAlignment::Center);
  layer->setTextColor(gfx::Color::white());
  layer->setBackgroundColor(gfx::Color::clear());
  layerArray_.push_back(layer);
}

void LaunchingDescriptionView::showInView(const std::shared_ptr<ui::View>& view) {
  if (!view) return;
  setFrame(view->bounds());
  setBackgroundColor(gfx::Color::clear());
  view->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  const gfx::Rect area = view->bounds();
  skipBtn_->setFrame(gfx::Rect(area.maxX() - kSkipSize, area.maxY() - kSkipSize, kSkipSize, kSkipSize));
  skipBtn_->setBackgroundImage(gfx::Image::named("launching_slash_skip"), ui::kControlStateNormal);
  skipBtn_->setBackgroundImage(gfx::Image::named("launching_slash_skip_touch"), ui::kControlStateHighlighted);
  addSubview(skipBtn_);
  timerWrapper_->startTimerWithTimeInterval(kInterval, true);
}

void LaunchingDescriptionView::dismiss() {
  delegate_.reset();
  if (timerWrapper_) timerWrapper_->stopTimer();
  removeFromSuperview();
}

void LaunchingDescriptionView::actionSkip() {
  if (auto delegate = delegate_.lock()) delegate->skipDescriptionView();
}

// Three characters take three ticks to appear; the fourth tick stops the timer and reports. With
// no characters the first tick reports.
void LaunchingDescriptionView::handleTimer(TabrinTimerWrapper&, base::Timer&) {
  if (index_ < static_cast<int>(layerArray_.size())) {
    // The character slides up into its square.
    auto layer = layerArray_[static_cast<std::size_t>(index_)];
    const gfx::Rect target = layer->frame();
    // A label bound for y 240 starts at 260. The slide lasts 0.25 s and ticks come every 0.2 s, so
    // neighbouring slides overlap a little.
    layer->setFrame(target.offsetBy(0, target.height()));
    layer->setAlpha(0);
    addSubview(layer);
    ui::View::animate(kSlideDuration, [layer, target] {
      layer->setFrame(target);
      layer->setAlpha(1);
    });
    ++index_;
    return;
  }
  timerWrapper_->stopTimer();
  if (auto delegate = delegate_.lock()) delegate->didFullyAppearDescriptionView(*this);
}
