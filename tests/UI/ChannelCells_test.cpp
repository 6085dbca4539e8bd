// The channel page's tab cells: the programme row's heights closed and open, its start time
// across a year's end, and its reminder button (set, cleared, refused once the reminder's
// moment has passed); the chat line's height, its "我：" and name prefixes, badge and bubble
// sides; the member row's height, name shortening (never splitting a character), escaping and
// host mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LocalNotification.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinToast.h"
#include "Platform/Graphics/StyledNode.h"
#include "UI/Theater/Views/ChannelChatCell.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Theater/Views/ChannelMemberCell.h"
#include "UI/Theater/Views/ScheduleCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace channel_cells_test {
namespace {

using base::Value;

// The account that SetUp logs in. A chat row with this publisher counts as the user's own line.
constexpr const char* kMe = "20001";

// The schedule record keeps its times as text in milliseconds: 1356840000 seconds become
// "1356840000000". That is beyond 32 bits, hence the long long. Fractions of a millisecond are cut
// off.
std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// Builds a half-hour programme, its end being 1800 seconds after the start. The id has a default;
// a test with two programmes passes its own for the second.
std::shared_ptr<DMSchedule> programme(double start, const std::string& description, const std::string& id = "s1") {
  auto schedule = base::make<DMSchedule>();
  schedule->schedule_id = id;
  schedule->start_time = ms(start);
  schedule->end_time = ms(start + 1800);
  schedule->video = base::make<DMVideo>();
  schedule->video->name = "校园电影";
  schedule->video->descrip = description;
  return schedule;
}

// One row of the chat table under its column names, the form in which the cell's static functions
// and updateWithData take it.
Value chatLine(const std::string& publisher, const std::string& name, const std::string& text,
               const std::string& emo = "") {
  return Value::dictionary({{"_groups_chat_publisher", Value(publisher)},
                            {"_groups_chat_name", Value(name)},
                            {"_groups_chat_avatar", Value("")},
                            {"_groups_chat_text", Value(text)},
                            {"_groups_chat_special_emo", Value(emo)},
                            {"_groups_chat_owner", Value("g1")}});
}

Value member(const std::string& id, const std::string& name) {
  return Value::dictionary({{"_group_members_user_id", Value(id)},
                            {"_group_members_name", Value(name)},
                            {"_group_members_avatar", Value("")},
                            {"_group_members_group_id", Value("g1")}});
}

class ChannelCellsTest : public framework_test::FrameworkTest {
 protected:
  // The base class goes first. Reminders and the session are shared by the whole process, so both
  // are reset before the account is set; otherwise the count of pending reminders or the verified
  // names could come from an earlier test.
  void SetUp() override {
    FrameworkTest::SetUp();
    ui::LocalNotificationCenter::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  void TearDown() override {
    ui::LocalNotificationCenter::resetForTesting();
    CampusSingleton::releaseInstance();
    // The shared state is released while the base environment still stands, which is why this call
    // comes last.
    FrameworkTest::TearDown();
  }
  // The row is 320 points wide, the width the frames in these tests are worked out for. Callers
  // give the height that the cell class computes and then trigger the layout themselves.
  template <class Cell>
  std::shared_ptr<Cell> cellOf(const char* identifier, double height) {
    auto cell = base::make<Cell>(ui::TableViewCellStyle::Default, identifier);
    cell->setFrame(gfx::Rect(0, 0, 320, height));
    return cell;
  }
  // Runs the environment until the shared toast's label has this text. The label may still hold an
  // earlier toast, so a match proves a new one only if the text before it was different; the
  // reminder test's three toasts follow one another with different texts.
  bool toastShows(const std::string& text) {
    return env_.runUntil([&] { return TabrinToast::instance()->msgLabel().text() == text; });
  }
  static std::size_t pendingReminders() {
    return ui::LocalNotificationCenter::shared().scheduledLocalNotifications().size();
  }
};

TEST_F(ChannelCellsTest, ProgrammeRowsAreSeventyClosedAndGrowWithTheirDescriptionWhenOpen) {
  struct Case {
    const char* name;
    bool open;
    std::string description;
    // An open row is 76 points plus the description area, which is at least 50: one line of 17, or
    // no text at all, still gives 126. Six lines take 102, more than the least area, and give 178.
    double height;
  } cases[] = {
      {"closed", false, "一部关于校园的电影", 70},
      {"open with a one-line description: the least description area", true, "一部关于校园的电影", 126},
      {"open without a description", true, "", 126},
      // 100 ideographs at 14 points in 270: 19 a line, 6 lines of 17.
      {"open with six lines", true, std::string(), 76 + 6 * 17},
  };
  // Fills the last case in by its index, so a case added before it would shift the target. The
  // character is appended as a string because it takes three bytes in UTF-8.
  for (int i = 0; i < 100; ++i) cases[3].description += "影";
  for (auto& c : cases) {
    auto schedule = programme(base::Clock::now() + 600, c.description);
    schedule->isOpen = c.open;
    // Computing the height also writes it to the record, so this line has to come before the check
    // of the stored value.
    EXPECT_EQ(c.height, ScheduleCell::cellHeight(*schedule)) << c.name;
    EXPECT_EQ(c.height, schedule->cellHeiht) << c.name << ": kept in the record";

    auto cell = cellOf<ScheduleCell>(ScheduleCell::kReuseIdentifier, c.height);
    cell->updateWithScheudle(schedule);
    cell->layoutIfNeeded();
    EXPECT_EQ(!c.open, cell->clockBtn()->isHidden()) << c.name;
    if (c.open) {
      // For a height of 126, d is 50: the background runs from 68 to 125, the text inside it from
      // 3 to 53, and the separator at 56 is the last point of the background's 57.
      const double d = c.height - 76;
      EXPECT_EQ(gfx::Rect(0, 68, 290, d + 7), cell->descriptionLBBG()->frame()) << c.name;
      EXPECT_EQ(gfx::Rect(8, 3, 270, d), cell->descriptionLB()->frame()) << c.name;
      EXPECT_EQ(gfx::Rect(0, d + 6, 290, 1), cell->separatorLB()->frame()) << c.name;
    } else {
      EXPECT_TRUE(cell->descriptionLBBG()->frame().isEmpty()) << c.name;
      EXPECT_TRUE(cell->descriptionLBBG()->isHidden()) << c.name << ": the description does not show";
    }
  }
}

TEST_F(ChannelCellsTest, StartTimesShowTheCalendarYearAroundNewYear) {
  // In the app's home zone (UTC+8); the last days of December can belong to the next year's
  // first week, which a week-based year would show.
  struct Case {
    double start;
    const char* text;
  } cases[] = {
      {1356840000, "2012-12-30 12:00"},  // a Sunday in the week of 1 January 2013
      {1388503800, "2013-12-31 23:30"},
      {1388506200, "2014-01-01 00:10"},
  };
  for (const auto& c : cases) {
    auto schedule = programme(c.start, "");
    EXPECT_EQ(c.text, ScheduleCell::startText(*schedule));
    auto cell = cellOf<ScheduleCell>(ScheduleCell::kReuseIdentifier, 70);
    cell->updateWithScheudle(schedule);
    EXPECT_EQ(c.text, cell->timeLabel()->text());
    EXPECT_EQ("校园电影", cell->titleLabel()->text());
  }
}

TEST_F(ChannelCellsTest, TheClockButtonSwitchesTheReminderAndRefusesOnceItsMomentHasPassed) {
  // The reminder is due 10 seconds ahead of the start, so with 120 seconds to go it lies 110
  // seconds in the future and can be set.
  auto schedule = programme(base::Clock::now() + 120, "简介");
  // A closed row hides the button, so the programme has to be open.
  schedule->isOpen = true;
  auto cell = cellOf<ScheduleCell>(ScheduleCell::kReuseIdentifier, 126);
  cell->updateWithScheudle(schedule);
  // The button's opacity carries the state: 1.0 with no reminder, 0.6 with one set.
  EXPECT_EQ(1.0, cell->clockBtn()->alpha());

  cell->clockBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(toastShows(ScheduleCell::kAlertOnToast));
  // The record and the notification centre are checked separately, as the two have to agree after
  // every press.
  EXPECT_TRUE(schedule->isAlert());
  EXPECT_EQ(1u, pendingReminders());
  EXPECT_EQ(0.6, cell->clockBtn()->alpha());
  // A reused cell shows the reminder that is set.
  auto again = cellOf<ScheduleCell>(ScheduleCell::kReuseIdentifier, 126);
  again->updateWithScheudle(schedule);
  EXPECT_EQ(0.6, again->clockBtn()->alpha());

  // The same button takes the reminder back: a press acts on the state the record is in and not on
  // a count of presses.
  cell->clockBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(toastShows(ScheduleCell::kAlertOffToast));
  EXPECT_FALSE(schedule->isAlert());
  EXPECT_EQ(0u, pendingReminders());
  EXPECT_EQ(1.0, cell->clockBtn()->alpha());
  settle();

  // Starting in 5 s: the reminder would have been due 5 s ago.
  auto soon = programme(base::Clock::now() + 5, "简介", "s2");
  // The cell is given another record, as happens when a table reuses it. The press has to act on
  // this programme and no longer on the first one.
  cell->updateWithScheudle(soon);
  cell->clockBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(toastShows(ScheduleCell::kExpiredToast));
  // A refusal leaves nothing behind: no mark on the record and no entry in the notification
  // centre.
  EXPECT_FALSE(soon->isAlert());
  EXPECT_EQ(0u, pendingReminders());
  EXPECT_EQ(1.0, cell->clockBtn()->alpha()) << "the button stays as it was";
}

TEST_F(ChannelCellsTest, ChatLinesAreTheirTextHeightPlusThirtyWhateverTheTableWidth) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "聊";
  for (const auto& text : {std::string("你好"), longText}) {
    // The height is measured on the finished markup, with the sender's name in front, and not on
    // the bare text. A long name can therefore add a line.
    const Value row = chatLine("30002", "王同学", text);
    const double h = TTTabrinStyledTextLabel::getContentViewHeightWithContent(
        ChannelChatCell::contentOfRow(row).markup, 200, 16, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(h + 30, ChannelChatCell::cellHeightWithData(row, 320));
    EXPECT_EQ(h + 30, ChannelChatCell::cellHeightWithData(row, 150)) << "always laid out 200 wide";
  }
  // 40 ideographs after the name do not fit one 200-point line.
  EXPECT_GT(ChannelChatCell::cellHeightWithData(chatLine("30002", "王同学", longText), 320),
            ChannelChatCell::cellHeightWithData(chatLine("30002", "王同学", "你好"), 320));
}

TEST_F(ChannelCellsTest, ChatLinesNameTheSenderAndSitOnTheirSide) {
  // The value "2" marks a user as verified. With it the user's own line gets the badge code in
  // front, while 30002 is not in the dictionary and gets none.
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{kMe, Value("2")}}));
  struct Case {
    const char* name;
    Value row;
    std::string markup;
    bool mine;
  } cases[] = {
      {"the user's own line, even with the user's name in the row", chatLine(kMe, "我自己", "好"),
       "[_r_v_]我：好", true},
      {"another member's line", chatLine("30002", "王同学", "看[微笑]"), "王同学：看[微笑]", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.markup, ChannelChatCell::contentOfRow(c.row).markup) << c.name;
    const double height = ChannelChatCell::cellHeightWithData(c.row, 320);
    auto cell = cellOf<ChannelChatCell>(ChannelChatCell::kReuseIdentifier, height);
    cell->updateWithData(c.row);
    cell->layoutIfNeeded();
    EXPECT_EQ(c.mine, cell->isMyself()) << c.name;
    EXPECT_EQ(c.markup, cell->messageLabel()->contentStr()) << c.name;
    const gfx::Rect avatar = cell->avatarBtn()->frame();
    const gfx::Rect bubble = cell->bubbleView()->frame();
    // The text's own height. The bubble adds 20 to it and the row 30, so the bubble is 10 points
    // lower than its row.
    const double h = height - 30;
    EXPECT_EQ(h + 20, bubble.height()) << c.name;
    EXPECT_GE(bubble.width(), 100) << c.name << ": a short line still gets a bubble of 80 + 20";
    if (c.mine) {
      // The user's avatar starts at 281, five points from the right edge, and the bubble ends five
      // points before it, at 276. The other side mirrors this: the avatar ends at 39 and the
      // bubble starts at 44.
      EXPECT_EQ(gfx::Rect(320 - 34 - 5, 5, 34, 34), avatar) << c.name;
      EXPECT_EQ(avatar.minX() - 5, bubble.maxX()) << c.name;
    } else {
      EXPECT_EQ(gfx::Rect(5, 5, 34, 34), avatar) << c.name;
      EXPECT_EQ(44, bubble.minX()) << c.name;
      EXPECT_EQ(gfx::Rect(56.5, 15, 200, h), cell->messageLabel()->frame()) << c.name;
    }
  }
}

