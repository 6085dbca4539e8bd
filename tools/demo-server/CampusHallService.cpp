/*
 * Serves the sample schools' records and pages of their hall posts. The constructor reads one seed
 * document, keeps the schools in a map and passes the posts on to an outside keeper. No post is
 * stored here, so a hall request asks the keeper again and sees what it holds at that moment. Both
 * routes capture this object, which must outlive them.
 */
#include "tools/demo-server/CampusHallService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace campus_hall_service {
namespace {


long long timeOf(const base::Value& post) { return post["content"]["time"].longLongValue(); }

}  // namespace
}  // namespace campus_hall_service

CampusHallService::CampusHallService(const std::string& seedFile, DownloadBase downloadBase,
                                     const AddPosts& addPosts, PostsOf postsOf)
    : downloadBase_(std::move(downloadBase)), postsOf_(std::move(postsOf)) {
  // An unreadable seed ends construction early: schools_ stays empty and addPosts is not called at
  // all.
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto list = seed["schools"].arrayRef()) {
    for (const base::Value& school : list->items()) {
      const std::string id = school["id"].stringValue();
      // A school without an id could not be looked up and is skipped; when an id occurs twice, the
      // later record wins.
      if (!id.empty()) schools_[id] = school;
    }
  }
  // addPosts is needed only here and is not kept, while postsOf_ is stored for the hall requests.
  if (addPosts) addPosts(seed["posts"]);
}

void CampusHallService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/school/{school}/info",
        [this](const RecordedRequest&, const Params& p) { return infoReply(p.at("school")); });
  route("GET", "/{uid}/campus/myspace/{group}/{type}", [this](const RecordedRequest& r, const Params& p) {
    const std::string& type = p.at("type");
    // Only a number names a kind of post; other words in that place belong to other routes.
    if (type.empty() || !std::all_of(type.begin(), type.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return DemoReply::statusOnly("404");
    }
    return hallPage(r, p.at("group"), base::Value(type).intValue());
  });
}

base::Value CampusHallService::schoolInfo(const std::string& schoolId) const {
  auto it = schools_.find(schoolId);
  // The nil value is the sign for an unknown school; infoReply tests for a dictionary and turns it
  // into a 404.
  if (it == schools_.end()) return base::Value();
  const base::Value& school = it->second;
  base::Value info = base::Value::dictionary();
  for (const char* key : {"id", "school_name", "logo", "desc", "bg_img"}) info.set(key, base::Value(school[key].stringValue()));
  std::string street = school["street_img"].stringValue();
  // The seed names the page by its path on the download host; the reply gives its address.
  if (!street.empty() && downloadBase_) street = downloadBase_() + (street[0] == '/' ? "" : "/") + street;
  info.set("street_img", base::Value(street));
  return info;
}

DemoReply CampusHallService::infoReply(const std::string& schoolId) const {
  const base::Value info = schoolInfo(schoolId);
  if (!info.isDictionary()) return DemoReply::statusOnly("404");
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"schoolInfo", info}})));
}

DemoReply CampusHallService::hallPage(const RecordedRequest& r, const std::string& groupId, int messageType) const {
  std::vector<base::Value> posts = postsOf_ ? postsOf_(groupId) : std::vector<base::Value>();
  if (messageType != 0) {
    posts.erase(std::remove_if(posts.begin(), posts.end(),
                               [messageType](const base::Value& p) { return p["message_type"].intValue() != messageType; }),
                posts.end());
  }
  // The sort is stable, so posts with equal times keep the keeper's order from one request to the
  // next, and paging by post id does not skip or repeat them.
  std::stable_sort(posts.begin(), posts.end(),
                   [](const base::Value& a, const base::Value& b) { return campus_hall_service::timeOf(a) > campus_hall_service::timeOf(b); });
  const std::string before = r.queryValue("before");
  // The mark is a post id, looked up in the sorted list: ids 9, 7, 4 with before=7 leave only 4.
  // An empty mark or "0" starts at the newest post.
  if (!before.empty() && before != "0") {
    auto at = std::find_if(posts.begin(), posts.end(),
                           [&](const base::Value& p) { return p["message"].stringValue() == before; });
    // A post that is gone marks nothing: nothing older can be told.
    posts.erase(posts.begin(), at == posts.end() ? posts.end() : at + 1);
  }
  const std::string limitText = r.queryValue("limit");
  const long long asked = base::Value(limitText).longLongValue();
  const std::size_t limit = limitText == "all" ? posts.size() : asked > 0 ? static_cast<std::size_t>(asked) : kPageLimit;
  // This must be computed before the resize below, which would make it true every time. With 45
  // posts and no limit given, 30 are sent and "all" is false; exactly 30 posts give true.
  const bool all = posts.size() <= limit;
  if (!all) posts.resize(limit);
  base::Value messages = base::Value::array();
  for (const auto& p : posts) messages.append(p);
  base::Value myspace = base::Value::dictionary({{"messages", messages}, {"all", all}});
  if (!posts.empty()) myspace.set("before", base::Value(base::format("%lld", campus_hall_service::timeOf(posts.back()))));
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"myspace", myspace}})));
}

}  // namespace demo
