/*
 * Builds the title row and the content rows of a retractable section from an array value. Row
 * counts and elements go through contentNumberOfRow and titleContentForRow, which turn a value of
 * the wrong kind or a row out of range into an empty answer. The setters just store, so new
 * contents, title or subtitle show when the cells are next built.
 */
#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "UI/PersonalMessage/Views/StrangeListCell.h"
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"

BASE_REGISTER_CLASS(GCCustomSectionController, GCRetractableSectionController)

GCCustomSectionController::GCCustomSectionController() = default;
GCCustomSectionController::GCCustomSectionController(std::weak_ptr<RetractableSectionOwner> viewController)
    : GCRetractableSectionController(std::move(viewController)) {}
GCCustomSectionController::~GCCustomSectionController() = default;

std::size_t GCCustomSectionController::contentNumberOfRow() const {
  // A dictionary or an empty value gives no rows.
  return content_.isArray() ? content_.count() : 0;
}

base::Value GCCustomSectionController::titleContentForRow(std::size_t row) const {
  // With three elements rows 0 to 2 give their element and row 3 an empty value; a content_ that
  // is no array fails the same test.
  return row < contentNumberOfRow() ? content_[row] : base::Value();
}

std::shared_ptr<ui::TableViewCell> GCCustomSectionController::cellForRow(std::size_t row) {
  auto cell = GCRetractableSectionController::cellForRow(row);
  if (cell) cell->setIndentationLevel(1);
  return cell;
}

std::string GCCustomSectionController::titleIdentifier() const {
  return std::string(getClass()->name()) + "title";
}

std::shared_ptr<ui::TableViewCell> GCCustomSectionController::titleCell() {
  const std::string identifier = titleIdentifier();
  std::shared_ptr<StrangeSectionTitleCell> cell;
  // Without a table there is no reuse queue, and a new cell is made below.
  if (auto table = tableView()) {
    cell = std::dynamic_pointer_cast<StrangeSectionTitleCell>(
        table->dequeueReusableCellWithIdentifier(identifier));
  }
  if (!cell) cell = base::make<StrangeSectionTitleCell>(ui::TableViewCellStyle::Value1, identifier);
  // The second condition matters for reused cells: one that showed a subtitle before has to be
  // blanked when this section has none. A cell without the label and without a subtitle to show is
  // left alone.
  if (!subTitle_.empty() || cell->hasAdditionLabel()) cell->additionLabel().setText(subTitle_);
  cell->title().setText(title());
  const std::size_t count = contentNumberOfRow();
  if (count > 0) {
    // The cast matches %d, which expects an int and not a std::size_t.
    cell->number().setText(base::format("%d", static_cast<int>(count)));
  } else {
    cell->number().setText(base::Bundle::localizedString("0"));
    if (auto* label = cell->textLabel()) label->setTextColor(gfx::Color::black());
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setArrowWithOpen(isOpen());
  cell->setNeedsLayout();
  return cell;
}

void GCCustomSectionController::setAccessoryViewOnCell(ui::TableViewCell& cell) {
  // Updates the arrow of an existing title cell in place; cells of other classes are left
  // untouched.
  if (auto* title = dynamic_cast<StrangeSectionTitleCell*>(&cell)) title->setArrowWithOpen(isOpen());
}

std::shared_ptr<ui::TableViewCell> GCCustomSectionController::contentCellForRow(std::size_t row) {
  std::shared_ptr<StrangeListCell> cell;
  if (auto table = tableView()) {
    cell = std::dynamic_pointer_cast<StrangeListCell>(
        table->dequeueReusableCellWithIdentifier(kContentIdentifier));
  }
  if (!cell) cell = StrangeListCell::loadFromInterface();
  // Loading can yield no cell, so callers have to be ready for null.
  if (!cell) return nullptr;
  cell->setCell(titleContentForRow(row));
  return cell;
}

base::Value GCCustomSectionController::didSelectContentCellAtRow(std::size_t row) {
  // Selecting changes nothing in the section; the caller gets the element itself, or an empty
  // value for a row out of range.
  return titleContentForRow(row);
}
