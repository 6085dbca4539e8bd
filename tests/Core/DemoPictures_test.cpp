// The demo download host serves a real picture for every picture its sample data names: the
// avatars, the feed's photographs and thumbnails, the topics' covers and the news picture in
// the sizes the app asks for; each answer decodes as an image. The items one page shows (a
// space's or a group's posts, a channel's programmes, the channels, one kind of campus
// organisation, the contest's players, a page of the duel list, a duel's page, the fun tests'
// logos, a cloud folder's photographs, a news channel's items and an article's pictures, a
// student's course photos, an activity's member posts and post walls, the campaign's wall, the
// photo contest's entrants) are cut from different photographs; the duels' pictures are the
// sizes and shapes their entries and words give; no picture blows its photograph up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Platform/Base/StdRegex.h"
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/RawClients.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/FeedPages.h"
#include "tools/demo-server/NewsTrendingService.h"

namespace demo_pictures_test {

namespace fs = std::filesystem;

// Every "/files/..." address in the fixtures; a news picture (an <img> tag, or a news item's
// "img" named without an extension, which the news feed turns into one) also in the sizes the
// feed asks for ("_md", "_sm").
std::set<std::string> picturesNamedInFixtures(const std::string& dir) {
  static const std::regex address(R"((<img src=\\?"|"img": ")?(/files/[A-Za-z0-9_./-]+))");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
      const std::string path = (*it)[2];
      names.insert(path);
      const bool tag = (*it)[1].matched && (*it)[1].str()[0] == '<';
      const bool newsItem = (*it)[1].matched && !tag && path.find('.', path.rfind('/')) == std::string::npos;
      if (tag || newsItem) {
        names.insert(path + "_md");
        names.insert(path + "_sm");
      }
    }
  }
  return names;
}

TEST(DemoPicturesTest, EveryPictureTheSampleDataNamesIsServedAsAPicture) {
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  demo::DemoServer server(options);
  ASSERT_TRUE(server.start());
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const std::set<std::string> names = picturesNamedInFixtures(std::string(root) + "/tools/demo-server/fixtures");
  for (const char* known : {"/files/avatar_20001.jpg", "/files/f1.jpg", "/files/f1_s.jpg", "/files/c1.jpg",
                            "/files/news1_md"}) {
    EXPECT_TRUE(names.count(known)) << known << " is named by the sample data";
  }
  std::set<std::pair<double, double>> sizes;
  for (const std::string& path : names) {
    SCOPED_TRACE(path);
    const std::string answer = testsupport::exchange(
        server.httpPort(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, answer.find('\r'));
    const auto head = answer.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    const std::string body = answer.substr(head + 4);
    auto image = gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), 1.0);
    ASSERT_TRUE(image) << "not a picture";
    EXPECT_GT(image->size().width, 0);
    sizes.insert({image->size().width, image->size().height});
  }
  EXPECT_GE(sizes.size(), 5u) << "avatars, photographs, thumbnails and covers differ in size";
  server.stop();
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The photograph each sample picture is cut from, by the picture's stem ("files/feed/hotpot"), as
// LICENSES.txt beside the pictures says (a cut-out object: the object's photograph).
std::map<std::string, std::string> photographsOfPictures(const fs::path& licences) {
  static const std::regex line(R"(^(\S+)\*: (\S+))");
  std::map<std::string, std::string> sources;
  std::ifstream in(licences);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) sources[m[1]] = m[2];
  }
  return sources;
}

// "/files/post/hike_s.jpg" -> "files/post/hike": a thumbnail or a cover is its photograph's.
std::string pictureStem(std::string path) {
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  if (const auto dot = path.rfind('.'); dot != std::string::npos && dot > path.rfind('/')) path.resize(dot);
  for (const std::string suffix : {"_sm", "_md", "_s", "_cover"}) {
    if (path.size() > suffix.size() && path.ends_with(suffix)) {
      path.resize(path.size() - suffix.size());
      break;
    }
  }
  return path;
}

// One page of the sample data: what each item says (its words, or its name) by picture.
struct Page {
  std::string name;
  std::vector<std::pair<std::string, std::string>> items;  // (words, picture address)
};

