// Theater records: conversions, the row builders and partial rows, programme length, the
// clash test, the time bar of a day and the programme reminders on the mock clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/LocalNotification.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

namespace theater_test {
namespace {

using base::Value;
using Schedules = std::vector<std::shared_ptr<DMSchedule>>;

// Record times are milliseconds written as decimal text, so 1000 seconds becomes "1000000". The
// cast drops whatever is left below a millisecond.
std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// Times are given in seconds and nothing checks their order. No video or channel is set, so a test
// that needs one adds it afterwards.
std::shared_ptr<DMSchedule> programme(double start, double end, const std::string& id = "s") {
  auto s = base::make<DMSchedule>();
  s->schedule_id = id;
  s->start_time = ms(start);
  s->end_time = ms(end);
  return s;
}

// The reminder centre, the signed-in account and the settings are process-wide, so a test that
// left them changed would affect the next one. SetUp and TearDown therefore bring them back to a
// known state.
class TheaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::LocalNotificationCenter::resetForTesting();
    // Reminders carry the id of the signed-in user, so an account must exist before any test opens
    // one.
    signIn("20001");
  }
  void TearDown() override {
    ui::LocalNotificationCenter::resetForTesting();
    CampusSingleton::releaseInstance();
    // Needed because the channel test writes "download_host", which would otherwise outlive it.
    base::Settings::reset();
  }
  // Replaces the account on the shared instance. Calling it again in the middle of a test switches
  // users while the scheduled reminders stay as they are.
  static void signIn(const std::string& userId) {
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", userId}}));
  }
  static std::vector<ui::LocalNotification> pending() {
    return ui::LocalNotificationCenter::shared().scheduledLocalNotifications();
  }
  // Being a member, it is built before SetUp runs, so the mock clock is in place before a test
  // reads the time. Time then moves on through fastForwardBy.
  base::test::TaskEnvironment env_;
};

TEST_F(TheaterTest, ChannelConvertsFromServerAndRowsAndBuildsItsRows) {
  // The reply mixes number styles on purpose: "member_count" is text and "popular" is a number,
  // and both must end up as integers. "extra" is a key that none of the checks expects to find
  // again.
  Value server = base::Json::parse(R"({"id":"c1","group_id":"g","channel_name":"电影",
      "cover":"http://x/c.jpg","description":"d","member_count":"12","popular":7,
      "channel_url":"/live/c1","time":"1","update_time":"2","extra":true,
      "owner":{"id":"u1","name":"Ann","avatar":"a.png"},
      "schedule_list":[{"id":"s1"},{"id":"s2"}]})");
  auto channel = base::make<DMChannel>();
  channel->convertFromServiceDictionary(server);
  EXPECT_EQ(channel->channel_id, "c1");
  EXPECT_EQ(channel->channel_description, "d");
  EXPECT_EQ(channel->member_count, 12);
  EXPECT_EQ(channel->popular, 7);
  ASSERT_TRUE(channel->owner);
  EXPECT_EQ(channel->owner->user_id, "u1");
  EXPECT_TRUE(channel->schedule_list.empty()) << "programmes are not converted here";

  // Keeps the pointer itself, so the check after the second conversion compares identity and not
  // just equal contents.
  auto owner = channel->owner;
  // Converting into a used record is not a merge: plain fields missing from the new dictionary are
  // emptied, while the owner object survives.
  channel->convertFromServiceDictionary(Value::dictionary({{"id", "c2"}}));
  EXPECT_EQ(channel->owner, owner) << "no owner object: the owner stays";
  EXPECT_EQ(channel->channel_name, "") << "a missing key clears its field";

  // Row builders: the hot list names its first programme; absent owner values stay out.
  Value hot = DMChannel::parseServerDictionary(server, true);
  // The nested owner's "id" is lifted into a flat "owner_id" column.
  EXPECT_EQ(hot["owner_id"], Value("u1"));
  EXPECT_EQ(hot["_channel_hot"], Value(1));
  EXPECT_EQ(hot["_channel_hot_schedule_id"], Value("s1"));
  EXPECT_TRUE(server["owner_id"].isNil()) << "a copy";
  Value bare = DMChannel::parseServerDictionary(
      base::Json::parse(R"({"id":"c","schedule_list":[],"owner":{"id":null}})"), true);
  // The hot flag follows the second argument alone, so it is 1 even with no programme to name.
  EXPECT_EQ(bare["_channel_hot"], Value(1));
  EXPECT_FALSE(bare["_channel_hot_schedule_id"]);
  EXPECT_FALSE(bare["owner_id"]);
  // Not hot is written as an explicit 0 and not left out.
  EXPECT_EQ(DMChannel::parseServerDictionary(server, false)["_channel_hot"], Value(0));

  // A stored row reads back, with a new owner from its columns.
  auto stored = base::make<DMChannel>();
  stored->convertFromDBDictionary(base::Json::parse(R"({"_channel_id":"c1",
      "_channel_channel_name":"n","_channel_member_count":3,"_channel_owner_id":"u9",
      "_channel_channel_url":"/live/c1"})"));
  EXPECT_EQ(stored->channel_name, "n");
  // Columns are the field name behind a "_channel_" prefix, which is why "channel_name" is stored
  // as "_channel_channel_name".
  EXPECT_EQ(stored->member_count, 3);
  ASSERT_TRUE(stored->owner);
  EXPECT_EQ(stored->owner->user_id, "u9");

  // Request body and the partial row of an edit carry only fields with values.
  EXPECT_EQ(stored->jsonDictionary(), Value::dictionary({{"id", "c1"}, {"channel_name", "n"}}));
  stored->cover = "/tmp/new.jpg";
  // The same fields as in the request body, but under column names and with the id that tells
  // which row to change. The member count of 3 and the URL are set on the record, yet do not
  // appear.
  EXPECT_EQ(DMChannel::updateChangeDic(*stored),
            Value::dictionary({{"_channel_id", "c1"}, {"_channel_channel_name", "n"},
                               {"_channel_cover", "/tmp/new.jpg"}}));
  EXPECT_EQ(stored->valueForKey("cover"), Value("/tmp/new.jpg"));
  EXPECT_TRUE(stored->valueForKey("nothing").isNil());

  // Set after the record was filled, which shows that the host is looked up when the URL is asked
  // for. The stored path brings its own leading slash, so host, "/live/c1" and "/index.m3u8" join
  // directly.
  base::Settings::set("download_host", Value("http://dl.example:8080"));
  EXPECT_EQ(stored->hlsURL(), "http://dl.example:8080/live/c1/index.m3u8");
}

