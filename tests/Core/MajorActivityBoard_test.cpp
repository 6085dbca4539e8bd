// The players board of a campus-wide event, without a screen: entry days in the device's zone
// (CTest runs in UTC+8), days newest first across a New Year, votes within a day with ties in
// the server's order, the announcement replacing each player's own, and the vote-button rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "UI/Activity/Controllers/MajorActivityUserController.h"
#include "UI/Activity/Models/MajorActivityUser.h"
#include "UI/Activity/Views/MajorActivUserCell.h"

namespace major_activity_board_test {
namespace {

// Builds one player entry as it stands in a reply. The time and the disabled flag are strings, the
// votes a number. A test passes only what it checks; the user id is derived from the id, so player
// "1" gets "41".
base::Value boardPlayer(const std::string& id, const std::string& enterTime, int votes,
                        const char* disabled = "false") {
  // The player's own announcedTime is a fixed "1", far from any list-wide time used below, so a
  // check can tell which of the two ended up in the parsed player.
  return base::Value::dictionary({{"id", id},
                                  {"user_id", "4" + id},
                                  {"user_name", "选手" + id},
                                  {"enter_time", enterTime},
                                  {"announcedTime", "1"},
                                  {"vote_count", votes},
                                  {"disabled", disabled}});
}

// Wraps the users under competeUsers. The list-wide announcedTime is written only when given, so
// leaving the argument out yields a reply without that key. The users may be of any type, which
// lets a test pass a malformed list.
base::Value boardReply(base::Value users, const base::Value& announced = base::Value()) {
  base::Value list = base::Value::dictionary({{"users", std::move(users)}});
  if (announced.isPresent()) list.set("announcedTime", announced);
  return base::Value::dictionary({{"competeUsers", list}});
}

// Ids of one day in the board's own order, so a comparison checks the sorting too. An unknown day
// gives an empty list instead of an exception, and the check then fails with a readable
// difference.
std::vector<std::string> idsOfDay(const MajorActivityBoard& board, const std::string& day) {
  std::vector<std::string> ids;
  auto found = board.userArrOfDayDic.find(day);
  if (found == board.userArrOfDayDic.end()) return ids;
  for (const auto& u : found->second) ids.push_back(u->the_id);
  return ids;
}

// The times are milliseconds since 1970 and the expected days hold only in UTC+8: 1893427200000 is
// local midnight there, but 16:00 on 31 December in UTC, so in a UTC run that row would fail.
TEST(MajorActivityBoard, EntryDaysInTheDevicesZone) {
  base::test::TaskEnvironment env;
  const struct {
    const char* enterTime;
    const char* day;
    const char* month;
    const char* dayOfMonth;
  } cases[] = {
      {"1893427199999", "20291231", "12", "31"},  // the last moment of 31 December, UTC+8
      {"1893427200000", "20300101", "01", "01"},  // local midnight: already 1 January
      {"1861848000000", "20281231", "12", "31"},  // the same month-day a year earlier
      {"", "", "", ""},
      {"abc", "", "", ""},
      {"12x", "", "", ""},
  };
  // Text that is not wholly a number gives no day at all: "12x" must not be read as 12 ms, which
  // would put the player in 1970.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enterTime);
    MajorActivityUser user;
    user.convertUserDataFromServerDic(boardPlayer("1", c.enterTime, 0));
    EXPECT_EQ(user.day, c.day);
    EXPECT_EQ(user.enterMonth(), c.month);
    EXPECT_EQ(user.enterDayOfMonth(), c.dayOfMonth);
  }
  // The vote count may come as a number or as numeric text; other text or an absent value counts
  // as 0.
  const struct {
    base::Value votes;
    int count;
  } votes[] = {{base::Value(12), 12}, {base::Value("34"), 34}, {base::Value("x"), 0}, {base::Value(), 0}};
  for (const auto& v : votes) {
    MajorActivityUser user;
    base::Value dic = boardPlayer("1", "1893427200000", 0);
    dic.set("vote_count", v.votes);
    user.convertUserDataFromServerDic(dic);
    EXPECT_EQ(user.vote_count, v.count) << v.votes.description();
  }
}

// The days must be ordered with their year: by month and day alone, 1231 would come before 0101
// and New Year's Day would land last.
TEST(MajorActivityBoard, DaysNewestFirstAcrossTheNewYearAndVotesWithinADay) {
  base::test::TaskEnvironment env;
  base::Value users = base::Value::array();
  users.append(boardPlayer("1", "1893426600000", 10));  // 31 Dec 2029 23:50
  users.append(boardPlayer("2", "1893429000000", 5));   // 1 Jan 2030 00:30
  users.append(boardPlayer("3", "1893380400000", 30));  // 31 Dec 2029 11:00
  users.append(boardPlayer("4", "1893390000000", 10));  // 31 Dec, the same votes as player 1
  users.append(boardPlayer("5", "1861848000000", 99));  // 31 Dec 2028
  // This time falls on 29 December 2029, a day no other player has. If disabled players were kept,
  // 20291229 would show up as a fourth day.
  users.append(boardPlayer("6", "1893200000000", 50, "true"));  // a day of its own, but disabled
  // An entry that is not a dictionary is skipped without spoiling the rest of the list.
  users.append(base::Value("not a player"));
  const MajorActivityBoard board = MajorActivityBoard::parse(boardReply(users));
  EXPECT_TRUE(board.listed);
  EXPECT_EQ(board.dayArr, (std::vector<std::string>{"20300101", "20291231", "20281231"}));
  // Player 3 leads with 30 votes; 1 and 4 both have 10 and stay as appended, although 4 entered
  // earlier in the day. An unstable sort could swap them.
  EXPECT_EQ(idsOfDay(board, "20291231"), (std::vector<std::string>{"3", "1", "4"})) << "ties keep the server's order";
  // Seven entries went in; the disabled player and the stray string are not counted.
  EXPECT_EQ(board.playerCount(), 5u);
}

TEST(MajorActivityBoard, TheListsAnnouncementReplacesEachPlayersOwn) {
  base::test::TaskEnvironment env;
  base::Value users = base::Value::array();
  users.append(boardPlayer("1", "1893426600000", 1));
  const base::Value reply = boardReply(users, base::Value("1893384000000"));
  const MajorActivityBoard board = MajorActivityBoard::parse(reply);
  ASSERT_EQ(board.playerCount(), 1u);
  EXPECT_EQ(board.userArrOfDayDic.at("20291231").front()->announce, "1893384000000");
  // The list's time must go into the parsed player only, not be written back through the reply's
  // own values.
  EXPECT_EQ(reply["competeUsers"]["users"][0]["announcedTime"].description(), "1") << "the reply is left as it came";

  // The same users without a list-wide time: the player's own "1" stays.
  const MajorActivityBoard own = MajorActivityBoard::parse(boardReply(users));
  EXPECT_EQ(own.userArrOfDayDic.at("20291231").front()->announce, "1");

  // No competeUsers, competeUsers as text, users as text, and a reply that is itself text: none
  // holds an array of users, so the board stays unlisted and empty.
  const base::Value empties[] = {base::Value::dictionary({}), base::Value::dictionary({{"competeUsers", "x"}}),
                                 boardReply(base::Value("x")), base::Value("[]")};
  for (const auto& empty : empties) {
    const MajorActivityBoard none = MajorActivityBoard::parse(empty);
    EXPECT_FALSE(none.listed);
    EXPECT_TRUE(none.dayArr.empty());
  }
}

TEST(MajorActivityBoard, VoteButtonRule) {
  constexpr int L = MajorActivUserCell::kLeaderKind;
  constexpr int P = MajorActivUserCell::kPlainKind;
  // Two answers per row: shown is the vote button, promoted the promotion mark. They can differ:
  // once the event is over the button goes, but a promoted leader keeps the mark. Without a
  // promotion the entry must be strictly later than the announcement, and both times must be
  // present. A promoted leader gets the button whatever the announcement, provided the promotion
  // equals maxPromotion: 1 with 1 shows it, 3 with 1 does not. The -1 row guards the odd test,
  // since -1 % 2 is -1 in C++, not 1.
  const struct {
    const char* name;
    const char* announce;
    const char* enter;
    const char* promotion;
    int kind;
    int maxPromotion;
    bool over;
    bool shown;
    bool promoted;
  } cases[] = {
      {"entered after the announcement", "100", "200", "0", P, 0, false, true, false},
      {"entered at the announcement", "200", "200", "0", P, 0, false, false, false},
      {"entered before it", "300", "200", "0", P, 0, false, false, false},
      {"no announcement", "", "200", "0", P, 0, false, false, false},
      {"no entry time", "100", "", "0", P, 0, false, false, false},
      {"event over", "100", "200", "0", P, 0, true, false, false},
      {"promoted first leader", "300", "200", "1", L, 1, false, true, true},
      {"promoted first leader, no announcement", "", "200", "1", L, 1, false, true, true},
      {"promoted first leader, event over", "100", "200", "1", L, 1, true, false, true},
      {"promoted leader of a later day", "300", "200", "3", L, 1, false, false, true},
      {"even promotion", "300", "200", "2", L, 2, false, false, false},
      {"even promotion, after the announcement", "100", "200", "2", L, 2, false, true, false},
      {"promoted but not a leader", "300", "200", "1", MajorActivUserCell::kSecondKind, 1, false, false, false},
      {"negative odd promotion", "300", "200", "-1", L, -1, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MajorActivityUser user;
    user.announce = c.announce;
    user.enter_time = c.enter;
    user.promotion = c.promotion;
    EXPECT_EQ(MajorActivUserCell::voteButtonShown(user, c.kind, c.maxPromotion, c.over), c.shown);
    EXPECT_EQ(MajorActivUserCell::showsPromotion(user, c.kind), c.promoted);
  }

  // Rows 0 to 2 have a kind of their own; from row 3 on the kind is 4, so 3 is not a kind to
  // expect here.
  const std::pair<std::size_t, int> kinds[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {40, 4}};
  for (const auto& [row, kind] : kinds) EXPECT_EQ(MajorActivUserCell::kindForRow(row), kind) << row;

  // The end itself already counts as over (2000 at 2000), and an event with no end time is treated
  // as over too.
  const struct {
    const char* end;
    long long now;
    bool over;
  } ends[] = {{"2000", 1000, false}, {"2000", 2000, true}, {"2000", 3000, true}, {"", 1000, true}};
  for (const auto& e : ends) EXPECT_EQ(MajorActivityUserController::activeOverAt(e.end, e.now), e.over) << e.end << " " << e.now;
}

}  // namespace
}  // namespace major_activity_board_test
