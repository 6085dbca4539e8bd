// demo::CampusHallService: the sample schools' records and their campus halls, for the run:
//
//   GET "/<id>/campus/school/<school>/info"   {"schoolInfo": the school's record}: its id under
//                                             "id", name, logo, introduction "desc", picture
//                                             "bg_img" (a path on the download host) and the
//                                             street-view page "street_img" (an address on the
//                                             download host; "" where the school has none)
//   GET "/<id>/campus/myspace/<group>/<type>?after=1&limit=N"
//   GET "/<id>/campus/myspace/<group>/<type>?before=<post id>&limit=N"
//                                             a page of the hall of the school whose group id is
//                                             <group>, newest first: posts of message type
//                                             <type> (0: every kind); "before" keeps the posts
//                                             older than the named one; "all" marks the last page
//
// The hall posts live in the space service beside every other post (they are handed over at
// the start), so what the run writes into a hall (POST "/<id>/campus/myspace/<group>"), its
// comments and its deletes are there for the next page. The hall route is generic in its last
// two segments: install the service after routes with literal segments in those places.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CampusHallService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The download host's base ("http://127.0.0.1:<port>"), known once the host listens.
  using DownloadBase = std::function<std::string()>;
  // The keeper of posts: takes the sample hall posts, and lists a hall's posts, oldest first.
  using AddPosts = std::function<void(const base::Value& posts)>;
  using PostsOf = std::function<std::vector<base::Value>(const std::string& groupId)>;

  static constexpr int kPageLimit = 30;

  // Reads the schools and hall posts of `seedFile` (missing: no schools, empty halls).
  CampusHallService(const std::string& seedFile, DownloadBase downloadBase, const AddPosts& addPosts,
                    PostsOf postsOf);
  void install(const Route& route);

  // The record the school-info reply carries for `schoolId` (nil for an unknown school).
  base::Value schoolInfo(const std::string& schoolId) const;

 private:
  DemoReply infoReply(const std::string& schoolId) const;
  DemoReply hallPage(const RecordedRequest& r, const std::string& groupId, int messageType) const;

  DownloadBase downloadBase_;
  PostsOf postsOf_;
  std::map<std::string, base::Value> schools_;  // by school id, as in the seed
};

}  // namespace demo
