#include "tools/demo-server/CampaignService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {


// A picture item: its object as JSON text, with its size as JSON text inside.
base::Value campaignPicture(const base::Value& picture) {
  const base::Value meta = base::Value::dictionary(
      {{"thumbnailWidth", picture["width"]}, {"thumbnailHeight", picture["height"]}});
  const base::Value object = base::Value::dictionary({{"type", base::Value(3)},
                                                      {"uri", picture["path"]},
                                                      {"sub_uri", picture["path"]},
                                                      {"meta_data", base::Value(base::Json::write(meta))}});
  return base::Value::dictionary({{"type", base::Value(7)}, {"object_data", base::Value(base::Json::write(object))}});
}

}  // namespace

CampaignService::CampaignService(const std::string& fixtureFile) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(fixtureFile).value_or("{}"));
  if (auto used = seed["text_quota_used"].arrayRef())
    for (const auto& id : used->items()) quotaUsed_.insert(id.stringValue());
  const base::Value pictures = seed["pictures"];
  const base::Value authors = seed["authors"];
  if (!pictures.isArray() || pictures.count() == 0 || !authors.isArray() || authors.count() == 0) return;
  seed["topics"].forEachEntry([&](std::string_view key, const base::Value& topic) {
    // One post every 40 minutes back from the newest; authors, texts and pictures in turn,
    // every fifth post text only.
    const int pageNumber = base::Value(std::string(key)).intValue();
    const base::Value texts = topic["texts"];
    if (!texts.isArray() || texts.count() == 0) return;
    auto& posts = posts_[pageNumber];
    const int count = topic["count"].intValue();
    for (int i = 0; i < count; ++i) {
      const std::string time = std::to_string(topic["newest"].longLongValue() - 2400000LL * i);
      const base::Value author = authors[static_cast<std::size_t>(i) % authors.count()];
      base::Value items = base::Value::array(
          {base::Value::dictionary({{"type", base::Value(0)},
                                    {"message", texts[static_cast<std::size_t>(i) % texts.count()]}})});
      if (i % 5 != 4) items.append(campaignPicture(pictures[static_cast<std::size_t>(i + pageNumber) % pictures.count()]));
      posts.push_back(base::Value::dictionary(
          {{"message", base::Value(std::to_string(pageNumber * 100000 + count - i))},
           {"owner", author["user"]},
           {"message_type", topic["message_type"]},
           {"space_type", base::Value(0)},
           {"enterprise_id", base::Value("0")},
           {"messageInfo", base::Value::dictionary()},
           {"realtimeInfo", base::Value::dictionary({{"commendation_count", base::Value((i * 5) % 31)},
                                                     {"comment_count", base::Value((i * 3) % 11)},
                                                     {"share_count", base::Value(i % 4)}})},
           {"content", base::Value::dictionary({{"publisher", author["user"]},
                                                {"name", author["name"]},
                                                {"avatar", author["avatar"]},
                                                {"time", base::Value(time)},
                                                {"update", base::Value(time)},
                                                {"flag", base::Value("0")},
                                                {"content", items}})}}));
    }
  });
}

const std::vector<base::Value>& CampaignService::postsOf(int pageNumber) const {
  static const std::vector<base::Value> none;
  const auto it = posts_.find(pageNumber);
  return it == posts_.end() ? none : it->second;
}

void CampaignService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/myspace/homepage/{page}", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    // Other pages (the topics, the news areas) are another service's.
    const std::string& text = p.at("page");
    if (text.size() != 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return DemoReply::decline();
    const int number = std::stoi(text);
    if (number < kFirstPage || number > kLastPage) return DemoReply::decline();
    return page(r, number);
  });
  route("GET", "/{uid}/myspace/word", [this](const RecordedRequest& r, const Params& p) { return word(r, p); });
}

void CampaignService::installFrom(const std::string& fixtureFile, const Route& route) {
  auto service = std::make_shared<CampaignService>(fixtureFile);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern,
          [service, handler](const RecordedRequest& r, const DemoServer::Params& p) { return handler(r, p); });
  });
}

DemoReply CampaignService::word(const RecordedRequest& r, const DemoServer::Params& p) const {
  if (p.at("uid") == r.user && r.queryValue("type").empty() && quotaUsed_.count(r.user) > 0)
    return DemoReply::statusOnly("443");
  return DemoReply::decline();
}

DemoReply CampaignService::page(const RecordedRequest& r, int pageNumber) const {
  if (r.queryValue("v") != "2") return DemoReply::statusOnly("400");
  const auto& posts = postsOf(pageNumber);
  const std::string before = r.queryValue("before");
  const long long limit = std::clamp(base::Value(r.queryValue("limit")).longLongValue(), 1LL,
                                     static_cast<long long>(kPageLimit));
  auto from = posts.begin();
  if (!before.empty()) {
    const long long mark = base::Value(before).longLongValue();
    from = std::find_if(posts.begin(), posts.end(),
                        [mark](const base::Value& post) { return post["content"]["time"].longLongValue() < mark; });
  }
  base::Value messages = base::Value::array();
  auto it = from;
  for (; it != posts.end() && static_cast<long long>(messages.count()) < limit; ++it) messages.append(*it);
  base::Value homePage = base::Value::dictionary({{"messages", messages}});
  if (it != posts.end()) homePage.set("before", messages[messages.count() - 1]["content"]["time"]);
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"homePage", homePage}})));
}

}  // namespace demo
