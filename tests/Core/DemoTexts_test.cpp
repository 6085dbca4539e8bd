// The demo's samples where a student reads them: a campus news article and a trending news
// article each tell their own story in paragraphs, not in one sentence; every official
// activity's hub has a wall of posts under its header, each with its words; the timeline's and
// the friends' news's duels, hand-holding posts, balls and shared links carry what their cards
// draw (a duel's status and both sides, the photos, a link's picture); the photo contest's hub
// opens its detail page and its results so far name its entrants and no prize; every activity
// whose hub offers the detail item has a page that tells it, and that page sends the student to
// a sign-up item only where the hub has one; an activity's results fit where it stands on the
// run's date; the newcomers' guide names what the app shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/RearMenuItem.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "tools/demo-server/ActivityPageService.h"
#include "tools/demo-server/FriendNewsService.h"
#include "tools/demo-server/MajorActivityStationService.h"
#include "tools/demo-server/NewsTrendingService.h"
#include "tools/demo-server/OrganisationActivityService.h"
#include "tools/demo-server/SampleTimes.h"

namespace demo_texts_test {
namespace {

namespace fs = std::filesystem;

std::string fixturePath(const std::string& name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  return (fs::path(root ? root : "") / "tools/demo-server/fixtures" / name).string();
}

base::Value fixture(const char* name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  if (!root || !*root) return {};
  return base::Json::parse(base::FileUtil::readText(fixturePath(name)).value_or(""));
}

// The paragraphs of a news body: each begins with two ideographic spaces.
int paragraphs(const std::string& body) {
  int n = 0;
  for (std::size_t at = body.find("　　"); at != std::string::npos; at = body.find("　　", at + 1)) ++n;
  return n;
}

// The samples are dated from the first start, whatever its month: a name or a news title that
// tells a season (a spring sports day "this morning" in January, a graduation concert, a
// freshmen's opening ceremony) would fit one month of the year and contradict the others.
TEST(DemoTextsTest, NoDatedSampleNamesASeason) {
  const char* const kSeasonWords[] = {"春季", "夏季", "秋季", "冬季", "毕业季", "开学典礼"};
  std::vector<std::string> found;
  auto check = [&](const std::string& where, const std::string& text) {
    for (const char* word : kSeasonWords)
      if (text.find(word) != std::string::npos) found.push_back(where + ": " + text);
  };
  for (const char* file : {"activities.json", "news.json", "news_trending.json", "notices.json", "theater.json"}) {
    const std::string text = base::FileUtil::readText(fixturePath(file)).value_or("");
    ASSERT_FALSE(text.empty()) << file;
    // Names, titles and the notices' texts, wherever they lie in the file.
    for (const char* key : {"\"name\": \"", "\"title\": \"", "\\\"message\\\":\\\""}) {
      for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const std::size_t from = at + std::strlen(key);
        check(file, text.substr(from, text.find('"', from) - from));
      }
    }
  }
  // The trending news's titles are lists, per school and per area.
  std::function<void(const base::Value&)> titles = [&](const base::Value& node) {
    node.forEachItem(titles);
    node.forEachEntry([&](std::string_view key, const base::Value& value) {
      if (key == "titles") value.forEachItem([&](const base::Value& t) { check("news_trending.json", t.stringValue()); });
      else titles(value);
    });
  };
  titles(fixture("news_trending.json"));
  EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(DemoTextsTest, EveryNewsArticleTellsItsStoryInParagraphs) {
  const base::Value news = fixture("news.json");
  ASSERT_GT(news["news"].count(), 5u);
  news["news"].forEachItem([](const base::Value& item) {
    const std::string body = item["content"].stringValue();
    SCOPED_TRACE(item["title"].stringValue());
    EXPECT_GE(paragraphs(body), 3);
    EXPECT_GT(body.size(), 3u * 80u) << "a few sentences, not one";
  });
}

// So does every article of the trending news, each its own story: its title's, not another's.
TEST(DemoTextsTest, EveryTrendingNewsArticleTellsItsOwnStory) {
  ASSERT_TRUE(std::getenv("TABRIN_SOURCE_DIR"));
  const demo::NewsTrendingService service(fixturePath("news_trending.json"), {});
  std::map<std::string, std::string> storyOfBody;  // body -> its story's title
  int articles = 0;
  service.newsItems().forEachItem([&](const base::Value& item) {
    std::string story = item["title"].stringValue();
    if (const auto more = story.find("（续"); more != std::string::npos) story.resize(more);
    SCOPED_TRACE(item["id"].stringValue() + " " + story);
    ++articles;
    const std::string body = item["content"].stringValue();
    EXPECT_GE(paragraphs(body), 3);
    EXPECT_GT(body.size(), 3u * 80u) << "a few sentences, not one";
    const auto [at, added] = storyOfBody.emplace(body, story);
    EXPECT_EQ(at->second, story) << "the article of another story";
  });
  EXPECT_GE(articles, 90);
}

TEST(DemoTextsTest, EveryOfficialActivitysHubHasAWallOfPosts) {
  const base::Value walls = fixture("activity_pages.json")["post_walls"];
  int official = 0;
  fixture("activities.json")["activities"].forEachItem([&](const base::Value& a) {
    // The hub with its wall: the ordinary template's official activities.
    if (a["type_name"].stringValue() != "官方活动" || a["template"].stringValue() != "0") return;
    ++official;
    SCOPED_TRACE(a["name"].stringValue());
    const base::Value wall = walls[a["group_id"].stringValue()];
    ASSERT_TRUE(wall.isDictionary()) << "a wall for its group";
    EXPECT_GE(wall["count"].intValue(), 30);
    EXPECT_EQ(wall["texts"].count(), 6u) << "a text for each kind of post";
    wall["texts"].forEachItem([](const base::Value& t) { EXPECT_FALSE(t.stringValue().empty()); });
    EXPECT_EQ(wall["pictures"].count(), 3u);
    EXPECT_FALSE(wall["video"]["cover"].stringValue().empty());
  });
  EXPECT_GE(official, 5);
}

TEST(DemoTextsTest, ThePhotoContestsHubOpensItsDetail) {
  // An official hub shows no owner block, so the contest's words are its detail page's: the
  // hub offers the detail, and the page tells the contest's rules.
  base::Value contest;
  fixture("activities.json")["activities"].forEachItem([&](const base::Value& a) {
    if (a["id"].stringValue() == "81004") contest = a;
  });
  ASSERT_TRUE(contest.isDictionary());
  const long long attribute = contest["attribute"].longLongValue();
  EXPECT_TRUE(attribute & 0x1) << "the detail item";
  EXPECT_TRUE(attribute & 0x100000) << "a photo contest";
  const base::Value pages = fixture("activity_pages.json");
  const std::string folder = pages["page_posts"]["91004"]["81004"]["1708"].stringValue();
  ASSERT_FALSE(folder.empty()) << "a detail page";
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root);
  const auto page =
      base::FileUtil::readText((fs::path(root) / "tools/demo-server/fixtures/files" / folder / "detail.html").string());
  ASSERT_TRUE(page);
  for (const std::string& words : {contest["name"].stringValue(), std::string("参赛方式"), std::string("投票规则")})
    EXPECT_NE(page->find(words), std::string::npos) << words;
}

// While the photo contest's votes run, its results are what the weeks so far gave, and they
// name its entrants; its prizes wait for its end.
TEST(DemoTextsTest, ThePhotoContestsResultsSoFarNameItsEntrantsAndNoPrize) {
  const base::Value contest = fixture("photo_contest.json");
  std::set<std::string> entrants;
  contest["entrants"].forEachItem([&](const base::Value& e) { entrants.insert(e["user_id"].stringValue()); });
  ASSERT_FALSE(entrants.empty());
  int categories = 0;
  fixture("activity_results.json")["activities"].forEachItem([&](const base::Value& a) {
    if (a["activity"].stringValue() != contest["activity"].stringValue()) return;
    a["categories"].forEachItem([&](const base::Value& c) {
      SCOPED_TRACE(c["name"].stringValue());
      ++categories;
      EXPECT_EQ(c["name"].stringValue().find("等奖"), std::string::npos) << "a prize before the votes ended";
      EXPECT_LT(c["time"].longLongValue(), contest["vote_end_time"].longLongValue());
      c["users"].forEachItem(
          [&](const base::Value& u) { EXPECT_TRUE(entrants.count(u["id"].stringValue())) << u["name"].stringValue(); });
    });
  });
  EXPECT_GE(categories, 1);
}

// The words a page shows: its text outside tags, scripts and styles.
std::string shownText(const std::string& html) {
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    if (html[at] != '<') {
      text += html[at++];
      continue;
    }
    for (const char* block : {"script", "style"}) {
      if (html.compare(at + 1, std::strlen(block), block) == 0) {
        const std::size_t end = html.find(std::string("</") + block, at);
        at = end == std::string::npos ? html.size() : end;
        break;
      }
    }
    const std::size_t close = html.find('>', at);
    at = close == std::string::npos ? html.size() : close + 1;
  }
  return text;
}