TEST_F(TheaterTest, ScheduleAndVideoConvertAndWriteRows) {
  Value server = base::Json::parse(R"({"id":"s1","user_id":"u","start_time":"1000",
      "end_time":"2000","video":{"id":"v1","name":"片"}})");
  // The reply does not say which channel it belongs to, so the caller passes the id. The video id
  // comes out of the nested object.
  Value row = DMSchedule::parseServerDictionary(server, Value("c1"));
  EXPECT_EQ(row["channel_id"], Value("c1"));
  EXPECT_EQ(row["video_id"], Value("v1"));
  EXPECT_FALSE(server["channel_id"]);

  auto video = base::make<DMVideo>();
  video->convertFromServiceDictionary(base::Json::parse(
      R"({"id":"v1","user_id":"u","name":"片","description":"说明","checked":"1","file_size":12})"));
  // Types change on the way in: the text "1" becomes a bool, and the number 12 becomes the text
  // "12".
  EXPECT_TRUE(video->checked);
  EXPECT_EQ(video->descrip, "说明");
  EXPECT_EQ(video->file_size, "12");
  Value videoRow = video->convertToDBDic();
  EXPECT_EQ(videoRow["_video_checked"], Value(1));
  // The reply had no status, yet the row carries the text "1".
  EXPECT_EQ(videoRow["_video_status"], Value("1"));
  EXPECT_EQ(videoRow["_video_description"], Value("说明"));
  // An empty field leaves its column out altogether. Asking for the key itself tells a missing
  // column from one holding an empty value.
  EXPECT_FALSE(videoRow.dictionaryRef()->contains("_video_cover"));
  video->checked = false;
  // False must still be written, as 0; leaving it out would keep an old 1 in a stored row.
  EXPECT_EQ(video->convertToDBDic()["_video_checked"], Value(0));
  // Compares the whole dictionary, so it also shows that the checked flag and the file size are
  // not sent.
  EXPECT_EQ(video->jsonDictionary(),
            Value::dictionary({{"id", "v1"}, {"user_id", "u"}, {"name", "片"}, {"description", "说明"}}));

  auto back = base::make<DMVideo>();
  // This row was built while the flag was still true, so the copy reads back as checked although
  // the source record has since been changed.
  back->convertFromDBDictionary(videoRow);
  EXPECT_EQ(back->name, "片");
  EXPECT_TRUE(back->checked);

  auto schedule = base::make<DMSchedule>();
  schedule->convertFromServiceDictionary(server);
  schedule->video = video;
  Value body = schedule->jsonDictionary();
  EXPECT_EQ(body["id"], Value("s1"));
  EXPECT_EQ(body["video"]["id"], Value("v1"));
  // A time that was never set is left out of the body.
  EXPECT_FALSE(body["time"]);

  // What the theater table object reads back becomes records.
  auto channel = DMChannel::channelWithDAODictionary(base::Json::parse(
      R"({"_channel_id":"c1","schedule_list":[{"_schedule_id":"s1","channel_id":"c1",
          "video":{"_video_id":"v1","_video_name":"片"}}]})"));
  // Stops the test here if the list is empty, because the lines below index its first entry.
  ASSERT_EQ(channel->schedule_list.size(), 1u);
  // Inside a programme row "channel_id" has no prefix, unlike "_schedule_id" beside it, and must
  // still be found.
  EXPECT_EQ(channel->schedule_list[0]->channel_id, "c1");
  ASSERT_TRUE(channel->schedule_list[0]->video);
  EXPECT_EQ(channel->schedule_list[0]->video->name, "片");
}

