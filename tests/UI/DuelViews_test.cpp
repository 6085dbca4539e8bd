// The duel page's small views: the users strip (short names, the grown touch areas of its
// avatars, its band) and the compare strip (which views it keeps, its line).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace duel_views_test {
namespace {

using controls_test::probe;

std::shared_ptr<UserInfo> duelUser(const char* id, const char* name) {
  return UserInfo::userInfoWithUserID(id, name, "");
}

std::shared_ptr<PKUsersView> usersStrip(bool withChallenger) {
  auto strip = PKUsersView::create(gfx::Rect(0, 0, 320, PKUsersView::viewHeight()));
  strip->updateLeftWithUser(duelUser("100", "擂台高手小王"));
  if (withChallenger) strip->updateRightWithUser(duelUser("200", "Bo"));
  return strip;
}

using DuelViewsTest = controls_test::ControlsTest;

TEST_F(DuelViewsTest, UsersStripShortensLongNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"Abcd", "Abcd"},       {"Abcde", "Abc..."},
      {"张三李四", "张三李四"}, {"张三李四五", "张三李..."}, {"a😀bcd", "a😀..."},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(PKUsersView::displayName(name), shown) << name;
}

TEST_F(DuelViewsTest, UsersStripPlacesBothSides) {
  auto strip = usersStrip(true);
  ASSERT_TRUE(strip->leftAvatarBtn() && strip->rightAvatarBtn());
  EXPECT_EQ(strip->leftAvatarBtn()->frame(), gfx::Rect(6, 6, 22, 22));
  EXPECT_EQ(strip->rightAvatarBtn()->frame(), gfx::Rect(292, 6, 22, 22));
  EXPECT_EQ(strip->leftNameLabel()->frame(), gfx::Rect(6, 33, 100, 15));
  EXPECT_EQ(strip->rightNameLabel()->frame(), gfx::Rect(214, 33, 100, 15));
  EXPECT_EQ(strip->leftNameLabel()->text(), "擂台高...");
  EXPECT_EQ(strip->rightNameLabel()->text(), "Bo");
  EXPECT_EQ(strip->rightNameLabel()->textAlignment(), gfx::TextAlignment::Right);
  EXPECT_FALSE(strip->clipsToBounds());

  // A second user reuses the side's views.
  auto* avatar = strip->leftAvatarBtn();
  const std::size_t views = strip->subviews().size();
  strip->updateLeftWithUser(duelUser("300", "Cy"));
  EXPECT_EQ(strip->leftAvatarBtn(), avatar);
  EXPECT_EQ(strip->subviews().size(), views);
  EXPECT_EQ(strip->leftNameLabel()->text(), "Cy");
}

TEST_F(DuelViewsTest, UsersStripAvatarsTakeTouchesNearThem) {
  auto strip = usersStrip(true);
  auto lonely = usersStrip(false);
  enum Hit { kLeft, kRight, kStrip };
  struct Case {
    const char* what;
    gfx::Point point;
    Hit withChallenger, withoutChallenger;
  };
  const Case cases[] = {
      {"on the left avatar", {17, 17}, kLeft, kLeft},
      {"20 right of the left avatar", {48, 17}, kLeft, kLeft},
      {"22 right of the left avatar", {50, 17}, kStrip, kStrip},
      {"on the left name", {40, 40}, kLeft, kLeft},
      {"20 left of the right avatar", {272, 17}, kRight, kStrip},
      {"22 left of the right avatar", {270, 17}, kStrip, kStrip},
      {"the middle", {160, 40}, kStrip, kStrip},
  };
  for (const auto& c : cases) {
    for (auto* view : {strip.get(), lonely.get()}) {
      const Hit want = view == strip.get() ? c.withChallenger : c.withoutChallenger;
      ui::View* expected = want == kLeft    ? static_cast<ui::View*>(view->leftAvatarBtn())
                           : want == kRight ? static_cast<ui::View*>(view->rightAvatarBtn())
                                            : view;
      EXPECT_EQ(view->hitTest(c.point), expected) << c.what << (view == strip.get() ? "" : " (no challenger)");
    }
  }
  EXPECT_EQ(strip->hitTest({160, 60}), nullptr) << "outside the strip";
}

TEST_F(DuelViewsTest, CompareStripKeepsAndSwapsItsViews) {
  auto compare = PKCompareView::create(gfx::Rect(0, 0, 210, 40));
  auto a = ui::View::create(), b = ui::View::create(), c = ui::View::create();
  compare->setupLeftView(a, b);
  const auto before = compare->subviews();
  compare->setupLeftView(a, b);
  EXPECT_EQ(compare->subviews(), before) << "the same views again change nothing";

  compare->setupLeftView(a, c);
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(c->superview(), compare.get());
  EXPECT_EQ(compare->rightView(), c);
  EXPECT_EQ(c->frame(), gfx::Rect(110, 0, 100, 40));

  compare->setupLeftView(c, a);
  EXPECT_EQ(a->superview(), compare.get()) << "a swapped view stays in the strip";
  EXPECT_EQ(c->superview(), compare.get());
  EXPECT_EQ(c->frame(), gfx::Rect(0, 0, 100, 40));
  EXPECT_EQ(a->frame(), gfx::Rect(110, 0, 100, 40));

  EXPECT_EQ(compare->replaceView(c, b), b);
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_EQ(b->superview(), compare.get());
}

TEST_F(DuelViewsTest, CompareStripLineRedrawsOnlyOnChange) {
  auto compare = PKCompareView::create(gfx::Rect(0, 0, 211, 40));
  compare->layoutIfNeeded();
  auto shown = controls_test::render(*compare, "duel-compare-line");
  EXPECT_TRUE(probe(*shown, 105.2, 20).near(234, 230, 234, 3)) << probe(*shown, 105.2, 20);
  EXPECT_TRUE(probe(*shown, 103, 20).clear());
  EXPECT_TRUE(probe(*shown, 107, 20).clear());

  compare->clearNeedsDisplay();
  compare->setShowSeperator(true);
  EXPECT_FALSE(compare->needsDisplay()) << "no change, no redraw";
  compare->setShowSeperator(false);
  EXPECT_TRUE(compare->needsDisplay());
  compare->layoutIfNeeded();
  auto hidden = ui::renderToImage(*compare, 2);
  EXPECT_TRUE(probe(*hidden, 105.2, 20).clear()) << probe(*hidden, 105.2, 20);
}

}  // namespace
}  // namespace duel_views_test
