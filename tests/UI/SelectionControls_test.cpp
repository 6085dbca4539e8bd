#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Label.h"
#include "UI/Common/Views/CheckBox.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Common/Views/TabrinSwitchView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace selection_controls_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

const gfx::Color kOff = gfx::Color::fromRGB255(200, 200, 200);
const gfx::Color kOn = gfx::Color::fromRGB255(30, 150, 60);

class Choices : public TabrinRadioGroupDelegate, public ChecBoxDelegate {
 public:
  void didSelectRadio(TabrinRadioGroup&, TabrinRadioBox* radio, TabrinRadioBox* last) override {
    selections.push_back({radio, last});
  }
  void checBoxStatusChange(bool checked) override { checks.push_back(checked); }
  std::vector<std::pair<TabrinRadioBox*, TabrinRadioBox*>> selections;
  std::vector<bool> checks;
};

class SelectionTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    choices_ = std::make_shared<Choices>();
    group_ = base::make<TabrinRadioGroup>();
    group_->setDelegate(choices_);
    for (int i = 0; i < 3; ++i) {
      auto box = TabrinRadioBox::createWithRadioGroup(group_);
      box->setFrame(gfx::Rect(20 + i * 70, 40, 60, 30));
      styled(*box);
      window_->addSubview(box);
      boxes_.push_back(box);
    }
  }
  static void styled(ui::ImageView& view) {
    view.setImage(swatch(60, 30, kOff));
    view.setHighlightedImage(swatch(60, 30, kOn));
  }
  static gfx::Point centre(const ui::View& v) { return v.frame().center(); }
  void pressDragRelease(const ui::View& from, const gfx::Point& to) {
    driver_->touchDown({centre(from)});
    driver_->touchMove({to});
    driver_->touchUp();
  }

  std::shared_ptr<Choices> choices_;
  std::shared_ptr<TabrinRadioGroup> group_;
  std::vector<std::shared_ptr<TabrinRadioBox>> boxes_;
};

TEST_F(SelectionTest, GroupSelectsOneBoxAndToldWhatWasBefore) {
  driver_->tap(*boxes_[0]);
  driver_->tap(*boxes_[2]);
  EXPECT_FALSE(boxes_[0]->selected());
  EXPECT_FALSE(boxes_[0]->isHighlighted());
  EXPECT_TRUE(boxes_[2]->selected());
  EXPECT_TRUE(boxes_[2]->isHighlighted());
  EXPECT_EQ(boxes_[2].get(), group_->selectedRadioBox());
  ASSERT_EQ(2u, choices_->selections.size());
  EXPECT_EQ(std::make_pair(boxes_[0].get(), static_cast<TabrinRadioBox*>(nullptr)), choices_->selections[0]);
  EXPECT_EQ(std::make_pair(boxes_[2].get(), boxes_[0].get()), choices_->selections[1]);
  EXPECT_EQ(nullptr, TabrinRadioBox::trackingBox());

  boxes_[1]->setSelected(true);  // from code: tells nobody
  EXPECT_EQ(2u, choices_->selections.size());
}

TEST_F(SelectionTest, DraggingOutDecidesByTheSelectedState) {
  // An unselected box pressed and released outside stays unselected and unlit.
  pressDragRelease(*boxes_[0], {300, 300});
  EXPECT_FALSE(boxes_[0]->selected());
  EXPECT_FALSE(boxes_[0]->isHighlighted());
  EXPECT_TRUE(choices_->selections.empty());

  // A selected box released outside is selected again, new and previous the same box.
  driver_->tap(*boxes_[1]);
  pressDragRelease(*boxes_[1], {300, 300});
  EXPECT_TRUE(boxes_[1]->selected());
  EXPECT_TRUE(boxes_[1]->isHighlighted());
  ASSERT_EQ(2u, choices_->selections.size());
  EXPECT_EQ(std::make_pair(boxes_[1].get(), boxes_[1].get()), choices_->selections[1]);
}

TEST_F(SelectionTest, OnlyTheFirstOfTwoFingersIsTracked) {
  driver_->touchDown({centre(*boxes_[0]), centre(*boxes_[1])});
  EXPECT_EQ(boxes_[0].get(), TabrinRadioBox::trackingBox());
  EXPECT_TRUE(boxes_[0]->isHighlighted());
  EXPECT_FALSE(boxes_[1]->isHighlighted());
  driver_->touchUp();
  EXPECT_TRUE(boxes_[0]->selected());
  EXPECT_FALSE(boxes_[1]->selected());
  EXPECT_EQ(1u, choices_->selections.size());
}