// The characters of `text` written in Chinese (three bytes each in UTF-8).
int chineseCharacters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xF0) == 0xE0;
  return n;
}

// An activity's results say where it stands on the run's date (its season's now): one that has
// not started names no winner and ranks nobody, nor tells of rounds held on its hub's wall; one
// still running hands out no prize; both in its result page (查询结果) and in its result
// categories.
TEST(DemoTextsTest, AnActivitysResultsFitWhereItStandsOnTheRunsDate) {
  ASSERT_TRUE(std::getenv("TABRIN_SOURCE_DIR"));
  const demo::ActivityPageService pages(fixturePath("activity_pages.json"));
  std::map<std::string, base::Value> categories;
  fixture("activity_results.json")["activities"].forEachItem(
      [&](const base::Value& a) { categories[a["activity"].stringValue()] = a["categories"]; });
  // Words of results given out, and of a ranking.
  const char* const kGiven[] = {"揭晓", "领取", "冠军", "等奖", "金奖", "银奖", "获奖同学", "已经结束"};
  const char* const kRanked[] = {"第一名", "暂列", "前五名", "前三名"};
  const char* const kHeld[] = {"现场", "初赛", "复赛", "决赛", "采访"};
  const base::Value walls = fixture("activity_pages.json")["post_walls"];
  int checked = 0;
  fixture("activities.json")["activities"].forEachItem([&](const base::Value& a) {
    const long long start = a["start_time"].longLongValue(), end = a["end_time"].longLongValue();
    // The season's activities; the older samples are dated as of the sample afternoon.
    const long long now = start > demo::SampleTimes::kSeasonNow - 400LL * 86400000 ? demo::SampleTimes::kSeasonNow
                                                                                    : demo::SampleTimes::kSampleNow;
    if (end <= now) return;
    const bool started = start <= now;
    SCOPED_TRACE(a["id"].stringValue() + " " + a["name"].stringValue() + (started ? " running" : " not started"));
    std::string words;
    const std::string folder = pages.pageFolder(a["school_group_id"].stringValue(), a["id"].stringValue(), 1709);
    if (!folder.empty()) {
      const auto page = base::FileUtil::readText(fixturePath("files/" + folder + "/result.html"));
      ASSERT_TRUE(page) << folder;
      words = shownText(*page);
      ++checked;
    }
    categories[a["id"].stringValue()].forEachItem([&](const base::Value& c) {
      words += " " + c["name"].stringValue();
      if (!started) {
        EXPECT_EQ(c["users"].count(), 0u) << "ranked before the start: " << c["name"].stringValue();
      }
    });
    for (const char* given : kGiven) EXPECT_EQ(words.find(given), std::string::npos) << given << " in: " << words;
    if (started) return;
    for (const char* ranked : kRanked) EXPECT_EQ(words.find(ranked), std::string::npos) << ranked << " in: " << words;
    // Nor does its hub's wall tell of rounds held.
    const base::Value wall = walls[a["group_id"].stringValue()];
    std::string told = wall["music"]["name"].stringValue() + " " + wall["voice"]["name"].stringValue();
    wall["texts"].forEachItem([&](const base::Value& t) { told += " " + t.stringValue(); });
    for (const char* held : kHeld) EXPECT_EQ(told.find(held), std::string::npos) << held << " in: " << told;
  });
  EXPECT_GE(checked, 2);
}

