// The contest's records from server JSON: missing keys, numbers sent as text, the player's
// platform id taken from the entity when the reply has none, a converted record keeping
// nothing of an earlier object, an activity made from a zone, and the works a template counts.
#include <gtest/gtest.h>

#include "Platform/Base/Json.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/Space/Models/UserInfo.h"

namespace contest_records_test {
namespace {

using base::Value;

Value json(const char* text) { return base::Json::parse(text); }

// Converts twice into the same object, first a full record and then the case's JSON. An expected
// zero or empty value so also proves clearing: with {} the vote count has to go from 9 to 0.
TEST(ContestRecordsTest, PlayerConversions) {
  const struct {
    const char* name;
    const char* json;
    // Text even when the server sends a number: the entity id 30008 must come out as "30008".
    const char* telecomUserId;
    int votes;
    int rank;
    bool follows;
    // Empty stands for an entity without a name, not for a missing entity; the object must exist
    // even when the JSON has none or holds "x" there.
    const char* entityName;
  } cases[] = {
      {"numbers as text", R"({"telecom_user_id": "30007", "vote_count": "128", "rank": "3", "follow_flag": "true",
                              "entity": {"id": "30007", "name": "张三"}})",
       "30007", 128, 3, true, "张三"},
      {"the entity's id stands in", R"({"vote_count": 5, "follow_flag": 1, "entity": {"id": 30008, "name": "李四"}})",
       "30008", 5, 0, true, "李四"},
      {"an entity without an id leaves it empty", R"({"entity": {"name": "王五"}})", "", 0, 0, false, "王五"},
      {"nothing at all", R"({})", "", 0, 0, false, ""},
      {"an entity that is no object", R"({"entity": "x", "rank": "abc"})", "", 0, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto user = base::make<DMTelecomUser>();
    // Apart from the flag, these values are ones that no case expects, so a field left over from
    // this record cannot pass for a converted one.
    user->convertFromServerDictionary(json(R"({"telecom_user_id": "1", "vote_count": 9, "rank": 9, "follow_flag": true,
                                               "music_name": "歌.mp3", "entity": {"id": "1", "name": "旧"}})"));
    user->convertFromServerDictionary(json(c.json));
    EXPECT_EQ(user->telecom_user_id, c.telecomUserId);
    EXPECT_EQ(user->vote_count, c.votes);
    EXPECT_EQ(user->rank, c.rank);
    EXPECT_EQ(user->follow_flag, c.follows);
    EXPECT_TRUE(user->music_name.empty()) << "nothing of the first object stays";
    ASSERT_TRUE(user->entity);
    EXPECT_EQ(user->entity->name, c.entityName);
  }
}

TEST(ContestRecordsTest, WorksCountedByCapability) {
  auto user = base::make<DMTelecomUser>();
  user->convertFromServerDictionary(json(R"({"image_count": 4, "video_count": "2", "music_count": 3})"));
  const struct {
    int mask;
    // The bits pick counts to add: 0x400 the 4 images, 0x800 the 3 songs, 0x1000 the 2 videos.
    // 0x1800 gives 3 + 2 = 5, and the low bits of 0x1C07 add nothing to 9. The counts differ so
    // that two swapped bits show.
    int works;
  } cases[] = {{0, 0}, {0x1C00, 9}, {0x400, 4}, {0x800, 3}, {0x1000, 2}, {0x1C07, 9}, {0x7, 0}, {0x1800, 5}};
  for (const auto& c : cases) EXPECT_EQ(user->workCountForCapblility(c.mask), c.works) << std::hex << c.mask;
}

TEST(ContestRecordsTest, ZoneAndActivity) {
  auto zone = base::make<DMTelecomZone>();
  zone->convertFromServerDictionary(json(R"({"id": 7, "activity_id": "72074", "level": "2", "area_name": "无锡赛区",
                                             "round": "3", "ad_pic": "/a.jpg", "lottery_pic": "/l.jpg", "praise_count": "12"})"));
  EXPECT_EQ(zone->zone_id, "7");
  EXPECT_FALSE(zone->start_flag) << "a zone without start_flag has not started";
  EXPECT_EQ(zone->praise_count, 12);
  // The zone's "round" arrives as activity_round. State and players have no source in the zone and
  // keep their empty values.
  auto fromZone = DMTelecomActivity::telecomActivityFromZone(zone);
  EXPECT_EQ(fromZone->activity_id, "72074");
  EXPECT_EQ(fromZone->level, 2);
  EXPECT_EQ(fromZone->activity_round, 3);
  EXPECT_EQ(fromZone->ad_pic, "/a.jpg");
  EXPECT_EQ(fromZone->lottery_pic, "/l.jpg");
  EXPECT_EQ(fromZone->area_name, "无锡赛区");
  EXPECT_EQ(fromZone->state, 0);
  EXPECT_TRUE(fromZone->usersArray.empty());

  const struct {
    const char* json;
    std::size_t players;
    bool all;
  } cases[] = {
      {R"({"activity_id": "72080", "state": "7", "all": "true"})", 0, true},
      {R"({"users": []})", 0, false},
      {R"({"users": "none"})", 0, false},
      {R"({"users": [{"activity_user_id": "a"}, {"activity_user_id": "b"}], "all": 0})", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto activity = base::make<DMTelecomActivity>();
    // Leaves one player and a state behind. The first case has no "users" key at all and still
    // expects 0 players, so a missing list must empty the old one just as [] does.
    activity->convertFromServerDictionary(json(R"({"users": [{"activity_user_id": "old"}], "state": 3})"));
    activity->convertFromServerDictionary(json(c.json));
    EXPECT_EQ(activity->usersArray.size(), c.players);
    EXPECT_EQ(activity->all, c.all);
    // Matters for the two-player case, where a list that was overwritten only in part or appended
    // to could still hold the old entry.
    for (const auto& u : activity->usersArray) EXPECT_NE(u->activity_user_id, "old");
  }
}

}  // namespace
}  // namespace contest_records_test
