/*
 * Serves the result rankings of activities from lists held in memory, filled from a seed file when
 * the service is built. A handler compares the path's uid with the signed-in account, then calls a
 * public method that takes mutex_ and finds the activity and category. The private lookups take no
 * lock and return pointers into those lists, so their callers must already hold it. New categories
 * come in another way: publishThrough wraps the space's publish handler and keeps the posts that
 * belong here.
 */
#include "tools/demo-server/ActivityResultService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {


// Adds the status of a success; refusals go out through statusOnly or, for a refused word, with a
// body of their own.
DemoReply resultReply(base::Value body) {
  body.set("status", "0");
  return DemoReply::json(base::Json::write(body));
}

// The first text item of a post body's content: the category's name.
std::string resultCategoryName(const base::Value& body) {
  // Content that is no list gives an empty name, which addCategory answers with kNoName. A type 0
  // item whose message is no string is passed over and the search goes on.
  auto items = body["content"]["content"].arrayRef();
  if (!items) return {};
  for (const auto& item : items->items()) {
    if (item["type"].intValue() == 0 && item["message"].isString()) return item["message"].stringValue();
  }
  return {};
}

}  // namespace

// Either file may be unreadable: without the words no name is refused, without the seeds there are
// no activities and install adds no group routes. clock_ ends at the latest category time over all
// activities, so a category added later is newer than every seeded one.
ActivityResultService::ActivityResultService(const std::string& seedFile, const std::string& refusedWordsFile) {
  if (const auto words = base::FileUtil::readText(refusedWordsFile)) {
    base::Json::parse(*words)["words"].forEachItem(
        [this](const base::Value& word) { refusedWords_.push_back(word.stringValue()); });
  }
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  base::Json::parse(*text)["activities"].forEachItem([this](const base::Value& seed) {
    Activity activity;
    activity.id = seed["activity"].stringValue();
    activity.group = seed["group"].stringValue();
    activity.organiser = seed["organiser"].stringValue();
    seed["categories"].forEachItem([&](const base::Value& c) {
      const long long time = c["time"].longLongValue();
      clock_ = std::max(clock_, time);
      Category category;
      // categoryMessage reads the activity's group and organiser, so both are set before the
      // categories are walked.
      category.message = categoryMessage(activity, c["id"].stringValue(), c["name"].stringValue(), time);
      c["users"].forEachItem([&](const base::Value& user) { category.users.push_back(user.copy()); });
      activity.categories.push_back(std::move(category));
    });
    activities_.push_back(std::move(activity));
  });
}

// The id is stored under "message", the key that category() and rankUser compare; a Category has
// no id field of its own. One time fills both "time" and "update", as text, because a stored
// category is not edited later.
base::Value ActivityResultService::categoryMessage(const Activity& activity, const std::string& id,
                                                   const std::string& name, long long time) const {
  const std::string stamp = base::format("%lld", time);
  base::Value item = base::Value::dictionary({{"type", 0}, {"message", name}});
  return base::Value::dictionary(
      {{"message", id},
       {"owner", activity.group},
       {"message_type", kCategoryMessageType},
       {"space_type", 4},
       {"messageInfo", base::Value::dictionary()},
       {"content", base::Value::dictionary({{"publisher", activity.organiser},
                                            {"time", stamp},
                                            {"update", stamp},
                                            {"content", base::Value::array({item})}})}});
}

void ActivityResultService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Group ids go into the patterns literally, so the 1710 list of any other group matches none of
  // these routes. The handlers hold a bare this; the wrapping in installFrom is what keeps the
  // object alive behind them.
  std::vector<std::string> groups;
  for (const auto& activity : activities_) groups.push_back(activity.group);
  for (const std::string& group : groups) {
    route("GET", "/{uid}/campus/myspace/" + group + "/1710", [this, group](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? categories(group) : DemoReply::statusOnly("403");
    });
  }
  route("GET", "/{uid}/campus/activity/{activity}/{category}/result", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? users(p.at("activity"), p.at("category")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/activity/{activity}/{category}/{user}/result",
        [this](const RecordedRequest& r, const Params& p) {
          if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
          return rankUser(r.user, p.at("activity"), p.at("category"), p.at("user"), base::Json::parse(r.sentBody()));
        });
}

std::shared_ptr<ActivityResultService> ActivityResultService::installFrom(const std::string& dir, const Route& route) {
  auto service = std::make_shared<ActivityResultService>(dir + "/activity_results.json", dir + "/refused_words.json");
  // Each stored handler owns the shared_ptr, so the service lives as long as its routes. The
  // reference to route is used only while install runs and must not get into the stored handlers,
  // which outlive it.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
  return service;
}

