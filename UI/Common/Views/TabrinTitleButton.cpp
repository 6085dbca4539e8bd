/*
 * Stacks two labels and recolours them when the control's state or a stored colour changes. The
 * colour setters, stateDidChange and both ways a touch can finish lead to updateState, which picks
 * one state and hands it to changeToState for a lookup in the two maps. layoutSubviews places the
 * pair from the labels' measured heights.
 */
#include "UI/Common/Views/TabrinTitleButton.h"

#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TabrinTitleButton, ui::Control)

namespace {

std::shared_ptr<ui::Label> makeLine() {
  auto label = ui::Label::create(gfx::Rect());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// An empty colour erases the entry, so changeToState finds none and falls back to
// kDefaultTextColor; erasing a state that was never stored does nothing.
void store(std::map<unsigned, gfx::Color>& dict, std::optional<gfx::Color> color, unsigned state) {
  if (color) {
    dict[state] = *color;
  } else {
    dict.erase(state);
  }
}

// A label's colour when none is stored for the state.
const gfx::Color kDefaultTextColor = gfx::Color::black();

}  // namespace

TabrinTitleButton::TabrinTitleButton() : titleLabel_(makeLine()), subtitleLabel_(makeLine()) {
  addSubview(titleLabel_);
  addSubview(subtitleLabel_);
}
TabrinTitleButton::TabrinTitleButton(const gfx::Rect& frame)
    : ui::Control(frame), titleLabel_(makeLine()), subtitleLabel_(makeLine()) {
  addSubview(titleLabel_);
  addSubview(subtitleLabel_);
}
TabrinTitleButton::~TabrinTitleButton() = default;

std::shared_ptr<TabrinTitleButton> TabrinTitleButton::create(const gfx::Rect& frame) {
  return base::make<TabrinTitleButton>(frame);
}

void TabrinTitleButton::setTitleColor(std::optional<gfx::Color> color, unsigned state) {
  store(titleColorDict_, color, state);
  updateState();
}

void TabrinTitleButton::setSubtitleColor(std::optional<gfx::Color> color, unsigned state) {
  store(subtitleColorDict_, color, state);
  updateState();
}

// Paints the labels without recording the state, so the next updateState replaces these colours
// with those of the control's real state.
void TabrinTitleButton::changeToState(unsigned state) {
  auto title = titleColorDict_.find(state);
  titleLabel_->setTextColor(title != titleColorDict_.end() ? title->second : kDefaultTextColor);
  auto subtitle = subtitleColorDict_.find(state);
  subtitleLabel_->setTextColor(subtitle != subtitleColorDict_.end() ? subtitle->second
                                                                    : kDefaultTextColor);
}

void TabrinTitleButton::updateState() {
  // Tracking is tested before selection, so a selected button shows the highlighted colours while
  // it is touched.
  if (isTracking()) {
    changeToState(ui::kControlStateHighlighted);
  } else if (isSelected()) {
    changeToState(ui::kControlStateSelected);
  } else {
    changeToState(ui::kControlStateNormal);
  }
}

void TabrinTitleButton::endTracking(const gfx::Point& point) {
  ui::Control::endTracking(point);
  // updateState reads isTracking(), so it runs after the base class has handled the end of the
  // touch.
  updateState();
}

void TabrinTitleButton::cancelTracking() {
  ui::Control::cancelTracking();
  updateState();
}

void TabrinTitleButton::layoutSubviews() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double th = titleLabel_->sizeThatFits(gfx::Size(w, h)).height;
  const double sh = subtitleLabel_->sizeThatFits(gfx::Size(w, h)).height;
  // Splits the spare height equally. With h 60, th 20, a gap of 4 and sh 16, top is 10, the
  // subtitle starts at 34 and ends at 50, leaving 10 below. Lines taller together than the control
  // make top negative and overflow equally at both ends.
  const double top = (h - th - labelGap_ - sh) / 2;
  titleLabel_->setFrame(gfx::Rect(0, top, w, th));
  subtitleLabel_->setFrame(gfx::Rect(0, top + th + labelGap_, w, sh));
}
