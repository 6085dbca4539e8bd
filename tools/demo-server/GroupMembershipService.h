// demo::GroupMembershipService: the membership writes of the sample groups, on
// demo::GroupService's state, so what later reads answer follows them. Paths are below "/<id>",
// the signed-in account's own id (another id is answered "403"); a group that does not exist is
// answered "404", a dissolved one "2":
//
//   POST   "enterprise/1/group/<group>/entergroup"   join at once: "104" already a member; by
//          join mode 0 "0" (the asker becomes a member) or "107" the group is full, 1 "480"
//          (joining waits for the creator's review of an application), 2 "403"
//   POST   "enterprise/1/group/<group>/request"      apply with {"message": text} ("400" for
//          another body): "104" already a member; mode 0 joins at once ("0"); mode 1 "107"
//          full, "480" an application of the asker still waits, else "0" and the creator gets a
//          join-request notice (kind 11) in the type-2 notice list; mode 2 "403"
//   PUT    "enterprise/1/group/<group>/response-invite/<notice>"  {"accept": "true"}: the
//          asker joins ("0", "104", "107"); any other answer only drops the invitation ("0")
//   DELETE "enterprise/1/group/<group>/quit"        a member leaves ("0"); the creator "403"
//          (a creator dissolves), an outsider "404"
//   DELETE "enterprise/1/group/<group>"             the creator dissolves the group ("0"),
//          anybody else "403"
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

class GroupMembershipService {
 public:
  using Route = GroupService::Route;
  using ProfileOf = GroupService::ProfileOf;
  // Hands a notice to a user's type-2 notice list.
  using NoticeSink = std::function<void(const std::string& userId, const base::Value& notice)>;

  static constexpr int kJoinRequestNotice = 11;
  // Statuses of the replies besides GroupService's.
  static constexpr const char* kAlreadyMember = "104";
  static constexpr const char* kFull = "107";
  static constexpr const char* kUnderReview = "480";

  GroupMembershipService(GroupService& groups, ProfileOf profileOf, NoticeSink notices);
  void install(const Route& route);

  // The join-request notices sent so far, oldest first, as {"to": creator, "notice": notice}.
  std::vector<base::Value> sentNotices() const;

 private:
  DemoReply enter(const RecordedRequest& r, const std::string& groupId);
  DemoReply apply(const RecordedRequest& r, const std::string& groupId);
  DemoReply answerInvitation(const RecordedRequest& r, const std::string& groupId);
  DemoReply quit(const RecordedRequest& r, const std::string& groupId);
  DemoReply dissolve(const RecordedRequest& r, const std::string& groupId);
  // The join of `userId`: "0", "104", "107" (or "2" when the group went meanwhile).
  std::string join(const std::string& groupId, const std::string& userId);

  GroupService& groups_;
  ProfileOf profileOf_;
  NoticeSink notices_;
  mutable std::mutex mutex_;
  std::set<std::pair<std::string, std::string>> pending_;  // (group, applicant)
  std::vector<base::Value> sent_;
  int nextNotice_ = 1;
};

}  // namespace demo
