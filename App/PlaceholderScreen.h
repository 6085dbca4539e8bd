// A screen that stands in for a screen class whose feature has not arrived yet (the side menu
// behind the home, the screens the home opens): it is registered under that class's name, so
// the root screen, the home and the bus find it exactly as they will find the real one (by
// name, by findController), and it says on screen which page it holds the place of. The
// feature's own class replaces the registration when it arrives.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "TabrinFoundation/BaseViewController.h"

namespace ui {
class Label;
}

class PlaceholderScreen : public BaseViewController {
 public:
  PlaceholderScreen(const base::Class* standsFor, std::string caption);

  // The class it stands in for: isKindOfClass and the bus's findController answer for it.
  const base::Class* getClass() const override { return standsFor_; }

  void viewDidLoad() override;

  const std::string& caption() const { return caption_; }

  // Registers the placeholder classes under their names unless a class of that name exists.
  static void registerPlaceholders();

 private:
  // The caption and, once a profile is known, who is logged in.
  void showCaption();

  const base::Class* standsFor_;
  std::string caption_;
  std::shared_ptr<ui::Label> label_;
  base::NotificationCenter::ObserverToken profileObserver_;
};
