// The hot-post row and its panel, the leaderboard's top-three tile and the post-value help: the
// rank tab and separator of every tenth rank (drawn and probed), the coloured panels of the
// first three, the media badges, the letter paper's clipped text, a reused row changing panel
// kind, the tile's count texts and place colours, and the help popup over a screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FullRank/Views/MessageRankCell.h"
#include "UI/FullRank/Views/MessageRankHelp.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/ControlsTestSupport.h"

namespace hot_post_rows_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;

// A ranked post as the server sends it, with the given content items.
std::shared_ptr<DMMessageRank> rankedPost(const std::string& items, int score = 345, const std::string& text = "周末的樱花开了") {
  // The first content item is a plain text one, and items is spliced in right behind it without a
  // separator, so every extra item must start with its own comma, as file() and paper() do. text
  // goes in unescaped: a double quote or a backslash in it would break the JSON.
  const std::string post = R"({"message": "m1", "owner": "20002", "space_type": 0, "message_type": 0,
      "content": {"publisher": "20002", "name": "演示同学乙", "avatar": "/files/avatar_20002.jpg",
                  "time": "1399997300000", "content": [{"type": 0, "message": ")" +
                           text + "\"}" + items + "]}}";
  auto rank = base::make<DMMessageRank>();
  // The post goes through the model's own parser for server data instead of being filled in field
  // by field, while the score is set directly on the rank.
  rank->spaceMessage = DMMessageRank::makeSpaceMessageFromServerDictionary(base::Json::parse(post));
  rank->score = score;
  return rank;
}

// object_data is JSON held inside a JSON string, which is why its quotes carry a backslash even in
// the raw literal. The outer type stays 7 and kind becomes the inner type: file(3, "p1") gives
// inner type 3, sub_uri /files/p1_s.jpg and uri /files/p1.dat.
std::string file(int kind, const std::string& id) {
  return R"(, {"type": 7, "object_data": "{\"file_id\": \")" + id + R"(\", \"type\": )" + std::to_string(kind) +
         R"(, \"sub_uri\": \"/files/)" + id + R"(_s.jpg\", \"uri\": \"/files/)" + id + R"(.dat\"}"})";
}
// A letter paper item carries its own message beside the post's type 0 text, so a test that wants
// both to agree has to pass the same string here and to rankedPost().
std::string paper(const std::string& text) {
  return R"(, {"type": 28, "message": ")" + text + R"(", "object_data": "{\"name\": \"default3\", \"fontSize\": 16}"})";
}

class HotPostRowsTest : public controls_test::ControlsTest {
 protected:
  // Fills a row the way a table would: data first, then the height that belongs to the index, then
  // a forced layout so that frames can be read at once. index counts from 0, so the rank is index
  // + 1. Passing reused sends an old cell through the same steps, with whatever its last post left
  // in it.
  std::shared_ptr<MessageRankCell> row(const std::shared_ptr<DMMessageRank>& rank, unsigned index,
                                       std::shared_ptr<MessageRankCell> reused = nullptr) {
    auto cell = reused ? reused : base::make<MessageRankCell>(ui::TableViewCellStyle::Default, MessageRankCell::kIdentifier);
    cell->updateWithData(*rank, index);
    cell->setFrame(gfx::Rect(0, 0, 320, MessageRankCell::cellHeightWithIndex(index)));
    cell->layoutIfNeeded();
    return cell;
  }
};

// Rows 10 and 100 trade the score for a blue tab from y 60 down, and their separator stops 8
// points before it; row 110 keeps its score and a line across the panel.
TEST_F(HotPostRowsTest, EveryTenthRankUpToAHundredDrawsItsTab) {
  struct Case {
    unsigned index;
    bool tab;
  };
  // Indexes 9 and 99 are ranks 10 and 100, the ends of the range that gets a tab. Index 109 is
  // rank 110, a multiple of ten but past the hundred, and index 10 is rank 11, no multiple of ten.
  const Case cases[] = {{9, true}, {99, true}, {109, false}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index + 1);
    auto cell = row(rankedPost(""), c.index);
    BriefMessageView& panel = *cell->briefView();
    EXPECT_EQ(c.index + 1, panel.rankNumber());
    EXPECT_EQ(c.tab, panel.rankInfoLabel()->isHidden());
    // The score is written to the label even where the tab hides it, so text and visibility are
    // checked apart.
    EXPECT_EQ("345", panel.rankInfoLabel()->text());
    auto image = controls_test::render(panel, "hot-post-panel-" + std::to_string(c.index + 1));
    ASSERT_TRUE(image);
    const double w = panel.bounds().width(), h = panel.bounds().height();
    // These probes sit one point in from the right edge. The bottom corner and y 60.25 must be tab
    // blue, while y 59.25, just above the separator, must not be, which pins the tab's top edge to
    // the line.
    EXPECT_EQ(c.tab, probe(*image, w - 1, h - 1).near(39, 126, 155, 3));
    EXPECT_EQ(c.tab, probe(*image, w - 1, 60.25).near(39, 126, 155, 3));
    EXPECT_FALSE(probe(*image, w - 1, 59.25).near(39, 126, 155, 3)) << "the tab starts at the line";
    // Along the separator: where the line ends, and where the tab begins.
    double lastLine = -1, firstTab = -1;
    // One sweep in half-point steps finds both edges: lastLine is overwritten by each hit and ends
    // at the right end of the separator, while firstTab keeps its first hit. The tab is looked for
    // at y 62, clear of the separator at 59.75.
    for (double x = 0; x < w; x += 0.5) {
      if (probe(*image, x, 59.75).near(228, 227, 224, 3)) lastLine = x;
      if (firstTab < 0 && probe(*image, x, 62).near(39, 126, 155, 3)) firstTab = x;
    }
    EXPECT_FALSE(probe(*image, 7.5, 59.75).near(228, 227, 224, 3)) << "the line starts at x 8";
    EXPECT_TRUE(probe(*image, 8.25, 59.75).near(228, 227, 224, 3));
    if (c.tab) {
      // A hit at lastLine stands for the half point that starts there, so the line ends at
      // lastLine + 0.5. With the last hit at 100 and the tab first seen at 108.5, the gap is 8.
      // The half point of slack allows for a tab edge that falls between two samples.
      EXPECT_GE(firstTab - (lastLine + 0.5), 8);
      EXPECT_LE(firstTab - (lastLine + 0.5), 8.5);
    } else {
      EXPECT_EQ(-1, firstTab);
      // Without a tab the line runs to 8 points before the right edge, so the last half-point
      // sample on it is at w - 8.5. The exact comparison relies on w being a whole number of half
      // points, since x starts at 0.
      EXPECT_EQ(w - 8.5, lastLine);
    }
  }
}

