// The pinned picture of a person: its parts' frames at the pop-ups' 50 × 70 (the name reaching
// 5 points below the view), the tilt, the placeholder avatar for a user without one, a name cut
// to one line, and a render.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/News/PinButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace pin_button_test {
namespace {

using controls_test::probe;

class PinButtonTest : public controls_test::ControlsTest {};

TEST_F(PinButtonTest, PartsSitAsThePopUpsUseThemAndTheViewIsTilted) {
  auto pin = PinButton::create(gfx::Rect(10, 10, 50, 70));
  EXPECT_EQ(pin->avatarView()->frame(), gfx::Rect(0, 0, 50, 52));
  EXPECT_EQ(pin->name()->frame(), gfx::Rect(3, 50, 50, 25));
  EXPECT_GT(pin->name()->frame().maxY(), pin->bounds().maxY()) << "5 points below the frame";
  EXPECT_FALSE(pin->clipsToBounds());
  const gfx::AffineTransform t = pin->transform();
  EXPECT_NEAR(std::atan2(t.b, t.a), std::numbers::pi / 32, 1e-9) << "clockwise on screen";

  pin->loadData(UserInfo::userInfoWithUserID("20002", "一个名字很长很长很长的同学", ""));
  EXPECT_EQ(pin->avatarView()->image(), gfx::Image::named("defaultAvatar"));
  EXPECT_EQ(pin->name()->text(), "一个名字很长很长很长的同学");
  EXPECT_EQ(pin->name()->numberOfLines(), 1);
  EXPECT_EQ(pin->name()->lineBreakMode(), gfx::LineBreakMode::TruncateTail);
}

TEST_F(PinButtonTest, Renders) {
  auto board = ui::View::create(gfx::Rect(0, 0, 120, 120));
  board->setBackgroundColor(gfx::Color::fromRGB255(60, 90, 120));
  auto pin = PinButton::create(gfx::Rect(30, 20, 50, 70));
  pin->loadData(UserInfo::userInfoWithUserID("20002", "林同学", ""));
  // On a dark board the name is written white, as the invite panel writes it.
  pin->name()->setTextColor(gfx::Color::white());
  board->addSubview(pin);
  auto image = controls_test::render(*board, "pin-button");
  ASSERT_TRUE(image);
  // The white frame along the avatar's top edge, the picture inside it, the board around it.
  const gfx::Point top = pin->convertPointToView(gfx::Point(25, 1), board.get());
  EXPECT_TRUE(probe(*image, top.x, top.y).near(255, 255, 255, 30)) << probe(*image, top.x, top.y);
  EXPECT_TRUE(probe(*image, 10, 110).near(60, 90, 120)) << probe(*image, 10, 110);
  const gfx::Rect name = pin->convertRectToView(pin->name()->frame(), board.get());
  EXPECT_TRUE(controls_test::hasInk(*image, name, 255, 255, 255, 40)) << "the white name";
}

}  // namespace
}  // namespace pin_button_test
