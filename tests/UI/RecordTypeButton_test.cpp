/*
 * Checks a tab button whose parts sit at fixed places and a table cell that insets its card and
 * content. The button carries two separate marks: the bar that setSwitchSelected shows, and the
 * tag by which switchInGroup knows the current tab. TabGroup wires three buttons together, so a
 * tap runs from the driver through the button's target to switchInGroup, and page work is counted
 * only when that returns true. The cell tests compare the class's own insets with zero insets, and
 * the render tests probe the drawn pictures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace record_type_button_test {
namespace {

using controls_test::ControlsTest;

class RecordTypeButtonTest : public ControlsTest {};

TEST_F(RecordTypeButtonTest, PartsKeepFixedPlacesWhateverTheSizeWhileBarAndBackgroundFollowIt) {
  for (const gfx::Rect frame : {gfx::Rect(0, 0, 160, 55), gfx::Rect(20, 30, 90, 40), gfx::Rect(0, 0, 320, 80)}) {
    SCOPED_TRACE(frame.size.width);
    auto button = RecordTypeButton::create(frame);
    ASSERT_TRUE(button->typeImageView() && button->typeLabel() && button->detailLabel() && button->selectedimage());
    EXPECT_EQ(gfx::Rect(10, 15, 25, 25), button->typeImageView()->frame());
    EXPECT_EQ(gfx::Rect(45, 10, 100, 20), button->typeLabel()->frame());
    EXPECT_EQ(gfx::Rect(46, 30, 100, 15), button->detailLabel()->frame());
    // The bar's place comes from the frame given to create(): it starts 10 points above the bottom
    // and is 5 high, so y is 45 for a height of 55.
    EXPECT_EQ(gfx::Rect(0, frame.size.height - 10, frame.size.width, 5), button->selectedimage()->frame());
    EXPECT_TRUE(button->selectedimage()->isHidden());
    // The parts must let touches through, or a tap on the picture or a label would not reach the
    // button.
    EXPECT_FALSE(button->typeImageView()->isUserInteractionEnabled());
    EXPECT_FALSE(button->typeLabel()->isUserInteractionEnabled());
    EXPECT_FALSE(button->detailLabel()->isUserInteractionEnabled());
    EXPECT_TRUE(button->backgroundImageForState(ui::kControlStateNormal));
    EXPECT_TRUE(button->backgroundImageForState(ui::kControlStateHighlighted));
    EXPECT_EQ(16, button->typeLabel()->font().pointSize());
    EXPECT_EQ(10, button->detailLabel()->font().pointSize());
    // Laying out again at another size moves none of the parts.
    button->setFrame(gfx::Rect(0, 0, 200, 100));
    button->layoutIfNeeded();
    EXPECT_EQ(gfx::Rect(10, 15, 25, 25), button->typeImageView()->frame());
    // The bar also stays where creation put it: for the 160 by 55 button it is still (0, 45, 160,
    // 5) once the button is 200 by 100.
    EXPECT_EQ(gfx::Rect(0, frame.size.height - 10, frame.size.width, 5), button->selectedimage()->frame());
  }
}

TEST_F(RecordTypeButtonTest, SwitchSelectedOnlyShowsOrHidesTheBar) {
  auto button = RecordTypeButton::create(gfx::Rect(0, 0, 160, 55));
  button->setTag(7);
  // Both values are repeated to show that setting the same one again changes nothing. The tag must
  // survive, because the group switch uses it as its own mark.
  for (bool on : {true, true, false, false, true}) {
    button->setSwitchSelected(on);
    EXPECT_EQ(!on, button->selectedimage()->isHidden());
    EXPECT_EQ(7, button->tag());
    EXPECT_FALSE(button->isSelected());
  }
}

// Three tabs wired the way the pages wire them; counts the page work.
struct TabGroup {
  std::vector<std::shared_ptr<RecordTypeButton>> buttons;
  int pageWork = 0;
  RecordTypeButton* lastPage = nullptr;

  explicit TabGroup(ui::View& parent) {
    for (int i = 0; i < 3; ++i) {
      auto button = RecordTypeButton::create(gfx::Rect(i * 106, 0, 106, 55));
      // The handler reaches buttons through this, so at tap time it sees all three tabs although
      // the vector was still filling when it was made. The group must therefore stay at its
      // address and outlive the taps.
      button->addTarget({}, [this](ui::Control& control) {
        auto& touched = static_cast<RecordTypeButton&>(control);
        // False means the touched tab was already the current one, so the page work is skipped.
        if (!RecordTypeButton::switchInGroup(touched, buttons)) return;
        ++pageWork;
        lastPage = &touched;
      }, ui::kControlEventTouchUpInside);
      parent.addSubview(button);
      buttons.push_back(button);
    }
  }
  std::vector<bool> bars() const {
    std::vector<bool> out;
    for (const auto& b : buttons) out.push_back(!b->selectedimage()->isHidden());
    return out;
  }
  std::vector<int> tags() const {
    std::vector<int> out;
    for (const auto& b : buttons) out.push_back(b->tag());
    return out;
  }
};

TEST_F(RecordTypeButtonTest, TappingTabsSwitchesTheGroupAndASecondTapOnTheSelectedOneDoesNothing) {
  TabGroup group(*window_);
  // Marked selected at build time without a tag: the first touch still runs the switch.
  group.buttons[0]->setSwitchSelected(true);
  ASSERT_TRUE(driver_->tap(*group.buttons[0]));
  EXPECT_EQ(1, group.pageWork);
  EXPECT_EQ((std::vector<bool>{true, false, false}), group.bars());
  // The switch has set the current tab's tag to 1, and it is this mark, not the bar, that makes
  // the next tap do nothing.
  EXPECT_EQ((std::vector<int>{1, 0, 0}), group.tags());

  ASSERT_TRUE(driver_->tap(*group.buttons[0]));
  EXPECT_EQ(1, group.pageWork) << "the selected tab again is no page work";

  ASSERT_TRUE(driver_->tap(*group.buttons[2]));
  EXPECT_EQ(2, group.pageWork);
  EXPECT_EQ(group.buttons[2].get(), group.lastPage);
  EXPECT_EQ((std::vector<bool>{false, false, true}), group.bars());
  EXPECT_EQ((std::vector<int>{0, 0, 1}), group.tags());
}

TEST_F(RecordTypeButtonTest, RenderShowsTitleDetailAndBar) {
  auto button = RecordTypeButton::create(gfx::Rect(0, 0, 160, 55));
  button->typeImageView()->setImage(controls_test::swatch(25, 25, gfx::Color::fromRGB255(200, 40, 40)));
  button->typeLabel()->setText("我的徒弟");
  button->detailLabel()->setText("共 12 人");
  button->setSwitchSelected(true);
  window_->addSubview(button);
  auto image = controls_test::render(*button, "record-type-button");
  ASSERT_TRUE(image);
  // The picture covers (10, 15) to (35, 40), so (22, 27) is about its middle.
  EXPECT_TRUE(controls_test::probe(*image, 22, 27).near(200, 40, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(45, 10, 100, 20), 122, 122, 122, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(46, 30, 100, 15), 128, 128, 128, 50));
  EXPECT_FALSE(controls_test::probe(*image, 80, 47).clear()) << "the bar";
}

// A row class whose margins are zero.
class FlatRoundRectCell : public RoundRectCell {
 public:
  using RoundRectCell::RoundRectCell;
  // Layout has to ask these virtual methods for its margins; with fixed constants the flat cell's
  // card would not fill the whole frame.
  gfx::EdgeInsets roundRectEdgeInsets() const override { return {}; }
  gfx::EdgeInsets roundRectInnerEdgeInsets() const override { return {}; }
};

TEST_F(RecordTypeButtonTest, RoundRectCellPlacesCardAndContentByItsOwnClassInsets) {
  auto plain = base::make<RoundRectCell>(ui::TableViewCellStyle::Default, "row");
  auto flat = base::make<FlatRoundRectCell>(ui::TableViewCellStyle::Default, "row");
  struct Case {
    RoundRectCell* cell;
    gfx::Rect card;
    gfx::Rect content;
  };
  // The plain cell's card is 5 points in on every side, 300 - 10 = 290 by 70 - 10 = 60, and the
  // content is another 5 points in from the card, 280 by 50.
  const Case cases[] = {{plain.get(), gfx::Rect(5, 5, 290, 60), gfx::Rect(10, 10, 280, 50)},
                        {flat.get(), gfx::Rect(0, 0, 300, 70), gfx::Rect(0, 0, 300, 70)}};
  for (const auto& c : cases) {
    c.cell->setFrame(gfx::Rect(0, 0, 300, 70));
    c.cell->layoutIfNeeded();
    ASSERT_TRUE(c.cell->backgroundView() && c.cell->selectedBackgroundView());
    EXPECT_EQ(c.card, c.cell->backgroundView()->frame());
    EXPECT_EQ(c.card, c.cell->selectedBackgroundView()->frame());
    EXPECT_EQ(c.content, c.cell->contentView().frame());
  }
  EXPECT_EQ(RoundRectCell::kEdgeInsets, plain->roundRectEdgeInsets());
}

TEST_F(RecordTypeButtonTest, RoundRectCellShowsItsCardPictures) {
  auto cell = base::make<RoundRectCell>(ui::TableViewCellStyle::Default, "row");
  cell->setFrame(gfx::Rect(0, 0, 320, 70));
  window_->addSubview(cell);
  cell->layoutIfNeeded();
  auto image = controls_test::render(*cell, "round-rect-cell");
  ASSERT_TRUE(image);
  EXPECT_FALSE(controls_test::probe(*image, 160, 35).clear()) << "the card";
}

}  // namespace
}  // namespace record_type_button_test
