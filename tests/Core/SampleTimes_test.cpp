// The sample data dated from the demo server's start: each time the fixtures write (milliseconds,
// a "time" in seconds, a date and time text) moves by the distance from the sample afternoon to
// the start, and nothing else of a file changes; a server serving the moved copy shows its
// newest sample post minutes before its start and still serves the download host's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"
#include "tools/demo-server/ParcelService.h"
#include "tools/demo-server/SampleTimes.h"

namespace sample_times_test {
namespace {

using base::Value;

// One day and one hour after the sample afternoon.
constexpr long long kLater = demo::SampleTimes::kSampleNow + 90000000LL;

TEST(SampleTimes, TimesMoveAndEverythingElseStays) {
  const demo::SampleTimes times(kLater);
  struct Case {
    const char* text;
    const char* shifted;
  } cases[] = {
      {R"({"time": "1400000800000", "update": 1399990000000})", R"({"time": "1400090800000", "update": 1400080000000})"},
      {R"({"object_data": "{\"time\":\"1388541600000\"}"})", R"({"object_data": "{\"time\":\"1388631600000\"}"})"},
      {R"({"time": 1399000000, "id": 1399000000})", R"({"time": 1399090000, "id": 1399000000})"},
      {R"({"addtime": "2014-05-13 23:20:00"})", R"({"addtime": "2014-05-15 00:20:00"})"},
      {R"({"addtime": "2013-12-31 23:30:00"})", R"({"addtime": "2014-01-02 00:30:00"})"},
      // Not times: other lengths, other years, a date without its time, a phone number, a
      // longer number that holds such digits.
      {R"({"mobile": "13900000101", "n": 1400000800000123, "t": 1600000000000})",
       R"({"mobile": "13900000101", "n": 1400000800000123, "t": 1600000000000})"},
      {R"({"birthday": "2014-05-13", "since": "2016-05-13 10:00:00", "lat": 32.0608})",
       R"({"birthday": "2014-05-13", "since": "2016-05-13 10:00:00", "lat": 32.0608})"},
      {"", ""},
      {"1400000800000", "1400090800000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(times.shift(c.text), c.shifted);
  }
  // The activities' season moves by whole days: its now (08:00 in China) falls on the start's
  // day at 08:00 (the tests' clock is China's), the last such time at or before the start; a
  // day ahead stays a day ahead at its own time of day; a year outside the season (2020) stays.
  const long long day = 86400000LL;
  // kLater is 02:10 of 15 May in China: the last 08:00 before it, that of the 14th.
  const long long seasonNow = 1400025600000LL;
  EXPECT_EQ(times.shift(R"({"start_time": "1893110400000", "end_time": 1893198600000, "old": 1578096000000})"),
            "{\"start_time\": \"" + std::to_string(seasonNow) + "\", \"end_time\": " +
                std::to_string(seasonNow + day + 30 * 60000) + ", \"old\": 1578096000000}");
  EXPECT_LE(seasonNow, kLater);
  EXPECT_GT(seasonNow, kLater - day);
  // The reminders' autumn (2017) likewise: its now on the start, a week back a week back.
  EXPECT_EQ(times.shift(R"({"time": "1505185200000", "t": 1504580400000})"),
            "{\"time\": \"" + std::to_string(kLater) + "\", \"t\": " + std::to_string(kLater - 7 * day) + "}");
}

// The sample's now as the app shows it (China time), in the fixtures' date and time texts.
constexpr std::string_view kSampleNowText = "2014-05-14 01:10:00";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The fixtures' times that lie after the sample's now, as "file: time": moved to the server's
// start, such a post, visit or gift would show a time to come. Deadlines ("end_time") may.
std::vector<std::string> timesToCome(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = base::FileUtil::readText(entry.path().string()).value_or("");
    for (std::size_t i = 0; i < text.size();) {
      std::size_t end = i;
      while (end < text.size() && isDigit(text[end])) ++end;
      if (end == i || (i > 0 && isDigit(text[i - 1]))) {
        i = std::max(end, i + 1);
        continue;
      }
      const std::string_view digits(text.data() + i, end - i);
      const std::string_view before(text.data() + (i >= 14 ? i - 14 : 0), i >= 14 ? 14 : i);
      const bool deadline = before.find("end_time") != std::string_view::npos;
      std::string late;
      if (digits.size() == 13 && digits.substr(0, 2) == "14" && Value(std::string(digits)).longLongValue() >
                                                                       demo::SampleTimes::kSampleNow) {
        late = digits;
      } else if (digits.size() == 4 && text.size() - i >= kSampleNowText.size() && text[i + 4] == '-' &&
                 text[i + 10] == ' ' && std::string_view(text).substr(i, 19) > kSampleNowText &&
                 std::string_view(text).substr(i, 4) == "2014") {
        late = text.substr(i, 19);
      }
      if (!late.empty() && !deadline) out.push_back(entry.path().filename().string() + ": " + late);
      i = end;
    }
  }
  return out;
}

TEST(SampleTimes, NoSampleIsDatedAfterTheSampleNow) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  EXPECT_EQ(timesToCome(std::string(root) + "/tools/demo-server/fixtures"), std::vector<std::string>{});
}

void timesIn(const Value& node, std::vector<long long>& out);

// The fixtures of `name` in the source tree.
Value fixtureJson(const std::string& name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  if (!root || !*root) return {};
  return base::Json::parse(
      base::FileUtil::readText(std::string(root) + "/tools/demo-server/fixtures/" + name).value_or(""));
}

// A campus-wide event whose board holds days of votes is running at the season's now, the
// days it shows lie between its opening and that now, and so does the announcement: moved to
// the first start, the student sees an event under way with its past days, never boards of
// days to come or of days before it opened. So with the photo contest's entrants and votes.
TEST(SampleTimes, AnEventsBoardAndAContestsVotesHoldOnlyDaysOfTheirRunSoFar) {
  std::map<std::string, Value> activities;
  fixtureJson("activities.json")["activities"].forEachItem(
      [&](const Value& a) { activities[a["id"].stringValue()] = a; });
  int boards = 0;
  fixtureJson("activity_players.json")["events"].forEachEntry([&](std::string_view id, const Value& event) {
    SCOPED_TRACE(std::string(id));
    ++boards;
    ASSERT_TRUE(activities.count(std::string(id)));
    const long long opens = activities[std::string(id)]["start_time"].longLongValue();
    EXPECT_LT(opens, demo::SampleTimes::kSeasonNow) << "under way";
    EXPECT_GT(activities[std::string(id)]["end_time"].longLongValue(), demo::SampleTimes::kSeasonNow);
    const long long announced = event["announced_time"].longLongValue();
    EXPECT_TRUE(announced >= opens && announced < demo::SampleTimes::kSeasonNow) << announced;
    event["players"].forEachItem([&](const Value& player) {
      const long long entered = player["enter_time"].longLongValue();
      EXPECT_TRUE(entered >= opens && entered < demo::SampleTimes::kSeasonNow) << player["user_name"].stringValue();
    });
  });
  EXPECT_GE(boards, 1);
  // The photo contest shows entrants and their votes: it opened with its votes before that now.
  const Value contest = fixtureJson("photo_contest.json");
  const long long opens = activities[contest["activity"].stringValue()]["start_time"].longLongValue();
  EXPECT_LT(opens, demo::SampleTimes::kSeasonNow) << "the photo contest under way";
  EXPECT_EQ(contest["vote_start_time"].longLongValue(), opens) << "its votes open with it";
  EXPECT_GT(contest["vote_end_time"].longLongValue(), demo::SampleTimes::kSeasonNow);
  // Its entries and their comments were written between its opening and that now.
  std::vector<long long> times;
  timesIn(contest["entrants"], times);
  EXPECT_FALSE(times.empty());
  for (long long t : times) EXPECT_TRUE(t >= opens && t < demo::SampleTimes::kSeasonNow) << t;
}

// The time of day an activity's detail page gives for its start (the first "H:MM" after
// "时间地点"), "" when it names none.
std::string pageStartTime(const std::string& html) {
  const std::size_t from = html.find("时间地点");
  if (from == std::string::npos) return "";
  for (std::size_t i = from; i + 4 <= html.size(); ++i) {
    const std::size_t hourDigits = isDigit(html[i]) && i + 1 < html.size() && isDigit(html[i + 1]) ? 2 : 1;
    if (!isDigit(html[i]) || isDigit(html[i - 1])) continue;
    const std::size_t colon = i + hourDigits;
    if (colon + 2 < html.size() && html[colon] == ':' && isDigit(html[colon + 1]) && isDigit(html[colon + 2]))
      return html.substr(i, hourDigits + 3);
  }
  return "";
}

// An activity starts at the time of day its page names (the season moves by whole days, so the
// time stays), and the posts on its wall were written in its season before its now: the wall
// of a football match moved to the first start speaks of the match, in the days before it.
TEST(SampleTimes, AnActivitysStartIsItsPagesTimeAndItsWallIsOfItsSeason) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  std::map<std::string, std::string> groups;  // group id -> activity id
  int timed = 0;
  fixtureJson("activities.json")["activities"].forEachItem([&](const Value& a) {
    const std::string id = a["id"].stringValue();
    groups[a["group_id"].stringValue()] = id;
    const std::string page = base::FileUtil::readText(std::string(root) + "/tools/demo-server/fixtures/files/activity_pages/" +
                                                      id + "/detail.html")
                                 .value_or("");
    const std::string told = pageStartTime(page);
    if (told.empty()) return;
    SCOPED_TRACE(id);
    ++timed;
    const long long china = (a["start_time"].longLongValue() / 1000 + 8 * 3600) % 86400;
    char clock[8];
    std::snprintf(clock, sizeof clock, "%lld:%02lld", china / 3600, china / 60 % 60);
    EXPECT_EQ(told, clock) << "the page's start";
  });
  EXPECT_GE(timed, 8);
  int posts = 0;
  fixtureJson("campus_hall.json")["posts"].forEachItem([&](const Value& post) {
    if (!groups.count(post["owner"].stringValue())) return;
    ++posts;
    const long long t = post["content"]["time"].longLongValue();
    EXPECT_TRUE(t < demo::SampleTimes::kSeasonNow && t > demo::SampleTimes::kSeasonNow - 30 * 86400000LL)
        << post["message"].stringValue() << " " << t;
    const std::string text = post["content"]["content"][0]["message"].stringValue();
    if (groups[post["owner"].stringValue()] == "81007") {
      EXPECT_EQ(text.find("篮球"), std::string::npos) << text;
    }
  });
  EXPECT_GE(posts, 36);
}

