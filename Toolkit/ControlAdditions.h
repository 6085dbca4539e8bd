// Additions to buttons and controls: the standard picture buttons (a "_touch" picture for the
// pressed look, stretched from their middle), image-and-title spacing, and background colours
// per state that follow the finger.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace gfx {
class Color;
}
namespace ui {
class Button;
class Control;
class View;
}

class ControlAdditions {
 public:
  ControlAdditions() = delete;

  // A rounded-rect button with a white title on the named background picture, and the
  // "<name>_touch" picture while pressed; both stretch from the middle.
  static std::shared_ptr<ui::Button> tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                              const std::string& title,
                                                              const std::string& backgroundImageName);
  // Gives `button` that look (for buttons of other classes).
  static void applyStdButtonStyle(ui::Button& button, const std::string& title,
                                  const std::string& backgroundImageName);
  // A custom button showing the named picture (and "<name>_touch" while pressed), no title.
  static std::shared_ptr<ui::Button> tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                              const std::string& imageName);
  // Puts `spacing` between the button's image and its title.
  static void centerImageAndTitleWithSpacing(ui::Button& button, double spacing);

  // The words that name a picture button (its caption beside or under it) take taps too: a tap
  // on `caption` sends the button's touch-up-inside actions, as a tap on the picture does. The
  // caption holds the button weakly.
  static void makeCaptionOfButton(ui::View& caption, const std::shared_ptr<ui::Button>& button);

  // Colours for the normal (0) and highlighted (1) states; other states are ignored. The
  // colour of the state the control is in now applies at once; touch-down and touch-up then
  // switch between the two.
  static void setBackgroundColor(ui::Control& control, const gfx::Color& color, unsigned state);

  // The keys the values are attached under.
  static constexpr const char* kNormalBackgroundColorKey = "key_button_normal_backgroundColor";
  static constexpr const char* kHighlightedBackgroundColorKey =
      "key_button_highlighted_backgroundColor";
  static constexpr const char* kStateHandleKey = "key_backgroundColor_state_handle";

  // The backgrounds of a dialog's two buttons: the confirming one and the other one.
  static constexpr const char* kBtnOrangeBgImageName = "common_btn_orange";
  static constexpr const char* kBtnCyanBgImageName = "common_btn_cyan";
};
