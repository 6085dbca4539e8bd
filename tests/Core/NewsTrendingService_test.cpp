// The demo server's news and trending side over HTTPS, as the waterfall pages, the news lists,
// the entertainment home and the label screen ask for it: every waterfall kind pages by
// "before" to a last page without one, with the post kinds a tile opens; the channels and
// schools page by from/to; the heads carry numeric times; label settings are kept per caller;
// the notices name articles the article route answers; the campaign's topic pages still answer;
// a photo post and a campus notice show the picture their words tell of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace news_trending_service_test {
namespace {

using base::Value;

// Runs requests against the demo server and hands each test the parsed reply. Tests judge an
// answer by the "status" text inside the body, since the HTTP status of the request is not kept.
class NewsTrendingServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Looks the password up among the server's own accounts, so a test names only the user id. An id
  // with no account leaves the password empty and the request still goes out. The path must start
  // with a slash and hold the user's prefix, which may differ from the signing user; the 403 case
  // below relies on that.
  Value call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    std::string password;
    for (const auto& a : server_->accounts())
      if (a.userId == user) password = a.password;
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, password);
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    // Synchronous, so the response text can be read on the next line.
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  // Takes the path without the user prefix and without a leading slash, and asks as 20001.
  Value get(const std::string& path) { return call("20001", "GET", "/20001/" + path); }
};

std::vector<std::string> idsOf(const Value& items, const char* key = "id") {
  std::vector<std::string> out;
  items.forEachItem([&](const Value& v) { out.push_back(v[key].stringValue()); });
  return out;
}

// A news item has "cid" and "time" at its top level, while a post keeps its time inside "content".
// The presence of "cid" tells them apart, so both kinds can be compared with one mark.
long long timeOfEntry(const Value& v) {
  return v["cid"].isPresent() ? v["time"].longLongValue() : v["content"]["time"].longLongValue();
}

