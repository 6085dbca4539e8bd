// demo::NoticeService: the system notices of the sample accounts (type 1 of "/<id>/notice"):
// the notices every user has (notices.json "notices") and each user's own (system_notices.json
// "users": user id -> notices), kept for the run. It also answers the paths the system and the
// group notices share, handing the group side (type 2) to the group notice service's hooks.
// Paths are below "/<id>", the signed-in account's own id ("403" for another):
//
//   GET "notice?type=1&after=A&limit=L"   notices newer than A (milliseconds), newest first (with
//                     those setElsewhere's services keep)
//   GET "notice?type=1&before=B&limit=L"  notices older than B, newest first
//                     at most L (20 when missing, 1 to 100); {"status": "0", "after", "before"
//                     (the page's newest and oldest times), "limit", "has_more", "notices":
//                     {"notices": [...], "all": true when nothing is left beyond the page}};
//                     no type reads as type 1; another type or a number that is not one "400"
//   GET "notice?type=2..."                the group notices (the hook)
//   PUT "notice"      body {"notices": [{"id": ...}, ...]}: the app's read mark and delete; the
//                     notices leave that user's lists (system and group)
//   PUT "notice/all?type=1"  clears the user's system notices; "type=2" the group notices
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupNoticeService;

class NoticeService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The group notice side of the shared paths (asked for at each request: it may be made later).
  using GroupSide = std::function<GroupNoticeService*()>;

  static constexpr std::size_t kDefaultLimit = 20;
  static constexpr std::size_t kMaxLimit = 100;

  // `everyone`: a list every user has; `perUser`: a dictionary of user id -> list.
  NoticeService(base::Value everyone, base::Value perUser, GroupSide group);
  // Reads "notices.json" and "system_notices.json" of `fixtureDir` and installs the routes; the
  // service lives as long as they do, and is handed back.
  static std::shared_ptr<NoticeService> installFrom(const std::string& fixtureDir, const Route& route, GroupSide group);
  void install(const Route& route);

  // A system notice of the run for `userId` (a lottery's result), listed with the user's own; a
  // notice of an id the user has already is not added again.
  void add(const std::string& userId, const base::Value& notice);

  // The notices other services keep in their own state (an organisation's review, a picture
  // piece granted), asked for at each listing and listed with the user's own.
  using Elsewhere = std::function<std::vector<base::Value>(const std::string& userId)>;
  void setElsewhere(Elsewhere elsewhere);

  // The system notices `userId` would be listed now, newest first.
  std::vector<base::Value> listed(const std::string& userId) const;

 private:
  DemoReply list(const RecordedRequest& r, const std::string& userId) const;
  std::vector<base::Value> listedLocked(const std::string& userId) const;

  base::Value everyone_;
  base::Value perUser_;
  GroupSide group_;
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::string>> gone_;  // user id -> notice ids
  Elsewhere elsewhere_;
};

}  // namespace demo