TEST_F(ChannelCellsTest, AVerifiedSendersLineDrawsTheBadgeAndATypedCodeStaysText) {
  // 30003 is verified and 30002 is not. The second case types the badge code by hand, which must
  // not earn its sender a picture.
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{"30003", Value("2")}}));
  struct Case {
    const char* name;
    Value row;
    bool badge;
    std::string shown;  // the line's text, pictures left out
  } cases[] = {
      {"a verified sender", chatLine("30003", "林", "到了"), true, "林：到了"},
      {"an unverified sender typing the code", chatLine("30002", "王同学", "[_r_v_]假的"), false,
       "王同学：[_r_v_]假的"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto content = ChannelChatCell::contentOfRow(c.row);
    // The flag is kept beside the markup because the markup alone can't tell a real badge from a
    // typed code: both contain the same characters.
    EXPECT_EQ(content.verified, c.badge);
    auto text = ChannelChatCell::styledText(content);
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->rootNodes().empty());
    std::string shown;
    int pictures = 0;
    // Joins the text of the top-level nodes and counts the pictures among them. A picture adds
    // nothing to the text, so the badge code would show up in the joined string if it had been
    // left as characters.
    for (const auto& node : text->rootNodes()) {
      shown += node->plainText();
      if (node->kind() == gfx::StyledNode::Kind::Image) ++pictures;
    }
    EXPECT_EQ(shown, c.shown) << "the badge code is never shown as text";
    EXPECT_EQ(pictures, c.badge ? 1 : 0);
    if (c.badge) {
      EXPECT_EQ(text->rootNodes().front()->kind(), gfx::StyledNode::Kind::Image) << "the badge first";
      // The cell shows it, and is as tall as the badge makes it.
      const double height = ChannelChatCell::cellHeightWithData(c.row, 320);
      auto cell = cellOf<ChannelChatCell>(ChannelChatCell::kReuseIdentifier, height);
      cell->updateWithData(c.row);
      cell->layoutIfNeeded();
      // Goes through the cell as well, since the checks above call the static functions directly
      // and would not notice a cell that builds its text in another way.
      ASSERT_TRUE(cell->messageLabel()->text());
      EXPECT_EQ(cell->messageLabel()->text()->rootNodes().front()->kind(), gfx::StyledNode::Kind::Image);
      auto shot = controls_test::render(*cell, "channel-chat-verified");
      ASSERT_TRUE(shot);
    }
  }
}