// The posts with photographs of every space, group and campus hall, a page for each owner and
// kind of space; a post's words are its text parts.
void addPostPages(const base::Value& node, std::map<std::string, Page>& pages, const std::string& file) {
  if (node.isArray()) {
    node.forEachItem([&](const base::Value& item) { addPostPages(item, pages, file); });
    return;
  }
  if (!node.isDictionary()) return;
  const base::Value content = node["content"]["content"];
  if (node["owner"].isPresent() && content.isArray()) {
    std::string words;
    std::vector<std::string> photos;
    content.forEachItem([&](const base::Value& part) {
      if (part["type"].stringValue() == "0") words += part["message"].stringValue();
      if (part["type"].stringValue() != "7") return;
      const base::Value object = base::Json::parse(part["object_data"].stringValue());
      if (object["type"].intValue() == 3) photos.push_back(object["uri"].stringValue());
    });
    Page& page = pages[file + " owner " + node["owner"].stringValue() + " space " + node["space_type"].stringValue()];
    page.name = file + " owner " + node["owner"].stringValue();
    for (const std::string& photo : photos) page.items.emplace_back(words, photo);
  }
  node.forEachEntry([&](std::string_view, const base::Value& value) { addPostPages(value, pages, file); });
}

TEST(DemoPicturesTest, TheItemsOfOnePageAreCutFromDifferentPhotographs) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const fs::path fixtures = fs::path(root) / "tools/demo-server/fixtures";
  const std::map<std::string, std::string> photographs = photographsOfPictures(fixtures / "files/LICENSES.txt");
  ASSERT_GT(photographs.size(), 100u);

  std::map<std::string, Page> pages;
  for (const char* file : {"space.json", "group_posts.json", "campus_hall.json", "space_details.json", "courses.json"}) {
    addPostPages(base::Json::parse(fileText(fixtures / file)), pages, file);
  }
  // A space's header shows its owner's photo wall over the timeline.
  base::Json::parse(fileText(fixtures / "space_profiles.json"))["photo_walls"].forEachEntry(
      [&](std::string_view owner, const base::Value& wall) {
        Page& page = pages["space.json owner " + std::string(owner) + " space 0"];
        wall.forEachItem([&](const base::Value& post) {
          post["content"]["content"].forEachItem([&](const base::Value& part) {
            const base::Value object = base::Json::parse(part["object_data"].stringValue());
            if (object["type"].intValue() == 3) page.items.emplace_back("photo wall", object["uri"].stringValue());
          });
        });
      });
  // The theater: each channel's page shows its cover over its programmes' covers; the channel
  // list shows every channel's cover (the service names them by id).
  const base::Value theater = base::Json::parse(fileText(fixtures / "theater.json"));
  std::map<std::string, std::string> videoNames;
  theater["videos"].forEachItem([&](const base::Value& v) { videoNames[v["id"].stringValue()] = v["name"].stringValue(); });
  Page& channels = pages["theater channels"];
  theater["channels"].forEachItem([&](const base::Value& c) {
    const std::string cover = "/files/theater/channel_" + c["id"].stringValue() + ".jpg";
    channels.items.emplace_back(c["channel_name"].stringValue(), cover);
    Page& channel = pages["theater channel " + c["id"].stringValue()];
    channel.items.emplace_back(c["channel_name"].stringValue(), cover);
    c["programmes"].forEachItem([&](const base::Value& p) {
      const std::string video = p["video"].stringValue();
      channel.items.emplace_back(videoNames[video], "/files/theater/video_" + video + ".jpg");
    });
  });
  // The sample activities' list shows every activity's picture (the sports week's matches, a
  // list of their own, take their sports' pictures in turn).
  base::Json::parse(fileText(fixtures / "activities.json"))["activities"].forEachItem([&](const base::Value& a) {
    pages["activities"].items.emplace_back(a["name"].stringValue(), a["logo"].stringValue());
  });
  // The campus organisations, a page for each kind (their tag).
  const base::Value groups = base::Json::parse(fileText(fixtures / "groups.json"));
  groups["groups"].forEachItem([&](const base::Value& g) {
    if (!g["logo"].stringValue().starts_with("/files/org/")) return;
    pages["organisations of tag " + g["tag"].stringValue()].items.emplace_back(g["name"].stringValue(),
                                                                                g["logo"].stringValue());
  });
  // The groups home's category lists, one for each category (the tag of the sample groups 5…).
  groups["groups"].forEachItem([&](const base::Value& g) {
    if (!g["id"].stringValue().starts_with("5")) return;
    pages["groups of tag " + g["tag"].stringValue()].items.emplace_back(g["name"].stringValue(),
                                                                         g["logo"].stringValue());
  });
  // The contest's players take the avatars in turn, so a zone's own list never shows one twice on
  // a screen; the lists sorted by fans or by votes need twenty for that.
  const base::Value contest = base::Json::parse(fileText(fixtures / "contest.json"));
  Page& players = pages["contest players"];
  contest["avatars"].forEachItem([&](const base::Value& a) { players.items.emplace_back(a.stringValue(), a.stringValue()); });
  EXPECT_GE(players.items.size(), 20u);
  // A member's posts in an activity show each text with the picture it names. An activity's
  // post walls and the campaign's wall take their pictures in turn, so each list soon shows
  // every one; the photo contest's list shows its entrants' covers, an entrant's page the
  // photographs of the entrant's posts. There a picture named again is the same photograph
  // again, so each stands for its own words.
  const auto addPictures = [&](Page& page, const base::Value& pictures) {
    pictures.forEachItem([&](const base::Value& p) {
      const std::string path = p.isString() ? p.stringValue() : p["path"].stringValue();
      page.items.emplace_back(path, path);
    });
  };
  const base::Value memberPosts = base::Json::parse(fileText(fixtures / "activity_member_posts.json"));
  memberPosts["members"].forEachEntry([&](std::string_view member, const base::Value& m) {
    Page& page = pages["activity member posts " + std::string(member)];
    for (std::size_t i = 0; i < m["texts"].count() && i < m["photos"].count(); ++i) {
      const int photo = m["photos"][i].intValue();
      if (photo < 0) continue;
      page.items.emplace_back(m["texts"][i].stringValue(), memberPosts["pictures"][photo]["path"].stringValue());
    }
  });
  addPictures(pages["campaign"], base::Json::parse(fileText(fixtures / "campaign.json"))["pictures"]);
  base::Json::parse(fileText(fixtures / "activity_pages.json"))["post_walls"].forEachEntry(
      [&](std::string_view group, const base::Value& wall) {
        Page& page = pages["post wall " + std::string(group)];
        addPictures(page, wall["pictures"]);
        page.items.emplace_back(wall["video"]["cover"].stringValue(), wall["video"]["cover"].stringValue());
      });
  base::Json::parse(fileText(fixtures / "photo_contest.json"))["entrants"].forEachItem([&](const base::Value& e) {
    pages["photo contest"].items.emplace_back(e["cover"].stringValue(), e["cover"].stringValue());
    Page& entrant = pages["photo contest entrant " + e["user_id"].stringValue()];
    e["posts"].forEachItem([&](const base::Value& post) { addPictures(entrant, post["photos"]); });
  });
  // The tossed balls: the list shows every ball's photograph; a caught ball's page shows its own
  // over the photograph of the answer that caught it.
  const base::Value balls = base::Json::parse(fileText(fixtures / "ball_toss.json"));
  Page& ballList = pages["balls"];
  balls["balls"].forEachItem([&](const base::Value& b) {
    ballList.items.emplace_back(b["text"].stringValue(), b["photo"]["uri"].stringValue());
    pages["ball " + b["id"].stringValue()].items.emplace_back(b["text"].stringValue(), b["photo"]["uri"].stringValue());
  });
  balls["couples"].forEachItem([&](const base::Value& c) {
    if (!c["photo"].isDictionary()) return;
    pages["ball " + c["ball"].stringValue()].items.emplace_back(c["text"].stringValue(), c["photo"]["uri"].stringValue());
  });

  // The duels: the list pages them twenty at a time, newest first (as the app asks), each duel
  // showing both sides (a photo duel its photographs, a song, voice or video duel its cover); a
  // duel's own page shows every picture of both sides.
  std::vector<base::Value> newestFirst;
  base::Json::parse(fileText(fixtures / "duels.json"))["duels"].forEachItem([&](const base::Value& d) { newestFirst.push_back(d); });
  std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const base::Value& a, const base::Value& b) {
    return std::stoll(a["time"].stringValue()) > std::stoll(b["time"].stringValue());
  });
  for (std::size_t i = 0; i < newestFirst.size(); ++i) {
    const base::Value& d = newestFirst[i];
    const char* picture = d["kind"].stringValue() == "photo" ? "uri" : "sub_uri";
    for (const char* side : {"owner", "challenger"}) {
      const std::string words = d[std::string(side) + "_text"].stringValue();
      d[std::string(side) + "_files"].forEachItem([&](const base::Value& f) {
        pages["duels page " + std::to_string(i / 20 + 1)].items.emplace_back(words, f[picture].stringValue());
        pages["duel " + d["id"].stringValue()].items.emplace_back(words, f[picture].stringValue());
      });
    }
  }

  // The fun tests' list shows every test's logo (the service names it by the test's id).
  const base::Value funTests = base::Json::parse(fileText(fixtures / "fun_tests.json"));
  funTests["tests"].forEachItem([&](const base::Value& t) {
    pages["fun tests"].items.emplace_back(t["title"].stringValue(), "/tests/" + t["id"].stringValue() + "/logo.jpg");
  });
  // A news channel's list shows each item's first picture; an article shows all of its own.
  const base::Value news = base::Json::parse(fileText(fixtures / "news.json"));
  news["news"].forEachItem([&](const base::Value& n) {
    const std::string title = n["title"].stringValue();
    n["allimg"].forEachItem([&](const base::Value& picture) {
      Page& article = pages["news " + n["id"].stringValue()];
      if (article.items.empty()) pages["news channel " + n["cid"].stringValue()].items.emplace_back(title, picture["img"].stringValue());
      article.items.emplace_back(title + " " + picture["img"].stringValue(), picture["img"].stringValue());
    });
  });
  // The trending posts' waterfall shows its photo posts and campus notices side by side, each
  // with the picture in the place of its words.
  const base::Value trending = base::Json::parse(fileText(fixtures / "news_trending.json"));
  for (const auto& [texts, pictures] : {std::pair("3", "pictures"), std::pair("campus", "campus_pictures")}) {
    const base::Value words = trending["texts"][texts];
    for (std::size_t i = 0; i < words.count() && i < trending[pictures].count(); ++i) {
      pages["trending"].items.emplace_back(words[i].stringValue(), trending[pictures][i]["uri"].stringValue());
    }
  }
  // A cloud storage folder shows its pictures side by side.
  const base::Value cloud = base::Json::parse(fileText(fixtures / "cloud_storage.json"));
  cloud["entries"].forEachEntry([&](std::string_view owner, const base::Value& entries) {
    entries.forEachItem([&](const base::Value& e) {
      if (e["type"].intValue() != 3) return;
      pages["cloud " + std::string(owner) + " folder " + e["parent_id"].stringValue()].items.emplace_back(
          e["name"].stringValue(), e["uri"].stringValue());
    });
  });

  for (const char* page : {"activities", "theater channels", "theater channel 9001", "organisations of tag 103",
                           "groups of tag 1",
                           "group_posts.json owner 50001 space 1", "balls", "duels page 1", "duel 74023",
                           "fun tests", "cloud 20002 folder 303", "news channel 30", "news n1",
                           "courses.json owner 20002 space 0", "activity member posts 91006/20001", "campaign",
                           "post wall 91006", "photo contest", "photo contest entrant 20013", "trending"}) {
    EXPECT_TRUE(pages.count(page)) << page;
  }
  std::size_t items = 0;
  for (const auto& [key, page] : pages) {
    // The same post again (a long sample list repeats its posts) shows the same photograph.
    std::map<std::string, std::pair<std::string, std::string>> byPhotograph;
    for (const auto& [words, picture] : page.items) {
      SCOPED_TRACE(key + ": " + words + " " + picture);
      const auto source = photographs.find(pictureStem(picture));
      ASSERT_NE(source, photographs.end()) << "LICENSES.txt names no photograph for it";
      ++items;
      const auto [seen, first] = byPhotograph.emplace(source->second, std::make_pair(words, picture));
      EXPECT_TRUE(first || seen->second.first == words)
          << "cut from " << source->second << " as \"" << seen->second.first << "\" (" << seen->second.second
          << ") on the same page is";
    }
  }
  EXPECT_GT(items, 120u);
}