// The newcomers' guide and the campus service page's life guide name the places they send the
// student to as the app names them: each quoted name is a side-menu group, an app component, or
// a button of the screens they tell of.
TEST(DemoTextsTest, TheNewcomersGuideNamesWhatTheAppShows) {
  std::set<std::string> names = {"立即测试", "举报"};  // the fun test's and a post menu's buttons
  for (int tag = 0; tag < 4; ++tag) names.insert(RearMenuItem::makeRearMenuItemWithTag(tag)->title);
  for (int type = 1; type < 100; ++type) {
    if (RearSubMenuItem::hasRecordForComponentType(static_cast<std::uint16_t>(type)))
      names.insert(RearSubMenuItem::makeRearSubMenuItemWithComponentType(static_cast<std::uint16_t>(type))->title);
  }
  const struct {
    const char* page;
    int quoted;  // at the least
  } pages[] = {{"files/rules/newcomers.html", 10}, {"files/campus/guide.html", 3}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    const auto page = base::FileUtil::readText(fixturePath(p.page));
    ASSERT_TRUE(page);
    const std::string text = shownText(*page);
    int quoted = 0;
    for (std::size_t at = text.find("“"); at != std::string::npos; at = text.find("“", at + 1)) {
      const std::size_t from = at + std::strlen("“");
      const std::size_t end = text.find("”", from);
      ASSERT_NE(end, std::string::npos);
      ++quoted;
      EXPECT_TRUE(names.count(text.substr(from, end - from))) << text.substr(from, end - from);
    }
    EXPECT_GE(quoted, p.quoted);
  }
}

