// The duel page's small views: the users strip (short names, the grown touch areas of its
// avatars, its band), the compare strip (which views it keeps, its line) and the description
// panel (escaped markup in the two formats, its height, refilling), rendered together to
// "duel-users-description".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/PK/Views/PKDescriptionView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace duel_views_test {
namespace {

using controls_test::probe;

std::shared_ptr<UserInfo> duelUser(const char* id, const char* name) {
  return UserInfo::userInfoWithUserID(id, name, "");
}

// Builds the strip at its own height. The left name has six characters and gets shortened, while
// the right one fits. Without a challenger the right side is never filled, which the touch test
// relies on.
std::shared_ptr<PKUsersView> usersStrip(bool withChallenger) {
  auto strip = PKUsersView::create(gfx::Rect(0, 0, 320, PKUsersView::viewHeight()));
  strip->updateLeftWithUser(duelUser("100", "擂台高手小王"));
  if (withChallenger) strip->updateRightWithUser(duelUser("200", "Bo"));
  return strip;
}

using DuelViewsTest = controls_test::ControlsTest;

TEST_F(DuelViewsTest, UsersStripShortensLongNames) {
  // Length goes by UTF-16 units: up to four stay as they are, and a longer name keeps its first
  // three and gets dots. The emoji takes two units, so in the last case three units are the letter
  // and the emoji. Counting whole characters would have kept the b as well.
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
  // The right side mirrors the left with a margin of 6: the avatar starts at 320 - 6 - 22 = 292
  // and the name at 320 - 6 - 100 = 214.
  EXPECT_EQ(strip->rightAvatarBtn()->frame(), gfx::Rect(292, 6, 22, 22));
  EXPECT_EQ(strip->leftNameLabel()->frame(), gfx::Rect(6, 33, 100, 15));
  EXPECT_EQ(strip->rightNameLabel()->frame(), gfx::Rect(214, 33, 100, 15));
  EXPECT_EQ(strip->leftNameLabel()->text(), "擂台高...");
  EXPECT_EQ(strip->rightNameLabel()->text(), "Bo");
  EXPECT_EQ(strip->rightNameLabel()->textAlignment(), gfx::TextAlignment::Right);
  EXPECT_FALSE(strip->clipsToBounds());

  // A second user reuses the side's views.
  auto* avatar = strip->leftAvatarBtn();
  // The number of subviews is taken before the refill. A second label or avatar laid over the
  // first would show up in it even if the accessors still returned the old ones.
  const std::size_t views = strip->subviews().size();
  strip->updateLeftWithUser(duelUser("300", "Cy"));
  EXPECT_EQ(strip->leftAvatarBtn(), avatar);
  EXPECT_EQ(strip->subviews().size(), views);
  EXPECT_EQ(strip->leftNameLabel()->text(), "Cy");
}

TEST_F(DuelViewsTest, UsersStripAvatarsTakeTouchesNearThem) {
  auto strip = usersStrip(true);
  auto lonely = usersStrip(false);
  // The rows name the expected target instead of holding a pointer, because each row is tried on
  // two strips with views of their own.
  enum Hit { kLeft, kRight, kStrip };
  struct Case {
    const char* what;
    gfx::Point point;
    Hit withChallenger, withoutChallenger;
  };
  // The left avatar ends at x = 28 and the right one starts at 292, so the rows at 48 and 272 are
  // 20 points away and still hit, while 50 and 270 are 22 away and do not. The grown area also
  // covers the start of the left name. Without a challenger the right-hand area is gone and the
  // strip itself takes the touch.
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
      // Turns the row's target into a view of the strip at hand. The casts give the branches one
      // type, since a button pointer and a strip pointer would not combine in a conditional
      // expression.
      ui::View* expected = want == kLeft    ? static_cast<ui::View*>(view->leftAvatarBtn())
                           : want == kRight ? static_cast<ui::View*>(view->rightAvatarBtn())
                                            : view;
      EXPECT_EQ(view->hitTest(c.point), expected) << c.what << (view == strip.get() ? "" : " (no challenger)");
    }
  }
  EXPECT_EQ(strip->hitTest({160, 60}), nullptr) << "outside the strip";
}

