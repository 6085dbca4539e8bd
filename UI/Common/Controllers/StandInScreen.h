// The one screen that stands in for a screen whose feature has not arrived yet. It is
// registered under that screen's class name (unless a real class took the name first), so the
// launcher, the home, the side menu, the feed, the settings and the bus find it by name exactly
// as they will find the real screen. It shows the app's navigation bar with the feature's name
// and a working back item, and tells the user in the app's words that the feature is coming.
// It keeps the argument it was opened with (the record the real screen will show).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Label;
}

class StandInScreen : public TabrinContainerController {
 public:
  // What every stand-in says under its title.
  static constexpr const char* kComingSoon = "该功能即将上线，敬请期待";

  StandInScreen(const base::Class* standsFor, std::string title);

  // The class it stands in for: isKindOfClass and findController answer for it.
  const base::Class* getClass() const override { return standsFor_; }

  void initWithJS(const base::Value& argument) override { argument_ = argument; }
  void setUpTabrinContainer() override;

  const std::string& title() const { return title_; }
  const std::string& standsForName() const;
  const base::Value& argument() const { return argument_; }
  const std::shared_ptr<ui::Label>& captionLabel() const { return caption_; }

  // Registers a stand-in under each waiting screen's name that has no class yet.
  static void registerStandIns();

 private:
  const base::Class* standsFor_;
  std::string title_;
  base::Value argument_;
  std::shared_ptr<ui::Label> caption_;
};
