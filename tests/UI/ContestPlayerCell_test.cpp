// The contest player row in its four styles: what each style shows and how high it is, the
// counters with their "9999+" cap, the round and follow badges, the place colours of the
// popular list, the 24-hour sign-up time, the place line by zone level, and a long emoji name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace contest_player_cell_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// Builds a player the way the server would deliver one, through convertFromServerDictionary, so
// the tests cover the conversion as well. Some numbers are deliberately given as strings, such as
// leave_count "12", and must still come out as counts.
std::shared_ptr<DMTelecomUser> player(Value extra = Value::dictionary()) {
  Value dic = Value::dictionary({{"activity_user_id", "5001"},
                                 {"gender", 2},
                                 {"school_name", "江城大学"},
                                 {"depart_name", "音乐学院"},
                                 {"declaration", "唱给你听"},
                                 {"music_name", "晴天.mp3"},
                                 {"enroll_time", "1700031900000"},
                                 {"vote_count", 321},
                                 {"follow_count", 9999},
                                 {"leave_count", "12"},
                                 {"gift_count", 3},
                                 {"round", 2},
                                 {"entity", Value::dictionary({{"id", "27120"}, {"name", "林晓"}})}});
  // Entries in extra replace those of the same key as a whole. An extra entity of just an id
  // therefore removes the default name 林晓 and does not merge with it.
  dic.addEntriesFrom(extra);
  auto user = base::make<DMTelecomUser>();
  user->convertFromServerDictionary(dic);
  return user;
}

// The zone's round is compared with the player's own "round" to choose the badge, and its level
// decides which place line a row shows.
std::shared_ptr<DMTelecomActivity> zone(int level, int round) {
  auto a = base::make<DMTelecomActivity>();
  a->activity_id = "72080";
  a->level = level;
  a->activity_round = round;
  return a;
}

// The frame takes its height from the item type, so each style is laid out at the size it has in a
// list.
std::shared_ptr<SingerItemRankCell> row(int itemType, int activityType = 208) {
  auto cell = base::make<SingerItemRankCell>(activityType, "SingerItemRankCell", itemType);
  cell->setFrame(gfx::Rect(0, 0, 300, SingerItemRankCell::cellHeightForItemType(itemType)));
  return cell;
}

using ContestPlayerCellTest = controls_test::ControlsTest;

