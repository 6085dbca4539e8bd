// The demo's sample texts where a student reads them: a campus news article tells its story in
// paragraphs, not in one sentence, and every official activity's hub has a wall of posts under
// its header, each with its words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo_texts_test {
namespace {

namespace fs = std::filesystem;

base::Value fixture(const char* name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  if (!root || !*root) return {};
  return base::Json::parse(
      base::FileUtil::readText((fs::path(root) / "tools/demo-server/fixtures" / name).string()).value_or(""));
}

// The paragraphs of a news body: each begins with two ideographic spaces.
int paragraphs(const std::string& body) {
  int n = 0;
  for (std::size_t at = body.find("　　"); at != std::string::npos; at = body.find("　　", at + 1)) ++n;
  return n;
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

}  // namespace
}  // namespace demo_texts_test