// The guide's word on the home names only the tiles a sample student's home shows: the first
// four places of the grid's first order (the school's entry by its name, "你的学校"; its last two
// places hold the campus card's queries at the demo school) beside the fixed 热门排行 and 暗恋;
// and no reordering: holding a tile offers the side menu to swap it for another, it moves none.
TEST(DemoTextsTest, TheNewcomersGuideNamesOnTheHomeWhatTheHomeShows) {
  const auto page = base::FileUtil::readText(fixturePath("files/rules/newcomers.html"));
  ASSERT_TRUE(page);
  const std::size_t item = page->find("id=\"home-apps\"");
  ASSERT_NE(item, std::string::npos) << "the home's item";
  const std::string text = shownText(page->substr(item, page->find("</li>", item) - item));
  std::set<std::string> shown;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint16_t type = AppComponentManager::kAppComponentDefaultOrder[i];
    if (type != 29) shown.insert(RearSubMenuItem::makeRearSubMenuItemWithComponentType(type)->title);
  }
  int named = 0;
  for (int type = 1; type < 100; ++type) {
    if (!RearSubMenuItem::hasRecordForComponentType(static_cast<std::uint16_t>(type))) continue;
    const std::string title = RearSubMenuItem::makeRearSubMenuItemWithComponentType(static_cast<std::uint16_t>(type))->title;
    if (text.find(title) == std::string::npos) continue;
    ++named;
    EXPECT_TRUE(shown.count(title)) << title << " is not on the home: " << text;
  }
  EXPECT_EQ(named, 3) << text;
  EXPECT_NE(text.find("你的学校"), std::string::npos) << text;
  EXPECT_EQ(page->find("顺序"), std::string::npos) << "an order the home's tiles do not take";
}

