// demo::GroupService: the sample groups, kept in memory for the run. It starts from
// fixtures/groups.json (groups in several categories, their creators and members among the
// sample accounts, places around the sample campus, logos on the download host) and keeps its
// state mutable, so writes (joining, leaving, dissolving) change what later reads answer; with
// a keeper (setKeeper) the members and dissolves of the sample groups outlive the run.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "enterprise/1/group/active?verify=0&key=K&index=I&limit=L"
//                      the popular groups, most popular first, `limit` (20 when missing, at most
//                      100) a page from page I; a disabled group is listed with "disabled"
//                      true (the app leaves it out), a dissolved one not at all; verify=1
//                      lists the organisations (youth-league bodies, student unions,
//                      associations) instead of the interest groups, which verify=0 or none
//                      asks for; the searches filter the same way
//   GET "group/tag/loc?recommend=R&index=I&limit=L&x=X&y=Y"
//                      groups with a place, nearest first, each with "loc" {"x", "y",
//                      "loc_tag", "week_count", "distance" (metres from X, Y)}; recommend 1 is
//                      the popular strip: only the groups within kStripRadius metres
//   GET "enterprise/1/group/<group>/realtime_info"
//                      {"groupRealTimeInfo": {"member_count", "message_count" (the posts
//                      its page lists), "activity_count" (the activities it lists),
//                      "member_flag" (the asker is a member), "announcement" (the
//                      newest of its announcement list), "loc_tag"}}
//   GET "enterprise/1/group/<group>/info[/<notice>]"
//                      {"group": the group}
//   GET "enterprise/1/group?verify=-1&limit=500&after=0", "enterprise/1/group?after=1&limit=30"
//   GET "enterprise/1/group?before=<group id>&limit=30"
//                      the asker's groups (created or joined) in seed order, `limit` (at most
//                      500) a page; while more follow, the page's "before" names its last
//                      group, after which the next page goes on
//
// An organisation a user founds (foundGroup with "verify" not 0) waits for its review
// kReviewMillis: meanwhile it is its founder's alone (the founder's groups list it, with its
// page), not in the popular lists or the searches; then it is reviewed as the seed's
// "organisation_reviewer" (校团委) would review it: listed to everybody, and its founder is
// told in a system notice (reviewNotices) from the reviewer's creator, dated the review's end.
//
// Class groups ("type" "201", "unlisted" in the seed like the other school-run groups: year,
// dormitory and course groups) are only in their members' own lists, never in the popular,
// nearby or search lists. The class group 70018 (软件工程2013级1班) is shared by 20002 (its
// creator), 20001 and 20003; 20001 is in 33 groups: a disabled class group 70001 is its 16th,
// 70018 its 33rd, beyond the first page of 30; 20004 is in no class group.
//
// A group that does not exist is answered "404"; a dissolved group's record and counters "2".
// Lists answer {"status": "0", "groups": {"groups": [...], "all": the last page, "after": the
// next index}}. A group is {"id", "name", "description", "type" (join mode), "logo" (a path on
// the download host), "time", "user_id" (creator), "owner_id", "enterprise_id" "1",
// "member_count", "max_member", "verify", "status", "disabled", "tags", "manager" {"id",
// "name", "avatar"}, "signature" (its newest announcement), "loc" when it has a place}.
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

