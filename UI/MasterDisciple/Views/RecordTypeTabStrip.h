// The header strip of the master-and-disciple pages, which holds their RecordTypeButton tabs:
// only its top corners are rounded.
#pragma once

namespace ui {
class View;
}

class RecordTypeTabStrip {
 public:
  RecordTypeTabStrip() = delete;

  static constexpr double kCornerRadius = 8;

  // Clear background, masked by a rounded rectangle 8 points taller than the strip.
  static void roundTopCorners(ui::View& strip);
};
