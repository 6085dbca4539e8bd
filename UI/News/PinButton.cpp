/*
 * Builds a tilted avatar picture with a name label, then fills both from a user on each loadData
 * call. The subviews are sized from the frame's width alone; its height is not used. loadData
 * dereferences the subviews, so didInit has to run first.
 */
#include "UI/News/PinButton.h"

#include <numbers>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PinButton, ui::View)

PinButton::PinButton() = default;
PinButton::PinButton(const gfx::Rect& frame) : ui::View(frame) {}
PinButton::~PinButton() = default;

std::shared_ptr<PinButton> PinButton::create(const gfx::Rect& frame) { return base::make<PinButton>(frame); }

void PinButton::didInit() {
  ui::View::didInit();
  const double w = frame().size.width;
  // For a width of 60 the picture is 60 by 62, and the label below starts at y = 60 and ends at
  // 85.
  avatarView_ = ui::ImageView::create(gfx::Rect(0, 0, w, w + 2));
  avatarView_->layer().setBorderWidth(2);
  avatarView_->layer().setBorderColor(gfx::Color::white());
  avatarView_->setImage(gfx::Image::named("defaultAvatar"));
  addSubview(avatarView_);

  // Laid over the frame's bottom edge: the label reaches below the view, which does not clip.
  name_ = ui::Label::create(gfx::Rect(3, avatarView_->frame().size.height - 2, w, 25));
  name_->setTextAlignment(gfx::TextAlignment::Center);
  name_->setTextColor(gfx::Color::fromRGB255(100, 100, 100));
  name_->setFont(gfx::Font::systemFont(12));
  name_->setBackgroundColor(gfx::Color::clear());
  addSubview(name_);

  // A turn of pi / 32 is 5.625 degrees.
  setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 32));
}

void PinButton::loadData(const std::shared_ptr<UserInfo>& user) {
  // Without a user the picture and name already shown stay.
  if (!user) return;
  auto placeholder = gfx::Image::named("defaultAvatar");
  if (user->avatar.empty()) {
    // Set outright, so a view that showed another person before does not keep that photo.
    avatarView_->setImage(placeholder);
  } else {
    ButtonImageLoader::setImageWithURL(*avatarView_, CampusSingleton::convertNeedPath(user->avatar), placeholder);
  }
  name_->setText(user->displayName());
}
