// The screen a retractable section belongs to: it answers the table the section's rows are
// in, asked each time, so a section works on whichever table the screen currently shows.
#pragma once

#include <memory>

namespace ui {
class TableView;
}

class RetractableSectionOwner {
 public:
  virtual ~RetractableSectionOwner() = default;
  virtual std::shared_ptr<ui::TableView> tableView() const = 0;
};
