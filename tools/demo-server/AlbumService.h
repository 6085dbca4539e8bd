// demo::AlbumService: keeps the album lists of the run in step with the album's writes. The
// album's writes and its list are answered by the space services ("POST /<id>/campus/myspace/
// <hall>" stores a photo post, "DELETE /<id>/myspace/<post>" deletes, "GET /<id>/campus/myspace/
// <user>/personal/1603" lists the sample albums); this service wraps the route function they
// install through and, after each successful answer, remembers the photo posts (message type
// 1603) a user uploaded and the posts a user deleted, so that the user's album lists the new
// photos first and no longer lists the deleted ones, sample photos included. On a state file
// the lists outlive the run (the posts themselves are the space's, kept by it).
//
//   space->install(album.observing(addRoute));
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class AlbumService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kPhotoMessageType = 1603;
  static constexpr const char* kUploadPattern = "/{uid}/campus/myspace/{owner}";
  static constexpr const char* kDeletePattern = "/{uid}/myspace/{post}";
  static constexpr const char* kAlbumPattern = "/{uid}/campus/myspace/{user}/personal/1603";

  // `route` with the album's three routes wrapped; every other route passes unchanged.
  Route observing(Route route);

  // What outlives the run: {"uploads": {user: [photo posts, oldest first]}, "deleted": {user:
  // [post ids]}}. restore takes a state of that shape (anything else is skipped) and writes
  // nothing.
  base::Value state() const;
  void restore(const base::Value& state);
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }

 private:
  DemoReply afterUpload(const RecordedRequest& r, DemoReply reply);
  DemoReply afterDelete(const RecordedRequest& r, const std::string& postId, DemoReply reply);
  DemoReply album(const std::string& userId, DemoReply reply) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<base::Value>> uploads_;  // user -> photo posts, oldest first
  std::map<std::string, std::set<std::string>> deleted_;    // user -> post ids
  StateKeeper keeper_;
};

}  // namespace demo
