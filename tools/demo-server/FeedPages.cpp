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
// posts of the same students, not as copies of the first page.
constexpr const char* kOlderTexts[] = {
    "期中考试终于结束，晚上去吃火锅", "图书馆新到了一批考研资料", "社团招新现场人好多",
    "操场的晚霞又美又短", "食堂的早餐包子换了新口味", "宿舍楼下的猫又胖了",
    "周末的篮球赛我们赢了", "选修课的老师讲得太好了", "实验报告写到凌晨两点",
    "校园歌手大赛的海选开始报名了", "湖边的樱花快开了", "第一次在学术报告厅发言",
};
struct OlderPicture {
  const char* uri;
  const char* sub;
  int thumbW, thumbH, srcW, srcH;
};
constexpr OlderPicture kOlderPictures[] = {{"/files/f1.jpg", "/files/f1_s.jpg", 143, 190, 572, 760},
                                           {"/files/f2.jpg", "/files/f2_s.jpg", 143, 143, 572, 572},
                                           {"/files/c1.jpg", "/files/c1_s.jpg", 143, 71, 640, 320},
                                           {"/files/f3.jpg", "/files/f3_s.jpg", 143, 143, 572, 572},
                                           {"/files/c2.jpg", "/files/c2_s.jpg", 143, 71, 640, 320}};

// A picture part of an older post shows the n-th of the pictures.
void showPicture(base::Value& part, int n) {
  base::Value object = base::Json::parse(part["object_data"].stringValue());
  if (!object.isDictionary()) return;
  const OlderPicture& p = kOlderPictures[static_cast<std::size_t>(n) % std::size(kOlderPictures)];
  object.set("uri", base::Value(p.uri));
  object.set("sub_uri", base::Value(p.sub));
  object.set("meta_data", base::Value(base::Json::write(base::Value::dictionary(
                              {{"thumbnailWidth", p.thumbW}, {"thumbnailHeight", p.thumbH}, {"srcWidth", p.srcW}, {"srcHeight", p.srcH}}))));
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
    if (auto parts = content["content"].arrayRef()) {
      for (auto& part : parts->items()) {
        if (!part.isDictionary()) continue;
        if (part["type"].intValue() == 0)
          part.set("message", base::Value(feed_pages::kOlderTexts[static_cast<std::size_t>(n - 1) % std::size(feed_pages::kOlderTexts)]));
        else if (part["type"].intValue() == 7 && part["object_data"].isString())
          feed_pages::showPicture(part, n - 1);
      }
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
