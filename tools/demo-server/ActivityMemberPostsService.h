// demo::ActivityMemberPostsService: the posts each member published into a sample activity
// (message type 1707 of the activity's group), newest first. Sample data:
// fixtures/activity_member_posts.json. Paths are below "/<id>", the signed-in account's own id
// (another id is answered "403"):
//
//   GET "campus/myspace/<group>/<member>/personal/1707?after=1&limit=<n>" / "?before=<time>&limit=<n>"
//       the member's newest posts, or those older than <time>: {"status": "0", "myspace":
//       {"messages", "all" (true when nothing older is left), "before" (the time of the page's
//       oldest post; absent on the last page)}}; a member without posts gets an empty last page
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityMemberPostsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  explicit ActivityMemberPostsService(const std::string& fixtureFile);
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static void installFrom(const std::string& fixtureFile, const Route& route);

  // The posts of a member in a group, newest first.
  const std::vector<base::Value>& postsOf(const std::string& groupId, const std::string& userId) const;

 private:
  DemoReply page(const RecordedRequest& r, const std::string& groupId, const std::string& userId) const;

  std::map<std::string, std::vector<base::Value>> posts_;  // "<group>/<member>" -> posts
};

}  // namespace demo
