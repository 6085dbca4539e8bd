/*
 * Builds each member's posts once, in the constructor, and afterwards just reads them, which is
 * why the requests need no lock. The posts are generated newest first, and page() relies on that
 * order to find where a page starts and to name the mark for the next one. The map key joins group
 * and member with a slash, so the fixture's member keys must have the same form for postsOf() to
 * find them.
 */
#include "tools/demo-server/ActivityMemberPostsService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {


// A content item of a picture or video: its object as JSON text, its size as JSON text inside.
base::Value memberPostsAttachment(int objectType, const base::Value& picture) {
  // The data is encoded twice: the size becomes text inside the object, and the object becomes
  // text inside the item. A reader has to parse "object_data" first and then "meta_data" within
  // it. The same path serves as both "uri" and "sub_uri".
  const base::Value meta = base::Value::dictionary(
      {{"thumbnailWidth", picture["width"]}, {"thumbnailHeight", picture["height"]}});
  base::Value object = base::Value::dictionary({{"type", base::Value(objectType)},
                                                {"uri", picture["path"]},
                                                {"sub_uri", picture["path"]},
                                                {"meta_data", base::Value(base::Json::write(meta))}});
  return base::Value::dictionary({{"type", base::Value(7)}, {"object_data", base::Value(base::Json::write(object))}});
}

}  // namespace

ActivityMemberPostsService::ActivityMemberPostsService(const std::string& fixtureFile) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(fixtureFile).value_or("{}"));
  const base::Value pictures = seed["pictures"];
  seed["members"].forEachEntry([&](std::string_view key, const base::Value& member) {
    // One post an hour back in time from the newest, the texts taken in turn; a text shows the
    // picture its entry of "photos" names (an index into the pictures; none or -1: text only),
    // every seventh post as a video.
    const base::Value texts = member["texts"];
    const base::Value photos = member["photos"];
    const int count = member["count"].intValue();
    // Returning from the lambda skips just this member. Both lists must be non-empty: the text
    // count is the divisor of a modulo below, and a member is not seeded at all without pictures.
    if (!texts.isArray() || texts.count() == 0 || !pictures.isArray() || pictures.count() == 0) return;
    auto& posts = posts_[std::string(key)];
    for (int i = 0; i < count; ++i) {
      // The LL suffix matters: 3600000 * i no longer fits a 32-bit int from i = 597 on.
      const std::string time = std::to_string(member["newest"].longLongValue() - 3600000LL * i);
      const std::size_t text = static_cast<std::size_t>(i) % texts.count();
      base::Value items =
          base::Value::array({base::Value::dictionary({{"type", base::Value(0)}, {"message", texts[text]}})});
      // The picture follows the text's index and not the post's, so a text shows the same picture
      // each time its turn comes. A "photos" list shorter than the texts gives -1 for the rest,
      // and an index outside the pictures is ignored as well.
      const int photo = text < photos.count() ? photos[text].intValue() : -1;
      if (photo >= 0 && static_cast<std::size_t>(photo) < pictures.count()) {
        // Posts 5, 12, 19 and so on get type 5 and the others type 3. A post whose text names no
        // picture has no attachment even when its turn for a video comes.
        items.append(memberPostsAttachment(i % 7 == 5 ? 5 : 3, pictures[static_cast<std::size_t>(photo)]));
      }
      // Numbers fall as posts get older: with a count of 3 they run 500003, 500002, 500001 after
      // the group id, so the newest post has the highest.
      const std::string id = member["group"].stringValue() + std::to_string(500000 + count - i);
      // The counters are computed from the index, so they vary between posts but are the same at
      // each start: post 10 gets 70 % 23 = 1 commendation, 30 % 9 = 3 comments and 10 % 3 = 1
      // share.
      posts.push_back(base::Value::dictionary(
          {{"message", base::Value(id)},
           {"owner", member["group"]},
           {"message_type", base::Value(1707)},
           {"space_type", base::Value(4)},
           {"messageInfo", base::Value::dictionary()},
           {"realtimeInfo", base::Value::dictionary({{"commendation_count", base::Value((i * 7) % 23)},
                                                     {"comment_count", base::Value((i * 3) % 9)},
                                                     {"share_count", base::Value(i % 3)}})},
           {"content", base::Value::dictionary({{"publisher", member["user"]},
                                                {"name", member["name"]},
                                                {"avatar", member["avatar"]},
                                                {"time", base::Value(time)},
                                                {"update", base::Value(time)},
                                                {"flag", base::Value("0")},
                                                {"content", items}})}}));
    }
  });
}

const std::vector<base::Value>& ActivityMemberPostsService::postsOf(const std::string& groupId,
                                                                    const std::string& userId) const {
  // The static empty vector gives an unknown member something that a reference can safely outlive
  // the call with. References to known members stay valid while the service lives, since the map
  // is filled just in the constructor.
  static const std::vector<base::Value> none;
  const auto it = posts_.find(groupId + "/" + userId);
  return it == posts_.end() ? none : it->second;
}

void ActivityMemberPostsService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/myspace/{group}/{member}/personal/1707", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? page(r, p.at("group"), p.at("member")) : DemoReply::statusOnly("403");
  });
}

void ActivityMemberPostsService::installFrom(const std::string& fixtureFile, const Route& route) {
  auto service = std::make_shared<ActivityMemberPostsService>(fixtureFile);
  // The service must outlive this function although nobody else holds it, so each handler carries
  // the shared_ptr; route itself is used just while install() runs.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern,
          [service, handler](const RecordedRequest& r, const DemoServer::Params& p) { return handler(r, p); });
  });
}

DemoReply ActivityMemberPostsService::page(const RecordedRequest& r, const std::string& groupId,
                                           const std::string& userId) const {
  const auto& posts = postsOf(groupId, userId);
  const std::string before = r.queryValue("before");
  // Limits of 0 and 200 become 1 and 50. The lower bound also guarantees that a page with more
  // posts after it holds at least one message, which the "before" lookup further down indexes.
  const long long limit = std::clamp(base::Value(r.queryValue("limit")).longLongValue(), 1LL, 50LL);
  auto from = posts.begin();
  if (!before.empty()) {
    const long long mark = base::Value(before).longLongValue();
    // The comparison is strict so that the post which gave the mark is not sent twice. For posts
    // at 12:00, 11:00 and 10:00 and a limit of 2, the first page ends with "before" at 11:00 and
    // the next begins at 10:00. A mark older than everything gives an empty last page.
    from = std::find_if(posts.begin(), posts.end(),
                        [mark](const base::Value& p) { return p["content"]["time"].longLongValue() < mark; });
  }
  base::Value messages = base::Value::array();
  auto it = from;
  for (; it != posts.end() && static_cast<long long>(messages.count()) < limit; ++it) messages.append(*it);
  base::Value myspace = base::Value::dictionary(
      {{"messages", messages}, {"all", base::Value(it == posts.end() ? "true" : "false")}});
  // Set just when posts remain, from the last message actually sent.
  if (it != posts.end()) myspace.set("before", messages[messages.count() - 1]["content"]["time"]);
  return DemoReply::json(
      base::Json::write(base::Value::dictionary({{"status", base::Value("0")}, {"myspace", myspace}})));
}

}  // namespace demo
