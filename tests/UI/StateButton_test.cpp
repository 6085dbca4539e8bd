// TabrinButton: its background follows press, release, cancel, enable, disable and select by
// the colours kept per state number, and stays alone where it has none.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/TabrinButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace state_button_test {
namespace {

using gfx::Color;

const Color kWhite = Color::white();
const Color kGreen = Color::fromRGB255(0, 200, 0);
const Color kGrey = Color::fromRGB255(150, 150, 150);
const Color kBlue = Color::fromRGB255(0, 0, 200);
const Color kNone = Color::clear();

using StateButtonTest = controls_test::ControlsTest;

TEST_F(StateButtonTest, TheBackgroundFollowsTheLastEvent) {
  // The steps of a case run in order on one button, so each starts from the state the step before
  // it left. A null act does nothing and the background is checked as it stands.
  struct Step {
    const char* what;
    std::function<void(TabrinButton&, ui::TouchDriver&)> act;
    Color expected;
  };
  // The point is in the button's own coordinates and is converted for the driver: with the button
  // at (20, 20), (10, 10) becomes (30, 30).
  auto press = [](TabrinButton& b, ui::TouchDriver& d) { d.touchDown({b.convertPointToView(gfx::Point(10, 10), nullptr)}); };
  auto release = [](TabrinButton&, ui::TouchDriver& d) { d.touchUp(); };
  // (300, 300) lies far outside the 80 by 30 button, so the finger is lifted away from it.
  auto releaseOutside = [](TabrinButton& b, ui::TouchDriver& d) {
    d.touchMove({b.convertPointToView(gfx::Point(300, 300), nullptr)});
    d.touchUp();
  };
  auto cancel = [](TabrinButton&, ui::TouchDriver& d) { d.touchCancel(); };
  auto enable = [](bool on) { return [on](TabrinButton& b, ui::TouchDriver&) { b.setEnabled(on); }; };
  auto select = [](bool on) { return [on](TabrinButton& b, ui::TouchDriver&) { b.setSelected(on); }; };
  struct Case {
    const char* what;
    // The keys are state numbers: 0 normal, 1 highlighted, 2 disabled, 4 selected. An empty map
    // leaves the button without any state colour.
    std::map<unsigned, Color> colors;
    std::vector<Step> steps;
  };
  // A state without a colour is not handled alike everywhere: with white set for 0 alone, a press
  // clears the background to kNone, while disabling leaves the white in place.
  const std::vector<Case> cases = {
      {"normal, highlighted and disabled colours (the week chooser's set buttons)",
       {{0, kWhite}, {1, kGreen}, {2, kGreen}},
       {{"at rest", nullptr, kWhite},
        {"pressed", press, kGreen},
        {"released", release, kWhite},
        {"pressed again", press, kGreen},
        {"dragged off and let go", releaseOutside, kWhite},
        {"pressed once more", press, kGreen},
        {"cancelled", cancel, kWhite},
        {"disabled", enable(false), kGreen},
        {"enabled", enable(true), kWhite}}},
      {"a normal colour only",
       {{0, kWhite}},
       {{"pressed: no colour", press, kNone}, {"released", release, kWhite}, {"disabled: unchanged", enable(false), kWhite}}},
      {"a selected colour",
       {{0, kWhite}, {1, kGreen}, {4, kBlue}},
       {{"selected", select(true), kBlue},
        {"pressed while selected", press, kGreen},
        {"released: the normal colour, not the selected one", release, kWhite},
        {"deselected", select(false), kWhite},
        {"selected and disabled: no disabled colour, unchanged", [](TabrinButton& b, ui::TouchDriver&) {
           // Selecting first puts the blue of state 4 up. Disabling then makes the state 2 | 4 =
           // 6, for which this case keeps no colour, so the blue stays.
           b.setSelected(true);
           b.setEnabled(false);
         }, kBlue}}},
      {"no colours at all (a picture button)",
       {},
       {{"pressed", press, kNone}, {"released", release, kNone}, {"disabled", enable(false), kNone},
        {"selected", select(true), kNone}}},
  };
  for (const auto& c : cases) {
    auto button = TabrinButton::create(gfx::Rect(20, 20, 80, 30));
    window_->addSubview(button);
    for (const auto& [state, color] : c.colors) button->setBackgroundColor(color, state);
    for (const auto& s : c.steps) {
      if (s.act) s.act(*button, *driver_);
      EXPECT_EQ(button->backgroundColor(), s.expected) << c.what << ": " << s.what;
    }
    // Lifts a finger that a case leaves down, so that the next button does not start in the middle
    // of a press.
    if (driver_->hasTouchesDown()) driver_->touchUp();
    button->removeFromSuperview();
  }
}

TEST_F(StateButtonTest, AColourShowsAtOnceOnlyForTheCurrentState) {
  auto button = TabrinButton::create(gfx::Rect(0, 0, 80, 30));
  button->setBackgroundColor(kGrey, ui::kControlStateDisabled);
  EXPECT_EQ(button->backgroundColor(), kNone) << "another state's colour waits";
  button->setBackgroundColor(kWhite, ui::kControlStateNormal);
  EXPECT_EQ(button->backgroundColor(), kWhite) << "the current state's colour shows";
  button->setEnabled(false);
  EXPECT_EQ(button->backgroundColor(), kGrey);
  button->setBackgroundColor(kBlue, ui::kControlStateDisabled);
  EXPECT_EQ(button->backgroundColor(), kBlue) << "replaced while in that state";
  button->setSelected(true);
  // The button is disabled and selected by now, so its state is exactly this combination and the
  // green replaces the blue at once. A colour for one of the two bits alone would not be the same
  // entry.
  button->setBackgroundColor(kGreen, ui::kControlStateDisabled | ui::kControlStateSelected);
  EXPECT_EQ(button->backgroundColor(), kGreen) << "an exact combination counts as the state";
}

}  // namespace
}  // namespace state_button_test