// Each photograph of a post (type 3 of a file part), with the post it belongs to, in every post
// a fixture or a feed page holds.
struct PostPhoto {
  std::string post;
  std::size_t listing;  // the post's place in the walk: a list may hold one post twice
  std::string uri;
  base::Value meta;
};
void addPostPhotos(const base::Value& node, std::vector<PostPhoto>& photos) {
  if (node.isArray()) {
    node.forEachItem([&](const base::Value& item) { addPostPhotos(item, photos); });
    return;
  }
  if (!node.isDictionary()) return;
  const base::Value content = node["content"]["content"];
  if (node["message"].isString() && content.isArray()) {
    const std::size_t listing = photos.empty() ? 0 : photos.back().listing + 1;
    content.forEachItem([&](const base::Value& part) {
      if (part["type"].intValue() != 7 || !part["object_data"].isString()) return;
      const base::Value object = base::Json::parse(part["object_data"].stringValue());
      if (object["type"].intValue() != 3) return;
      photos.push_back({node["message"].stringValue(), listing, object["uri"].stringValue(),
                        base::Json::parse(object["meta_data"].stringValue())});
    });
  }
  node.forEachEntry([&](std::string_view, const base::Value& value) { addPostPhotos(value, photos); });
}

// The post page shows a post's first photograph across the screen (320 points at scale 2), and
// the feed's tile of the same post its thumbnail: every post the home feed lists and the pages
// it opens carry full photographs at least that wide, whose sizes are the ones their entries
// give (the page's frame is cut to them), and a post names the same photographs wherever it is
// listed.
TEST(DemoPicturesTest, APostsPhotographsAreAsWideAsThePostPageAndTheSameWhereverItIsListed) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const fs::path fixtures = fs::path(root) / "tools/demo-server/fixtures";
  std::map<std::string, std::vector<PostPhoto>> byFile;
  for (const char* file : {"routes/feed.json", "space_details.json", "group_posts.json", "campus_hall.json",
                           "courses.json"}) {
    addPostPhotos(base::Json::parse(fileText(fixtures / file)), byFile[file]);
  }
  // The feed's older pages, grown from its seed.
  const demo::FeedPages feed((fixtures / "routes/feed.json").string());
  std::string before = "1400000000000";
  for (int page = 0; page < 5 && !before.empty(); ++page) {
    const base::Value reply = base::Json::parse(feed.latestPage(before, 20));
    addPostPhotos(reply["homePage"]["campusSpaceMessage"], byFile["older feed pages"]);
    before = reply["homePage"]["before"].stringValue();
  }
  for (int index = 1; index <= 2; ++index) {
    addPostPhotos(base::Json::parse(feed.featuredPage(index, 20))["homePage"]["campusSpaceMessage"],
                  byFile["older featured pages"]);
  }
  EXPECT_GT(byFile["older feed pages"].size(), 5u);

  std::map<std::string, std::pair<std::string, std::vector<std::string>>> photosOfPost;  // post -> (file, uris)
  std::size_t checked = 0;
  for (const auto& [file, photos] : byFile) {
    std::map<std::string, std::pair<std::size_t, std::vector<std::string>>> here;  // post -> its first listing
    for (const PostPhoto& photo : photos) {
      SCOPED_TRACE(file + " " + photo.post + " " + photo.uri);
      auto& [listing, uris] = here.try_emplace(photo.post, photo.listing, std::vector<std::string>()).first->second;
      if (listing == photo.listing) uris.push_back(photo.uri);
      const auto image = gfx::Image::fromFile((fixtures / "files" / photo.uri.substr(1)).string());
      ASSERT_TRUE(image);
      ++checked;
      EXPECT_GE(image->pixelWidth(), 640) << "soft on the post page";
      if (photo.meta["srcWidth"].isPresent()) {
        EXPECT_EQ(photo.meta["srcWidth"].intValue(), image->pixelWidth());
        EXPECT_EQ(photo.meta["srcHeight"].intValue(), image->pixelHeight());
      }
    }
    for (const auto& [post, listed] : here) {
      const std::vector<std::string>& uris = listed.second;
      const auto [seen, first] = photosOfPost.emplace(post, std::make_pair(file, uris));
      EXPECT_TRUE(first || seen->second.second == uris)
          << post << " shows " << uris.front() << " in " << file << " but " << seen->second.second.front() << " in "
          << seen->second.first;
    }
  }
  EXPECT_GE(checked, 60u);
}