// Lengths count in UTF-16 units: an ideograph is one unit though it has three bytes, and a
// character outside the basic plane is two. From ten units on, eight are kept and dots are added;
// if the eighth unit is the first half of a pair, the cut moves back to seven.
TEST_F(ChannelCellsTest, MemberNamesAreShortenedFromTenUnitsWithoutSplittingACharacter) {
  // A hex escape takes in all the hex digits that follow it, so the letter right after \x80 must
  // not be one of a to f; x is used here.
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"一二三四五六七八九", "一二三四五六七八九"},                // 9 units: whole
      {"一二三四五六七八九十", "一二三四五六七八..."},             // 10: the first 8 and "..."
      {"abcdefghij", "abcdefgh..."},
      {"abcdefg\xF0\x9F\x98\x80x", "abcdefg..."},               // 10 units, a pair at units 8-9
      {"abcdefg\xF0\x9F\x98\x80", "abcdefg\xF0\x9F\x98\x80"},   // 9 units with the pair: whole
      {"abcdef\xF0\x9F\x98\x80xy", "abcdef\xF0\x9F\x98\x80..."},  // the pair ends at the cut
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, ChannelMemberCell::displayName(c.name)) << c.name;
}

TEST_F(ChannelCellsTest, MemberRowsEscapeTheNameAndMarkOnlyTheHost) {
  // Puts 30003 among the verified users, so that its row gets the badge in front of the name.
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{"30003", Value("2")}}));
  EXPECT_EQ(54, ChannelMemberCell::cellHeight());
  const std::string badge = "<img src=\"bundle://realname_verified@2x.png\" width=\"22\" height=\"20\"/>";
  const std::string host = "<span class=\"redBox\">主播</span>";
  struct Case {
    const char* name;
    Value row;
    std::string hostId;
    std::string markup;
  } cases[] = {
      {"the host", member("30001", "老陈"), "30001", "老陈" + host},
      {"a member", member("30002", "小<b>&"), "30001", "小&lt;b&gt;&amp;"},
      {"a verified member", member("30003", "林"), "30001", badge + "林"},
      {"no host id", member("30005", "无名"), "", "无名"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.markup, ChannelMemberCell::markupOfMember(c.row, c.hostId)) << c.name;
    auto cell = cellOf<ChannelMemberCell>(ChannelMemberCell::kReuseIdentifier, 54);
    cell->updateWithMember(c.row, c.hostId);
    // Markup that could not be parsed would leave the label without a text; the strings compared
    // above don't show that.
    EXPECT_TRUE(cell->nameLabel()->text()) << c.name;
  }
  auto cell = cellOf<ChannelMemberCell>(ChannelMemberCell::kReuseIdentifier, 54);
  cell->updateWithMember(member("30002", "小<b>&"), "30001");
  // The name is escaped when the markup is built and turned back when it is parsed. Without the
  // escaping, "<b>" would be taken for a tag and vanish from the name.
  EXPECT_EQ("小<b>&", cell->nameLabel()->plainText()) << "shown literally";
}

}  // namespace
}  // namespace channel_cells_test
