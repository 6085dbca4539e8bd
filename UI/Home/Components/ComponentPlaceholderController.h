// Stands in for the screen of an app component whose feature has not arrived yet: registered
// under that screen's class name, so the launcher finds it in the class registry exactly as it
// will find the real screen, and it says which screen it holds the place of. The feature's own
// class takes the name when it registers first.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Label;
}

class ComponentPlaceholderController : public TabrinContainerController {
 public:
  ComponentPlaceholderController(const base::Class* standsFor, std::string title);

  // The class it stands in for: isKindOfClass and findController answer for it.
  const base::Class* getClass() const override { return standsFor_; }

  void setUpTabrinContainer() override;

  const std::string& title() const { return title_; }
  const std::string& standsForName() const;
  const std::shared_ptr<ui::Label>& captionLabel() const { return caption_; }

  // Registers a placeholder under each component screen's name that has no class yet.
  static void registerPlaceholders();

 private:
  const base::Class* standsFor_;
  std::string title_;
  std::shared_ptr<ui::Label> caption_;
};