TEST_F(TheaterTest, LengthIsRoundedToWholeMinutes) {
  struct Case {
    double seconds;
    const char* minutes;
  };
  // 5429 seconds are 90.48 minutes and give "90"; 5431 are 90.52 and give "91". Equal start and
  // end give "0", not an empty string.
  for (const Case& c : {Case{90 * 60 + 29, "90"}, Case{90 * 60 + 31, "91"}, Case{0, "0"}}) {
    auto s = programme(1000, 1000 + c.seconds);
    EXPECT_DOUBLE_EQ(s->getDuration(), c.seconds);
    EXPECT_EQ(s->getDurationStr(), c.minutes) << c.seconds;
  }
}

TEST_F(TheaterTest, ClashTestFindsEveryOverlapButNotTouchingEnds) {
  const Schedules existing = {programme(1000, 2000), programme(5000, 6000)};
  struct Case {
    const char* name;
    double start, end;
    bool valid;
  };
  // A slot clashes when it starts before an existing end and ends after that existing start. Both
  // comparisons are strict: 1999 to 3000 clashes with 1000 to 2000 by one second, while 2000 to
  // 3000 only touches it.
  const Case cases[] = {
      {"inside", 1200, 1800, false},     {"covering", 900, 2100, false},
      {"same times", 1000, 2000, false}, {"over the start", 500, 1001, false},
      {"over the end", 1999, 3000, false}, {"starts at the end", 2000, 3000, true},
      {"ends at the start", 4000, 5000, true}, {"between", 2500, 4500, true},
  };
  for (const auto& c : cases) {
    // True means that the slot is free against every entry of the list.
    EXPECT_EQ(programme(c.start, c.end)->isAvalidScheduleTime(existing), c.valid) << c.name;
  }
  EXPECT_TRUE(programme(1, 2)->isAvalidScheduleTime({}));
}