// Every sample picture and every bundled photograph is a photograph as it was taken: none is an
// object cut out of a drawing collection or a stamp set and laid on another photograph (a stuck-on
// sticker reads as clip-art, never as a student's photo), as LICENSES.txt and PHOTOGRAPHS.txt say
// of each.
TEST(DemoPicturesTest, EveryPictureIsAPhotographNotACutOutLaidOnOne) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  static const std::regex line(R"(^(\S+)\*: (.*)$)");
  std::size_t pictures = 0;
  for (const fs::path& list : {fs::path(root) / "tools/demo-server/fixtures/files/LICENSES.txt",
                               fs::path(root) / "Resources/PHOTOGRAPHS.txt"}) {
    std::ifstream in(list);
    ASSERT_TRUE(in) << list;
    for (std::string text; std::getline(in, text);) {
      std::smatch m;
      if (!std::regex_search(text, m, line)) continue;
      const std::string stem = m[1];
      ++pictures;
      const std::string source = m[2];
      EXPECT_EQ(source.find("tuxpaint/"), std::string::npos) << stem << ": " << source;
      EXPECT_EQ(source.find("openclipart/"), std::string::npos) << stem << ": " << source;
      EXPECT_EQ(source.find("; on "), std::string::npos) << stem << " lies on a ground: " << source;
    }
  }
  EXPECT_GT(pictures, 200u);
}