TEST_F(DuelViewsTest, CompareStripKeepsAndSwapsItsViews) {
  // The width of 210 splits into two places of 100 with a gap of 10, which puts the right view at
  // x = 110.
  auto compare = PKCompareView::create(gfx::Rect(0, 0, 210, 40));
  auto a = ui::View::create(), b = ui::View::create(), c = ui::View::create();
  compare->setupLeftView(a, b);
  // The copy holds the subviews with their order, so the comparison after the repeated call also
  // notices views that were taken out and put back in another order.
  const auto before = compare->subviews();
  compare->setupLeftView(a, b);
  EXPECT_EQ(compare->subviews(), before) << "the same views again change nothing";

  // Only the right view differs from the last call: b has to leave the strip and c takes over its
  // place.
  compare->setupLeftView(a, c);
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(c->superview(), compare.get());
  EXPECT_EQ(compare->rightView(), c);
  EXPECT_EQ(c->frame(), gfx::Rect(110, 0, 100, 40));

  // Both views are already in the strip and trade places. Removing the former left view after the
  // new pair is set would throw out a, which is now the right view, so the superviews are checked
  // as well as the frames.
  compare->setupLeftView(c, a);
  EXPECT_EQ(a->superview(), compare.get()) << "a swapped view stays in the strip";
  EXPECT_EQ(c->superview(), compare.get());
  EXPECT_EQ(c->frame(), gfx::Rect(0, 0, 100, 40));
  EXPECT_EQ(a->frame(), gfx::Rect(110, 0, 100, 40));

  // Takes the first view out, puts the second in and returns the one now in the strip.
  EXPECT_EQ(compare->replaceView(c, b), b);
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_EQ(b->superview(), compare.get());
}

TEST_F(DuelViewsTest, CompareStripLineRedrawsOnlyOnChange) {
  // An odd width puts the middle at 105.5. The line is probed just left of that, and the clear
  // points at 103 and 107 show that it is less than four points wide.
  auto compare = PKCompareView::create(gfx::Rect(0, 0, 211, 40));
  compare->layoutIfNeeded();
  auto shown = controls_test::render(*compare, "duel-compare-line");
  EXPECT_TRUE(probe(*shown, 105.2, 20).near(234, 230, 234, 3)) << probe(*shown, 105.2, 20);
  EXPECT_TRUE(probe(*shown, 103, 20).clear());
  EXPECT_TRUE(probe(*shown, 107, 20).clear());

  // The flag is cleared first so that the next check sees only what the setter does. The line is
  // on from the start, so setting it to true is no change, while false is one and has to ask for a
  // redraw.
  compare->clearNeedsDisplay();
  compare->setShowSeperator(true);
  EXPECT_FALSE(compare->needsDisplay()) << "no change, no redraw";
  compare->setShowSeperator(false);
  EXPECT_TRUE(compare->needsDisplay());
  compare->layoutIfNeeded();
  auto hidden = ui::renderToImage(*compare, 2);
  // This point held the line's colour in the first render, so it being clear shows that the redraw
  // dropped the line.
  EXPECT_TRUE(probe(*hidden, 105.2, 20).clear()) << probe(*hidden, 105.2, 20);
}