// Ranks 1 to 3 are highlighted before the render, so a panel that took the highlight colour would
// fail its corner probe. Rank 4 then shows the opposite: its panel does change while held.
TEST_F(HotPostRowsTest, TheFirstThreeHaveColouredPanelsThatHighlightingLeavesAlone) {
  struct Case {
    unsigned index;
    int r, g, b;
    bool no;
  };
  const Case cases[] = {{0, 39, 126, 155, true}, {1, 146, 112, 0, false}, {2, 206, 69, 69, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index + 1);
    auto cell = row(rankedPost(""), c.index);
    BriefMessageView& panel = *cell->briefView();
    EXPECT_EQ(MessageRankCell::topPanelSize(), panel.bounds().size);
    EXPECT_FALSE(panel.rankInfoLabel()->isHidden());
    cell->setHighlighted(true, false);
    auto image = controls_test::render(*cell, "hot-post-row-" + std::to_string(c.index + 1));
    ASSERT_TRUE(image);
    // The panel's corner and number areas, in the row.
    const gfx::Point at = panel.convertPointToView(gfx::Point(), cell.get());
    const double w = panel.bounds().width();
    EXPECT_TRUE(probe(*image, at.x + 2, at.y + 2).near(c.r, c.g, c.b, 2)) << probe(*image, at.x + 2, at.y + 2);
    EXPECT_TRUE(hasInk(*image, gfx::Rect(at.x + w - 40, at.y + 4, 38, 36), 255, 255, 255, 10)) << "the big number";
    // This box ends at w - 46 and the number's box starts at w - 40, so white from the big digit
    // cannot pass for "No.". Only rank 1 has ink here; the other two must have none.
    EXPECT_EQ(c.no, hasInk(*image, gfx::Rect(at.x + w - 80, at.y + 14, 34, 30), 255, 255, 255, 10)) << "\"No.\"";
  }
  // From rank 4 the grey panel lights up while held.
  auto cell = row(rankedPost(""), 3);
  EXPECT_EQ(gfx::Color::fromRGB255(235, 235, 235), cell->briefView()->backgroundColor());
  cell->setHighlighted(true, false);
  EXPECT_EQ(gfx::Color::fromRGB255(234, 243, 246), cell->briefView()->backgroundColor());
  // The release is animated, so the clock has to move on before the resting grey is read.
  cell->setHighlighted(false, true);
  env_.fastForwardBy(0.2);
  EXPECT_EQ(gfx::Color::fromRGB255(235, 235, 235), cell->briefView()->backgroundColor());
}

