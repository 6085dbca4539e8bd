/*
 * Makes the fold cells' card pictures in pairs, a normal and a touched one, and switches a view
 * between the two.
 */
#include "UI/Common/Views/FoldCell/FoldCellPieces.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

std::shared_ptr<gfx::Image> FoldCellPieces::imageWithName(const std::string& name,
                                                          const gfx::EdgeInsets& insets) {
  auto image = gfx::Image::named(name);
  // A picture that can't be found gives null, so the image view is made without it.
  return image ? image->resizable(insets, gfx::ImageResizingMode::Stretch) : nullptr;
}

std::shared_ptr<ui::ImageView> FoldCellPieces::piece(const std::string& name,
                                                     const gfx::EdgeInsets& insets) {
  auto view = ui::ImageView::create(imageWithName(name, insets));
  // For example, "foldcell_title_folded" is paired with "foldcell_title_folded_touched".
  view->setHighlightedImage(imageWithName(name + "_touched", insets));
  return view;
}

void FoldCellPieces::highlight(ui::View* view, bool highlighted, bool animated) {
  // A null view or one of another kind is ignored, so cells can pass whatever background they
  // have.
  auto* image = dynamic_cast<ui::ImageView*>(view);
  if (!image) return;
  if (!animated) {
    image->setHighlighted(highlighted);
    return;
  }
  auto keep = std::static_pointer_cast<ui::ImageView>(image->shared_from_this());
  ui::View::animate(kHighlightDuration, [keep, highlighted] { keep->setHighlighted(highlighted); });
}