TEST_F(DuelViewsTest, DescriptionMarkupEscapesNamesAndTexts) {
  struct Case {
    const char* name;
    const char* text;
    const char* owner;
    const char* challenger;
    const char* shown;  // the owner's label, picture left out
  };
  // Each character is escaped exactly once: "x & y" becomes "x &amp; y", and the brackets become
  // "&lt;" and "&gt;" with their own ampersands left alone. The tag is compared to the letter,
  // including the blank before its end that only the challenger's format has. The plain text has
  // two blanks before the colon, the ones on either side of the left-out picture.
  const Case cases[] = {
      {"A<b>", "x & y",
       "A&lt;b&gt; <img src=\"bundle://pk_owner_mark@2x.png\" width=\"35\" height=\"15\"/> : x &amp; y",
       "A&lt;b&gt; <img src=\"bundle://pk_challenger_mark@2x.png\" width=\"44\" height=\"15\" /> : x &amp; y",
       "A<b>  : x & y"},
      {"Tom&Jerry", "<br/>\"hi\"",
       "Tom&amp;Jerry <img src=\"bundle://pk_owner_mark@2x.png\" width=\"35\" height=\"15\"/> : "
       "&lt;br/&gt;&quot;hi&quot;",
       "Tom&amp;Jerry <img src=\"bundle://pk_challenger_mark@2x.png\" width=\"44\" height=\"15\" /> : "
       "&lt;br/&gt;&quot;hi&quot;",
       "Tom&Jerry  : <br/>\"hi\""},
      {"小王", "看我的",
       "小王 <img src=\"bundle://pk_owner_mark@2x.png\" width=\"35\" height=\"15\"/> : 看我的",
       "小王 <img src=\"bundle://pk_challenger_mark@2x.png\" width=\"44\" height=\"15\" /> : 看我的",
       "小王  : 看我的"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PKDescriptionView::ownerMarkup(c.name, c.text), c.owner);
    EXPECT_EQ(PKDescriptionView::challengerMarkup(c.name, c.text), c.challenger);
    // A fresh panel for each case, so no text is carried over. The plain text shows that parsing
    // turns the escapes back into the characters typed, and that a name or text with brackets in
    // it makes no tag of its own.
    auto panel = PKDescriptionView::create();
    panel->updateWithOwner(c.name, c.text);
    ASSERT_TRUE(panel->ownerLabel() && panel->ownerLabel()->text());
    EXPECT_EQ(panel->ownerLabel()->text()->plainText(), c.shown);
    EXPECT_EQ(panel->ownerLabel()->html(), c.owner);
  }
}

TEST_F(DuelViewsTest, DescriptionShowsMarkAndLinks) {
  auto panel = PKDescriptionView::create();
  // The address is plain text with no tag around it, so the link node found below must come from
  // the panel or its label recognising it.
  panel->updateWithChallenger("Bo", "see http://x.test/a now");
  ASSERT_TRUE(panel->challengerLabel());
  EXPECT_EQ(panel->ownerLabel(), nullptr) << "a side never filled has no label";
  // This line belongs under the owner's label, so it is missing as long as the owner's side has
  // not been filled.
  EXPECT_EQ(panel->seperator1(), nullptr);
  // Both flags start as false and stay so when no node of that kind turns up, so a missing link or
  // picture fails the test just as a wrong one does.
  bool link = false, mark = false;
  for (const auto& node : panel->challengerLabel()->text()->rootNodes()) {
    if (node->kind() == gfx::StyledNode::Kind::Link) link = node->url == "http://x.test/a";
    if (node->kind() == gfx::StyledNode::Kind::Image) {
      // The size alone would not do, as the markup states it. The picture must be there too, which
      // shows that its bundle address was resolved.
      mark = node->image != nullptr && node->imageSize == gfx::Size(44, 15);
    }
  }
  EXPECT_TRUE(link);
  EXPECT_TRUE(mark) << "the challenger's mark from the app's pictures, 44 x 15";
}

