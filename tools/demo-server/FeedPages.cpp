#include "tools/demo-server/FeedPages.h"

#include <iterator>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace feed_pages {
namespace {

constexpr long long kStep = 7 * 60 * 1000;  // between two older posts, in milliseconds

// What the older posts say and show, in turn, so that the pages below the seed read as other
// posts of the same students, not as copies of the first page. Each text has the photograph that
// fits its words (the artwork tool's table cuts them); a text's later rounds go without it, so
// that no two posts of a page show one picture.
struct OlderPost {
  const char* text;
  const char* picture;  // below /files/feed/: "<picture>.jpg" and its thumbnail "<picture>_s.jpg"; null: none
};
constexpr OlderPost kOlderPosts[] = {
    {"期中考试终于结束，晚上自己做了番茄炒蛋", "hotpot"}, {"图书馆新到了一批考研资料", "books"},
    {"电竞社招新，周末来打两局", "club_fair"},          {"操场的晚霞又美又短", "dusk"},
    {"食堂的早餐包子换了新口味", "breakfast"},    {"宿舍楼下的猫又胖了", "cat"},
    {"社团聚会，彩色的杯子摆了一桌", "cheers"},           {"选修课的老师讲得太好了", "painting"},
    {"实验报告写到凌晨两点", "clock"},            {"校园歌手大赛的海选开始报名了", "guitar"},
    {"花坛里的黄花开了，黄灿灿的", "blossom"},              {"第一次在学术报告厅发言", "hall"},
    // Words alone: what the students say besides.
    {"明天早八，谁帮我占个座", nullptr},          {"四六级报名别忘了，截止到周五", nullptr},
    {"宿舍的网今晚终于修好了", nullptr},          {"求推荐一本好看的小说", nullptr},
    {"食堂二楼的牛肉面涨价了", nullptr},          {"下午的体育课改到体育馆上", nullptr},
    {"有没有人一起去听周六的讲座", nullptr},      {"快递站排队排到了门外", nullptr},
    {"雨下了一整天，鞋全湿了", nullptr},          {"社团活动室的钥匙在我这里", nullptr},
    {"终于把这学期的书都买齐了", nullptr},        {"自习室的空调太冷了，记得带外套", nullptr},
    {"今天在图书馆遇到了高中同学", nullptr},      {"期末的小组作业分工好了", nullptr},
    {"校车今天晚了十分钟", nullptr},              {"有人捡到一张校园卡吗，姓王", nullptr},
    {"第一次做实验就成功了，开心", nullptr},      {"晚上操场有人踢球吗", nullptr},
    {"新学期的课表出来了，周三满课", nullptr},    {"推荐一家学校后门的奶茶店", nullptr},
    {"英语角这周的话题是旅行", nullptr},          {"室友生日，一起吃了蛋糕", nullptr},
    {"考研倒计时一百天，加油", nullptr},          {"学生会在招宣传部的干事", nullptr},
    {"今天的日落是粉色的", nullptr},              {"二手书交易会在周日上午", nullptr},
    {"毕业的学长把自行车送给了我", nullptr},      {"寒假回家的车票抢到了", nullptr},
};
// The pictures' sizes: the full photograph and its thumbnail.
constexpr int kThumbW = 143, kThumbH = 107, kSrcW = 640, kSrcH = 480;

// A picture part of an older post shows the photograph of its text.
void showPicture(base::Value& part, const OlderPost& post) {
  base::Value object = base::Json::parse(part["object_data"].stringValue());
  if (!object.isDictionary()) return;
  object.set("uri", base::Value(base::format("/files/feed/%s.jpg", post.picture)));
  object.set("sub_uri", base::Value(base::format("/files/feed/%s_s.jpg", post.picture)));
  object.set("meta_data", base::Value(base::Json::write(base::Value::dictionary(
                              {{"thumbnailWidth", kThumbW}, {"thumbnailHeight", kThumbH}, {"srcWidth", kSrcW}, {"srcHeight", kSrcH}}))));
  part.set("object_data", base::Value(base::Json::write(object)));
}

// The seed's page of the route with this path, or nil.
base::Value seedPage(const base::Value& routes, const std::string& path) {
  if (auto list = routes["routes"].arrayRef()) {
    for (const auto& route : list->items())
      if (route["path"].stringValue() == path) return route["reply"]["homePage"];
  }
  return {};
}

std::string reply(const base::Value& homePage) {
  return base::Json::write(base::Value::dictionary({{"status", "0"}, {"homePage", homePage}}));
}

}  // namespace
}  // namespace feed_pages

