/*
 * Supplies the rows of a folding carrier list: a title row showing the current choice and one
 * content row for each known carrier. Picking a carrier stores it, redraws the title and then
 * folds the list through the title row's own selection path. The title's text, icon and colour all
 * derive from the stored choice and the open state, so the choice must be set before the title is
 * redrawn.
 */
#include "UI/MyCampus/ExpressQuery/Controllers/ExpressSectionController.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressType.h"

BASE_REGISTER_CLASS(ExpressSectionController, GCCustomSectionController)

namespace {

// Takes a 0 to 255 level and scales it to 0 to 1; 186 becomes about 0.73.
gfx::Color grey(double white) { return gfx::Color::fromWhite(white / 255.0); }
gfx::Color selectedBackground() { return gfx::Color::fromRGB255(234, 243, 246); }
// The title colour of an open section.
gfx::Color openTitleColor() { return gfx::Color::fromRGB255(50, 79, 133); }

// A missing table, or one with no spare cell, gives a new cell. A reused cell keeps its earlier
// look, so callers set everything they depend on; separate identifiers keep the title's border and
// rounded corners off the carrier rows.
std::shared_ptr<ui::TableViewCell> reusedCell(const std::shared_ptr<ui::TableView>& table, const char* identifier) {
  std::shared_ptr<ui::TableViewCell> cell = table ? table->dequeueReusableCellWithIdentifier(identifier) : nullptr;
  return cell ? cell : ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
}

// A null type clears the image as well as changing the text, or a reused cell would go on showing
// an earlier carrier's icon.
void showType(ui::TableViewCell& cell, const ExpressType* type) {
  cell.imageView()->setImage(type ? gfx::Image::named(type->icon()) : nullptr);
  cell.textLabel()->setText(type ? type->name() : ExpressSectionController::kNoChoiceTitle);
}

}  // namespace

ExpressSectionController::ExpressSectionController() : expressTypeArray_(ExpressType::allTypes()) {}
ExpressSectionController::ExpressSectionController(std::weak_ptr<RetractableSectionOwner> viewController)
    : GCCustomSectionController(std::move(viewController)), expressTypeArray_(ExpressType::allTypes()) {}
ExpressSectionController::~ExpressSectionController() = default;

std::string ExpressSectionController::title() const {
  return selectedExpressType_ ? selectedExpressType_->name() : kNoChoiceTitle;
}

std::size_t ExpressSectionController::contentNumberOfRow() const { return expressTypeArray_.size(); }

// Call this after setting the cell's background colour, because the plain view copies that colour
// at this moment.
void ExpressSectionController::configureCellBg(ui::TableViewCell& cell) {
  auto plain = ui::View::create(cell.bounds());
  plain->setBackgroundColor(cell.backgroundColor());
  cell.setBackgroundView(plain);
  auto selected = ui::View::create(cell.bounds());
  selected->setBackgroundColor(selectedBackground());
  cell.setSelectedBackgroundView(selected);
}

// The open state wins over the choice. When closed, a chosen carrier shows in the darker grey 117
// and the prompt in the paler 186.
gfx::Color ExpressSectionController::titleTextColor() const {
  if (isOpen()) return openTitleColor();
  return selectedExpressType_ ? grey(117) : grey(186);
}

std::shared_ptr<ui::TableViewCell> ExpressSectionController::titleCell() {
  auto cell = reusedCell(tableView(), kTitleIdentifier);
  cell->setIndentationLevel(1);
  cell->textLabel()->setFont(gfx::Font::systemFont(16));
  cell->layer().setCornerRadius(8);
  cell->layer().setBorderColor(grey(218));
  cell->layer().setBorderWidth(1);
  cell->setClipsToBounds(true);
  cell->setBackgroundColor(gfx::Color::white());
  configureCellBg(*cell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  showType(*cell, selectedExpressType_.get());
  cell->textLabel()->setTextColor(titleTextColor());
  return cell;
}

void ExpressSectionController::setAccessoryViewOnCell(ui::TableViewCell& cell) {
  // Called as the section opens or closes: the title takes the colour of the new state.
  cell.textLabel()->setTextColor(titleTextColor());
}

// The row counts carriers only, so 0 is the first carrier and not the title. A row past the end
// shows the no-choice text instead of reading outside the array.
std::shared_ptr<ui::TableViewCell> ExpressSectionController::contentCellForRow(std::size_t row) {
  auto cell = reusedCell(tableView(), kTypeIdentifier);
  cell->setIndentationLevel(1);
  cell->textLabel()->setTextColor(grey(102));
  cell->textLabel()->setFont(gfx::Font::systemFont(16));
  cell->setBackgroundColor(grey(230));
  configureCellBg(*cell);
  showType(*cell, row < expressTypeArray_.size() ? expressTypeArray_[row].get() : nullptr);
  return cell;
}

// A row past the end leaves the earlier choice in place. Without a table the new choice is still
// kept, and only the redraw and the folding are skipped.
base::Value ExpressSectionController::didSelectContentCellAtRow(std::size_t row) {
  if (row >= expressTypeArray_.size()) return {};
  selectedExpressType_ = expressTypeArray_[row];
  auto table = tableView();
  if (!table) return {};
  // The title is rebuilt while the list is still open, so it gets the open colour; the fold that
  // follows recolours it through setAccessoryViewOnCell.
  table->reloadRowsAtIndexPaths({ui::IndexPath(0, 0)}, ui::TableViewRowAnimation::None);
  // Folding in is the title row's own toggle.
  table->selectRowAtIndexPath(ui::IndexPath(0, 0), false, ui::TableViewScrollPosition::None);
  didSelectCellAtRow(0);
  return {};
}