// Whether an activity's hub has the sign-up item: the ordinary hub's on bit 0x8, or on 0x8000
// outside a photo contest; the campus-wide event's hub on 0x8 alone.
bool hubSignsUp(const base::Value& activity) {
  const long long attribute = activity["attribute"].longLongValue();
  if (activity["otherInfo"]["16"].stringValue() == "MajorActivityController") return attribute & 0x8;
  return (attribute & 0x8) || (!(attribute & 0x100000) && (attribute & 0x8000));
}

TEST(DemoTextsTest, EveryActivityWhoseHubOffersTheDetailHasAPageThatTellsIt) {
  ASSERT_TRUE(std::getenv("TABRIN_SOURCE_DIR"));
  const demo::ActivityPageService pages(fixturePath("activity_pages.json"));
  int checked = 0;
  // `name` is what the page's words must hold: the activity's name, or for the campus-wide
  // event's stations, which share one page, the event's name without the school.
  // `signUp`: the screen the page is read from has the sign-up item "我要报名".
  const auto expectPage = [&](const base::Value& activity, const std::string& name, bool signUp) {
    SCOPED_TRACE(activity["id"].stringValue() + " " + activity["name"].stringValue());
    ++checked;
    const std::string folder =
        pages.pageFolder(activity["group_id"].stringValue(), activity["id"].stringValue(), 1708);
    ASSERT_FALSE(folder.empty()) << "the demo serves a detail page";
    const auto page = base::FileUtil::readText(fixturePath("files/" + folder + "/detail.html"));
    ASSERT_TRUE(page) << folder;
    const std::string text = shownText(*page);
    EXPECT_NE(text.find(name), std::string::npos) << "the activity's name";
    // An introduction, when and where, how to join: a few sentences at the least.
    EXPECT_GE(chineseCharacters(text), 120) << "words, not a stub: " << text;
    int sentences = 0;
    for (std::size_t at = text.find("。"); at != std::string::npos; at = text.find("。", at + 1)) ++sentences;
    EXPECT_GE(sentences, 3) << text;
    if (text.find("“我要报名”") != std::string::npos) {
      EXPECT_TRUE(signUp) << "the page sends the student to a sign-up item that is not there";
    }
  };
  // The ordinary hub offers the detail on the attribute's first bit, but a hand-holding
  // activity (type 205) turns that bit into its own items; the other templates open screens of
  // their own. A school page's strip of major activities (and of those on the home) opens the
  // page at once for an attribute of the detail alone, unless the activity names its screen.
  fixture("activities.json")["activities"].forEachItem([&](const base::Value& a) {
    const long long attribute = a["attribute"].longLongValue();
    const bool hub = a["template"].stringValue() == "0" && a["type"].stringValue() != "205" && (attribute & 0x1);
    const long long type = a["type"].longLongValue();
    const bool major = type == 6 || type >= 200 || a["home_page"].stringValue() == "true";
    const bool strip = major && attribute == 1 && !a["otherInfo"]["16"].isString();
    if (hub || strip) expectPage(a, a["name"].stringValue(), !strip && hubSignsUp(a));
  });
  // The organisations' activities: the plain template's hub offers the detail, the page
  // template opens the page at once.
  const demo::OrganisationActivityService organisations(fixturePath("organisation_activities.json"));
  fixture("organisation_activities.json")["groups"].forEachEntry([&](std::string_view group, const base::Value&) {
    for (const base::Value& a : organisations.activitiesOf(std::string(group)))
      expectPage(a, a["name"].stringValue(), a["template"].stringValue() == "0" && hubSignsUp(a));
  });
  const demo::MajorActivityStationService stations(fixturePath("major_activity_stations.json"));
  std::string eventName = fixture("major_activity_stations.json")["template"]["name"].stringValue();
  eventName.erase(0, eventName.find("%@") + 2);
  for (const base::Value& s : stations.stations()) {
    // The event's own station is its sample activity, checked above.
    if (s["id"].stringValue() == "81006") continue;
    if (s["attribute"].longLongValue() & 0x1) expectPage(s, eventName, hubSignsUp(s));
  }
  EXPECT_GE(checked, 60);
}