class SampleTimesServerTest : public testsupport::TemporaryFolderTest {};

// Every "time" of a reply, in milliseconds, however deep.
void timesIn(const Value& node, std::vector<long long>& out) {
  if (auto list = node.arrayRef()) {
    for (const auto& item : list->items()) timesIn(item, out);
    return;
  }
  auto entries = node.dictionaryRef();
  if (!entries) return;
  for (const auto& [key, value] : entries->entries()) {
    if (key == "time" && (value.isString() || value.isNumber())) out.push_back(value.longLongValue());
    timesIn(value, out);
  }
}

TEST_F(SampleTimesServerTest, TheServerShowsItsSamplesDatedFromItsStart) {
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = dir_ + "/certs";
  options.sampleTimesDir = dir_ + "/sample-data";
  demo::DemoServer server(options);
  const long long start = demo::wallClockMillis();
  ASSERT_TRUE(server.start());
  net::HttpClient client;
  client.setExtraCaFile(server.caCertPath());
  auto news = net::HttpRequest::create(server.apiBase() + "/20001/information/n1?version=1");
  news->setCredentials("20001", "demo-apple-11");
  client.startSynchronous(news);
  const std::string added = base::Json::parse(news->responseString())["newsContent"]["addtime"].stringValue();
  ASSERT_EQ(added.size(), 19u) << news->responseString();
  // The first sample item was added at 23:20 of the sample day (fixtures/news.json).
  EXPECT_EQ(added.substr(0, 10), demo::SampleTimes(start).shift("2014-05-13 23:20:00").substr(0, 10));

  // The home's newest sample post (fixtures/routes/feed.json) is from minutes before the start.
  const std::string feed = base::FileUtil::readText(dir_ + "/sample-data/routes/feed.json").value_or("");
  ASSERT_FALSE(feed.empty());
  const auto at = feed.find("\"time\": \"");
  ASSERT_NE(at, std::string::npos);
  const long long newest = Value(feed.substr(at + 9, 13)).longLongValue();
  EXPECT_LT(newest, start);
  EXPECT_GT(newest, start - 3600LL * 1000) << "within an hour of the start";

  // The download host's files are the fixtures' own.
  auto avatar = net::HttpRequest::create(server.downloadBase() + "/files/avatar_20002.jpg");
  client.startSynchronous(avatar);
  EXPECT_EQ(avatar->responseStatusCode(), 200);

  // The entries the services make in code, and the samples of what has happened, are dated from
  // the start as well: within the year before it, none after it.
  const char* const paths[] = {
      "/20001/campus/phone?type=1&limit=100",        // common phone numbers
      "/20001/file?after=0&limit=50",                 // cloud entries
      "/20001/myspace/friendfresh?after=0&limit=50",  // friends' news
      "/20001/enterprise/1/group/70010?after=1&limit=50",  // a group's members, when they joined
      "/20001/campus/myspace/praise/user?limit=20",        // who praised the space, when
      "/20001/myspace/20002/messages/10?after=0&limit=100",  // a classmate's course photos
  };
  const long long end = demo::wallClockMillis();
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    auto request = net::HttpRequest::create(server.apiBase() + path);
    request->setCredentials("20001", "demo-apple-11");
    client.startSynchronous(request);
    std::vector<long long> times;
    timesIn(base::Json::parse(request->responseString()), times);
    ASSERT_FALSE(times.empty()) << request->responseString().substr(0, 400);
    for (long long t : times) {
      EXPECT_LE(t, end);
      EXPECT_GT(t, start - 366LL * 24 * 3600 * 1000);
    }
  }
  // A parcel's trace, on the download host, moves with them ("YYYY-MM-DD hh:mm:ss").
  auto parcel = net::HttpRequest::create(server.downloadBase() + demo::ParcelService::kPath +
                                         "?type=shunfeng&postid=927368415023");
  client.startSynchronous(parcel);
  const std::string signedFor = base::Json::parse(parcel->responseString())["data"][0]["time"].stringValue();
  EXPECT_EQ(signedFor, demo::SampleTimes(start).shift("2014-05-13 10:42:18").substr(0, 10) + signedFor.substr(10))
      << parcel->responseString().substr(0, 300);
}

