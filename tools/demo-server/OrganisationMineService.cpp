/*
 * Answers the asker's new-message counts and creation quota by combining fixture values with the
 * live state of GroupService. The constructor loads the limit, the counts and the word message,
 * which requests only read. Membership and created organisations are looked up at each request, so
 * changes in GroupService show in the next reply.
 */
#include "tools/demo-server/OrganisationMineService.h"

#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

// groups is kept by reference and must outlive the service, and so also the routes that hold it.
OrganisationMineService::OrganisationMineService(const std::string& fixtureFile, const GroupService& groups)
    : groups_(groups) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(fixtureFile).value_or("{}"));
  // Without this key the limit stays at the header's 5.
  if (seed["creation_limit"].isPresent()) creationLimit_ = seed["creation_limit"].intValue();
  if (seed["unread_counts"].isDictionary()) {
    seed["unread_counts"].forEachEntry([this](std::string_view user, const base::Value& counts) {
      if (counts.isDictionary()) unread_[std::string(user)] = counts.copy();
    });
  }
  wordMessage_ = seed["word_message"];
}

void OrganisationMineService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/enterprise/1/group/count", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? counts(r.user) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/myspace/word", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? word(r) : DemoReply::statusOnly("403");
  });
}

void OrganisationMineService::installFrom(const std::string& fixtureFile, const GroupService& groups,
                                          const Route& route) {
  auto service = std::make_shared<OrganisationMineService>(fixtureFile, groups);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    // The handler holds service by value, as nothing else owns it once installFrom returns.
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

int OrganisationMineService::createdOrganisations(const std::string& userId) const {
  int created = 0;
  for (const auto& g : groups_.listedGroups(true))
    if (g["user_id"].stringValue() == userId) ++created;
  return created;
}

DemoReply OrganisationMineService::counts(const std::string& userId) const {
  base::Value list = base::Value::array();
  auto it = unread_.find(userId);
  if (it != unread_.end()) {
    it->second.forEachEntry([&](std::string_view group, const base::Value& count) {
      // The fixture's counts are not altered when a user leaves an organisation, so membership is
      // checked here. A user without counts gets an empty idList.
      if (groups_.isMember(std::string(group), userId))
        list.append(base::Value::dictionary({{"server", std::string(group)}, {"time", base::Value(count.intValue())}}));
    });
  }
  return DemoReply::ok(base::Value::dictionary({{"recordidlist", base::Value::dictionary({{"idList", list}})}}));
}

DemoReply OrganisationMineService::word(const RecordedRequest& r) const {
  // The quota is reached at the limit itself: with a limit of 5, four created organisations answer
  // "0" and five answer kQuotaReached.
  if (r.queryValue("type") == "3")
    return DemoReply::statusOnly(createdOrganisations(r.user) >= creationLimit_ ? kQuotaReached : "0");
  return DemoReply::ok(base::Value::dictionary({{"wordMessage", wordMessage_}}));
}

}  // namespace demo
