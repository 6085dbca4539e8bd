// demo::GroupAnnouncementService: the groups' announcements (space messages of type 2002),
// kept in memory for the run, seeded from fixtures/group_announcements.json. It works on
// demo::GroupService's groups; a published announcement is listed by every later page.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET  "enterprise/1/group/<group>/spacemessage/2002?after=1&limit=L"
//                      the newest L announcements (15 when missing, at most 100)
//   GET  "enterprise/1/group/<group>/spacemessage/2002?before=T&limit=L"
//                      the next L older than time T (milliseconds)
//        both {"status": "0", "myspace": {"messages": [...], "after": the newest time,
//        "before": the oldest time listed while older ones remain, else 0, "all"}}; a message is
//        {"message" (its id), "owner", "message_type" 2002, "space_type" 5, "delete",
//        "content": {"publisher", "name", "avatar", "time", "content": [{"type", "message"}]}}
//   POST "enterprise/1/group/<group>/spacemessage"
//                      a body of another "message_type" is a group post: it goes to the
//                      handler given for those; an announcement (2002) publishes {"message_id" (the writer's id, text), "owner", "content":
//                      {"content": [...]}}: only the group's manager may ("403" for anyone
//                      else), the text must not be blank ("400"), a text holding kFailMarker is
//                      answered "500" (to show a failed publication); success answers {"status":
//                      "0", "spacemessage": the stored message, under an id of the server's}
//
// A group that does not exist (or was dissolved) is answered "404".
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupAnnouncementService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // {"name", "avatar"} of a user (nil for nobody).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;

  static constexpr int kDefaultLimit = 15;
  static constexpr int kMaxLimit = 100;
  static constexpr const char* kFailMarker = "#fail";
  static constexpr int kMessageType = 2002;

  // Reads the sample announcements from `seedFile` (missing: none).
  GroupAnnouncementService(const std::string& seedFile, const GroupService& groups, ProfileOf profileOf);
  // `groupPosts` answers the POSTs to the group's space path that are no announcement ("404"
  // without one).
  void install(const Route& route, DemoServer::Handler groupPosts = nullptr);
  // The text of the group's newest announcement that is not deleted ("" for none). It takes
  // only this service's lock: the group service asks it under its own.
  std::string newestText(const std::string& groupId) const;

 private:
  struct Announcement {
    std::string id;
    std::string group;
    std::string publisher;
    std::string text;
    long long time = 0;
    bool deleted = false;
  };

  DemoReply list(const RecordedRequest& r, const std::string& groupId) const;
  DemoReply publish(const RecordedRequest& r, const std::string& groupId);
  // Under `mutex_`.
  base::Value valueOf(const Announcement& a) const;

  const GroupService& groups_;
  ProfileOf profileOf_;
  mutable std::mutex mutex_;
  std::vector<Announcement> announcements_;
  long long nextId_ = 1;
};

}  // namespace demo
