// demo::GroupPageService: what a group's own page reads and writes, on top of
// demo::GroupService's groups. The posts start from fixtures/group_posts.json (posts of message
// type 2004 of some sample groups, their pictures on the download host) and are kept for the
// run. Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET    "enterprise/1/group/<group>/spacemessage/<type>?after=1&limit=N"
//   GET    "enterprise/1/group/<group>/spacemessage/<type>?before=<post id>&limit=N"
//   GET    "enterprise/1/group/<group>/spacemessage/<type>?before=<post time>&limit=N"
//                      a page of the group's posts of that type, newest first, N (15 when
//                      missing, at most 50) a page; "before" keeps the posts older than the
//                      named one, or, when it names no post, those posted before that time.
//                      {"myspace": {"messages": [...], "all": the last page}}
//                      The class group 70018 has 26 posts of type 2004 (16 with a photograph),
//                      the volunteers' association 60021 six;
//                      a post published to a group (SpaceService) joins its list.
//   DELETE "enterprise/1/group/<group>/spacemessage/<post id>"
//                      deletes a post; only its publisher may ("403" for anybody else)
//   GET    "enterprise/1/group/<group>?after=1&limit=N"
//   GET    "enterprise/1/group/<group>?before=<cursor>&limit=N"
//                      the members, N (500 when missing, at most 500) a page, the latest to
//                      join first (the creator, who came first, last): {"gmembers": {"members":
//                      [{"id" (the membership), "group_id", "privilege" ("0" the creator, "2"
//                      the others), "status", "time", "member" {"id", "name", "avatar",
//                      "school_name"}}], "all", "after" (the number of members), "before" (the join number of
//                      the oldest on the page, below which the next page goes on)}}
//   PUT    "enterprise/1/group/<group>/kick_members"  {"idList": [{"server": <user id>}]}
//                      the creator removes members (not himself; "403" for anybody else)
//
// A group that does not exist is answered "404"; a dissolved group's lists "2"; the members of
// a group the asker is not in, "4".
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupPageService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // {"name", "avatar", "school_name"} of a user (nil for nobody).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;
  // A post's live counters ("realtimeInfo") as `reader` sees them (nil for an unknown post).
  using CountersOf = std::function<base::Value(const std::string& postId, const std::string& reader)>;

  static constexpr int kPostPageLimit = 15;
  static constexpr int kMaxPostPageLimit = 50;
  static constexpr int kMemberPageLimit = 500;

  // Reads the sample posts from `seedFile` (missing: no posts); `groups` outlives the service.
  // The members' join time is the sample one, moved by `shiftMillis` as demo::SampleTimes moves
  // the fixtures' times (0 keeps it on the sample afternoon).
  GroupPageService(const std::string& seedFile, GroupService& groups, ProfileOf profileOf, long long shiftMillis = 0);
  void install(const Route& route);

  // A post the space service published to a group (server form), listed from now on.
  void addPost(const base::Value& post);
  // The sample posts in the space service's seed form: a post's own page, its comments and its
  // likes are the space service's, as for the posts written during the run.
  base::Value spacePosts() const;
  // The lists carry each post's live counters from here (the likes and comments given on its
  // page), in place of the ones it was listed with. Called without this service's lock held.
  void setCountersOf(CountersOf countersOf);

  // How many posts of the message type the group's page lists.
  int postCount(const std::string& groupId, const std::string& type) const;

  // ---- state, for tests ----
  // The ids of the group's posts, newest first.
  std::vector<std::string> postIds(const std::string& groupId) const;
  // Removes every post of the group.
  void clearPosts(const std::string& groupId);
  // At most this many members a page, whatever the request asks (kMemberPageLimit at the start),
  // so that the sample groups page as a large one would.
  void setMemberPageCap(int cap);

 private:
  DemoReply posts(const RecordedRequest& r, const std::string& groupId, const std::string& type) const;
  DemoReply deletePost(const RecordedRequest& r, const std::string& groupId, const std::string& postId);
  DemoReply members(const RecordedRequest& r, const std::string& groupId) const;
  DemoReply kick(const RecordedRequest& r, const std::string& groupId);
  // "" when the group can be read by the asker, else the status to answer.
  std::string refusal(const std::string& groupId) const;

  GroupService& groups_;
  ProfileOf profileOf_;
  CountersOf countersOf_;
  std::string joinTime_;  // the members' join time, milliseconds
  mutable std::mutex mutex_;
  std::vector<base::Value> posts_;  // server form, oldest first
  std::map<std::string, base::Value> comments_;  // the sample posts' comments, by post (server form)
  int memberPageCap_ = kMemberPageLimit;
};

}  // namespace demo
