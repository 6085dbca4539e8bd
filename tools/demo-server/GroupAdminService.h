// demo::GroupAdminService: the creator's changes of a sample group and the members'
// invitations, on demo::GroupService's state, so what later reads answer follows them. Paths are
// below "/<id>", the signed-in account's own id (another id is answered "403"); a group that
// does not exist, or was dissolved, is answered "404":
//
//   PUT  "enterprise/1/group/<group>/info"   the edit: a multipart form whose "json" part holds
//        {"json": {...}} (or the same as a JSON body) with "description", "type", "tags" (the
//        category names); a "file" part is the new logo, kept under kLogoFolder (for the run, or
//        in keepLogosIn's folder beyond it). Only the creator: anybody else "4". Answers "0"
//        with the new "group".
//   POST "group/tag/<group>/loc"             the place {"x", "y", "loc_tag"} ("400" without a
//        "loc_tag"); only the creator ("4").
//   PUT  "enterprise/1/group/<group>/member/promote?credit=N"  the next member limit, paid with
//        the caller's credits: "98" when N is not the price of the group's step (or the group
//        is at no step), "96" when the balance is below N, else "0" with the new limit in the
//        reply's "group"; only the creator ("4").
//   PUT  "enterprise/1/group/<group>" {"idList": [{"server": id}, ...]}  invitations: "4" when
//        the caller is not a member, "400" for an empty list; each invited user who is not yet
//        a member gets an invitation notice (kind 13) in the type-2 notice list; "0".
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/GroupService.h"
#include "tools/demo-server/KeptUploads.h"

namespace demo {

class GroupAdminService {
 public:
  using Route = GroupService::Route;
  // Hands a notice to a user's type-2 notice list.
  using NoticeSink = std::function<void(const std::string& userId, const base::Value& notice)>;
  // Adds `credits` (negative: spends) to the user's balance and answers the new balance; a
  // change of 0 only reads it.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;

  static constexpr const char* kLogoFolder = "/files/group_logo/";
  static constexpr int kInvitationNotice = 13;
  static constexpr const char* kNotAllowed = "4";
  static constexpr const char* kNoCredits = "96";
  static constexpr const char* kWrongPrice = "98";

  // The member-limit steps: limit, next limit, the credits action and its price (the costs
  // the credits rules list for those actions).
  struct Step {
    int limit;
    int next;
    int action;
    int price;
  };
  static constexpr Step kSteps[] = {
      {20, 30, 1100, 100}, {30, 50, 1101, 200}, {50, 80, 1102, 300},
      {80, 120, 1103, 400}, {120, 200, 1104, 500}, {200, 500, 1105, 800},
  };

  GroupAdminService(GroupService& groups, AddCredits addCredits, NoticeSink notices);
  void install(const Route& route);

  // The bytes of an uploaded logo by its path (the download host serves them).
  std::optional<std::string> uploadedLogo(const std::string& path) const { return logos_.bytes(path); }
  // Keeps the logos uploaded from now on in `folder`, and answers those kept there before.
  void keepLogosIn(const std::string& folder) { logos_.keepIn(folder); }
  // The invitation notices sent so far, oldest first, as {"to": user, "notice": notice}.
  std::vector<base::Value> sentNotices() const;

 private:
  DemoReply edit(const RecordedRequest& r, const std::string& groupId);
  DemoReply place(const RecordedRequest& r, const std::string& groupId);
  DemoReply promote(const RecordedRequest& r, const std::string& groupId);
  DemoReply invite(const RecordedRequest& r, const std::string& groupId);
  // "" when the caller created the group, else the status to answer.
  std::string creatorCheck(const RecordedRequest& r, const std::string& groupId) const;

  GroupService& groups_;
  AddCredits addCredits_;
  NoticeSink notices_;
  mutable std::mutex mutex_;
  KeptUploads logos_{kLogoFolder};
  std::vector<base::Value> sent_;
  int nextNotice_ = 1;
};

}  // namespace demo
