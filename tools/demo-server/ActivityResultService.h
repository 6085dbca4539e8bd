// demo::ActivityResultService: the result rankings of the sample activities, kept for the run.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET  "campus/myspace/<group>/1710?after=0&limit=200"
//        the activity's result categories, oldest first, as space messages of type 1710 and
//        space type 4 whose first content item is the category's name:
//        {"status": "0", "myspace": {"messages": [...], "all": true}}
//   POST "campus/myspace/<group>" with a body of message type 1710
//        a new category: "0" with the stored message under "spacemessage"; "4" when the
//        account is not the activity's organiser; "1002" with the word under "response" when
//        the name holds a word of refused_words.json; "6" without a name. Every other post to
//        the group's space goes on to the space service.
//   GET  "campus/activity/<activity>/<category>/result?limit=500&after=0"
//        the category's users in ranking order: {"status": "0", "users": {"activity_id",
//        "message_id", "users": [{"id", "name", "avatar"}...]}}; "59" for an unknown category
//   POST "campus/activity/<activity>/<category>/<user>/result" (JSON {"id", "name", "avatar",
//        ...}) ranks the user last in the category: "0"; "460" when the user is ranked there
//        already; "4" for anyone but the organiser; "59" for an unknown category
//
// The samples come from fixtures/activity_results.json.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityResultService : public std::enable_shared_from_this<ActivityResultService> {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kCategoryMessageType = 1710;
  static constexpr const char* kAlreadyRanked = "460";
  static constexpr const char* kNotOrganiser = "4";
  static constexpr const char* kUnknown = "59";
  static constexpr const char* kNoName = "6";
  static constexpr const char* kRefusedWord = "1002";

  ActivityResultService(const std::string& seedFile, const std::string& refusedWordsFile);
  void install(const Route& route);
  // Makes a service that its routes keep alive, installs its own routes, and answers it.
  static std::shared_ptr<ActivityResultService> installFrom(const std::string& dir, const Route& route);
  // The space service's handler of "POST /{uid}/campus/myspace/{owner}", with the categories
  // of the sample activities' groups taken out of it.
  DemoServer::Handler publishThrough(DemoServer::Handler spacePublish);

  bool knowsGroup(const std::string& groupId) const;
  DemoReply categories(const std::string& groupId) const;
  DemoReply addCategory(const std::string& userId, const std::string& groupId, const base::Value& body);
  DemoReply users(const std::string& activityId, const std::string& categoryId) const;
  DemoReply rankUser(const std::string& userId, const std::string& activityId, const std::string& categoryId,
                     const std::string& rankedId, const base::Value& body);

 private:
  struct Category {
    base::Value message;  // the server form
    std::vector<base::Value> users;
  };
  struct Activity {
    std::string id;
    std::string group;
    std::string organiser;
    std::vector<Category> categories;
  };

  Activity* activityOfGroup(const std::string& groupId);
  const Activity* activityOfGroup(const std::string& groupId) const;
  const Category* category(const std::string& activityId, const std::string& categoryId) const;
  base::Value categoryMessage(const Activity& activity, const std::string& id, const std::string& name,
                              long long time) const;

  mutable std::mutex mutex_;
  std::vector<Activity> activities_;
  std::vector<std::string> refusedWords_;
  long long clock_ = 0;
  int nextId_ = 0;
};

}  // namespace demo