// The news items the trending service makes (its channels, the schools' news, the home's news
// tiles): within one list no two stories show one photograph (a story continued, "（续1）", is
// the same story), and an article's pictures are different photographs.
TEST(DemoPicturesTest, EachTrendingNewsStoryShowsItsOwnPhotographs) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const fs::path fixtures = fs::path(root) / "tools/demo-server/fixtures";
  const std::map<std::string, std::string> photographs = photographsOfPictures(fixtures / "files/LICENSES.txt");
  const demo::NewsTrendingService service((fixtures / "news_trending.json").string(), {});
  std::map<std::string, std::map<std::string, std::string>> storyOfPhotograph;  // list -> photograph -> story
  std::size_t pictures = 0;
  service.newsItems().forEachItem([&](const base::Value& item) {
    const std::string id = item["id"].stringValue();
    const std::string cid = item["cid"].stringValue();
    const std::string list = cid == "631" ? "school " + id.substr(0, 5) : "channel " + cid;
    std::string story = item["title"].stringValue();
    if (const auto more = story.find("（续"); more != std::string::npos) story.resize(more);
    std::set<std::string> inArticle;
    item["allimg"].forEachItem([&](const base::Value& picture) {
      const std::string img = picture["img"].stringValue();
      SCOPED_TRACE(list + " " + id + " " + story + " " + img);
      const auto source = photographs.find(pictureStem(img));
      ASSERT_NE(source, photographs.end()) << "LICENSES.txt names no photograph for it";
      ++pictures;
      EXPECT_TRUE(inArticle.insert(source->second).second) << "twice in one article: " << source->second;
      const auto [seen, first] = storyOfPhotograph[list].emplace(source->second, story);
      EXPECT_TRUE(first || seen->second == story) << source->second << " is also the photograph of " << seen->second;
    });
  });
  EXPECT_GT(pictures, 60u);
}