TEST_F(NewsTrendingServiceTest, EveryWaterfallKindPagesByBeforeToALastPageWithoutIt) {
  struct Case {
    const char* first;
    const char* next;  // %@: the mark
    bool news;         // the kind holds news items
  } cases[] = {
      {"campus/myspace/home/3?after=1&v=2&limit=30", "campus/myspace/home/3?before=%@&v=2&limit=30", false},
      {"campus/myspace/home/4?after=1&limit=20", "campus/myspace/home/4?before=%@&v=2&limit=30", false},
      {"campus/myspace/home/5?after=1&v=2&limit=30", "campus/myspace/home/5?before=%@&v=2&limit=30", false},
      {"campus/myspace/home/6?after=1&v=2&limit=30", "campus/myspace/home/6?before=%@&v=2&limit=30", false},
      {"campus/myspace/home/28?after=1&v=2&limit=30", "campus/myspace/home/28?before=%@&v=2&limit=30", false},
      {"campus/myspace/homepage/11?after=1&limit=20", "campus/myspace/homepage/11?&before=%@&limit=20", false},
      {"campus/myspace/homepage/19?after=1&limit=20", "campus/myspace/homepage/19?&before=%@&limit=20", false},
      {"campus/myspace/homepage/56?after=1&limit=20", "campus/myspace/homepage/56?&before=%@&limit=20", true},
      {"campus/myspace/homepage/59?after=1&limit=20", "campus/myspace/homepage/59?&before=%@&limit=20", true},
      {"campus/myspace/1001/1608?after=1&limit=20", "campus/myspace/1001/1608?before=%@&limit=30", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Value reply = get(c.first);
    ASSERT_EQ(reply["status"].stringValue(), "0");
    int pages = 1;
    bool sawNews = false;
    // Lives across all pages of one kind, so an entry repeated on any later page fails its insert.
    // Posts are keyed by "message" and news items by "id".
    std::set<std::string> seen;
    while (true) {
      const Value page = reply["homePage"];
      std::vector<long long> times;
      page["campusSpaceMessage"].forEachItem([&](const Value& p) {
        EXPECT_TRUE(seen.insert(p["message"].stringValue()).second) << "a post on two pages";
        times.push_back(timeOfEntry(p));
      });
      page["news"].forEachItem([&](const Value& n) {
        sawNews = true;
        EXPECT_TRUE(seen.insert(n["id"].stringValue()).second) << "an item on two pages";
        times.push_back(timeOfEntry(n));
      });
      // Every page must hold something, the last one too; a mark that leads to an empty page fails
      // here.
      ASSERT_FALSE(times.empty()) << "page " << pages;
      // A missing "before" is the only normal way out of the loop, and it comes before the checks
      // that need a mark.
      if (!page["before"].isPresent()) break;
      for (long long t : times) EXPECT_GE(t, page["before"].longLongValue()) << "the mark is the oldest shown";
      const std::string mark = page["before"].stringValue();
      reply = get(base::format(c.next, mark));
      ASSERT_EQ(reply["status"].stringValue(), "0");
      // Strictly less: an entry whose time equals the mark belongs to the page before and must not
      // come again. Only posts are compared here; repeated news items are caught by the set of
      // seen ids.
      reply["homePage"]["campusSpaceMessage"].forEachItem(
          [&](const Value& p) { EXPECT_LT(timeOfEntry(p), std::stoll(mark)) << "older than the mark"; });
      // Bounds the loop: a server that kept sending a mark would fail on reaching page 10 instead
      // of running forever.
      ASSERT_LT(++pages, 10);
    }
    // With a single page the "next" address would never have been asked for.
    EXPECT_GE(pages, 2);
    EXPECT_EQ(sawNews, c.news);
  }
  // Another group's handbook is one empty last page; an unknown kind is nobody's.
  const Value other = get("campus/myspace/777/1608?after=1&limit=20");
  EXPECT_EQ(other["homePage"]["campusSpaceMessage"].count(), 0u);
  EXPECT_FALSE(other["homePage"]["before"].isPresent());
  EXPECT_FALSE(get("campus/myspace/home/7?after=1&v=2&limit=30")["homePage"].isPresent());
}

TEST_F(NewsTrendingServiceTest, ThePagesHoldEveryKindATileOpens) {
  const Value pictures = get("campus/myspace/home/3?after=1&v=2&limit=30")["homePage"];
  // A multiset, because the numbers of posts are checked below and not just which types occur.
  std::multiset<int> types;
  std::string activityOwner;
  int contestsNaming = 0;
  pictures["campusSpaceMessage"].forEachItem([&](const Value& p) {
    const int type = p["message_type"].intValue();
    types.insert(type);
    if (type == 1707) {
      activityOwner = p["owner"].stringValue();
      EXPECT_EQ(p["space_type"].intValue(), 4);
    }
    if (type == 200) {
      // The outer "content" is the post's dictionary and the inner one its list of entries. Each
      // entry has its own type, separate from the post's message_type.
      p["content"]["content"].forEachItem([&](const Value& item) {
        if (item["type"].intValue() == 56 && item["message"].stringValue() == "81003") ++contestsNaming;
      });
    }
  });
  for (int type : {4000, 13, 14, 1707, 1712, 6201}) EXPECT_EQ(types.count(type), type == 4000 ? 2u : 1u) << type;
  EXPECT_EQ(types.count(200), 2u) << "with and without a type-56 entry";
  // Together with the count of two above, this means one type-200 post names contest 81003 and the
  // other does not.
  EXPECT_EQ(contestsNaming, 1);
  // The activity the post names is one the activity routes know.
  EXPECT_EQ(activityOwner, "81001");
  EXPECT_EQ(get("campus/activity/81001/0/information")["status"].stringValue(), "0");

  // Topics with a cover (type 41 and its picture) and without.
  int covered = 0, bare = 0;
  get("campus/myspace/homepage/12?after=1&limit=20")["homePage"]["campusSpaceMessage"].forEachItem([&](const Value& p) {
    // Leaves only the lambda, so posts of other types are skipped and the walk goes on.
    if (p["message_type"].intValue() != 15) return;
    bool cover = false;
    p["content"]["content"].forEachItem([&](const Value& item) { cover = cover || item["type"].intValue() == 41; });
    // The conditional picks which counter is incremented, so each type-15 post is counted once, as
    // covered or as bare.
    ++(cover ? covered : bare);
  });
  EXPECT_GT(covered, 0);
  EXPECT_GT(bare, 0);

  // An area's news items carry their catalog, image markup on the download host and sizes.
  const Value news = get("campus/myspace/homepage/57?after=1&limit=20")["homePage"]["news"][0];
  EXPECT_EQ(news["cid"].stringValue(), "470");
  // rfind with position 0 can match only at the start, so a result of 0 means the markup begins
  // with this prefix.
  EXPECT_EQ(news["image"].stringValue().rfind("<img src=\"/files/news/", 0), 0u) << news["image"].stringValue();
  EXPECT_GT(news["md_w"].intValue(), 0);
  EXPECT_TRUE(news["realtimeInfo"].isDictionary());
}

TEST_F(NewsTrendingServiceTest, ChannelsAndSchoolsPageByFromAndTo) {
  struct Case {
    std::string first;
    std::string next;  // %@: the last id
    std::string cid;
  };
  // "first" is filled in at once, while "next" is joined by hand so that its "%@" survives until
  // the last id is known. For channel 30 it stays
  // "information/all?type=30&from=%@&to=down&limit=16".
  std::vector<Case> cases;
  for (const char* cid : {"30", "31", "32", "33", "34"}) {
    cases.push_back({base::format("information/all?type=%@&from=0&to=top&version=2&limit=17", cid),
                     std::string("information/all?type=") + cid + "&from=%@&to=down&limit=16", cid});
  }
  for (const char* group : {"1001", "1101"}) {
    // A school's later pages are asked for with to=top, yet the checks below expect older items,
    // as they do for a channel's to=down. The same word on a channel address gives newer ones.
    cases.push_back({base::format("information/school/%@?from=0&to=top&version=1&limit=17", group),
                     std::string("information/school/") + group + "?from=%@&to=top&limit=16", "631"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const Value first = get(c.first)["newsWrap"]["news"];
    // Fatal, because first[16], the last of the 17, supplies the next "from".
    ASSERT_EQ(first.count(), 17u);
    int pictured = 0;
    first.forEachItem([&](const Value& n) {
      EXPECT_EQ(n["cid"].stringValue(), c.cid);
      // An image text shorter than seven characters counts as no picture.
      if (n["image"].stringValue().size() >= 7) ++pictured;
    });
    EXPECT_GT(pictured, 0) << "a mix for the show types";
    EXPECT_LT(pictured, 17);
    // Only the opening page comes as a structure under "newsWrap". Pages asked for from an id
    // carry their list as JSON text in "response", which needs a second parse.
    const Value second = base::Json::parse(get(base::format(c.next, first[16]["id"].stringValue()))["response"].stringValue());
    ASSERT_EQ(second.count(), 16u);
    // The newest item of the second page must be older than the oldest of the first.
    EXPECT_LT(second[0]["time"].longLongValue(), first[16]["time"].longLongValue());
    const Value third = base::Json::parse(get(base::format(c.next, second[15]["id"].stringValue()))["response"].stringValue());
    // 17 and then 16 items use up the list, so each channel and school here holds 33.
    EXPECT_EQ(third.count(), 0u) << "past the oldest";
    // Each item is an article.
    const Value article = get(base::format("information/%@?version=1", second[3]["id"].stringValue()));
    EXPECT_EQ(article["newsContent"]["cid"].stringValue(), c.cid);
  }
  // A channel's "top" from an id: what is newer than it.
  EXPECT_EQ(idsOf(base::Json::parse(get("information/all?type=30&from=30003&to=top&limit=16")["response"].stringValue())),
            (std::vector<std::string>{"30001", "30002"}));
  // An unknown school is answered with an empty list, while a channel type that is not a number is
  // refused with 400.
  EXPECT_EQ(get("information/school/4242?from=0&to=top&version=1&limit=17")["newsWrap"]["news"].count(), 0u);
  EXPECT_EQ(get("information/all?type=x&from=0&to=top&version=2&limit=17")["status"].stringValue(), "400");
}

TEST_F(NewsTrendingServiceTest, TheHeadsAreEachChannelsNewestWithNumericTimes) {
  const Value heads = get("information/type")["newsWrap"]["news"];
  ASSERT_EQ(heads.count(), 5u);
  std::set<std::string> cids;
  std::string newest;
  long long best = 0;
  heads.forEachItem([&](const Value& n) {
    // Checks the JSON type itself, so a time sent as quoted text fails and the item is printed.
    EXPECT_TRUE(n["time"].isNumber()) << base::Json::write(n);
    cids.insert(n["cid"].stringValue());
    if (n["time"].longLongValue() > best) {
      best = n["time"].longLongValue();
      newest = n["id"].stringValue();
    }
  });
  // Five heads and five different channels together mean exactly one head for each channel.
  EXPECT_EQ(cids, (std::set<std::string>{"30", "31", "32", "33", "34"}));
  EXPECT_EQ(newest, "30001");
}

TEST_F(NewsTrendingServiceTest, LabelSettingsAreKeptPerCallerAndChannel) {
  // One reply holds the settings of all channels, so the labels are picked by type, in the order
  // the server lists them.
  auto tags = [&](const std::string& user, const std::string& type) {
    std::vector<std::string> out;
    call(user, "GET", "/" + user + "/information/setting")["settings"]["settings"].forEachItem([&](const Value& s) {
      if (s["type"].stringValue() == type) out.push_back(s["tag"].stringValue());
    });
    return out;
  };
  // Must run before the first save, as it reads the labels the server starts with.
  EXPECT_EQ(tags("20001", "30"), (std::vector<std::string>{"TVB", "快乐大本营"}));
  EXPECT_EQ(call("20001", "POST", "/20001/information/30/setting",
                 R"({"settings":[{"tag":"a","type":"30"},{"tag":"b","type":"30"}]})")["status"].stringValue(),
            "0");
  // A save replaces the channel's whole list: the two starting labels are gone, not joined by "a"
  // and "b".
  EXPECT_EQ(tags("20001", "30"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tags("20001", "31"), std::vector<std::string>{"NBA"}) << "another channel keeps its labels";
  EXPECT_EQ(tags("20002", "30"), (std::vector<std::string>{"TVB", "快乐大本营"})) << "another caller's are his own";
  EXPECT_EQ(call("20001", "POST", "/20001/information/34/setting", R"({"settings":[]})")["status"].stringValue(), "0");
  // An empty list is a valid save and clears the channel, unlike the empty tag refused below.
  EXPECT_TRUE(tags("20001", "34").empty());

  struct Bad {
    const char* user;
    const char* path;
    const char* body;
    const char* status;
  } bad[] = {
      {"20002", "/20001/information/30/setting", R"({"settings":[]})", "403"},
      {"20001", "/20001/information/30/setting", R"({"settings":{}})", "400"},
      {"20001", "/20001/information/30/setting", R"({"settings":[{"tag":""}]})", "400"},
      {"20001", "/20001/information/30/setting", "not json", "400"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.body);
    EXPECT_EQ(call(b.user, "POST", b.path, b.body)["status"].stringValue(), b.status);
  }
  EXPECT_EQ(tags("20001", "30"), (std::vector<std::string>{"a", "b"})) << "a refused save changes nothing";
}

TEST_F(NewsTrendingServiceTest, NoticesNameArticlesTheArticleRouteAnswers) {
  struct Case {
    const char* user;
    const char* notice;
    int type;
  } cases[] = {{"20002", "s24", 3}, {"20002", "s26", 111}, {"20001", "1", 111}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    Value found;
    call(c.user, "GET", std::string("/") + c.user + "/notice?type=1&after=1&limit=100")["notices"]["notices"].forEachItem(
        [&](const Value& n) {
          if (n["id"].stringValue() == c.notice) found = n;
        });
    // "found" stays absent when no notice has the id, and the test stops here before reading its
    // fields.
    ASSERT_TRUE(found.isDictionary());
    EXPECT_EQ(found["type"].intValue(), c.type);
    // The notice carries its target as JSON text; message_id is the article's id and catalog_id
    // must equal the article's "cid".
    const Value object = base::Json::parse(found["object_data"].stringValue());
    const Value article = call(c.user, "GET", base::format("/%@/information/%@?version=1", c.user, object["message_id"].stringValue()));
    ASSERT_EQ(article["status"].stringValue(), "0");
    EXPECT_EQ(article["newsContent"]["cid"].stringValue(), object["catalog_id"].stringValue());
    // The sum asks for at least one picture or some text, so an article with only one of them
    // passes.
    EXPECT_GT(article["newsContent"]["allimg"].count() + article["newsContent"]["content"].stringValue().size(), 0u);
  }
}

TEST_F(NewsTrendingServiceTest, TheCampaignPagesStillAnswer) {
  const Value campaign = get("campus/myspace/homepage/20?after=1&v=2&limit=20");
  EXPECT_EQ(campaign["status"].stringValue(), "0");
  EXPECT_GT(campaign["homePage"]["messages"].count(), 0u);
  EXPECT_EQ(get("campus/myspace/homepage/24?after=1&limit=20")["status"].stringValue(), "400") << "still asks for v=2";
  EXPECT_FALSE(get("campus/myspace/homepage/25?after=1&limit=20")["homePage"].isPresent()) << "neither service's page";
}

TEST_F(NewsTrendingServiceTest, APhotoPostOrANoticeShowsThePictureItsWordsTellOf) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  // An unset or empty variable fails the test rather than skipping it.
  ASSERT_TRUE(root && *root);
  const Value seed = base::Json::parse(
      base::FileUtil::readText(std::string(root) + "/tools/demo-server/fixtures/news_trending.json").value_or("{}"));
  std::map<std::string, std::string> pictureOfWords;
  for (const auto& [texts, pictures] : {std::pair{"3", "pictures"}, std::pair{"campus", "campus_pictures"}}) {
    for (std::size_t i = 0; i < seed["texts"][texts].count(); ++i) {
      // Text i goes with picture i modulo the number of pictures, so with 7 texts and 5 pictures,
      // text 5 would take picture 0 again.
      pictureOfWords[seed["texts"][texts][i].stringValue()] = seed[pictures][i % seed[pictures].count()]["uri"].stringValue();
    }
  }
  ASSERT_GE(pictureOfWords.size(), 10u);
  std::set<std::string> seen;
  for (const char* page : {"campus/myspace/home/3?after=1&v=2&limit=30", "campus/myspace/homepage/12?after=1&limit=30",
                           "campus/myspace/1001/1608?after=1&limit=30"}) {
    get(page)["homePage"]["campusSpaceMessage"].forEachItem([&](const Value& post) {
      std::string words, picture;
      post["content"]["content"].forEachItem([&](const Value& item) {
        // The words are the post's type-0 entries joined together, and the picture is the "uri"
        // inside the type-7 entry's JSON text.
        if (item["type"].intValue() == 0) words += item["message"].stringValue();
        if (item["type"].intValue() == 7) picture = base::Json::parse(item["object_data"].stringValue())["uri"].stringValue();
      });
      const auto it = pictureOfWords.find(words);
      // Posts whose words are not in the fixture lists are passed over, since nothing says which
      // picture they should show.
      if (it == pictureOfWords.end()) return;
      seen.insert(words);
      EXPECT_EQ(picture, it->second) << page << ": " << words;
    });
  }
  // Only words from the map enter "seen", so equal sizes mean none was missed. The pages are not
  // followed further, so every text has to appear on the first page of one of the three addresses.
  EXPECT_EQ(seen.size(), pictureOfWords.size()) << "every photo post's words are shown";
}

}  // namespace
}  // namespace news_trending_service_test