// On a state file the samples stay dated from the first start: a later start (here: a day after
// the kept first one) serves them as old as they have become, and --reset-demo dates them anew.
TEST_F(SampleTimesServerTest, OnAStateFileTheSamplesKeepTheDateOfTheFirstStart) {
  const std::string stateFile = dir_ + "/demo-server.db";
  const long long firstStart = demo::wallClockMillis() - 24LL * 3600 * 1000;
  {
    std::string error;
    auto store = demo::DemoStore::open(stateFile, false, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->put("sample_now", std::to_string(firstStart)));
  }
  long long contestBase = 0;
  auto newestFeedTime = [&](bool reset) {
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = dir_ + "/certs";
    options.sampleTimesDir = dir_ + "/sample-data";
    options.stateFile = stateFile;
    options.resetState = reset;
    demo::DemoServer server(options);
    EXPECT_TRUE(server.start());
    const std::string feed = base::FileUtil::readText(dir_ + "/sample-data/routes/feed.json").value_or("");
    const auto at = feed.find("\"time\": \"");
    // The contestants sign up from the contest's base, which moves with the samples (not with
    // each start's clock).
    contestBase = base::Json::parse(base::FileUtil::readText(dir_ + "/sample-data/contest.json").value_or("{}"))["enroll_base"]
                      .longLongValue();
    return at == std::string::npos ? 0LL : Value(feed.substr(at + 9, 13)).longLongValue();
  };
  const long long kept = newestFeedTime(false);
  EXPECT_LT(kept, firstStart) << "dated from the kept first start, not this one";
  EXPECT_GT(kept, firstStart - 3600LL * 1000);
  const long long keptContestBase = contestBase;
  EXPECT_GT(keptContestBase, firstStart - 7LL * 24 * 3600 * 1000);
  EXPECT_LT(keptContestBase, firstStart);
  EXPECT_EQ(newestFeedTime(false), kept) << "the same at every start";
  EXPECT_EQ(contestBase, keptContestBase) << "the contestants' times too";
  const long long start = demo::wallClockMillis();
  const long long renewed = newestFeedTime(true);
  EXPECT_GT(renewed, start - 3600LL * 1000) << "a reset starts the samples' clock again";
}

}  // namespace
}  // namespace sample_times_test
