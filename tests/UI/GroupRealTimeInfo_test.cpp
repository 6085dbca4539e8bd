/*
 * Checks how GroupRealTimeInfo is built from the nested groupRealTimeInfo entry of a JSON reply.
 * Each table row pairs a raw reply with the expected field values, and a single test parses it,
 * passes the entry to the factory and compares the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Group/Models/GroupRealTimeInfo.h"

namespace group_real_time_info_test {
namespace {

struct Case {
  const char* name;
  const char* reply;  // a whole realtime_info reply
  // False when the entry is absent or null: the factory must then return null, and the expected
  // values below are not compared. An empty object still counts as a record.
  bool hasRecord;
  int members, messages, activities;
  bool memberFlag;
  const char* announcement;
  const char* locTag;
};

// Numbers may arrive as text: "7.000000" must read as 7 and "1" as a true flag, while "many" falls
// back to 0.
const Case kCases[] = {
    {"full", R"({"groupRealTimeInfo":{"member_count":12,"message_count":40,"activity_count":3,
       "member_flag":true,"announcement":"周六爬山","loc_tag":"图书馆"}})",
     true, 12, 40, 3, true, "周六爬山", "图书馆"},
    {"counts as decimal texts", R"({"groupRealTimeInfo":{"member_count":"12","message_count":"7.000000",
       "activity_count":"0","member_flag":"1"}})",
     true, 12, 7, 0, true, "", ""},
    {"missing keys give zero and empty", R"({"groupRealTimeInfo":{}})", true, 0, 0, 0, false, "", ""},
    {"count that is not a number", R"({"groupRealTimeInfo":{"member_count":"many","member_flag":false,
       "loc_tag":null}})",
     true, 0, 0, 0, false, "", ""},
    {"no record in the reply", R"({"status":0})", false, 0, 0, 0, false, "", ""},
    {"record is null", R"({"groupRealTimeInfo":null})", false, 0, 0, 0, false, "", ""},
};

TEST(GroupRealTimeInfoTest, ReadsTheLiveCountersOfAReply) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const base::Value reply = base::Json::parse(c.reply);
    auto info = GroupRealTimeInfo::groupRealTimeInfoFromDict(reply["groupRealTimeInfo"]);
    ASSERT_EQ(info != nullptr, c.hasRecord);
    // Null gets this far only in rows that expect no record, since a mismatch above ends the whole
    // test.
    if (!info) continue;
    EXPECT_EQ(info->member_count, c.members);
    EXPECT_EQ(info->message_count, c.messages);
    EXPECT_EQ(info->activity_count, c.activities);
    EXPECT_EQ(info->member_flag, c.memberFlag);
    EXPECT_EQ(info->announcement, c.announcement);
    EXPECT_EQ(info->loc_tag, c.locTag);
  }
}

}  // namespace
}  // namespace group_real_time_info_test
