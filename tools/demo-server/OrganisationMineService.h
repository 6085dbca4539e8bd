// demo::OrganisationMineService: the user's own side of the organisations, on demo::GroupService's
// state. Paths below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "enterprise/1/group/count"
//                      the new-message counts of the asker's organisations:
//                      {"recordidlist": {"idList": [{"server": organisation id, "time": the
//                      count}, ...]}}, from fixtures/organisation_mine.json "unread_counts"
//                      (user id -> organisation id -> count); an organisation the asker no
//                      longer belongs to is left out
//   GET "myspace/word?type=3"
//                      the creation quota: "0" while the asker has created fewer than
//                      "creation_limit" standing organisations, "443" once that many stand
//   GET "myspace/word"  (any other type) the word-post allowance {"wordMessage": ...}, the
//                      fixture's "word_message"
//
// Installed before the fixed replies of routes/, which it answers in place on these paths.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class OrganisationMineService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kQuotaReached = "443";

  OrganisationMineService(const std::string& fixtureFile, const GroupService& groups);
  void install(const Route& route);
  // A service kept alive by the routes it installs.
  static void installFrom(const std::string& fixtureFile, const GroupService& groups, const Route& route);

  // Standing organisations the user created.
  int createdOrganisations(const std::string& userId) const;
  int creationLimit() const { return creationLimit_; }

 private:
  DemoReply counts(const std::string& userId) const;
  DemoReply word(const RecordedRequest& r) const;

  const GroupService& groups_;
  int creationLimit_ = 5;
  std::map<std::string, base::Value> unread_;  // user id -> {organisation id: count}
  base::Value wordMessage_;
};

}  // namespace demo
