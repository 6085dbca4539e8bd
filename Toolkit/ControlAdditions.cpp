/*
 * Styles buttons and controls through calls on the object passed in or newly made. The colours per
 * state live on the control itself as associated values: setBackgroundColor() stores one and, on
 * first use, adds two touch actions that read the values back at each touch. A later call
 * therefore only replaces the stored value. The picture buttons need no such actions, since their
 * pressed look is set as the button's own highlighted state.
 */
#include "Toolkit/ControlAdditions.h"

#include <cmath>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/TapGestureRecognizer.h"

namespace {

// Stretchable from the middle: caps of half the width and height, cut to whole points.
std::shared_ptr<gfx::Image> middleStretched(const std::string& name) {
  // A 41 x 30 picture gets caps of 20 and 15. When the name finds no picture, the callers hand the
  // null on as that state's picture.
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  return image->stretchable(std::floor(image->size().width / 2),
                            std::floor(image->size().height / 2));
}

// Red, green, blue, alpha: the order applyAttached() reads them in.
base::Value colorValue(const gfx::Color& c) {
  auto v = base::Value::array();
  v.append(c.r());
  v.append(c.g());
  v.append(c.b());
  v.append(c.alpha());
  return v;
}

void applyAttached(ui::Control& control, const char* key) {
  const base::Value v = control.associatedValue(key);
  // A state that has no colour stored yet leaves the background as it is.
  if (!v.isArray() || v.count() != 4) return;
  control.setBackgroundColor(gfx::Color(v[0].doubleValue(), v[1].doubleValue(),
                                        v[2].doubleValue(), v[3].doubleValue()));
}

void installStateHandler(ui::Control& control) {
  // The flag sits on the control, so setting the second colour, or changing one later, does not
  // add the actions again.
  if (control.associatedValue(ControlAdditions::kStateHandleKey).boolValue()) return;
  control.setAssociatedValue(ControlAdditions::kStateHandleKey, base::Value(true));
  // Owner-less actions live as long as the control; they reach it through the sender.
  control.addTarget({}, [](ui::Control& c) {
    applyAttached(c, ControlAdditions::kHighlightedBackgroundColorKey);
  }, ui::kControlEventTouchDown);
  // A touch can end inside, outside or by being cancelled; with one of the three left out, that
  // ending would leave the highlighted colour on.
  control.addTarget({}, [](ui::Control& c) {
    applyAttached(c, ControlAdditions::kNormalBackgroundColorKey);
  }, ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside | ui::kControlEventTouchCancel);
}

}  // namespace

std::shared_ptr<ui::Button> ControlAdditions::tabrinStdButtonWithFrame(
    const gfx::Rect& frame, const std::string& title, const std::string& backgroundImageName) {
  auto button = ui::Button::create(ui::ButtonType::RoundedRect, frame);
  applyStdButtonStyle(*button, title, backgroundImageName);
  return button;
}

void ControlAdditions::applyStdButtonStyle(ui::Button& button, const std::string& title,
                                           const std::string& backgroundImageName) {
  button.setBackgroundColor(gfx::Color::clear());
  button.setTitle(title, ui::kControlStateNormal);
  button.setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  // Disabled (a code's countdown), the title stays white: the stock grey cannot be read on the
  // button's colour, and the words say why it waits.
  button.setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  button.setBackgroundImage(middleStretched(backgroundImageName), ui::kControlStateNormal);
  button.setBackgroundImage(middleStretched(backgroundImageName + "_touch"), ui::kControlStateHighlighted);
}

std::shared_ptr<ui::Button> ControlAdditions::tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                      const std::string& imageName) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundColor(gfx::Color::clear());
  button->setImage(middleStretched(imageName), ui::kControlStateNormal);
  button->setImage(middleStretched(imageName + "_touch"), ui::kControlStateHighlighted);
  return button;
}

void ControlAdditions::centerImageAndTitleWithSpacing(ui::Button& button, double spacing) {
  // The insets are on the sides where image and title meet, the image's right and the title's
  // left, so the pair opens in the middle.
  button.setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, spacing));
  button.setTitleEdgeInsets(gfx::EdgeInsets(0, spacing, 0, 0));
}

void ControlAdditions::setBackgroundColor(ui::Control& control, const gfx::Color& color,
                                          unsigned state) {
  // The state is compared as a whole, not tested bit by bit: highlighted combined with another
  // flag counts as another state and stores nothing.
  if (state == ui::kControlStateNormal) {
    control.setAssociatedValue(kNormalBackgroundColorKey, colorValue(color));
    // While the finger is down the new normal colour is only stored; the touch-up action shows it.
    if (!control.isHighlighted()) control.setBackgroundColor(color);
  } else if (state == ui::kControlStateHighlighted) {
    control.setAssociatedValue(kHighlightedBackgroundColorKey, colorValue(color));
    if (control.isHighlighted()) control.setBackgroundColor(color);
  } else {
    return;
  }
  installStateHandler(control);
}

void ControlAdditions::makeCaptionOfButton(ui::View& caption, const std::shared_ptr<ui::Button>& button) {
  caption.setUserInteractionEnabled(true);
  auto tap = base::make<ui::TapGestureRecognizer>();
  // The caption keeps the recognizer and its action, so a strong pointer here would keep the
  // button alive as long as the caption.
  std::weak_ptr<ui::Button> weakButton = button;
  tap->addTarget(weakButton, [weakButton](ui::GestureRecognizer&) {
    auto pressed = weakButton.lock();
    // Asked at each tap, because the button may have been disabled, hidden or destroyed since the
    // caption was set up.
    if (pressed && pressed->isEnabled() && !pressed->isHidden())
      pressed->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  });
  caption.addGestureRecognizer(tap);
}
