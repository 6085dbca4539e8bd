// The entry card's "其它方式登陆" button: the shared horizontal button with its title in a
// right-aligned column on the left and the arrow after it, the arrow turning when the panel of
// outside accounts opens.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Login/NewLoginView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace login_type_button_test {

using controls_test::hasInk;
using controls_test::render;

class LoginTypeButtonTest : public controls_test::ControlsTest {};

TEST_F(LoginTypeButtonTest, TheTitleComesFirstInItsColumnAndTheArrowAfterIt) {
  auto card = base::make<NewLoginView>(gfx::Rect(20, 60, 280, 320), NewLoginView::kTypeEntry);
  window_->addSubview(card);
  window_->layoutIfNeeded();
  const std::shared_ptr<TabrinHorizontalButton> button = card->loginTypeBtn();
  ASSERT_TRUE(button);
  ASSERT_TRUE(std::dynamic_pointer_cast<TabrinHorizontalButton>(std::shared_ptr<ui::View>(button)));
  // A little in from the photograph's right and bottom edges.
  EXPECT_EQ(button->frame(), gfx::Rect(280 - 126, NewLoginView::kHeadHeight - 30, 120, 24));
  EXPECT_TRUE(button->textFirst());
  EXPECT_EQ(button->textAreaWidth(), NewLoginView::kLoginTypeTextWidth);

  button->layoutIfNeeded();
  const gfx::Rect title = button->titleLabel()->frame();
  const gfx::Rect arrow = button->imageView()->frame();
  EXPECT_EQ(title.minX(), 0);
  EXPECT_EQ(title.width(), NewLoginView::kLoginTypeTextWidth);
  EXPECT_EQ(button->titleLabel()->textAlignment(), gfx::TextAlignment::Right);
  EXPECT_DOUBLE_EQ(arrow.minX(), 96 + (120 - 96 - arrow.width()) / 2) << "centred after the column";
  EXPECT_DOUBLE_EQ(arrow.minY(), (24 - arrow.height()) / 2);

  // The white title sits at the right end of its column, next to the arrow.
  auto image = render(*window_, "login-type-button");
  ASSERT_TRUE(image);
  const gfx::Rect onScreen(20 + button->frame().minX(), 60 + button->frame().minY(), 120, 24);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(onScreen.minX() + 60, onScreen.minY(), 36, 24), 255, 255, 255, 30))
      << "title ink just left of the arrow";

  ASSERT_TRUE(driver_->tap(*button));
  EXPECT_TRUE(button->isSelected()) << "the panel of outside accounts opens";
}

}  // namespace login_type_button_test
