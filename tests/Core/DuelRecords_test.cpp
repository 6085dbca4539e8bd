// The duel page's detail record: the fields of a "competeInfo" reply through its key table, the
// nested post, the challenger and the votes of both sides, and the warning for unknown keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/PK/Models/CompeteInfo.h"
#include "UI/Space/Models/UserInfo.h"

namespace duel_records_test {
namespace {

using base::Logger;
using base::LogLevel;
using base::Value;

// A duel post as the server sends it: `holder` is the space that keeps this copy, `duelOwner`
// the left side (its kind-25 item).
Value duelPost(const char* holder, const char* duelOwner) {
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(duelOwner)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(duelOwner)},
                                                 {"message", Value("mine is better")}})});
  return Value::dictionary({{"message", Value("d1")},
                            {"owner", Value(holder)},
                            {"message_type", Value(4000)},
                            {"messageInfo", Value::dictionary({{"1", Value("2")}})},
                            {"content", Value::dictionary({{"time", Value("1400000000000")},
                                                           {"content", items}})}});
}

struct CompeteCase {
  const char* name;
  const char* reply;  // JSON of one "competeInfo" object; "$SM" stands for the post
  const char* holder;  // the post's holder, or nullptr for no "sm"
  std::string voteUser, betUser;
  int betScore;
  std::string remain;
  bool hasSpace;
  std::string other;  // "" for none
  int ownerVote, challengerVote;
  std::vector<std::string> warned;  // keys of the warning lines, in reply order
};

class CompeteInfoTest : public ::testing::TestWithParam<CompeteCase> {
 protected:
  void SetUp() override {
    saved_ = Logger::minimumLevel();
    Logger::setMinimumLevel(LogLevel::Warn);
    Logger::setSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warn) lines_.push_back(line);
    });
  }
  void TearDown() override {
    Logger::setSink({});
    Logger::setMinimumLevel(saved_);
  }
  LogLevel saved_ = LogLevel::Info;
  std::vector<std::string> lines_;
};

TEST_P(CompeteInfoTest, ConvertsReply) {
  const CompeteCase& c = GetParam();
  Value dic = base::Json::parse(c.reply);
  ASSERT_TRUE(dic.isDictionary()) << c.reply;
  if (c.holder) dic.set("sm", duelPost(c.holder, "100"));

  CompeteInfo info;
  info.remain_time = "kept";
  info.convertFromDictionary(dic);

  EXPECT_EQ(info.vote_user_id, c.voteUser);
  EXPECT_EQ(info.bet_user_id, c.betUser);
  EXPECT_EQ(info.bet_score, c.betScore);
  EXPECT_EQ(info.remain_time, c.remain);
  ASSERT_EQ(info.pkSpace != nullptr, c.hasSpace);
  if (c.hasSpace) {
    EXPECT_EQ(info.pkSpace->messageId, "d1");
  }
  EXPECT_EQ(info.otherUser ? info.otherUser->user_id : "", c.other);
  EXPECT_EQ(info.owner_vote, c.ownerVote);
  EXPECT_EQ(info.challenger_vote, c.challengerVote);

  std::vector<std::string> warned;
  for (const auto& line : lines_) {
    ASSERT_EQ(line.rfind("<WARN>(", 0), 0u) << line;
    const std::string marker = "Class has no property : ";
    const auto at = line.find(marker);
    ASSERT_NE(at, std::string::npos) << line;
    warned.push_back(line.substr(at + marker.size()));
  }
  // The dictionary walks its keys in its own order: compare as sets.
  std::sort(warned.begin(), warned.end());
  std::vector<std::string> expected = c.warned;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(warned, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CompeteInfoTest,
    ::testing::Values(
        CompeteCase{"Full",
                    R"({"vote_user_id":"100","bet_user_id":"200","bet_score":5000,"remain_time":"60000",
                        "otherUsers":[{"id":"100"},{"id":"200"}],"userVoteInfo":{"100":3,"200":"4"}})",
                    "100", "100", "200", 5000, "60000", true, "200", 3, 4,
                    {"otherUsers", "userVoteInfo", "sm"}},
        CompeteCase{"UnknownAndMistypedKeys",
                    R"({"vote_user_id":100,"bet_score":"30","remain_time":null,"flavour":"x",
                        "pkSpace":{"message":"x"},"otherUser":{"id":"9"}})",
                    nullptr, "100", "", 30, "kept", false, "", 0, 0,
                    {"flavour", "pkSpace", "otherUser"}},
        CompeteCase{"NoPostReadsNoUsersNorVotes",
                    R"({"otherUsers":[{"id":"200"}],"userVoteInfo":{"100":3,"200":4}})", nullptr, "",
                    "", 0, "kept", false, "", 0, 0, {"otherUsers", "userVoteInfo"}},
        CompeteCase{"OnlyTheOwnerAmongUsers",
                    R"({"otherUsers":[{"id":"100"}],"userVoteInfo":{"100":3}})", "100", "", "", 0,
                    "kept", true, "", 0, 0, {"otherUsers", "userVoteInfo", "sm"}},
        CompeteCase{"MissingSideCountsZero",
                    R"({"otherUsers":[{"id":"200"}],"userVoteInfo":{"100":7}})", "100", "", "", 0,
                    "kept", true, "200", 7, 0, {"otherUsers", "userVoteInfo", "sm"}},
        // Held by the challenger: the sides still follow the duel's owner, not the holder.
        CompeteCase{"ChallengersCopy",
                    R"({"otherUsers":[{"id":"100"},{"id":"200"}],"userVoteInfo":{"100":1,"200":6}})",
                    "200", "", "", 0, "kept", true, "200", 1, 6,
                    {"otherUsers", "userVoteInfo", "sm"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CompeteInfoRecord, IgnoresANonDictionaryAndTakesAPostAtHand) {
  CompeteInfo info;
  info.bet_score = 9;
  info.convertFromDictionary(Value::array({Value("bet_score")}));
  info.convertFromDictionary(Value("bet_score"));
  EXPECT_EQ(info.bet_score, 9);
  EXPECT_EQ(info.pkSpace, nullptr);

  auto space = base::make<DMPKSpace>();
  space->convertFromServerDictionary(duelPost("100", "100"));
  info.convertFromPKSpace(space);
  EXPECT_EQ(info.pkSpace, space);
  EXPECT_EQ(info.create_time, "1400000000000");
}

}  // namespace
}  // namespace duel_records_test