TEST_F(ContestPlayerCellTest, FourStyles) {
  struct Case {
    int itemType;
    double height;
    bool buttons, rankShown, stripShown, roundBadge, counters;
    const char* line;  // the popularity line or the fans counter
  };
  // The vote style, 1, is the one with buttons, and its null line means that the fans label is not
  // checked. Style 2 is the short popular row of 74 points and shows no round badge.
  const Case cases[] = {
      {0, 105, false, false, false, true, true, "粉丝 9999"},
      {1, 105, true, true, true, true, false, nullptr},
      {2, 74, false, true, true, false, false, "人气 9999"},
      {3, 105, false, false, true, true, false, "人气 9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemType);
    auto cell = row(c.itemType);
    auto user = player();
    // The place is set on the model directly, as it is not among the server's fields above.
    user->rank = 4;
    cell->updateSingerRank(user, zone(2, 2));
    cell->layoutIfNeeded();
    EXPECT_EQ(SingerItemRankCell::cellHeightForItemType(c.itemType), c.height);
    EXPECT_EQ(cell->voteBtn() != nullptr, c.buttons);
    EXPECT_EQ(cell->canvassBtn() != nullptr, c.buttons);
    EXPECT_EQ(!cell->rankImage().isHidden() && !cell->rankLabel().isHidden(), c.rankShown);
    EXPECT_EQ(!cell->alphaImage().isHidden(), c.stripShown);
    EXPECT_EQ(!cell->stateImage().isHidden(), c.roundBadge);
    // The number is written in every style, even in style 0 where the badge is hidden, so the text
    // alone does not tell whether a place is shown.
    EXPECT_EQ(cell->rankLabel().text(), "4");
    EXPECT_EQ(cell->votesLabel().text(), "321票");
    EXPECT_EQ(cell->nameLabel().text(), "林晓");
    // The song comes from "晴天.mp3", so the file extension has to be dropped.
    EXPECT_EQ(cell->collegeL().text(), "晴天") << "the song stands in for the place line outside the singer contest";
    if (c.line) {
      EXPECT_EQ(cell->fansLabel().text(), c.line);
    }
    if (c.counters) {
      EXPECT_EQ(cell->commentLabel().text(), "评论 12");
      EXPECT_EQ(cell->giftLabel().text(), "礼物 3");
      EXPECT_EQ(cell->voteCountLabel().text(), "321票");
      // 1700031900000 is in milliseconds and falls on 15 November at 07:05 UTC, which is 15:05 at
      // UTC+8. A 12-hour format would give 03:05.
      EXPECT_EQ(cell->timeLabel().text(), "11-15 15:05") << "a 24-hour clock";
    }
    if (c.buttons) {
      EXPECT_EQ(cell->voteBtn()->frame().height(), 31);
      // The two buttons overlap by 2 points, so the canvass button begins slightly before the vote
      // button ends.
      EXPECT_NEAR(cell->canvassBtn()->frame().minX(), cell->voteBtn()->frame().maxX() - 2, 0.01);
      EXPECT_LE(cell->voteBtn()->frame().maxY(), 101);
      // The button must start below 74 - 10 = 64. As it is 31 high and ends by 101, its top lies
      // between 64 and 70, so a 74-point row shows at most a thin strip of it.
      EXPECT_GT(cell->voteBtn()->frame().minY(), SingerItemRankCell::cellNonBottomHeight() - 10)
          << "the viewer's own 74-point row cuts the buttons off";
    }
  }
  EXPECT_EQ(SingerItemRankCell::cellHeight(), 105);
  EXPECT_EQ(SingerItemRankCell::cellNonBottomHeight(), 74);
}

TEST_F(ContestPlayerCellTest, CountersCapAtTenThousand) {
  struct Case {
    int count;
    const char* text;
  };
  // 9999 is the last number written out in full. From 10000 on the text stays "9999+", however
  // large the count, and zero is still shown.
  for (const Case& c : {Case{9999, "粉丝 9999"}, Case{10000, "粉丝 9999+"}, Case{250000, "粉丝 9999+"}, Case{0, "粉丝 0"}}) {
    auto cell = row(0);
    cell->updateSingerRank(player(Value::dictionary({{"follow_count", c.count}})), zone(2, 1));
    EXPECT_EQ(cell->fansLabel().text(), c.text);
  }
  // The title is drawn in the accent colour, the count in grey.
  auto cell = row(0);
  cell->updateSingerRank(player(Value::dictionary({{"follow_count", 10000}})), zone(2, 1));
  cell->layoutIfNeeded();
  auto image = controls_test::render(*cell, "contest-player-cell-home");
  ASSERT_TRUE(image);
  // The picture is of the cell alone, so the label's rectangle is converted to the cell's
  // coordinates and not to the window's.
  const gfx::Rect fans = cell->fansLabel().convertRectToView(cell->fansLabel().bounds(), cell.get());
  EXPECT_TRUE(hasInk(*image, fans, 63, 119, 134, 30));
  EXPECT_TRUE(hasInk(*image, fans, 102, 102, 102, 30));
}

TEST_F(ContestPlayerCellTest, RoundAndFollowBadges) {
  struct Case {
    int zoneRound, playerRound, itemType;
    bool shown, success;
  };
  // The badge needs a zone past round 1 and a style other than 2. It is highlighted when the
  // player's round has reached the zone's: 2 of 2 and 4 of 3 succeed, 1 of 2 does not. In round 1
  // it stays hidden even for a player in round 3.
  const Case cases[] = {
      {1, 3, 0, false, false}, {2, 2, 0, true, true}, {2, 1, 1, true, false},
      {3, 4, 3, true, true},   {2, 2, 2, false, false},
  };
  for (const auto& c : cases) {
    auto cell = row(c.itemType);
    cell->updateSingerRank(player(Value::dictionary({{"round", c.playerRound}})), zone(2, c.zoneRound));
    EXPECT_EQ(!cell->stateImage().isHidden(), c.shown) << c.zoneRound << "/" << c.playerRound;
    if (c.shown) {
      EXPECT_EQ(cell->stateImage().isHighlighted(), c.success) << c.zoneRound << "/" << c.playerRound;
    }
  }
  auto cell = row(1);
  cell->updateSingerRank(player(Value::dictionary({{"follow_flag", true}})), zone(2, 1));
  EXPECT_FALSE(cell->watchedImage().isHidden());
  // The same cell is filled a second time, as happens when a table reuses rows. A player without
  // the follow flag must clear the badge that the previous one left.
  cell->updateSingerRank(player(), zone(2, 1));
  EXPECT_TRUE(cell->watchedImage().isHidden());
}

TEST_F(ContestPlayerCellTest, PopularPlacesAreColoured) {
  struct Case {
    int place;
    int r, g, b;
  };
  // The first three places have colours of their own. Place 4 gets the plain grey, and so do 0 and
  // -1, which are no real places and must not pick up a winner's colour.
  const Case cases[] = {{1, 0x2B, 0x7E, 0x9A}, {2, 0x92, 0x70, 0x00}, {3, 0xCB, 0x48, 0x4A},
                        {4, 0x75, 0x75, 0x75}, {0, 0x75, 0x75, 0x75}, {-1, 0x75, 0x75, 0x75}};
  for (const auto& c : cases) {
    auto cell = row(2);
    auto user = player();
    user->rank = c.place;
    cell->updateSingerRank(user, zone(2, 1));
    cell->layoutIfNeeded();
    auto image = controls_test::render(*cell, "contest-player-cell-place");
    ASSERT_TRUE(image);
    const gfx::Rect badge = cell->rankLabel().convertRectToView(cell->rankLabel().bounds(), cell.get());
    // The probe is near the badge's corner, where the ground shows and the digit does not cover
    // it.
    EXPECT_TRUE(probe(*image, badge.minX() + 1, badge.minY() + 2).near(c.r, c.g, c.b)) << c.place;
  }
}

// The vote list writes the place in white across the place picture: behind the number the
// picture is a solid ground, or the digits are lost between the picture's own shapes.
TEST_F(ContestPlayerCellTest, ThePlacePictureIsASolidGroundBehindTheWhiteNumber) {
  auto cell = row(1);
  auto user = player();
  user->rank = 22;
  cell->updateSingerRank(user, zone(2, 1));
  cell->layoutIfNeeded();
  auto picture = cell->rankImage().image();
  ASSERT_TRUE(picture);
  const gfx::Size size = picture->size();
  int gaps = 0;
  // Samples an area of 12 by 6 points around the picture's centre in half-point steps, 24 by 12 or
  // 288 samples in all. Each one whose alpha is below 200 adds one to gaps, and none is allowed.
  for (double y = size.height / 2 - 3; y < size.height / 2 + 3; y += 0.5) {
    for (double x = size.width / 2 - 6; x < size.width / 2 + 6; x += 0.5) gaps += probe(*picture, x, y).a < 200;
  }
  EXPECT_EQ(0, gaps) << "clear pixels behind the number";
}

TEST_F(ContestPlayerCellTest, LinesByLevelGenderAndName) {
  struct Case {
    int activityType, level;
    Value extra;
    const char* place;  // collegeL
    const char* song;   // the song line, singer contest only
  };
  // Level 1 shows the department, levels 3 and 4 the school, and level 5 leaves the line alone.
  // Type 207 has a separate song line and type 208 has none. The 208 cases override the song
  // because FourStyles shows it taking over collegeL in that type.
  const Case cases[] = {
      {207, 1, Value::dictionary(), "音乐学院", "晴天"},
      {207, 3, Value::dictionary(), "江城大学", "晴天"},
      {208, 4, Value::dictionary({{"music_name", ""}}), "江城大学", nullptr},
      {208, 1, Value::dictionary({{"music_name", ""}}), "音乐学院", nullptr},
      {208, 5, Value::dictionary({{"music_name", ""}}), "旧的一行", nullptr},
  };
  for (const auto& c : cases) {
    auto cell = row(3, c.activityType);
    // An old text is put in first, so a level that writes nothing can be told from one that clears
    // the line: at level 5 this text must survive.
    cell->collegeL().setText("旧的一行");
    cell->updateSingerRank(player(c.extra), zone(c.level, 1));
    EXPECT_EQ(cell->collegeL().text(), c.place) << c.activityType << "/" << c.level;
    EXPECT_EQ(cell->songNameL() != nullptr, c.song != nullptr);
    if (c.song) {
      EXPECT_EQ(cell->songNameL()->text(), c.song);
    }
  }
  // No name: the placeholder; gender 0 leaves the icon a reused row had.
  auto cell = row(2);
  // The default player has gender 2, which gives the cell an icon. The next update, with gender 0,
  // must keep that same image object.
  cell->updateSingerRank(player(), zone(2, 1));
  auto icon = cell->sexImage().image();
  ASSERT_TRUE(icon);
  cell->updateSingerRank(player(Value::dictionary({{"gender", 0}, {"entity", Value::dictionary({{"id", "1"}})}})),
                         zone(2, 1));
  EXPECT_EQ(cell->nameLabel().text(), SingerItemRankCell::kUnnamed);
  EXPECT_EQ(cell->sexImage().image(), icon);
}

TEST_F(ContestPlayerCellTest, ALongEmojiNameIsCutBetweenCharacters) {
  std::string name;
  // Each 🎤 takes two UTF-16 units, so the name has 40 units in 20 characters, and a cut at an odd
  // unit would split one of them.
  for (int i = 0; i < 20; ++i) name += "🎤";
  auto cell = row(2);
  cell->updateSingerRank(player(Value::dictionary({{"entity", Value::dictionary({{"id", "9"}, {"name", name}})}})),
                         zone(2, 1));
  cell->layoutIfNeeded();
  EXPECT_LE(cell->nameLabel().frame().width(), 85);
  const auto layout = cell->nameLabel().layoutForRect(cell->nameLabel().bounds());
  ASSERT_EQ(layout.lineCount(), 1u);
  EXPECT_TRUE(layout.isTruncated());
  const std::string shown = layout.lines()[0].text;
  // An unpaired surrogate has no valid UTF-8 form and would not survive the trip to UTF-16 and
  // back unchanged, so equality shows that the cut fell between characters.
  EXPECT_EQ(base::utf16ToUtf8(base::utf8ToUtf16(shown)), shown) << "no half of a surrogate pair";
  // rfind with position 0 tests for a prefix: the shown text has to begin with a whole emoji and
  // cannot be just the ellipsis.
  EXPECT_EQ(shown.rfind("🎤", 0), 0u);
}

}  // namespace
}  // namespace contest_player_cell_test