TEST_F(HotPostRowsTest, TheBadgeNamesTheFirstMediaItem) {
  struct Case {
    const char* what;
    std::string items;
    const char* badge;  // null: hidden
    bool picture;
  };
  // The inner types are 3 for a picture, 4 for music, 5 for video and 6 for voice. A picture never
  // earns a badge: in the first case it comes before the voice clip and the voice badge still
  // shows, and pictures alone leave the badge hidden.
  const Case cases[] = {
      {"voice and picture", file(3, "p1") + file(6, "v1"), "common_personSpace_voice_image", true},
      {"video alone", file(5, "v2"), "common_personSpace_video_image", true},
      {"music", file(4, "s1") + file(3, "p2"), "common_personSpace_music_image", true},
      {"pictures alone", file(3, "p3") + file(3, "p4"), nullptr, true},
      {"nothing but text", "", nullptr, false},
  };
  // One cell runs through all the cases, null on the first pass and reused from then on. The order
  // matters: the pictures-only case follows music and has to hide its badge, and the text-only
  // case comes last and has to clear the picture.
  std::shared_ptr<MessageRankCell> cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell = row(rankedPost(c.items), 5, cell);
    ui::ImageView& badge = *cell->typeView();
    EXPECT_EQ(!c.badge, badge.isHidden());
    if (c.badge) {
      EXPECT_EQ(gfx::Image::named(c.badge), badge.image());
    }
    EXPECT_EQ(cell->photoView(), badge.superview());
    EXPECT_EQ("周末的樱花开了", cell->briefView()->textLabel()->text());
    if (!c.picture) {
      EXPECT_FALSE(cell->photoView()->image());
    }
  }
  // A 24-point badge 5 points in from the picture's bottom right corner.
  const gfx::Rect photo = cell->photoView()->frame();
  // 29 is the 24-point side plus the 5-point margin. The frame starts from the picture's width and
  // height, not its origin, because the badge is a subview of the picture.
  EXPECT_EQ(gfx::Rect(photo.width() - 29, photo.height() - 29, 24, 24), cell->typeView()->frame());
}

TEST_F(HotPostRowsTest, TheLetterPaperShowsTheClippedTextAndThePanelNone) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
  const std::string eighteen = "一二三四五六七八九十一二三四五六七八";
  // With a limit of 20, a text of exactly 20 characters stays whole, while one of 25 is cut to 18
  // and gets "...". Mentions at the front are kept and not counted: the third case has two of them
  // and still shows 18 characters of the text proper. Characters are counted, not bytes, as each
  // of these takes three bytes in UTF-8.
  const Case cases[] = {
      {twenty, twenty},
      {twenty + "甲乙丙丁戊", eighteen + "..."},
      {"@小明(20003)@小红(20004)" + twenty + "甲乙丙丁戊", "@小明(20003)@小红(20004)" + eighteen + "..."},
      {"@小明(20003)短短一句", "@小明(20003)短短一句"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.shown, MessageRankCell::clipString(c.text, 20));
  }
  // The paper carries the post's own text.
  auto cell = row(rankedPost(paper(twenty + "甲乙丙丁戊") + file(3, "p1"), 345, twenty + "甲乙丙丁戊"), 4);
  ASSERT_TRUE(cell->paperContent());
  ASSERT_TRUE(cell->paperView());
  EXPECT_EQ(cell->photoView(), cell->paperView()->superview());
  EXPECT_EQ(cell->paperView(), cell->photoView()->subviews().front().get()) << "under the badge";
  // The expected text is five blanks followed by the same cut that clipString makes at a limit of
  // 20: 25 characters become 18 and "...".
  EXPECT_EQ("     " + eighteen + "...", cell->paperView()->textLB()->text()) << "after the paper's indent";
  // While the paper shows the post's text the panel leaves its own label empty, so the text does
  // not appear twice in the row.
  EXPECT_EQ("", cell->briefView()->textLabel()->text());
  controls_test::render(*cell, "hot-post-row-paper");
  // Every layout pass makes the paper afresh; a post without paper drops it.
  TextView* first = cell->paperView();
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  EXPECT_NE(first, cell->paperView());
  // The picture view should hold two subviews. A pass that added a new paper without removing the
  // old one would leave three and give 2 here.
  EXPECT_EQ(1u, cell->photoView()->subviews().size() - 1) << "one paper and the badge";
  // The same cell gets a post with no paper item, so both the view and its content have to go, or
  // the old letter would show over the new post.
  row(rankedPost(""), 4, cell);
  EXPECT_FALSE(cell->paperView());
  EXPECT_FALSE(cell->paperContent());
}

