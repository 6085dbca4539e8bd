/*
 * Puts a stretchable card picture behind a list row, one for the normal and one for the selected
 * state, and lays both out with the content view inside two nested margins. The pictures are made
 * once in didInit; each layout pass works the frames out again from the virtual inset methods.
 */
#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"

#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(RoundRectCell, TabrinBaseCell)

namespace {

// The card picture, resizable from a third of its size at the top left and half of it at the
// bottom right.
std::shared_ptr<ui::ImageView> cardView(const char* name) {
  auto image = gfx::Image::named(name);
  if (image) {
    const gfx::Size size = image->size();
    // A picture of 60 by 60 keeps 20 points at the top and left and 30 at the bottom and right, so
    // only the 10 points between them stretch and the corners keep their shape.
    image = image->resizable(gfx::EdgeInsets(size.height / 3, size.width / 3, size.height / 2, size.width / 2));
  }
  return ui::ImageView::create(image);
}

}  // namespace

RoundRectCell::RoundRectCell() = default;
RoundRectCell::RoundRectCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}
RoundRectCell::~RoundRectCell() = default;

void RoundRectCell::didInit() {
  TabrinBaseCell::didInit();
  setBackgroundView(cardView("pm_cell_background"));
  setSelectedBackgroundView(cardView("pm_cell_background_highlight"));
}

gfx::EdgeInsets RoundRectCell::roundRectEdgeInsets() const { return kEdgeInsets; }
gfx::EdgeInsets RoundRectCell::roundRectInnerEdgeInsets() const { return kInnerEdgeInsets; }

void RoundRectCell::layoutSubviews() {
  // The base class lays out first, so the frames set below replace the ones it chose.
  TabrinBaseCell::layoutSubviews();
  const gfx::Rect card = bounds().insetBy(roundRectEdgeInsets());
  if (auto* background = backgroundView()) background->setFrame(card);
  if (auto* selected = selectedBackgroundView()) selected->setFrame(card);
  // With the default margins a 320 by 60 cell gets a card at (5, 5) of 310 by 50 and a content
  // view at (10, 10) of 300 by 40.
  contentView().setFrame(card.insetBy(roundRectInnerEdgeInsets()));
}
