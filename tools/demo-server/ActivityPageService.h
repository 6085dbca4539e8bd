// demo::ActivityPageService: the activities' own web pages and the routes their scripts call
// through the app's bridge. Sample data: fixtures/activity_pages.json; the pages themselves are
// small HTML files under fixtures/files/activity_pages/<activity>/. Paths are below "/<id>",
// the signed-in account's own id (another id is answered "403"):
//
//   GET  "campus/myspace/<group>/<activity>/<kind>"
//        the page post of an activity for a page kind (1708 detail, 1709 result, 1711 game,
//        1713 lottery): a post whose content item of type 35 names the page folder on the
//        download host; "404" for an activity or kind without a page
//   POST "campus/balloon/start"         a new balloon game: {"status": "0", "balloon_id": n}
//   POST "campus/balloon/<game>/end"    ends the account's running game with the query's
//        "score": {"status": "0", "score": s, "best": the account's best}; "3" for a game
//        that is not the account's running one
//   GET  "campus/balloon[/...]"         the finished games of every account, best first, the
//        sample students' games of fixtures "balloon_games" among them:
//        {"status": "0", "balloons": [{"user_id", "name", "score"}...]}
//
//   GET  "campus/myspace/<group>/1706?after=1&limit=50" / "?before=<post>&limit=30"
//        the group's comment wall, newest first: {"status": "0", "myspace": {"messages",
//        "all" (true when nothing older is left), "before"}}
//   GET  "campus/myspace/<group>/1707?after=1&limit=30" / "?before=<post>&limit=30"
//        the activity's post wall, in the same form: pictures, a video, music, voice, letter
//        paper and two-picture posts in turn, and among them, by time, the posts users
//        published into the wall (demo::SpaceService's, through `KeptPostsOf`)
//
// The pages' purchase route ("commodity/<good>/buy") is demo::CreditsService's.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityPageService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  // A user's name as the ranking shows it ("" when unknown).
  using NameOf = std::function<std::string(const std::string& userId)>;

  // The posts users published into a group's activity space (space type 4), any message
  // type, in the server's form; the wall lists those of its own type.
  using KeptPostsOf = std::function<std::vector<base::Value>(const std::string& groupId)>;

  explicit ActivityPageService(const std::string& fixtureFile, NameOf nameOf = {}, KeptPostsOf keptPostsOf = {});
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static void installFrom(const std::string& fixtureFile, const Route& route, NameOf nameOf = {},
                          KeptPostsOf keptPostsOf = {});

  // The page folder of an activity's page kind in its group, "" when there is none.
  std::string pageFolder(const std::string& groupId, const std::string& activityId, int kind) const;

 private:
  struct Game {
    std::string userId;
    long long id = 0;
    int score = -1;  // -1 while running
  };

  DemoReply pagePost(const std::string& groupId, const std::string& activityId, const std::string& kind) const;
  DemoReply startGame(const std::string& userId);
  DemoReply endGame(const std::string& userId, const std::string& gameId, const std::string& score);
  DemoReply games() const;
  DemoReply commentPage(const RecordedRequest& r, const std::string& groupId) const;
  void seedPostWalls(const base::Value& walls);
  static DemoReply wallPage(const RecordedRequest& r, std::vector<base::Value> posts);
  // The group's post wall as it stands: its sample posts and the kept ones, newest first.
  std::vector<base::Value> postWallOf(const std::string& groupId) const;

  NameOf nameOf_;
  KeptPostsOf keptPostsOf_;
  base::Value pages_;  // group -> activity -> kind -> folder
  std::map<std::string, std::vector<base::Value>> comments_;  // group -> posts, newest first
  std::map<std::string, std::vector<base::Value>> postWalls_;  // group -> posts, newest first
  mutable std::mutex lock_;
  std::vector<Game> games_;
  long long nextGame_ = 1;
};

}  // namespace demo