TEST_F(TheaterTest, TimeBarKeepsTheProgrammesOfTheGivenLocalDayOnly) {
  base::Calendar calendar;
  const double today = calendar.startOfDay(base::Clock::now());
  // 36 hours after midnight is about noon of the next day, so a day of 23 or 25 hours still leads
  // to the right date.
  const double tomorrow = calendar.startOfDay(today + 36 * 3600);
  const double nextMonth = calendar.startOfDay(tomorrow + 31 * 24 * 3600);
  // 31 days later has the same day number only if the month of tomorrow has 31 days. Without that,
  // the entry meant to catch a comparison by day number alone would prove nothing.
  ASSERT_EQ(calendar.components(nextMonth).day, calendar.components(tomorrow).day)
      << "the fixture needs a month of 31 days";
  const Schedules list = {
      programme(tomorrow + 8 * 3600 + 30 * 60, tomorrow + 10 * 3600, "a"),  // 08:30, 90 min
      programme(today + 9 * 3600, today + 10 * 3600, "today"),
      programme(nextMonth + 8 * 3600, nextMonth + 9 * 3600, "same day number"),
      programme(tomorrow + 23 * 3600, tomorrow + 23.5 * 3600, "late"),
      programme(tomorrow + 8 * 3600 + 30 * 60, tomorrow + 9 * 3600, "same minute"),
  };
  // Noon stands for any moment of the day. Keys are minutes after local midnight and values are
  // lengths in minutes: 08:30 is 8 * 60 + 30 = 510 and 23:00 is 1380. Two programmes start at 510,
  // and the later one in the list, 30 minutes long, replaces the one of 90.
  Value bar = DMSchedule::convertToTimeBarData(list, Value::date(tomorrow + 12 * 3600));
  EXPECT_EQ(bar, Value::dictionary({{"510", "30"}, {"1380", "30"}}));

  // A nil date means today, which leaves only the 09:00 programme: 9 * 60 = 540.
  Value todayBar = DMSchedule::convertToTimeBarData(list, Value());
  EXPECT_EQ(todayBar, Value::dictionary({{"540", "60"}}));
  EXPECT_EQ(DMSchedule::convertSingelToTimeBarData(*list[0], Value::date(tomorrow)),
            Value::dictionary({{"510", "90"}}));
}

TEST_F(TheaterTest, ReminderIsScheduledListedFiredOnceAndCancelled) {
  std::vector<ui::LocalNotification> fired;
  ui::LocalNotificationCenter::shared().setDeliveryHandler(
      [&](const ui::LocalNotification& n) { fired.push_back(n); });
  // The mock clock stands still until it is forwarded, so every start below is measured from the
  // same moment.
  const double now = base::Clock::now();

  auto soon = programme(now + 5, now + 600, "soon");
  EXPECT_FALSE(soon->openAlert()) << "less than 10 seconds ahead";
  // The start is far enough ahead, so only the empty id can be the cause of the refusal.
  auto noId = programme(now + 60, now + 600, "");
  EXPECT_FALSE(noId->openAlert()) << "nothing to remind of";
  EXPECT_TRUE(pending().empty());

  // A reminder is due 10 seconds before the start, here at now + 1, which is what the one-second
  // step further down relies on.
  auto show = programme(now + 11, now + 600, "s1");
  show->video = base::make<DMVideo>();
  show->video->name = "好片";
  EXPECT_TRUE(show->openAlert());
  auto bare = programme(now + 100, now + 600, "s2");
  EXPECT_TRUE(bare->openAlert());
  ASSERT_EQ(pending().size(), 2u);
  EXPECT_EQ(pending()[0].alertBody, "亲,好片即将开播了,赶紧去看看吧!");
  EXPECT_EQ(pending()[0].userInfo,
            Value::dictionary({{"user_id", "20001"}, {"schedule_id", "s1"}, {"video_name", "好片"},
                               {"start_time", show->start_time}}));
  // A programme without a video still gets a reminder, with the name key present and empty.
  EXPECT_EQ(pending()[1].userInfo["video_name"], Value(""));

  // A record made anew sees the reminder; another user on the device does not.
  EXPECT_TRUE(programme(0, 0, "s1")->isAlert());
  // The match is on user id and schedule id together.
  signIn("30003");
  EXPECT_FALSE(programme(0, 0, "s1")->isAlert());
  DMSchedule::closeAlertWithScheduleID("s1");
  EXPECT_EQ(pending().size(), 2u) << "another user's reminders are not cancelled";
  // The owner has to be signed in again, or the later isAlert and closeAler calls would look for
  // another user's reminders.
  signIn("20001");

  env_.fastForwardBy(1);
  ASSERT_EQ(fired.size(), 1u) << "10 seconds before the start";
  EXPECT_EQ(fired[0].userInfo["schedule_id"], Value("s1"));
  // A delivered reminder no longer counts as set.
  EXPECT_FALSE(show->isAlert());

  // Must come before now + 90, when this reminder would be due.
  bare->closeAler();
  EXPECT_TRUE(pending().empty());
  // Two weeks would reveal a weekly repeat and also pass the due time of the cancelled reminder.
  env_.fastForwardBy(14 * 24 * 3600.0);
  EXPECT_EQ(fired.size(), 1u) << "once, not weekly; the cancelled one never";
}

}  // namespace
}  // namespace theater_test
