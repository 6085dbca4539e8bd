// The demo's campus-card service: who it answers (a student number with its account's phone),
// the service errors of a bad query, the records of a date range (spending every day,
// punches on weekdays only, newest first) and the pretty-printed reply the client reads.
#include <gtest/gtest.h>

#include <ctime>

#include <cstdlib>
#include <set>
#include <string>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"
#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"
#include "tools/demo-server/CampusCardService.h"

namespace campus_card_service_test {
namespace {

using base::Value;

class CampusCardServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture path is built from this variable. If it is unset or empty, the fatal assertion
    // in SetUp keeps the test body from running without a service.
    const char* root = std::getenv("TABRIN_SOURCE_DIR");
    ASSERT_TRUE(root && *root);
    service_ = std::make_unique<demo::CampusCardService>(std::string(root) + "/tools/demo-server/fixtures/accounts.json");
    // The client's envelope takes its customer id from the settings, not from the parameters
    // passed to ask(). TearDown resets the settings because a test may change the id.
    base::Settings::set("zaza_cust_id", Value(demo::CampusCardService::kCustomerId));
  }
  void TearDown() override { base::Settings::reset(); }

  // The client's own envelope, answered and read back by the client's reader.
  std::shared_ptr<DMZaZaWebService> ask(const char* code, Value params, int* status = nullptr) {
    // Runs the whole round trip without a network: the client builds the request, the service
    // answers it, and the client parses the body. The result is null when the body cannot be read
    // as a reply, so callers check it first. status is optional and receives the HTTP status.
    const demo::DemoReply reply = service_->answer(ZaZaUploadResource::generatePostDataWithkeyCode(code, params));
    if (status) *status = reply.status;
    return ZaZaUploadResource::readReply(reply.body);
  }
  // The defaults are a matching pair of number and phone. Cases that must be refused replace one
  // of them.
  static Value card(const char* number = "20240001", const char* phone = "13900000001") {
    return Value::dictionary({{"studentCode", number}, {"telephone", phone}});
  }
  // Adds the two dates to the default card, so that only the dates can cause a refusal.
  static Value range(const char* start, const char* end) {
    Value p = card();
    p.set("startDate", start);
    p.set("endDate", end);
    return p;
  }

  std::unique_ptr<demo::CampusCardService> service_;
};

TEST_F(CampusCardServiceTest, ItAnswersOnlyACardWithItsOwnPhoneAndAWellFormedQuery) {
  struct Case {
    const char* name;
    const char* code;
    Value params;
    int code_;
    const char* message;
  };
  // Both ends of a range count. 1 to 8 March is eight days and is refused with code 6, while the 3
  // to 9 March range used further down is seven and is accepted. 30 February has the right shape
  // but is no real day, so it gives code 4.
  const Case cases[] = {
      {"the account's card", "22_18", card(), 0, "查询成功"},
      {"another account's phone", "22_18", card("20240001", "13900000002"), 1, "学号与手机号不匹配，请核对后再试"},
      {"no student number", "22_19", Value::dictionary({{"telephone", "13900000001"}}), 1, "学号与手机号不匹配，请核对后再试"},
      {"an account without a card", "22_18", card("2011010103", "13900000003"), 1, "学号与手机号不匹配，请核对后再试"},
      {"unknown code", "22_99", card(), 2, "不支持的查询类型"},
      {"start after end", "22_20", range("2014-03-07", "2014-03-01"), 5, "开始时间不能晚于结束时间"},
      {"eight days", "22_21", range("2014-03-01", "2014-03-08"), 6, "只能查询七日之内的记录"},
      {"no such day", "22_20", range("2014-02-30", "2014-03-01"), 4, "日期格式不正确"},
  };
  for (const Case& c : cases) {
    auto reply = ask(c.code, c.params);
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->resultCode(), c.code_) << c.name;
    EXPECT_EQ(reply->message, c.message) << c.name;
    // Records come as an array only with code 0. A refused query carries a message but no array,
    // not even an empty one.
    EXPECT_EQ(reply->dataArr.isArray(), c.code_ == 0) << c.name;
  }
  // The card is the valid one from the first case, so code 3 can only come from the changed
  // setting.
  base::Settings::set("zaza_cust_id", Value("99999"));
  EXPECT_EQ(ask("22_18", card())->resultCode(), 3) << "another college's customer id";

  int status = 0;
  EXPECT_FALSE(ZaZaUploadResource::readReply(service_->answer("<html/>").body));
  ask("22_18", card(), &status);
  EXPECT_EQ(status, 200);
  // A request without an operation fails at the HTTP level, unlike the refused queries above,
  // which come back as readable replies with a result code.
  EXPECT_EQ(service_->answer("<x>no operation</x>").status, 500) << "a SOAP fault";
}

