// demo::GroupNoticeService: the group notices of the sample accounts (type 2 of "/<id>/notice"),
// kept for the run: the fixture's sample notices, each listed to those its kind is for (what
// happened to a group, a join or a request among it, to the group's leader; what the group says,
// an announcement or a post, to its members other than who said it; any other kind to nobody),
// plus those that arrive while the server runs
// (requests to join a user's group, added(); with a push hook, which demo::DemoPushes installs
// while a push server runs, each added notice is also handed to the hook).
// Paths are below "/<id>", the signed-in account's own id:
//
//   GET "notice?type=2&after=A&limit=L"   the newest page: notices newer than A (milliseconds)
//   GET "notice?type=2&before=B&limit=L"  an older page: notices older than B
//                     newest first, at most L (20 when missing, 1 to 100); {"status": "0",
//                     "after", "before" (the page's newest and oldest times), "has_more",
//                     "notices": {"notices": [...]}}; numbers that are not numbers "400"
//   PUT "enterprise/1/group/<group>/response/<notice>"  body {"id": requester, "accept": "true"/"false"}
//                     the group's creator answers a join request: "403" for anybody else, "404"
//                     for no such request; accepting adds the requester as a member through
//                     demo::GroupService ("104" already a member, "107" the group is full); the
//                     answered request leaves the lists either way
//   PUT "notice/all?type=2"   clears the user's group notices
// forget() takes notices out of a user's lists (the app's PUT of notice ids).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupNoticeService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kJoinRequest = 11;
  static constexpr std::size_t kDefaultLimit = 20;
  static constexpr std::size_t kMaxLimit = 100;

  // `sample`: the notices the users start with, each its kind's users' (a list; anything else: none).
  GroupNoticeService(GroupService& groups, base::Value sample);
  void install(const Route& route);

  // The type-2 list for `userId` (the GET above).
  DemoReply list(const RecordedRequest& r, const std::string& userId) const;
  void add(const std::string& userId, const base::Value& notice);
  // Called, outside the service's lock, with each notice add() keeps and its user.
  using PushHook = std::function<void(const std::string& userId, const base::Value& notice)>;
  void setPushHook(PushHook hook);
  void forget(const std::string& userId, const std::string& noticeId);
  // The notices `userId` would be listed now, newest first (for tests).
  std::vector<base::Value> listed(const std::string& userId) const;

 private:
  DemoReply respond(const RecordedRequest& r, const std::string& groupId, const std::string& noticeId);
  bool sampleIsFor(const base::Value& notice, const std::string& userId) const;
  // Under `mutex_`.
  std::vector<base::Value> listedLocked(const std::string& userId) const;

  GroupService& groups_;
  base::Value sample_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<base::Value>> added_;  // user id -> notices
  PushHook hook_;
  std::map<std::string, std::set<std::string>> gone_;      // user id -> notice ids
};

}  // namespace demo