TEST_F(SelectionTest, TheTrackingSlotIsFreedWhenItsBoxGoesAwayMidTouch) {
  auto doomed = TabrinRadioBox::createWithRadioGroup(group_);
  doomed->setFrame(gfx::Rect(20, 200, 60, 30));
  window_->addSubview(doomed);
  driver_->touchDown({{50, 215}});
  EXPECT_EQ(doomed.get(), TabrinRadioBox::trackingBox());
  doomed->removeFromSuperview();
  doomed.reset();
  EXPECT_EQ(nullptr, TabrinRadioBox::trackingBox());
  driver_->touchCancel();

  // Every other box still answers touches.
  driver_->tap(*boxes_[2]);
  EXPECT_TRUE(boxes_[2]->selected());
}

TEST_F(SelectionTest, PlainBoxFlashesAndCallsItsTargetWithItself) {
  auto owner = std::make_shared<int>(0);
  std::vector<TabrinRadioBox*> calls;
  auto plain = TabrinRadioBox::createWithTarget(owner, [&](TabrinRadioBox& box) { calls.push_back(&box); });
  plain->setFrame(gfx::Rect(20, 120, 60, 30));
  styled(*plain);
  plain->titleLabel()->setText("OK");
  window_->addSubview(plain);

  window_->layoutIfNeeded();
  driver_->touchDown({centre(*plain)});
  EXPECT_TRUE(plain->isHighlighted());
  auto pressed = render(*window_, "radio-boxes-pressed");
  driver_->touchUp();
  EXPECT_FALSE(plain->isHighlighted());
  EXPECT_EQ(std::vector<TabrinRadioBox*>{plain.get()}, calls);
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(probe(*pressed, 25, 125).near(30, 150, 60)) << probe(*pressed, 25, 125);

  // No target left: the tap does nothing.
  owner.reset();
  driver_->tap(*plain);
  EXPECT_EQ(1u, calls.size());

  driver_->tap(*boxes_[1]);
  window_->layoutIfNeeded();
  EXPECT_EQ(plain->bounds().center(), plain->titleLabel()->frame().center());
  auto image = render(*window_, "radio-boxes");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 25, 45).near(200, 200, 200)) << probe(*image, 25, 45);   // normal
  EXPECT_TRUE(probe(*image, 95, 45).near(30, 150, 60)) << probe(*image, 95, 45);     // selected
  EXPECT_TRUE(probe(*image, 25, 125).near(200, 200, 200)) << probe(*image, 25, 125);  // released
}

TEST_F(SelectionTest, SwitchFlipsOnEveryReleaseEvenOutside) {
  auto owner = std::make_shared<int>(0);
  std::vector<bool> states;
  auto flip = TabrinSwitchView::createWithTarget(owner, [&](TabrinSwitchView& v) { states.push_back(v.on()); });
  flip->setFrame(gfx::Rect(20, 200, 60, 30));
  styled(*flip);
  window_->addSubview(flip);

  driver_->touchDown({centre(*flip)});
  EXPECT_TRUE(flip->isHighlighted());  // pressed look while off
  driver_->touchMove({{300, 500}});
  driver_->touchUp();
  EXPECT_TRUE(flip->on());
  driver_->tap(*flip);
  EXPECT_FALSE(flip->on());
  EXPECT_FALSE(flip->isHighlighted());
  EXPECT_EQ((std::vector<bool>{true, false}), states);

  driver_->touchDown({centre(*flip)});
  driver_->touchCancel();
  EXPECT_FALSE(flip->isHighlighted());
  flip->setOn(true);  // from code: no call
  EXPECT_EQ(2u, states.size());
  auto image = render(*window_, "switch-on");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 25, 205).near(30, 150, 60)) << probe(*image, 25, 205);
}

TEST_F(SelectionTest, CheckBoxTellsEveryTapButNotCode) {
  auto box = CheckBox::create(gfx::Rect(20, 260, 200, 20), gfx::Size(20, 20), swatch(20, 20, kOn),
                              swatch(20, 20, kOff), "同意报名协议", false);
  box->setDelegate(choices_);
  window_->addSubview(box);
  EXPECT_EQ(gfx::Rect(23, 0, 177, 20), box->textLable()->frame());
  driver_->tap({200, 270});  // anywhere on it
  driver_->tap({30, 270});
  box->setIsCheck(true);
  EXPECT_EQ((std::vector<bool>{true, false}), choices_->checks);
  auto image = render(*window_, "check-box");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 30, 270).near(30, 150, 60)) << probe(*image, 30, 270);
}

}  // namespace
}  // namespace selection_controls_test