// The channel page's poster fills the screen's width (320 points, drawn at twice that in pixels)
// with the next programme's cover over its 30-point state bar: each video's cover has at least
// those pixels, so it is never a small picture blown up.
TEST(DemoPicturesTest, TheTheatersVideoCoversHaveThePixelsOfTheChannelPoster) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const fs::path fixtures = fs::path(root) / "tools/demo-server/fixtures";
  std::size_t covers = 0;
  base::Json::parse(fileText(fixtures / "theater.json"))["videos"].forEachItem([&](const base::Value& v) {
    const std::string path = "files/theater/video_" + v["id"].stringValue() + ".jpg";
    SCOPED_TRACE(path);
    const auto image = gfx::Image::fromFile((fixtures / "files" / path).string());
    ASSERT_TRUE(image);
    ++covers;
    EXPECT_GE(image->pixelWidth(), 2 * 320);
    EXPECT_GE(image->pixelHeight(), 2 * (203 - 30));
  });
  EXPECT_GE(covers, 10u);
}

// No sample picture and no bundled photograph is a photograph blown up past its own pixels (a
// 96-pixel account picture as a 608-pixel activity cover turns to blocks): each committed file
// is at most 1.25 times (a 96-pixel photograph as a 120-pixel avatar) the pixels LICENSES.txt
// and PHOTOGRAPHS.txt give its photograph, in the direction the crop fills.
TEST(DemoPicturesTest, NoPictureBlowsItsPhotographUpPastItsPixels) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  static const std::regex line(R"(^(\S+)\*: (.*); (\d+) x (\d+) pixels$)");
  std::size_t pictures = 0;
  for (const auto& [list, folder] :
       {std::pair{"tools/demo-server/fixtures/files/LICENSES.txt", "tools/demo-server/fixtures/files"},
        std::pair{"Resources/PHOTOGRAPHS.txt", "Resources"}}) {
    std::map<std::string, std::pair<double, double>> photographPixels;  // stem -> its photograph's pixels
    std::ifstream in(fs::path(root) / list);
    ASSERT_TRUE(in) << list;
    for (std::string text; std::getline(in, text);) {
      std::smatch m;
      // A cut-out object is laid on its ground at a size of its own (those have a test above).
      if (!std::regex_search(text, m, line) || m[2].str().find("; on ") != std::string::npos) continue;
      photographPixels[m[1]] = {std::stod(m[3]), std::stod(m[4])};
    }
    EXPECT_GT(photographPixels.size(), 20u) << list << " gives its photographs' pixels";
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".jpg" && extension != ".png")) continue;
      std::string name = fs::relative(entry.path(), fs::path(root) / folder).generic_string();
      if (const auto twice = name.find("@2x"); twice != std::string::npos) name.erase(twice, 3);
      const std::string stem = pictureStem(name);
      const auto photograph = photographPixels.find(stem);
      if (photograph == photographPixels.end()) continue;
      SCOPED_TRACE(std::string(folder) + "/" + entry.path().filename().string());
      const gfx::Size pixels = gfx::Image::pixelDimensionsOfFile(entry.path().string());
      ASSERT_GT(pixels.width, 0);
      ++pictures;
      const auto [width, height] = photograph->second;
      EXPECT_LE(std::max(pixels.width / width, pixels.height / height), 1.25 + 1e-9)
          << pixels.width << " x " << pixels.height << " pixels cut from a photograph of " << width << " x "
          << height;
    }
  }
  EXPECT_GT(pictures, 300u);
}

