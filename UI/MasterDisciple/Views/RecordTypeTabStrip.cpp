/*
 * Rounds only the top corners of a strip by masking its layer with a taller rounded rectangle.
 */
#include "UI/MasterDisciple/Views/RecordTypeTabStrip.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"

void RecordTypeTabStrip::roundTopCorners(ui::View& strip) {
  strip.setBackgroundColor(gfx::Color::clear());
  auto mask = ui::Layer::create();
  // The lower rounded corners fall below the strip's bounds, so its bottom edge stays square; the
  // size is read once, here.
  mask->setFrame(gfx::Rect(0, 0, strip.bounds().width(), strip.bounds().height() + kCornerRadius));
  mask->setBackgroundColor(gfx::Color::black());
  mask->setCornerRadius(kCornerRadius);
  strip.layer().setMask(mask);
}