// The items of a post's content of `type` (7 files: their object).
int itemsOf(const base::Value& post, int type, const std::string& uploader = "") {
  int n = 0;
  post["content"]["content"].forEachItem([&](const base::Value& item) {
    if (item["type"].intValue() != type) return;
    if (!uploader.empty() && base::Json::parse(item["object_data"].stringValue())["user_id"].stringValue() != uploader)
      return;
    ++n;
  });
  return n;
}

TEST(DemoTextsTest, TimelineCardsHaveWhatTheyDraw) {
  int duels = 0, hands = 0, balls = 0, links = 0;
  fixture("space.json")["posts"].forEachItem([&](const base::Value& post) {
    SCOPED_TRACE(post["message"].stringValue());
    const int type = post["message_type"].intValue();
    if (type == 4000) {
      ++duels;
      const int status = post["messageInfo"]["1"].intValue();
      EXPECT_TRUE(status >= 1 && status <= 3) << "the duel says how far it is";
      if (status >= 2) {
        EXPECT_GE(itemsOf(post, 7), 2) << "both sides' photos";
      }
    } else if (type == 13) {
      ++hands;
      EXPECT_GE(itemsOf(post, 7, post["owner"].stringValue()), 1) << "the writer's photo";
    } else if (type == 14) {
      ++balls;
      EXPECT_GE(itemsOf(post, 7), 1) << "the ball's photo";
    }
    if (itemsOf(post, 53) > 0) {
      ++links;
      EXPECT_GE(itemsOf(post, 7), 1) << "the link's picture";
    }
  });
  EXPECT_GT(duels, 0);
  EXPECT_GT(hands, 0);
  EXPECT_GT(balls, 0);
  EXPECT_GT(links, 0);
}

TEST(DemoTextsTest, FriendsNewsDuelsAndHandHoldingPostsHaveWhatTheyDraw) {
  std::set<int> seen;
  for (int i = 0; i < demo::FriendNewsService::kSampleCount; ++i) {
    const base::Value news = demo::FriendNewsService::sampleMessage(i);
    const int type = news["message_type"].intValue();
    if (type != 4000 && type != 4001 && type != 13) continue;
    SCOPED_TRACE(news["message"].stringValue());
    seen.insert(type);
    EXPECT_GE(itemsOf(news, 7, news["owner"].stringValue()), 1) << "the friend's photo";
    if (type == 13) continue;
    EXPECT_EQ(news["messageInfo"]["1"].intValue(), type == 4000 ? 1 : 2) << "the duel says how far it is";
    if (type == 4001) {
      EXPECT_EQ(itemsOf(news, 7), 2) << "the owner's photo and the answer's";
    }
  }
  EXPECT_EQ(seen, (std::set<int>{13, 4000, 4001}));
}

// The pictures a post's content names (its files' "uri"s, in order).
std::string picturesOf(const base::Value& post) {
  std::string out;
  post["content"]["content"].forEachItem([&](const base::Value& item) {
    if (item["type"].intValue() == 7) out += base::Json::parse(item["object_data"].stringValue())["uri"].stringValue() + " ";
  });
  return out;
}

// A featured tile of the home shows the pictures of the post it opens.
TEST(DemoTextsTest, AFeaturedTileShowsThePicturesOfThePostItOpens) {
  std::map<std::string, base::Value> details;
  fixture("space_details.json")["posts"].forEachItem(
      [&](const base::Value& post) { details[post["message"].stringValue()] = post; });
  int compared = 0;
  fixture("routes/feed.json")["routes"].forEachItem([&](const base::Value& route) {
    if (route["path"].stringValue() != "/{uid}/campus/myspace/hotpage") return;
    route["reply"]["homePage"]["campusSpaceMessage"].forEachItem([&](const base::Value& tile) {
      auto detail = details.find(tile["message"].stringValue());
      if (detail == details.end()) return;
      SCOPED_TRACE(tile["message"].stringValue());
      ++compared;
      EXPECT_EQ(picturesOf(detail->second), picturesOf(tile));
    });
  });
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace demo_texts_test