// A duel's pictures (a photo duel's photographs and thumbnails, another duel's covers) are the
// sizes its entry gives, a photo duel's first in the shape its words name (宽屏 and 宽幅 wide,
// 竖着拍 tall, 方图 square); a duel notice shows the thumbnails of the duel it names, and a
// notice of a comment on a duel names a duel that exists.
TEST(DemoPicturesTest, TheDuelsPicturesAreTheirTrueSizesAndTheirNoticesShowThem) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root && *root);
  const fs::path fixtures = fs::path(root) / "tools/demo-server/fixtures";
  const base::Value duels = base::Json::parse(fileText(fixtures / "duels.json"))["duels"];
  std::map<std::string, base::Value> byId;
  std::size_t pictures = 0;
  duels.forEachItem([&](const base::Value& d) {
    byId[d["id"].stringValue()] = d;
    const bool photo = d["kind"].stringValue() == "photo";
    for (const std::string side : {"owner", "challenger"}) {
      const std::string words = d[side + "_text"].stringValue();
      bool first = true;
      d[side + "_files"].forEachItem([&](const base::Value& f) {
        SCOPED_TRACE(d["id"].stringValue() + " " + side + ": " + words + " " + f["uri"].stringValue());
        ++pictures;
        const base::Value meta = f["meta"];
        // A song's, a voice clip's or a video's cover is a thumbnail alone.
        const struct {
          std::string uri;
          int width, height;
        } sizes[] = {{f["sub_uri"].stringValue(), meta["thumbnailWidth"].intValue(), meta["thumbnailHeight"].intValue()},
                     {f["uri"].stringValue(), meta["srcWidth"].intValue(), meta["srcHeight"].intValue()}};
        for (const auto& size : photo ? std::span(sizes) : std::span(sizes).first(1)) {
          const auto image = gfx::Image::fromFile((fixtures / "files" / size.uri.substr(1)).string());
          ASSERT_TRUE(image) << size.uri;
          EXPECT_EQ(image->pixelWidth(), size.width) << size.uri;
          EXPECT_EQ(image->pixelHeight(), size.height) << size.uri;
        }
        // The shape words speak of the side's first photograph.
        if (!photo || !std::exchange(first, false)) return;
        const int w = meta["srcWidth"].intValue(), h = meta["srcHeight"].intValue();
        const auto says = [&](const char* word) { return words.find(word) != std::string::npos; };
        if (says("宽屏") || says("宽幅")) {
          EXPECT_GE(w, 16 * h / 10) << "wide";
        }
        if (says("竖着拍")) {
          EXPECT_GT(h, w) << "tall";
        }
        if (says("方图")) {
          EXPECT_EQ(w, h) << "square";
        }
      });
    }
  });
  EXPECT_GT(pictures, 40u);

  // The duel notices (objType 8) and the notices of comments on duels, of every user.
  std::size_t notices = 0;
  base::Json::parse(fileText(fixtures / "system_notices.json"))["users"].forEachEntry(
      [&](std::string_view, const base::Value& list) {
        list.forEachItem([&](const base::Value& n) {
          const base::Value object = base::Json::parse(n["object_data"].stringValue());
          SCOPED_TRACE(n["id"].stringValue());
          // A comment on a duel opens the duel of its owner.
          if (object["message_type"].intValue() == 4000) {
            const auto duel = byId.find(object["message_id"].stringValue());
            ASSERT_TRUE(duel != byId.end()) << object["message_id"].stringValue() << " is no duel of duels.json";
            EXPECT_EQ(duel->second["owner"].stringValue(), object["space_owner_id"].stringValue());
          }
          if (object["objType"].intValue() != 8) return;
          ++notices;
          const auto duel = byId.find(object["compete_id"].stringValue());
          ASSERT_TRUE(duel != byId.end()) << object["compete_id"].stringValue() << " is no duel of duels.json";
          for (const std::string side : {"owner", "other"}) {
            const std::string picture = object[side + "_pic"].stringValue();
            if (picture.empty()) continue;
            bool ofTheDuel = false;
            duel->second[side == "owner" ? "owner_files" : "challenger_files"].forEachItem(
                [&](const base::Value& f) { ofTheDuel |= "/" + picture == f["sub_uri"].stringValue(); });
            EXPECT_TRUE(ofTheDuel) << picture << " is a thumbnail of the duel's " << side;
          }
        });
      });
  EXPECT_GE(notices, 4u);
}

}  // namespace demo_pictures_test