TEST_F(HotPostRowsTest, AReusedRowMovingFromRankTwoToFortySwapsItsPanel) {
  auto cell = row(rankedPost(""), 1);
  // Holding a shared pointer keeps the old panel alive after the cell drops it, so that its
  // superview can still be checked below.
  const std::shared_ptr<BriefMessageView> top = cell->briefView();
  // A row is 6 points taller than its panel, for top and plain ranks alike; the two kinds differ
  // only in the panel size that is added.
  EXPECT_EQ(MessageRankCell::topPanelSize().height + 6, MessageRankCell::cellHeightWithIndex(1));

  row(rankedPost("", 12), 39, cell);
  const std::shared_ptr<BriefMessageView>& plain = cell->briefView();
  EXPECT_NE(top, plain);
  // The old panel has to be taken out of the row as well as replaced; otherwise both would be
  // drawn in the same place.
  EXPECT_EQ(nullptr, top->superview());
  EXPECT_EQ(cell->dashContentView().get(), plain->superview());
  EXPECT_EQ(40u, plain->rankNumber());
  EXPECT_EQ(gfx::Color::fromRGB255(235, 235, 235), plain->backgroundColor());
  // Rank 40 is one of the tab ranks, yet the new panel still receives the new score, 12 and not
  // the 345 of the first post.
  EXPECT_EQ("12", plain->rankInfoLabel()->text());
  EXPECT_EQ(MessageRankCell::panelSize().height + 6, MessageRankCell::cellHeightWithIndex(39));
  EXPECT_EQ(MessageRankCell::cellHeightWithIndex(39), cell->bounds().height());
  EXPECT_EQ(MessageRankCell::panelSize().height, cell->dashContentView()->bounds().height()) << "6 points below";
  // The panel keeps its fixed width against the right edge and the picture takes what is left from
  // x 0, so the two fill the content view with neither gap nor overlap.
  const double width = cell->dashContentView()->bounds().width();
  EXPECT_EQ(gfx::Rect(width - MessageRankCell::panelSize().width, 0, MessageRankCell::panelSize().width,
                      MessageRankCell::panelSize().height),
            plain->frame());
  EXPECT_EQ(gfx::Rect(0, 0, width - MessageRankCell::panelSize().width, MessageRankCell::panelSize().height),
            cell->photoView()->frame());
  // Staying among the plain ranks keeps the panel.
  row(rankedPost(""), 41, cell);
  EXPECT_EQ(plain.get(), cell->briefView().get());
  // Rendered as the leaderboard shows it.
  controls_test::render(*cell, "hot-post-row-40");
}

// ---- the top-three tile ---------------------------------------------------------------------

std::shared_ptr<DMRank> rankedUser(const std::string& praise, const std::string& avatar = "") {
  // The count is a string here, as the model holds it, which lets a test pass an empty one. The
  // avatar is empty unless given, so the tile falls back to its placeholder.
  auto rank = base::make<DMRank>();
  rank->userId = "20003";
  rank->name = "演示同学丙";
  rank->praiseNum = praise;
  rank->avatar = avatar;
  return rank;
}

