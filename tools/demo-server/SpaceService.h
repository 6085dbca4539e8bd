// demo::SpaceService: the personal-space side of the API host, in memory for the run. It starts
// from the sample posts, guest-book messages and comments of fixtures/space.json and keeps what
// the clients write through it, so what one writes is listed back by the next page:
//
//   writes   POST "/<id>/myspace/personal" (own space), "/<id>/myspace/<owner>/personal"
//            (another's space, guest-book messages), "/<id>/enterprise/1/group/<group>/spacemessage"
//            (group posts), "/<id>/campus/myspace/<owner>" (campus-hall posts),
//            "/<id>/myspace/page?anonymous=N" (topics: answered as awaiting review; result 23
//            for the sample user who may not post), comments by space kind
//            ("/<id>/myspace/<owner>/<post>/comment", "/<id>/enterprise/1/group/<group>/
//            spacemessage/<post>/comment", "/<id>/campus/myspace/<owner>/<post>"), uploads
//            ("/<id>/file", answered with a file id), and the deletes of posts and comments
//   reads    timelines "/<id>/myspace/<owner>/myspace?after=|before=&limit=", one post
//            "/<id>/myspace/<owner>/<post>", comment pages "/<id>/myspace/<owner>/myspace/
//            <post>/comment" and "/<id>/campus/myspace/<owner>/<post>/comment" (after, before,
//            limit or "all"), guest books and signatures "/<id>/myspace/message/<type>/<owner>",
//            summaries "/<id>/myspace/<owner>/spaceinfo" (61 for a user without a space)
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class SpaceService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The publisher's name and avatar by user id ({"name", "avatar"}; nil for an unknown user).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;

  // The sample user who may not post topics for now.
  static constexpr const char* kMutedUser = "20003";
  static constexpr int kPageLimit = 30;

  // Reads the sample data from `seedFile` (missing: an empty service).
  SpaceService(const std::string& seedFile, ProfileOf profileOf);
  void install(const Route& route);

  // More sample posts in the seed file's form (services with sample posts of their own, such
  // as the campus halls, keep them here so that comments, deletes and new posts meet them).
  void addPosts(const base::Value& posts);
  // The posts kept for `owner` in spaces of kind `spaceType` (topics left out), oldest first,
  // with their live counters.
  std::vector<base::Value> postsOf(const std::string& owner, int spaceType) const;

  // What was written for the run, for tests: the posts and comments in arrival order.
  std::vector<base::Value> writtenPosts() const;
  std::vector<base::Value> writtenComments() const;

 private:
  struct Post {
    base::Value message;               // the server form of the post
    std::vector<base::Value> comments;  // server form, floors in order
    bool topic = false;
  };

  DemoReply publish(const RecordedRequest& r, const std::string& owner, int spaceType, bool topic);
  DemoReply comment(const RecordedRequest& r, const std::string& postId);
  DemoReply timeline(const RecordedRequest& r, const std::string& owner);
  DemoReply messagesOfType(const RecordedRequest& r, int type, const std::string& owner);
  DemoReply onePost(const std::string& postId);
  DemoReply commentPage(const RecordedRequest& r, const std::string& postId);
  DemoReply summary(const std::string& owner);
  DemoReply deletePost(const RecordedRequest& r, const std::string& postId);
  DemoReply deleteComment(const RecordedRequest& r, const std::string& postId, const std::string& commentId);
  DemoReply upload(const RecordedRequest& r);

  // Under `mutex_`.
  // The items of a write as the server keeps them: uploaded files named by their file object.
  base::Value serverItems(const base::Value& items) const;
  base::Value realtimeOf(const Post& post) const;
  base::Value withRealtime(const Post& post) const;
  std::string nextId();

  ProfileOf profileOf_;
  mutable std::mutex mutex_;
  std::map<std::string, Post> posts_;       // by post id
  std::vector<std::string> order_;          // post ids, oldest first
  std::map<std::string, base::Value> files_;  // uploaded file objects by file id
  std::vector<base::Value> writtenPosts_;
  std::vector<base::Value> writtenComments_;
  long long nextId_ = 90001;
  long long clock_ = 1400001000000;  // milliseconds of the next write, later than every sample
};

}  // namespace demo