TEST_F(DuelViewsTest, DescriptionHeightAndRefill) {
  auto panel = PKDescriptionView::create();
  // An empty panel is its margins alone, 10 above and 5 below. The width asked for comes back
  // unchanged.
  EXPECT_EQ(panel->sizeThatFits({300, 1000}), gfx::Size(300, 15));
  panel->updateWithOwner("A", "first");
  panel->updateWithOwner("A", "a longer text that wraps over more than one line of the panel, again and again");
  EXPECT_EQ(panel->subviews().size(), 2u) << "one label and one line";
  // The frames are read straight after this call, with no layout pass between, so measuring must
  // also have placed the views for this width.
  gfx::Size size = panel->sizeThatFits({300, 1000});
  const double owner = panel->ownerLabel()->frame().height();
  EXPECT_GT(owner, 20) << "the text wraps";
  // A filled side adds its label's height, 5 points down to the line and 6 from the line's top to
  // what follows. A label 30 high would give 10 + 30 + 5 + 6 + 5 = 56.
  EXPECT_EQ(size, gfx::Size(300, 10 + owner + 5 + 6 + 5));
  EXPECT_EQ(panel->ownerLabel()->frame().origin, gfx::Point(10, 10));
  // The line is inset by 10 on both sides, which leaves 280 of the 300.
  EXPECT_EQ(panel->seperator1()->frame(), gfx::Rect(10, 10 + owner + 5, 280, 1));
  EXPECT_EQ(panel->ownerLabel()->text()->plainText().find("first"), std::string::npos);

  panel->updateWithChallenger("B", "ok");
  EXPECT_EQ(panel->subviews().size(), 4u);
  size = panel->sizeThatFits({300, 1000});
  const double challenger = panel->challengerLabel()->frame().height();
  // The second label starts 6 points below the top of the owner's line. Its own side again adds 11
  // to its height, so the total is the two label heights plus 10 + 11 + 11 + 5.
  EXPECT_EQ(panel->challengerLabel()->frame().minY(), 10 + owner + 5 + 6);
  EXPECT_EQ(size.height, 10 + owner + 11 + challenger + 11 + 5);
}

TEST_F(DuelViewsTest, RendersUsersAndDescription) {
  auto page = ui::View::create(gfx::Rect(0, 0, 320, 200));
  page->setBackgroundColor(gfx::Color::white());
  auto picture = ui::View::create(gfx::Rect(0, 0, 320, 30));
  picture->setBackgroundColor(gfx::Color::fromRGB255(90, 140, 200));
  page->addSubview(picture);
  auto strip = usersStrip(true);
  // The strip starts at y = 10 and the picture ends at 30, so they overlap by 20 points. The strip
  // is added after the picture and so lies on top. The probe at y = 20 finds the picture's own
  // colour through it, and the one at y = 50 the strip's dark band, between the two names.
  strip->setFrame(gfx::Rect(0, 10, 320, PKUsersView::viewHeight()));
  page->addSubview(strip);
  auto panel = PKDescriptionView::create();
  panel->updateWithOwner("擂台高手小王", "我的照片 <最好> & 最美 http://x.test/a");
  panel->updateWithChallenger("Bo", "不服来战");
  // The height depends on how the texts wrap, so the panel is measured first and its frame made
  // from the result.
  const gfx::Size size = panel->sizeThatFits({300, 200});
  panel->setFrame(gfx::Rect(10, 70, size.width, size.height));
  page->addSubview(panel);
  window_->addSubview(page);
  page->layoutIfNeeded();

  auto image = controls_test::render(*page, "duel-users-description");
  EXPECT_TRUE(probe(*image, 160, 20).near(90, 140, 200)) << "the strip's top lies over the picture";
  EXPECT_TRUE(probe(*image, 160, 50).near(77, 49, 49)) << probe(*image, 160, 50);
  // Three points above the panel's lower edge is inside its bottom margin of 5, so neither text
  // nor line can be hit there.
  EXPECT_TRUE(probe(*image, 300, 70 + size.height - 3).near(250, 250, 250)) << "the panel";
  // The panel's frames are relative to the panel, which sits at (10, 70) on the page, so that
  // offset is added here and for the owner's label below.
  const double line = 70 + panel->seperator1()->frame().minY();
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(100, line, 20, 1), 199, 199, 199, 6));
  EXPECT_TRUE(controls_test::hasInk(*image, panel->ownerLabel()->frame().offsetBy(10, 70), 122, 122, 122, 30))
      << "the owner's text";
}

}  // namespace
}  // namespace duel_views_test
