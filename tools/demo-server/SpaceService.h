// demo::SpaceService: the personal-space side of the API host, in memory for the run. It starts
// from the sample posts, guest-book messages and comments of fixtures/space.json and keeps what
// the clients write through it, so what one writes is listed back by the next page:
//
//   writes   POST "/<id>/myspace/personal" (own space), "/<id>/myspace/<owner>/personal"
//            (another's space, guest-book messages: the same message sent again, when it
//            carries a file its writer uploaded, is answered with the one it made), "/<id>/enterprise/1/group/<group>/spacemessage"
//            (group posts), "/<id>/campus/myspace/<owner>" (campus-hall posts),
//            "/<id>/myspace/page?anonymous=N" (topics: answered as awaiting review; result 23
//            for the sample user who may not post), "/<id>/myspace/page" (home-page Show posts),
//            new duels "/<id>/myspace/page?bet_score=N", which take the bet from the user's
//            credits (96 when they do not reach) and go on to the duel service,
//            balls (message type 14 on either own-space path), which go on to the ball-toss
//            service,
//            theater videos "/<id>/movie/video" (answered with the stored "video"), comments by space kind
//            ("/<id>/myspace/<owner>/<post>/comment", "/<id>/enterprise/1/group/<group>/
//            spacemessage/<post>/comment", "/<id>/campus/myspace/<owner>/<post>"), and the
//            deletes of posts and comments. Files uploaded through "/<id>/file" (the cloud
//            storage's, which keeps their bytes) travel in posts as their ids and are named by
//            their file objects (setFileObjectOf).
//   reads    timelines "/<id>/myspace/<owner>/myspace?after=|before=&limit=", one post
//            "/<id>/myspace/<owner>/<post>", comment pages "/<id>/myspace/<owner>/myspace/
//            <post>/comment" and "/<id>/campus/myspace/<owner>/<post>/comment" (after, before,
//            limit or "all"), guest books and signatures "/<id>/myspace/message/<type>/<owner>",
//            summaries "/<id>/myspace/<owner>/spaceinfo" (61 for a user without a space),
//            course photos "/<id>/myspace/<owner>/messages/10" (message type 10, newest first,
//            "limit" of them; not in the timelines);
//            group comment pages "/<id>/enterprise/1/group/<group>/spacemessage/<post>/comment"
//   actions  likes POST "/<id>/campus/myspace/praise/space_message/<post>", shares into one's
//            own space POST "/<id>/myspace/share/<post>" and into the hall POST "/<id>/campus/
//            myspace/share/<post>/<hall>" (a new post of the sharer that names the original),
//            the outside-share record POST "/<id>/campus/myspace/newshare/<post>?type=&
//            share_value=" (a share of the post, or with type 2 of a news item), reports POST "/<id>/support/<kind>/<post>", and the dig POST
//            "/<id>/myspace/message/<post>/dig?limit=N": 0 with "creditMessage" (credits earned,
//            the new total, recommended posts or news), 1 for a sample post that fails, 19 for a
//            post that is gone, 97 for a post not on the home page
// Likes, comments and shares count in the "realtimeInfo" of every later read, with the flags of
// the reading user. With a keeper (setKeeper) what users wrote outlives the run: the new posts
// (with their comments, likes and shares), the comments, likes, shares and deletes that met
// sample posts, the theater videos, the id counter and the clock; restore lays them over the
// sample posts a run later and tells the publish hooks of the restored posts again, so the
// feeds that list new posts are rebuilt from them. fixtures/space_details.json holds the posts that the home feed's replies
// show (so that they open, with comments), and names the home-page posts, the dig samples and
// the sample posts that are gone (answered with "delete" true, or with status 19).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class SpaceService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The publisher's name and avatar by user id ({"name", "avatar"}; nil for an unknown user).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;
  // Adds credits earned by `userId` to the balance and answers the new balance.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;
  // The download host's address ("http://127.0.0.1:<port>"), known once the host has started.
  using DownloadBase = std::function<std::string()>;

  // The sample user who may not post topics for now.
  static constexpr const char* kMutedUser = "20003";
  static constexpr int kPageLimit = 30;
  // The content item of a post that carries its shared link.
  static constexpr int kShareLinkItem = 53;
  // The message type of course photos, listed by "/<id>/myspace/<owner>/messages/10" and
  // left out of the timelines.
  static constexpr int kCoursePhotoMessageType = 10;
  // The message type of a guest-book message.
  static constexpr int kGuestBookMessageType = 12;

  // Reads the sample data from `seedFile` (missing: an empty service).
  SpaceService(const std::string& seedFile, ProfileOf profileOf);
  void install(const Route& route);
  // The feed's posts, home-page posts, dig samples and gone posts of `detailsFile` (missing: none).
  void loadDetails(const std::string& detailsFile);
  void setAddCredits(AddCredits addCredits);
  // Told of every duel published here, with the stake it took.
  using DuelPublished = std::function<void(const base::Value& message, long long stake)>;
  void setDuelPublished(DuelPublished duelPublished);
  // Told of every post a user publishes into his own space (topics left out), such as the
  // balls of the ball-toss game.
  using Published = std::function<void(const base::Value& message)>;
  void setOwnPublished(Published published);
  // Told of every post publishGroupPost makes.
  void setGroupPublished(Published published);

  // The "messageInfo" of a share of `original` (a post as the timelines list it, with its
  // "realtimeInfo"), which the share's page draws the shared post's header from: 24 comments,
  // 25 likes, 26 shares, 27 name, 28 avatar, 29 publisher, 30 owner, 31 post id, 32 time,
  // 36 space type, 37 message type.
  static base::Value sharedPostInfo(const base::Value& original);
  // Called with state() after each change, outside the service's lock (the writes of two
  // requests are kept in the order they happened).
  using Keeper = StateKeeper::Keeper;
  void setKeeper(Keeper keeper);
  // What users wrote, and back a run later: {"next_id", "clock", "posts": [{"message",
  // "comments", "topic", "listed", "likers", "sharers", "shares", "diggers", "via", "stake"}],
  // "changed": {"<sample post>": {"comments", "likers", ...}}, "deleted": [sample post ids],
  // "theater_videos": [...]}. restore goes after the hooks are set and the sample posts of
  // every service are added (a change to a sample post added later waits for it), and tells
  // the hooks of the restored posts, oldest first. Restoring writes nothing.
  base::Value state() const;
  void restore(const base::Value& state);
  // A post as `reader` sees it, with its live counters (nil for an unknown post or a topic).
  base::Value postOf(const std::string& postId, const std::string& reader) const;
  // The live counters of a post as `reader` sees them (nil for an unknown post).
  base::Value countersOf(const std::string& postId, const std::string& reader) const;
  // Shared links of the sample posts that name a page of the download host by its path
  // ("/share/...") go out as full addresses on that host.
  void setDownloadBase(DownloadBase downloadBase);

  // A fixture's plain comments ([{"id", "publisher", "text", "time", "floor"?}]) in the seed
  // file's form, by the publishers `profileOf` names; floors given, or else in order.
  static base::Value seedComments(const base::Value& comments, const ProfileOf& profileOf);
  // More sample posts in the seed file's form (services with sample posts of their own, such
  // as the campus halls, keep them here so that comments, deletes and new posts meet them).
  // Posts that are not `listed` open, take comments and likes, but show in no timeline or
  // count (the posts other feeds point to, such as the friends' news).
  void addPosts(const base::Value& posts, bool listed = true);
  // The posts kept for `owner` in spaces of kind `spaceType` (topics left out), oldest first,
  // with their live counters.
  std::vector<base::Value> postsOf(const std::string& owner, int spaceType) const;

  // What was written for the run, for tests: the posts and comments in arrival order.
  std::vector<base::Value> writtenPosts() const;
  std::vector<base::Value> writtenComments() const;
  // The theater videos received, in arrival order.
  std::vector<base::Value> theaterVideos() const;
  // The reports and outside-share records received ({"user", "kind"|"type", "message", ...}).
  std::vector<base::Value> reports() const;
  std::vector<base::Value> outsideShares() const;
  // A post written to a group's space path by the signed-in user (the group announcements'
  // service, which shares the path, passes on what is no announcement).
  DemoReply publishGroupPost(const RecordedRequest& r, const std::string& groupId);
  // A comment of the signed-in user on a kept post (the comment paths' body and reply), for the
  // services whose posts take comments on paths of their own.
  DemoReply commentOn(const RecordedRequest& r, const std::string& postId);
  // The same with the comment's floor given (the ball-toss catch draws it); above 0.
  DemoReply commentWithFloor(const RecordedRequest& r, const std::string& postId, int floor);
  // Posted content items in the server's form: an uploaded file's id becomes its file object.
  base::Value resolveItems(const base::Value& items) const;
  // The file object of an uploaded file by its id (nil when unknown), as posts name it.
  using FileObjectOf = std::function<base::Value(const std::string& fileId)>;
  void setFileObjectOf(FileObjectOf fileObjectOf);
  // A publisher's level and worn title, which every post names in its "messageInfo" (kinds 9
  // and 10) so a reader sees the author's standing as it is now.
  using StandingOf = std::function<std::optional<std::pair<int, std::string>>(const std::string& userId)>;
  void setStandingOf(StandingOf standingOf);
  // What other services count of a space's owner, which the space's summary shows (called
  // outside this service's lock; none: 0 each): the gifts received, the space's praises.
  struct OwnerCounts {
    int gifts = 0;
    int praises = 0;
  };
  using OwnerCountsOf = std::function<OwnerCounts(const std::string& userId)>;
  void setOwnerCountsOf(OwnerCountsOf ownerCountsOf);
  // Counts the outside share of an item that is no post of this service (a news item, the
  // record's "type" 2): the news service's (called outside this service's lock).
  using OtherShared = std::function<void(const std::string& itemId)>;
  void setOtherShared(OtherShared otherShared) { otherShared_ = std::move(otherShared); }

 private:
  struct Post {
    base::Value message;               // the server form of the post
    std::vector<base::Value> comments;  // server form, floors in order
    bool topic = false;
    bool listed = true;  // in the timelines and counts
    std::set<std::string> likers;   // user ids
    std::set<std::string> sharers;  // user ids
    int shares = 0;                 // shares of the run, outside ones included
    std::set<std::string> diggers;  // user ids
    bool written = false;           // made by a user, not a sample
    std::string via;                // written: "own", "duel", "group" or "" (how it was made)
    long long stake = 0;            // a duel's
  };
  // The live part of a post (comments, likers, ...) as state() keeps it, and back.
  static base::Value liveStateOf(const Post& post);
  static void restoreLive(Post& post, const base::Value& saved);
  // Under `mutex_`: a sample post's live part changed (a written post is kept whole).
  void touch(const std::string& postId);
  // Writes the state when it changed since it was last kept.
  void keep();

  DemoReply publish(const RecordedRequest& r, const std::string& owner, int spaceType, bool topic,
                    const std::string& via = std::string(), long long stake = 0);
  // Under `mutex_`: the guest-book message `writer` left `owner` before with these items, when
  // they carry a file `writer` uploaded; nothing otherwise (words alone never tell a message
  // sent again from a new one).
  const Post* heldGuestBookMessage(const std::string& writer, const std::string& owner, const base::Value& items) const;
  DemoReply duel(const RecordedRequest& r);
  DemoReply theaterVideo(const RecordedRequest& r);
  // `floor` 0: the next floor of the post.
  DemoReply comment(const RecordedRequest& r, const std::string& postId, int floor = 0);
  // A post into the caller's own space, told to `ownPublished_`.
  DemoReply publishOwn(const RecordedRequest& r, bool topic);
  DemoReply timeline(const RecordedRequest& r, const std::string& owner);
  // Whether a post of the owner's space is one of its timeline's.
  static bool inTimeline(const Post& post);
  DemoReply messagesOfType(const RecordedRequest& r, int type, const std::string& owner);
  DemoReply onePost(const RecordedRequest& r, const std::string& postId);
  DemoReply commentPage(const RecordedRequest& r, const std::string& postId);
  DemoReply summary(const std::string& owner);
  DemoReply deletePost(const RecordedRequest& r, const std::string& postId);
  DemoReply deleteComment(const RecordedRequest& r, const std::string& postId, const std::string& commentId);
  DemoReply like(const RecordedRequest& r, const std::string& postId);
  DemoReply share(const RecordedRequest& r, const std::string& postId, const std::string& hall);
  DemoReply shareToHall(const RecordedRequest& r, const std::string& first, const std::string& second);
  DemoReply outsideShare(const RecordedRequest& r, const std::string& postId);
  DemoReply report(const RecordedRequest& r, const std::string& kind, const std::string& postId);
  DemoReply dig(const RecordedRequest& r, const std::string& postId);
  // The answer for a post that is gone (a deleted one, an unknown one or a gone sample).
  DemoReply goneReply(const std::string& postId) const;

  // Under `mutex_`.
  // The items of a write as the server keeps them: uploaded files named by their file object.
  base::Value serverItems(const base::Value& items) const;
  // The live counters, with the flags of `reader` (none: both "false").
  base::Value realtimeOf(const Post& post, const std::string& reader = std::string()) const;
  base::Value withRealtime(const Post& post, const std::string& reader = std::string()) const;
  // The post's "messageInfo" with its publisher's standing (kinds 9 and 10) when known.
  base::Value infoOf(const Post& post) const;
  // The message with its download-host links made full addresses.
  base::Value withFullLinks(const base::Value& message) const;
  std::string nextId();

  ProfileOf profileOf_;
  mutable std::mutex mutex_;
  std::map<std::string, Post> posts_;       // by post id
  std::vector<std::string> order_;          // post ids, oldest first
  FileObjectOf fileObjectOf_;  // called under `mutex_`: it takes no lock of this service
  StandingOf standingOf_;      // the same
  OwnerCountsOf ownerCountsOf_;
  std::vector<base::Value> writtenPosts_;
  std::vector<base::Value> theaterVideos_;
  std::vector<base::Value> writtenComments_;
  std::map<std::string, std::string> gone_;  // gone sample post id -> "delete" or a status
  std::set<std::string> failingDigs_;
  std::map<std::string, base::Value> recommendations_;  // post id -> {"messages": ids} | {"news"}
  long long digCredit_ = 5;
  AddCredits addCredits_;
  DuelPublished duelPublished_;
  Published ownPublished_;
  Published groupPublished_;
  StateKeeper keeper_;
  std::set<std::string> touched_;  // sample posts whose live part changed
  std::set<std::string> deleted_;  // sample posts deleted
  std::map<std::string, base::Value> pendingLive_;  // restored changes of sample posts not yet added
  DownloadBase downloadBase_;
  std::map<std::string, long long> credits_;  // balances when no AddCredits is set
  std::vector<base::Value> reports_;
  std::vector<base::Value> outsideShares_;
  OtherShared otherShared_;
  long long nextId_ = 90001;
  long long clock_ = 1400001000000;  // the last write's time (DemoClock.h), later than every sample
};

}  // namespace demo
