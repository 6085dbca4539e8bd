/*
 * Wraps a route installer so that the upload, delete and album handlers passing through it also
 * keep each account's photo posts and deletions. Uploads and deletions are recorded after the
 * inner handler has succeeded, and the album reply is rebuilt from both records. The two maps are
 * guarded by mutex_, and state and restore carry them from one run to another through the keeper.
 */
#include "tools/demo-server/AlbumService.h"

#include <utility>

#include "Platform/Base/Json.h"

namespace demo {

namespace {

// Fills parsed only when the HTTP status is 200, so callers read it only after a true result.
bool answeredZero(const DemoReply& reply, base::Value* parsed) {
  if (reply.status != 200) return false;
  *parsed = base::Json::parse(reply.body);
  return parsed->isDictionary() && (*parsed)["status"].description() == "0";
}

}  // namespace

// The wrappers hold this, so the service must outlive the routes installed through the result.
// Routes are matched by exact method and pattern; the others pass through unchanged.
AlbumService::Route AlbumService::observing(Route route) {
  return [this, route](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    using Params = DemoServer::Params;
    if (method == "POST" && pattern == kUploadPattern) {
      handler = [this, handler](const RecordedRequest& r, const Params& p) { return afterUpload(r, handler(r, p)); };
    } else if (method == "DELETE" && pattern == kDeletePattern) {
      handler = [this, handler](const RecordedRequest& r, const Params& p) {
        return afterDelete(r, p.at("post"), handler(r, p));
      };
    } else if (method == "GET" && pattern == kAlbumPattern) {
      handler = [this, handler](const RecordedRequest& r, const Params& p) { return album(p.at("user"), handler(r, p)); };
    }
    route(std::move(method), pattern, std::move(handler));
  };
}

DemoReply AlbumService::afterUpload(const RecordedRequest& r, DemoReply reply) {
  base::Value parsed;
  if (!answeredZero(reply, &parsed)) return reply;
  const base::Value post = parsed["spacemessage"];
  if (!post.isDictionary() || post["message_type"].intValue() != kPhotoMessageType) return reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Appended in upload order, which album relies on to list the newest first.
    uploads_[r.user].push_back(post.copy());
    keeper_.changed();
  }
  // Called after the lock is released, because state() takes mutex_ itself and would deadlock
  // under it.
  keeper_.keep([this] { return state(); });
  return reply;
}

DemoReply AlbumService::afterDelete(const RecordedRequest& r, const std::string& postId, DemoReply reply) {
  base::Value parsed;
  if (!answeredZero(reply, &parsed)) return reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The post is not removed from uploads_; album filters it out on reading. That way one set
    // hides both recorded uploads and posts that the inner handler lists.
    deleted_[r.user].insert(postId);
    keeper_.changed();
  }
  keeper_.keep([this] { return state(); });
  return reply;
}

base::Value AlbumService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value uploads = base::Value::dictionary();
  for (const auto& [user, posts] : uploads_) {
    base::Value list = base::Value::array();
    for (const auto& post : posts) list.append(post);
    uploads.set(user, list);
  }
  base::Value deleted = base::Value::dictionary();
  for (const auto& [user, ids] : deleted_) {
    base::Value list = base::Value::array();
    for (const auto& id : ids) list.append(base::Value(id));
    deleted.set(user, list);
  }
  return base::Value::dictionary({{"uploads", uploads}, {"deleted", deleted}});
}

// Adds to what is already held without clearing it: a second call would repeat the uploads, while
// the deleted set absorbs duplicates. Entries of the wrong type are skipped.
void AlbumService::restore(const base::Value& state) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto uploads = state["uploads"].dictionaryRef()) {
    for (const auto& [user, posts] : uploads->entries()) {
      if (!posts.isArray()) continue;
      for (std::size_t i = 0; i < posts.count(); ++i)
        if (posts[i].isDictionary()) uploads_[user].push_back(posts[i].copy());
    }
  }
  if (auto deleted = state["deleted"].dictionaryRef()) {
    for (const auto& [user, ids] : deleted->entries()) {
      if (!ids.isArray()) continue;
      for (std::size_t i = 0; i < ids.count(); ++i)
        if (ids[i].isString()) deleted_[user].insert(ids[i].stringValue());
    }
  }
  keeper_.markKept();
}

// Looks up the user named in the path, whereas uploads and deletions are recorded under the
// requesting account. A reply that did not succeed passes through untouched.
DemoReply AlbumService::album(const std::string& userId, DemoReply reply) const {
  base::Value parsed;
  if (!answeredZero(reply, &parsed)) return reply;
  base::Value messages = base::Value::array();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto gone = deleted_.find(userId);
    auto kept = [&](const base::Value& post) {
      return gone == deleted_.end() || gone->second.count(post["message"].description()) == 0;
    };
    const auto mine = uploads_.find(userId);
    if (mine != uploads_.end()) {
      // Recorded uploads come before the listed posts. With uploads A, B, C, B deleted and X
      // listed, the result is C, A, X.
      for (auto it = mine->second.rbegin(); it != mine->second.rend(); ++it)
        if (kept(*it)) messages.append(*it);
    }
    const base::Value listed = parsed["myspace"]["messages"];
    for (std::size_t i = 0; listed.isArray() && i < listed.count(); ++i)
      if (kept(listed[i])) messages.append(listed[i]);
  }
  // Other fields of myspace are carried over; when it is missing, the reply gets one holding only
  // the messages.
  base::Value myspace = parsed["myspace"].isDictionary() ? parsed["myspace"].copy() : base::Value::dictionary();
  myspace.set("messages", messages);
  parsed = parsed.copy();
  parsed.set("myspace", myspace);
  reply.body = base::Json::write(parsed);
  return reply;
}


}  // namespace demo