TEST_F(HotPostRowsTest, TheTileDescribesTheCountByKindAndPlace) {
  struct Case {
    int kind;
    const char* praise;
    unsigned index;
    const char* text;
  };
  // Kind 7 alone puts words around the count, a longer sentence for the first place and a short
  // form for the second and third. The other kinds listed show the bare number at any place, and
  // an empty count reads as 0.
  const Case cases[] = {
      {0, "25", 0, "25"},           {1, "3", 1, "3"},       {3, "1200", 2, "1200"},
      {5, "8", 0, "8"},             {1500, "80", 1, "80"},  {6, "2", 2, "2"},
      {7, "4", 0, "已发4张牵手帖"}, {7, "4", 1, "牵手帖4"}, {7, "4", 2, "牵手帖4"},
      {0, "", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.praise + " " + std::to_string(c.index));
    auto view = TopRankView::load();
    ASSERT_TRUE(view);
    view->updateWithRank(rankedUser(c.praise), c.kind, c.index);
    EXPECT_EQ(c.text, view->descLabel()->text());
    // The label and the function behind it must agree. The function takes a number, so the string
    // is converted first, and "" becomes 0.
    EXPECT_EQ(c.text, view->rankDescriptionForType(c.kind, base::Value(c.praise).intValue(), c.index));
  }
}