DemoServer::Handler ActivityResultService::publishThrough(DemoServer::Handler spacePublish) {
  // shared_from_this needs a service already owned by a shared_ptr, as installFrom makes it; on
  // any other object it throws std::bad_weak_ptr.
  return [self = shared_from_this(), spacePublish = std::move(spacePublish)](const RecordedRequest& r,
                                                                        const DemoServer::Params& p) {
    const auto owner = p.find("owner");
    const base::Value body = base::Json::parse(r.sentBody());
    // Whatever fails one of these tests goes on unchanged, a wrong uid included, so spacePublish
    // decides its answer. knowsGroup releases mutex_ before addCategory takes it again; its answer
    // still holds then, as activities are neither added nor removed after construction.
    if (owner == p.end() || p.at("uid") != r.user || body["message_type"].intValue() != kCategoryMessageType ||
        !self->knowsGroup(owner->second)) {
      return spacePublish(r, p);
    }
    return self->addCategory(r.user, owner->second, body);
  };
}

bool ActivityResultService::knowsGroup(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return activityOfGroup(groupId) != nullptr;
}

ActivityResultService::Activity* ActivityResultService::activityOfGroup(const std::string& groupId) {
  auto it = std::find_if(activities_.begin(), activities_.end(), [&](const Activity& a) { return a.group == groupId; });
  return it == activities_.end() ? nullptr : &*it;
}

const ActivityResultService::Activity* ActivityResultService::activityOfGroup(const std::string& groupId) const {
  return const_cast<ActivityResultService*>(this)->activityOfGroup(groupId);
}

// The pointer leads into a vector that addCategory can reallocate, so it may be used only while
// mutex_ is held.
const ActivityResultService::Category* ActivityResultService::category(const std::string& activityId,
                                                                      const std::string& categoryId) const {
  for (const auto& activity : activities_) {
    if (activity.id != activityId) continue;
    for (const auto& c : activity.categories) {
      if (c.message["message"].stringValue() == categoryId) return &c;
    }
  }
  return nullptr;
}

DemoReply ActivityResultService::categories(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value messages = base::Value::array();
  // An unknown group gets status "0" with an empty list, not kUnknown.
  if (const Activity* activity = activityOfGroup(groupId)) {
    for (const auto& c : activity->categories) messages.append(c.message);
  }
  return resultReply(base::Value::dictionary(
      {{"myspace", base::Value::dictionary({{"messages", messages}, {"all", true}})}}));
}

DemoReply ActivityResultService::addCategory(const std::string& userId, const std::string& groupId,
                                             const base::Value& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  Activity* activity = activityOfGroup(groupId);
  if (!activity) return DemoReply::statusOnly(kUnknown);
  if (activity->organiser != userId) return DemoReply::statusOnly(kNotOrganiser);
  const std::string name = resultCategoryName(body);
  if (name.empty()) return DemoReply::statusOnly(kNoName);
  for (const auto& word : refusedWords_) {
    // A plain substring test that minds case: the word "ab" refuses "cab" but not "AB". An empty
    // word is skipped because find would locate it in every name. The first match in the file's
    // order is the one reported.
    if (!word.empty() && name.find(word) != std::string::npos) {
      return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", kRefusedWord}, {"response", word}})));
    }
  }
  // One minute past the newest category rather than the wall clock: 1000000 becomes 1060000. Ids
  // count over all activities, first "17109001", then "17109002". Refused posts return earlier and
  // use up neither.
  clock_ += 60 * 1000;
  Category category;
  category.message = categoryMessage(*activity, base::format("17109%03d", ++nextId_), name, clock_);
  activity->categories.push_back(category);
  return resultReply(base::Value::dictionary({{"spacemessage", category.message}}));
}

DemoReply ActivityResultService::users(const std::string& activityId, const std::string& categoryId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Category* c = category(activityId, categoryId);
  if (!c) return DemoReply::statusOnly(kUnknown);
  base::Value list = base::Value::array();
  for (const auto& user : c->users) list.append(user);
  return resultReply(base::Value::dictionary(
      {{"users", base::Value::dictionary({{"activity_id", activityId}, {"message_id", categoryId}, {"users", list}})}}));
}

DemoReply ActivityResultService::rankUser(const std::string& userId, const std::string& activityId,
                                          const std::string& categoryId, const std::string& rankedId,
                                          const base::Value& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto activity = std::find_if(activities_.begin(), activities_.end(), [&](const Activity& a) { return a.id == activityId; });
  if (activity == activities_.end()) return DemoReply::statusOnly(kUnknown);
  // Searched here and not through category(), whose result is const, because a user is appended
  // below. An unknown category is answered before the organiser check, so a stranger asking for
  // one gets kUnknown, not kNotOrganiser.
  auto c = std::find_if(activity->categories.begin(), activity->categories.end(),
                        [&](const Category& k) { return k.message["message"].stringValue() == categoryId; });
  if (c == activity->categories.end()) return DemoReply::statusOnly(kUnknown);
  if (activity->organiser != userId) return DemoReply::statusOnly(kNotOrganiser);
  for (const auto& user : c->users) {
    if (user["id"].stringValue() == rankedId) return DemoReply::statusOnly(kAlreadyRanked);
  }
  // The id is taken from the path, whatever id the body holds. A name or avatar that is not text
  // is left out. Appending is what makes the new user the last in the ranking.
  base::Value user = base::Value::dictionary({{"id", rankedId}});
  for (const char* key : {"name", "avatar"}) {
    if (body[key].isString()) user.set(key, body[key]);
  }
  c->users.push_back(user);
  return resultReply(base::Value::dictionary());
}

}  // namespace demo
