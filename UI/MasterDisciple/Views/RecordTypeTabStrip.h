// The header strip of the master-and-disciple pages: a strip with only its top corners rounded
// and a group of RecordTypeButton tabs that follow one rule. A touch on the selected tab (tag
// not 0) does nothing; otherwise the touched tab shows its bar and gets tag 1, and every other
// tab hides its bar and gets tag 0.
#pragma once

#include <memory>
#include <vector>

namespace ui {
class View;
}
class RecordTypeButton;

class RecordTypeTabStrip {
 public:
  RecordTypeTabStrip() = delete;

  static constexpr double kCornerRadius = 8;

  // Clear background, masked by a rounded rectangle 8 points taller than the strip.
  static void roundTopCorners(ui::View& strip);
  // The tab rule; true when the touched tab became the selected one (the page's own work
  // follows then).
  static bool select(RecordTypeButton& touched, const std::vector<RecordTypeButton*>& group);
};
