#include "tools/demo-server/FeedPages.h"

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace feed_pages {
namespace {

constexpr long long kStep = 7 * 60 * 1000;  // between two older posts, in milliseconds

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
        if (part.isDictionary() && part["type"].intValue() == 0)
          part.set("message", base::Value(base::format("更早的动态 %d：%@", n, part["message"].stringValue())));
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
