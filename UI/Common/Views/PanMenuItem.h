// An entry of the full-screen menu: a title, grid pictures, and an action run with the entry.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
}

class PanMenuItem : public base::Object {
  BASE_DECLARE_CLASS(PanMenuItem)

 public:
  using Action = std::function<void(PanMenuItem& item)>;

  PanMenuItem();
  ~PanMenuItem() override;

  std::string title;
  std::shared_ptr<gfx::Image> image;             // grid button, normal
  std::shared_ptr<gfx::Image> highlightedImage;  // grid button, pressed
  // The button showing the entry while its level is on screen or stacked; the menu makes and
  // clears it.
  std::shared_ptr<ui::Button> menuBtn;

  void setAction(Action action) { action_ = std::move(action); }
  // Calls the action with the entry; nothing when there is none.
  void runAction();

 private:
  Action action_;
};
