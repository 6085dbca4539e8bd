#include "UI/Rank/Views/RankPhotoWall.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/TabrinAvatarButton.h"

namespace rank_photo_wall {
namespace {

constexpr double kStripHeight = 40;
constexpr double kSlotSide = 58;
constexpr double kColumns = 4;
constexpr double kRowPitch = 68;

ui::Interface buildRankPhotoWall() {
  ui::Interface layout;
  auto wall = ui::View::create(gfx::Rect(0, 0, kWidth, kHeight));
  wall->setBackgroundColor(gfx::Color::clear());

  auto strip = ui::View::create(gfx::Rect(0, 0, kWidth, kStripHeight));
  strip->setBackgroundColor(gfx::Color::fromRGB255(0xEE, 0xF7, 0xFA));
  wall->addSubview(strip);
  auto mates = ui::Label::create(gfx::Rect(12, 8, 170, 24));
  mates->setFont(gfx::Font::systemFont(14));
  mates->setTextColor(gfx::Color::fromRGB255(0x31, 0xA4, 0xC9));
  mates->setBackgroundColor(gfx::Color::clear());
  strip->addSubview(mates);
  auto change = ui::Button::create();
  change->setFrame(gfx::Rect(kWidth - 92, 7, 80, 26));
  change->setTitle(kChangePhotosTitle, ui::kControlStateNormal);
  change->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  change->titleLabel()->setFont(gfx::Font::systemFont(14));
  change->setBackgroundColor(gfx::Color::fromRGB255(0x26, 0x7E, 0x9B));  // deep enough for its white title
  change->layer().setCornerRadius(6);
  change->setClipsToBounds(true);
  strip->addSubview(change);

  // Four equal gaps around and between the slots of a row.
  const double gap = (kWidth - kColumns * kSlotSide) / (kColumns + 1);
  for (int i = 0; i < kSlotCount; ++i) {
    const int row = i / static_cast<int>(kColumns);
    const int column = i % static_cast<int>(kColumns);
    auto slot = TabrinAvatarButton::create(
        gfx::Rect(gap + column * (kSlotSide + gap), kStripHeight + 10 + row * kRowPitch, kSlotSide, kSlotSide));
    wall->addSubview(slot);
    slot->custominit();
    slot->setTag(kFirstSlotTag + i);
  }

  layout.topLevel.push_back(wall);
  layout.outlets = {{kSchoolMateOutlet, mates}, {kChangePhotosOutlet, change}};
  return layout;
}

}  // namespace

bool registerLayout() {
  return ui::InterfaceRegistry::isRegistered(kLayoutName) ||
         ui::InterfaceRegistry::registerInterface(kLayoutName, buildRankPhotoWall);
}

BASE_REGISTER_AT_START(registerLayout());

}  // namespace rank_photo_wall