class GroupService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // {"name", "avatar"} of a user (nil for nobody).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;

  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;
  static constexpr int kMaxUserGroupsPage = 500;
  // The popular strip's reach around the asker.
  static constexpr double kStripRadius = 1500;
  // Statuses of the replies.
  static constexpr const char* kDissolved = "2";
  // How long a founded organisation waits for its review.
  static constexpr long long kReviewMillis = 60 * 1000;

  // Reads the sample groups from `seedFile` (missing: no groups).
  GroupService(const std::string& seedFile, ProfileOf profileOf);
  void install(const Route& route);

  // ---- state, for the writes of the group pages and for tests ----
  // Whether the user created or joined the group.
  bool isMember(const std::string& groupId, const std::string& userId) const;
  // Adds a member (false: no such group, dissolved, already in it, or full).
  bool addMember(const std::string& groupId, const std::string& userId);
  // Removes a member who is not the creator (false when there was nothing to remove).
  bool removeMember(const std::string& groupId, const std::string& userId);
  // Marks the group dissolved (false: no such group).
  bool dissolve(const std::string& groupId);
  // The group in reply form (nil for none), as its creator would see it.
  base::Value groupValue(const std::string& groupId) const;
  // The group's creator, its manager ("" for no such group or a dissolved one).
  std::string managerOf(const std::string& groupId) const;
  // The group's creator ("" for no such group) and its members in the order they joined,
  // the creator first (empty for no such group).
  std::string creatorOf(const std::string& groupId) const;
  std::vector<std::string> memberIds(const std::string& groupId) const;
  // The categories as the seed lists them ({"id", "name", "logo" (a path on the download host),
  // "disabled" where the seed has it}), in seed order.
  base::Value categories() const;
  // Every group that is not dissolved, in reply form, most popular first (a disabled one
  // marked so), for the searches.
  // The standing groups of one kind, most popular first.
  std::vector<base::Value> listedGroups(bool organisations = false) const;
  // Whether a list request asks for organisations ("verify" other than 0) or interest groups.
  static bool wantsOrganisations(const RecordedRequest& r);
  // An edit of the group's profile from its "json" ("description", "type", "tags" the
  // category names, the last one kept when it names a category); false: no such group or a
  // dissolved one.
  bool editGroup(const std::string& groupId, const base::Value& json);
  // The group's logo path (on the download host).
  bool setLogo(const std::string& groupId, const std::string& path);
  // The group's place.
  bool setPlace(const std::string& groupId, double x, double y, const std::string& locTag);
  // The member limit (0 for no such group) and its change.
  int maxMemberOf(const std::string& groupId) const;
  bool setMaxMember(const std::string& groupId, int maxMember);
  // Founds a group from the "json" part of a creation ("name", "description", "type",
  // "tags" (category names, an organisation's type among them; the first known one is its
  // category), "loc" {"x", "y", "loc_tag"}, "verify" (not 0: an organisation, reviewed
  // first)), `creator` its manager, `logo` its picture on the download host ("" for none),
  // 20 members at most. Answers the new group in reply form.
  base::Value foundGroup(const std::string& creator, const base::Value& json, const std::string& logo);
  // The system notices of the reviews of `founder`'s organisations that have ended (type 0,
  // "objType" 0), newest first.
  std::vector<base::Value> reviewNotices(const std::string& founder) const;
  // The clock of the reviews (milliseconds since 1970; tests set another).
  void setClock(std::function<long long()> now) { now_ = std::move(now); }

  // What the group's page lists: its posts and the activities it sponsors. The live counters
  // answer these, so a count never promises rows the lists do not hold; none set: 0.
  using CountOf = std::function<int(const std::string& groupId)>;
  void setContentCounts(CountOf posts, CountOf activities) {
    postCount_ = std::move(posts);
    activityCount_ = std::move(activities);
  }

  // The text of the group's newest announcement ("" for none): the live counters'
  // "announcement" and the record's "signature" answer it, so the detail's row names what the
  // announcement list shows first, a publication included; none set: "".
  using TextOf = std::function<std::string(const std::string& groupId)>;
  void setNewestAnnouncement(TextOf newest) { newestAnnouncement_ = std::move(newest); }

  // Called with state() after each join, leave, dissolve, creator's change and founding,
  // outside the service's lock, before the reply: the groups and their members outlive the run.
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }
  // The groups the run changed or founded, and back a run later (writing nothing):
  // {"<group>": {"members": [ids besides the creator, in joining order], "dissolved": bool,
  //   "profile": {"description", "type", "tag", "logo", "max_member", "located", "x", "y",
  //   "loc_tag", "week_count"}, "founded": {"name", "creator", "time", "verify", "reviewed_at"}
  //   (a group a user founded)}}.
  base::Value state() const;
  void restore(const base::Value& state);

 private:
  struct Group {
    std::string id;
    std::string name;
    std::string description;
    std::string tag;
    std::string type;  // join mode
    std::string creator;
    std::vector<std::string> members;  // besides the creator
    std::string logo;
    std::string time;
    int maxMember = 100;
    int popularity = 0;
    bool disabled = false;
    bool unlisted = false;  // a school-run group (class, year, course): only in its members' lists
    bool dissolved = false;
    bool located = false;
    double x = 0;
    double y = 0;
    std::string locTag;
    std::string weekCount;
    int verify = 0;  // 0 an interest group, otherwise an organisation
    std::string cover;
    bool founded = false;  // by a user, not a sample
    long long reviewedAt = 0;  // a founded organisation: when its review ends (0: none)
  };

  // Applies `edit` to a live group and keeps the state; false: no such group or a dissolved one.
  bool change(const std::string& groupId, const std::function<void(Group&)>& edit);

  DemoReply popular(const RecordedRequest& r) const;
  DemoReply nearby(const RecordedRequest& r) const;
  DemoReply realtimeInfo(const RecordedRequest& r, const std::string& groupId) const;
  DemoReply info(const std::string& groupId) const;
  DemoReply userGroups(const RecordedRequest& r) const;

  // Under `mutex_`.
  base::Value valueOf(const Group& g) const;
  bool memberOf(const Group& g, const std::string& userId) const;
  bool underReview(const Group& g) const { return g.reviewedAt > 0 && now_() < g.reviewedAt; }
  const Group* find(const std::string& groupId) const;
  Group* find(const std::string& groupId);

  ProfileOf profileOf_;
  CountOf postCount_;
  CountOf activityCount_;
  TextOf newestAnnouncement_;
  mutable std::mutex mutex_;
  std::vector<Group> groups_;  // in seed order
  std::map<std::string, std::string> tagNames_;
  base::Value categories_ = base::Value::array();
  std::set<std::string> touched_;  // groups whose membership changed
  std::string reviewer_;  // the group whose creator reviews founded organisations
  std::function<long long()> now_;
  StateKeeper keeper_;
};

}  // namespace demo
