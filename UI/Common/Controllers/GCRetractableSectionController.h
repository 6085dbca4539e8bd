// One table section held as an object: a title row (row 0) that opens and closes the section
// and, while it is open, one row per element of its contents. The screen's data source asks
// the section for its row count and cells; a tap on the title row flips the open flag and
// inserts or deletes the content rows in one table update (from the top), scrolls the title
// near the top when it opened, and deselects it. A section without content only flips its
// flag. setOpen() only stores the flag: the screen reloads.
//
// Sections derive from it and answer the hooks: the title cell, the content count, the
// content cells (and their group variant), and what a tapped content row stands for.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace ui {
class TableView;
class TableViewCell;
}  // namespace ui
class RetractableSectionOwner;

class GCRetractableSectionController : public base::Object {
  BASE_DECLARE_CLASS(GCRetractableSectionController)

 public:
  GCRetractableSectionController();
  // A closed section belonging to `viewController` (not retained).
  explicit GCRetractableSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~GCRetractableSectionController() override;

  std::shared_ptr<RetractableSectionOwner> viewController() const { return viewController_.lock(); }
  // The owner's table, asked each time.
  std::shared_ptr<ui::TableView> tableView() const;

  bool isOpen() const { return open_; }
  void setOpen(bool open) { open_ = open; }

  // contentNumberOfRow() + 1 when open, 1 when closed.
  std::size_t numberOfRow() const;
  // Row 0: titleCell(); row r > 0: contentCellForRow(r - 1).
  virtual std::shared_ptr<ui::TableViewCell> cellForRow(std::size_t row);
  // Row 0: titleCell(); row r > 0: contentCellForRowForGroup(r - 1).
  virtual std::shared_ptr<ui::TableViewCell> cellForRowForGroup(std::size_t row);
  // Row 0 toggles the section and answers nil; row r > 0 answers
  // didSelectContentCellAtRow(r - 1). The section's place in the table is the selected row's,
  // else the place of the title cell this section made last.
  base::Value didSelectCellAtRow(std::size_t row);

  // Hooks.
  virtual std::string title() const { return {}; }
  virtual std::size_t contentNumberOfRow() const { return 0; }
  virtual base::Value titleContentForRow(std::size_t row) const {
    (void)row;
    return {};
  }
  virtual std::shared_ptr<ui::TableViewCell> titleCell() = 0;
  virtual std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) = 0;
  virtual std::shared_ptr<ui::TableViewCell> contentCellForRowForGroup(std::size_t row) {
    return contentCellForRow(row);
  }
  virtual void setAccessoryViewOnCell(ui::TableViewCell& cell) { (void)cell; }
  virtual base::Value didSelectContentCellAtRow(std::size_t row) {
    (void)row;
    return {};
  }

 protected:
  // The title cell the section handed out last, for finding its place on a tap from code.
  void rememberTitleCell(const std::shared_ptr<ui::TableViewCell>& cell) { titleCell_ = cell; }

 private:
  void toggle();

  std::weak_ptr<RetractableSectionOwner> viewController_;
  bool open_ = false;
  std::weak_ptr<ui::TableViewCell> titleCell_;
};