TEST_F(CampusCardServiceTest, ARangeHoldsItsDaysNewestFirstAndPunchesOnWeekdaysOnly) {
  // 2014-03-03 was a Monday, 2014-03-09 a Sunday.
  auto pay = ask("22_20", range("2014-03-03", "2014-03-09"));
  ASSERT_TRUE(pay);
  ASSERT_EQ(pay->resultCode(), 0);
  std::set<std::string> days;
  // Sorts after any time starting with "2014", so the first record passes the order check. The
  // times can be compared as text because their parts have fixed widths and run from year down to
  // second.
  std::string previous = "9999";
  bool recharge = false;
  pay->dataArr.forEachItem([&](const Value& r) {
    const std::string time = r["consumeTime"].stringValue();
    EXPECT_LE(time, previous) << "newest first";
    previous = time;
    // The first ten characters are the date, so "2014-03-03" is counted once however many records
    // that day has.
    days.insert(time.substr(0, 10));
    recharge = recharge || r["consumeType"].stringValue() == "0";
    EXPECT_FALSE(r["winNo"].stringValue().empty());
  });
  EXPECT_EQ(days.size(), 7u);
  // The set is sorted, so its first and last entries are the ends of the range. With seven
  // distinct days between them, no day is missing.
  EXPECT_EQ(*days.begin(), "2014-03-03");
  EXPECT_EQ(*days.rbegin(), "2014-03-09");
  EXPECT_TRUE(recharge) << "a week holds one recharge";

  auto punches = ask("22_21", range("2014-03-03", "2014-03-09"));
  ASSERT_TRUE(punches);
  std::set<std::string> punchDays;
  punches->dataArr.forEachItem([&](const Value& r) { punchDays.insert(r["punchTime"].stringValue().substr(0, 10)); });
  // 8 and 9 March are absent: they are the Saturday and Sunday of that week.
  EXPECT_EQ(punchDays, (std::set<std::string>{"2014-03-03", "2014-03-04", "2014-03-05", "2014-03-06", "2014-03-07"}));

  auto weekend = ask("22_21", range("2014-03-08", "2014-03-09"));
  ASSERT_TRUE(weekend);
  // A range without records is still a successful query: the array is there but empty, and the
  // message says so.
  EXPECT_EQ(weekend->dataArr.count(), 0u);
  EXPECT_EQ(weekend->message, "该时间段内没有记录");
  // The same query, the same records.
  EXPECT_EQ(ask("22_20", range("2014-03-03", "2014-03-09"))->data, pay->data);
}

// Today's records end at the clock: nothing is paid or punched in the hours still to come.
TEST_F(CampusCardServiceTest, NoRecordIsLaterThanTheClock) {
  // Neither query names a date range, so the service chooses the days itself.
  auto pay = ask("22_18", card());
  auto punches = ask("22_19", card());
  ASSERT_TRUE(pay && punches);
  EXPECT_GT(pay->dataArr.count(), 0u) << "the days before today have their meals";
  // The clock read after the answers: every record is older.
  const std::time_t now = std::time(nullptr);
  // Local time, written in the same layout as the records, so that the text comparison below is a
  // comparison of times. A record from the very second of the reading still passes.
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  const std::string until = text;
  pay->dataArr.forEachItem([&](const Value& r) { EXPECT_LE(r["consumeTime"].stringValue(), until); });
  punches->dataArr.forEachItem([&](const Value& r) { EXPECT_LE(r["punchTime"].stringValue(), until); });
}

TEST_F(CampusCardServiceTest, TheReplyIsPrettyPrintedWithTextBetweenItsElements) {
  // Looks at the raw body instead of going through ask(), since the line breaks and indents
  // between elements are what is being checked.
  const demo::DemoReply reply =
      service_->answer(ZaZaUploadResource::generatePostDataWithkeyCode("22_18", card()));
  EXPECT_EQ(reply.contentType, "text/xml; charset=utf-8");
  EXPECT_NE(reply.body.find("<soap:Body>\n    <ns1:getRecordResponse"), std::string::npos);
  // The gap between a key and its value is a line break and ten blanks. A reader that takes the
  // next node after the key would get this text and not the value element.
  EXPECT_NE(reply.body.find("</ns2:key>\n          <ns2:value>"), std::string::npos);
}

}  // namespace
}  // namespace campus_card_service_test