FeedPages::List FeedPages::grow(const base::Value& seed) {
  List list;
  list.seed = seed.isDictionary() ? seed.deepCopy() : base::Value::dictionary();
  std::vector<base::Value> models;
  long long oldest = 0;
  if (auto posts = list.seed["campusSpaceMessage"].arrayRef()) {
    for (const auto& post : posts->items()) {
      if (!post.isDictionary()) continue;
      models.push_back(post);
      const long long time = post["content"]["time"].longLongValue();
      if (oldest == 0 || time < oldest) oldest = time;
    }
  }
  if (models.empty()) return list;
  // The seed's own cursor, when it has one, is where the older items start.
  long long time = list.seed["before"].isPresent() ? list.seed["before"].longLongValue() : oldest;
  for (int n = 1; n <= kOlderItems; ++n) {
    const base::Value& model = models[static_cast<std::size_t>(n - 1) % models.size()];
    base::Value post = model.deepCopy();
    time -= feed_pages::kStep;
    const std::string stamp = base::format("%lld", time);
    post.set("message", base::Value(base::format("%@-older-%d", model["message"].stringValue(), n)));
    base::Value content = post["content"];
    content.set("time", base::Value(stamp));
    content.set("update", base::Value(stamp));
    const std::size_t turn = static_cast<std::size_t>(n - 1);
    const feed_pages::OlderPost& older = feed_pages::kOlderPosts[turn % std::size(feed_pages::kOlderPosts)];
    const bool firstRound = turn < std::size(feed_pages::kOlderPosts);
    if (auto parts = content["content"].arrayRef()) {
      base::Value kept = base::Value::array();
      for (auto& part : parts->items()) {
        // A title (a topic's) names what the post says, as the words do.
        if (part.isDictionary() && (part["type"].intValue() == 0 || part["type"].intValue() == 12)) {
          part.set("message", base::Value(older.text));
        } else if (part.isDictionary() && part["type"].intValue() == 7 && part["object_data"].isString()) {
          if (!firstRound || !older.picture) continue;
          feed_pages::showPicture(part, older);
        }
        kept.append(part);
      }
      content.set("content", kept);
    }
    list.older.push_back(post);
    list.times.push_back(time);
  }
  return list;
}

FeedPages::FeedPages(const std::string& seedFile) {
  const auto text = base::FileUtil::readText(seedFile);
  const base::Value routes = text ? base::Json::parse(*text) : base::Value();
  latest_ = grow(feed_pages::seedPage(routes, "/{uid}/campus/myspace/home"));
  featured_ = grow(feed_pages::seedPage(routes, "/{uid}/campus/myspace/hotpage"));
}

void FeedPages::addLatest(const base::Value& message) {
  if (!message.isDictionary()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  published_.insert(published_.begin(), message.deepCopy());
}

std::string FeedPages::latestPage(const std::string& before, int limit) const {
  if (before.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (published_.empty()) return feed_pages::reply(latest_.seed);
    base::Value page = latest_.seed.deepCopy();
    base::Value posts = base::Value::array();
    for (const auto& post : published_) posts.append(post);
    if (auto seeded = latest_.seed["campusSpaceMessage"].arrayRef()) {
      for (const auto& post : seeded->items()) posts.append(post);
    }
    page.set("campusSpaceMessage", posts);
    return feed_pages::reply(page);
  }
  if (limit <= 0) limit = 30;
  const long long below = base::Value(before).longLongValue();
  base::Value posts = base::Value::array();
  long long last = 0;
  for (std::size_t i = 0; i < latest_.older.size() && static_cast<int>(posts.count()) < limit; ++i) {
    if (latest_.times[i] >= below) continue;
    posts.append(latest_.older[i]);
    last = latest_.times[i];
  }
  base::Value page = base::Value::dictionary({{"after", latest_.seed["after"]}});
  if (posts.count() > 0) page.set("before", base::Value(base::format("%lld", last)));
  page.set("news", base::Value::array());
  page.set("campusSpaceMessage", posts);
  return feed_pages::reply(page);
}

std::string FeedPages::featuredPage(int index, int limit) const {
  if (index <= 0) return feed_pages::reply(featured_.seed);
  if (limit <= 0) limit = 20;
  base::Value posts = base::Value::array();
  const std::size_t first = static_cast<std::size_t>(index - 1) * static_cast<std::size_t>(limit);
  for (std::size_t i = first; i < featured_.older.size() && i < first + static_cast<std::size_t>(limit); ++i)
    posts.append(featured_.older[i]);
  return feed_pages::reply(base::Value::dictionary(
      {{"after", featured_.seed["after"]}, {"news", base::Value::array()}, {"campusSpaceMessage", posts}}));
}

}  // namespace demo
