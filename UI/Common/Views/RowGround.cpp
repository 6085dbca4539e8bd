#include "UI/Common/Views/RowGround.h"

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/View.h"

std::shared_ptr<ui::View> RowGround::withPicture(const std::string& name, const gfx::Rect& rowFrame) {
  auto background = ui::View::create(gfx::Rect(0, 0, rowFrame.width(), rowFrame.height()));
  auto image = gfx::Image::named(name);
  auto picture = ui::ImageView::create(image);
  const double height = image ? image->size().height : 0;
  picture->setFrame(gfx::Rect(0, (rowFrame.height() - height) / 2, rowFrame.width(), height));
  // Centred down the row whatever height the list gives the row, not hanging below a lower one.
  picture->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin |
                               ui::kAutoresizingFlexibleBottomMargin);
  background->addSubview(picture);
  return background;
}
