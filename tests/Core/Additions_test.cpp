// Colours from hex digits, the jiggle, the subview walk and HTML as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/StringExtends.h"
#include "Toolkit/ViewAdditions.h"

namespace additions_test {
namespace {

TEST(ColorAdditions, HexDigitsAndBack) {
  struct Case {
    std::string hex;
    double r, g, b;
  };
  const std::vector<Case> cases = {
      {"808080", 128, 128, 128}, {"b6b5b5", 182, 181, 181}, {"A5A5A5", 165, 165, 165},
      {"ff0000 and more", 255, 0, 0}, {"eaf3F6", 234, 243, 246}};
  for (const auto& c : cases) {
    const gfx::Color color = ColorAdditions::hexChangeFloat(c.hex);
    EXPECT_DOUBLE_EQ(color.r(), c.r / 255.0) << c.hex;
    EXPECT_DOUBLE_EQ(color.g(), c.g / 255.0) << c.hex;
    EXPECT_DOUBLE_EQ(color.b(), c.b / 255.0) << c.hex;
    EXPECT_DOUBLE_EQ(color.a(), 1.0) << c.hex;
  }
  const std::vector<std::pair<gfx::Color, std::string>> back = {
      {gfx::Color(0, 1, 0), "ff00"}, {gfx::Color(0, 0, 1), "ff"}, {gfx::Color(1, 1, 1), "ffffff"},
      {gfx::Color(0, 0, 0), "0"},    {ColorAdditions::hexChangeFloat("eaf3f6"), "eaf3f6"}};
  for (const auto& [color, hex] : back) EXPECT_EQ(ColorAdditions::convertTohexFloat(color), hex);
}

TEST(ViewAdditions, JiggleStartsOnceAndStops) {
  base::test::TaskEnvironment env;
  auto view = ui::View::create(gfx::Rect(0, 0, 50, 50));
  ViewAdditions::shakeStatus(*view, false);
  EXPECT_EQ(view->layer().animationForKey(ViewAdditions::kShakeAnimationKey), nullptr);

  ViewAdditions::shakeStatus(*view, true);
  auto first = view->layer().animationForKey(ViewAdditions::kShakeAnimationKey);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->autoreverses());
  EXPECT_GE(first->duration(), 0.08);
  EXPECT_LT(first->duration(), 0.13);
  ViewAdditions::shakeStatus(*view, true);
  auto second = view->layer().animationForKey(ViewAdditions::kShakeAnimationKey);
  EXPECT_NE(second, first) << "the second start replaces the first";

  env.fastForwardBy(600.0);
  EXPECT_EQ(view->layer().animationForKey(ViewAdditions::kShakeAnimationKey), second) << "for ever";
  ViewAdditions::shakeStatus(*view, false);
  EXPECT_EQ(view->layer().animationForKey(ViewAdditions::kShakeAnimationKey), nullptr);
  EXPECT_DOUBLE_EQ(view->layer().presentationValue("transform.rotation.z"), 0.0);
}

TEST(ViewAdditions, SubviewWalkIsDepthFirstAndStopsOneLevel) {
  // root: a (a1, a2), b (b1), c
  auto make = [](int tag) {
    auto v = ui::View::create();
    v->setTag(tag);
    return v;
  };
  auto root = make(0), a = make(1), a1 = make(11), a2 = make(12), b = make(2), b1 = make(21), c = make(3);
  root->addSubview(a), root->addSubview(b), root->addSubview(c);
  a->addSubview(a1), a->addSubview(a2), b->addSubview(b1);

  std::vector<int> seen;
  ViewAdditions::recursiveEnumerateSubviewsUsingBlock(*root, [&](ui::View& v, bool&) { seen.push_back(v.tag()); });
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 12, 2, 21, 3}));

  seen.clear();
  ViewAdditions::recursiveEnumerateSubviewsUsingBlock(*root, [&](ui::View& v, bool& stop) {
    seen.push_back(v.tag());
    stop = v.tag() == 11;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 2, 21, 3})) << "a stop ends only its own level";
}

TEST(StringExtends, HtmlAsPlainText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<p>One</p><p>Two</p>", "One\nTwo\n"},
      {"a<br/>b", "ab"},
      {"x</div>y", "x y"},
      {"Hi <b>bold</b>  there", "Hi bold there"},
      {"<!-- note -->word", "word"},
      {"Tom &amp; Jerry &#20013;", "Tom & Jerry 中"},
      {"  lead\t\ntrail  ", "lead trail"},
      {"</>x", "x"},
      {"<p>unclosed", "unclosed"},
      {"a<", "a"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(StringExtends::stringByConvertingHTMLToPlainTextVelmora(html), text) << html;
}

}  // namespace
}  // namespace additions_test