TEST_F(HotPostRowsTest, TheTileTakesItsPlacesColourNumberAndNoOnlyOnTheFirst) {
  struct Case {
    unsigned index;
    int r, g, b;
    bool no;
  };
  const Case cases[] = {{0, 39, 126, 155, true}, {1, 146, 112, 0, false}, {2, 206, 69, 69, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    auto view = TopRankView::load();
    view->updateWithRank(rankedUser("25"), 0, c.index);
    view->layoutIfNeeded();
    // The picture names count places from 1, so index 0 asks for fullrank_top_1.
    EXPECT_EQ(gfx::Image::named("fullrank_top_" + std::to_string(c.index + 1)), view->numberView()->image());
    EXPECT_EQ(gfx::Image::named("defaultAvatar"), view->avatarView()->image()) << "no avatar of its own";
    // The label's text is read only once a user has been set on it; with none, the empty string
    // makes the comparison fail instead of reading a blank label.
    EXPECT_EQ("演示同学丙", view->nameLabel()->user() ? view->nameLabel()->textLabel()->text() : "");
    const double avatar = view->avatarView()->frame().width();
    // h is the tile's height without the strip that holds the name. The number fills the middle
    // three fifths of it: with h at 100 it would run from y 20 to y 80. Across, it reaches from
    // the avatar's right edge to the tile's.
    const double h = view->bounds().height() - view->nameLabel()->superview()->frame().height();
    const gfx::Rect number = view->numberView()->frame();
    EXPECT_EQ(avatar, number.minX());
    EXPECT_EQ(view->bounds().width(), number.maxX());
    EXPECT_NEAR(0.2 * h, number.minY(), 1e-9);
    EXPECT_NEAR(0.8 * h, number.maxY(), 1e-9);
    auto image = controls_test::render(*view, "rank-top-" + std::to_string(c.index + 1));
    ASSERT_TRUE(image);
    EXPECT_TRUE(probe(*image, view->bounds().width() - 2, 2).near(c.r, c.g, c.b, 2));
    // "No." stands on the number's bottom, 10 points right of the avatar.
    EXPECT_EQ(c.no, hasInk(*image, gfx::Rect(avatar + 10, number.maxY() - 14, 12, 12), 255, 255, 255, 10));
  }
}

// The first place's tile is laid out far larger than the layout's own: the face keeps its
// proportions and "No." stays beside the number instead of at the other end of the tile.
TEST_F(HotPostRowsTest, TheFirstPlacesNoStandsBesideItsNumberOnATileOfAnySize) {
  struct Case {
    const char* name;
    double width;
    double height;
  };
  const Case cases[] = {{"the layout's own size", 150, 96}, {"the leaderboard's first row", 285, 190}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = TopRankView::load();
    // The size is set before the data and the layout, so the pass below works from the tile's
    // final size.
    view->setFrame(gfx::Rect(0, 0, c.width, c.height));
    view->updateWithRank(rankedUser("25"), 0, 0);
    view->layoutIfNeeded();
    auto image = controls_test::render(*view, std::string("rank-top-first-") + std::to_string(int(c.width)));
    ASSERT_TRUE(image);
    const gfx::Rect avatar = view->avatarView()->frame();
    const gfx::Rect number = view->numberView()->frame();
    // A face 100 points high has to be at least 60 wide.
    EXPECT_GE(avatar.width(), 0.6 * avatar.height()) << "the face is a sliver";
    // The number's white ink at its middle, then the rightmost white of "No." left of it.
    double digit = -1;
    // The sweep runs at the number's middle height because "No." stands near its bottom and is not
    // met there. It stops at the first white sample, the left edge of the digit.
    for (double x = number.minX(); x < number.maxX() && digit < 0; x += 0.5) {
      if (probe(*image, x, number.midY()).near(255, 255, 255, 10)) digit = x;
    }
    ASSERT_GE(digit, 0) << "no number drawn";
    double no = -1;
    // Here the sweep looks at a strip near the number's bottom and stops short of the digit, so
    // the digit's own white is not counted. Each hit overwrites the last, which leaves the right
    // end of "No.".
    for (double x = number.minX(); x < digit; x += 0.5) {
      if (hasInk(*image, gfx::Rect(x, number.maxY() - 12, 0.5, 10), 255, 255, 255, 10)) no = x;
    }
    ASSERT_GE(no, 0) << "no \"No.\" drawn";
    EXPECT_LE(digit - no, 24) << "\"No.\" ends at " << no << ", the number starts at " << digit;
  }
}

// ---- the post-value help ----------------------------------------------------------------------

TEST_F(HotPostRowsTest, TheHelpShowsTheWholeRuleAndItsButtonClosesIt) {
  // A screen under the popup: a title bar and rows.
  auto screen = ui::View::create(window_->bounds());
  screen->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
  auto bar = ui::View::create(gfx::Rect(0, 0, 320, 64));
  bar->setBackgroundColor(gfx::Color::fromRGB255(50, 164, 201));
  screen->addSubview(bar);
  window_->addSubview(screen);

  auto help = MessageRankHelp::create(screen->bounds(), false);
  help->setTitle(MessageRankHelp::kTitle);
  screen->addSubview(help);
  help->show();
  // Showing the popup is animated, so the clock is moved past that before frames are read and the
  // screen is rendered.
  env_.fastForwardBy(0.5);
  help->layoutIfNeeded();

  ui::TextView& text = *help->textView();
  EXPECT_EQ(MessageRankHelp::kHelpText, text.text());
  EXPECT_FALSE(text.isEditable());
  const double textHeight = text.frame().height();
  // Measuring the text again at the same width must give the height the view already has, so no
  // line is cut off and no empty space is left below.
  EXPECT_EQ(text.sizeThatFits(gfx::Size(text.frame().width(), 480)).height, textHeight) << "sized to its text";
  EXPECT_GE(textHeight, 4 * 14) << "four lines";
  // The panel grows with its text. For a text 80 points high the button runs from y 100 to y 130
  // and the panel is 145 high, which leaves 15 points under the button.
  EXPECT_EQ(textHeight + 65, help->contentView().frame().height());
  EXPECT_EQ(gfx::Rect(10, textHeight + 20, help->contentView().bounds().width() - 20, 30), help->okButton()->frame());
  EXPECT_EQ("确定", help->okButton()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(gfx::Image::named("main_tag_title_tip"), help->leftImage().image());
  EXPECT_EQ(MessageRankHelp::kTitle, help->title().text());

  auto image = controls_test::renderScreen("rank-help");
  ASSERT_TRUE(image);
  // A null target converts to window coordinates, which are those of the rendered screen.
  const gfx::Rect textOnScreen = text.convertRectToView(text.bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, textOnScreen, 128, 128, 128, 40)) << "the grey rule text";
  const gfx::Rect button = help->okButton()->convertRectToView(help->okButton()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, button, 255, 255, 255, 10)) << "the button's title";
  EXPECT_TRUE(probe(*image, 5, 5).r < 200) << "the screen is dimmed under the popup";

  driver_->tap(*help->okButton());
  // The popup stops counting as shown as soon as the button is tapped, but its view leaves the
  // screen only after the closing animation, so the superview is checked later.
  EXPECT_FALSE(BaseAlertView::isShow());
  env_.fastForwardBy(0.6);
  EXPECT_EQ(nullptr, help->superview());
}

}  // namespace
}  // namespace hot_post_rows_test
