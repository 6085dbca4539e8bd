/*
 * Builds a tile whose logo and name are sized from the frame's width and wires a tap to the
 * delegate. The views and the recognizer are made in create(), not in the constructors, so a tile
 * made directly has null views and no tap. A tap runs from the recognizer through actionItemView
 * to the delegate.
 */
#include "UI/Group/Views/TeamItemView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLogoView.h"

BASE_REGISTER_CLASS(TeamItemView, ui::View)

TeamItemView::TeamItemView() = default;
TeamItemView::TeamItemView(const gfx::Rect& frame) : ui::View(frame) {}
TeamItemView::~TeamItemView() = default;

std::shared_ptr<TeamItemView> TeamItemView::create(const gfx::Rect& frame, const DMGroup& group) {
  auto tile = base::make<TeamItemView>(frame);
  tile->setBackgroundColor(gfx::Color::clear());
  const double s = frame.width();
  // With a width of 100 the logo is 68 square and ends at y 78, so the name starts at y 83 and
  // ends at 98.
  tile->logoView_ = TabrinLogoView::create(gfx::Rect(16, 10, s - 32, s - 32));
  tile->logoView_->setUserInteractionEnabled(false);
  ButtonImageLoader::setImageWithURL(*tile->logoView_, CampusSingleton::convertNeedPath(group.logo),
                                     gfx::Image::named("tabrin_group_default_logo_image"));
  tile->addSubview(tile->logoView_);

  tile->nameLabel_ = ui::Label::create(gfx::Rect(0, tile->logoView_->frame().maxY() + 5, s, 15));
  tile->nameLabel_->setFont(gfx::Font::systemFont(14));
  tile->nameLabel_->setTextColor(gfx::Color::fromRGB255(80, 80, 80));
  tile->nameLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tile->nameLabel_->setBackgroundColor(gfx::Color::clear());
  tile->nameLabel_->setText(group.name);
  tile->addSubview(tile->nameLabel_);

  auto recognizer = base::make<ui::TapGestureRecognizer>();
  // The tile holds the recognizer and the recognizer holds this closure; a strong pointer here
  // would close the loop and the tile would never be freed.
  std::weak_ptr<TeamItemView> weak = tile;
  recognizer->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->actionItemView();
  });
  tile->addGestureRecognizer(recognizer);
  return tile;
}

// The tag is read at the tap, so the owner may set it after create().
void TeamItemView::actionItemView() {
  if (auto delegate = delegate_.lock()) delegate->actionToItemTeam(tag());
}
