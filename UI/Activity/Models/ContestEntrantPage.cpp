#include "UI/Activity/Models/ContestEntrantPage.h"

#include <cmath>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

namespace {

std::optional<net::Url> requestURLOf(const base::Value& arg) {
  if (!arg.isDictionary()) return std::nullopt;
  const base::Value address = arg["VxUploadModule_url"];
  if (!address.isString() && !address.isObject()) return std::nullopt;
  return net::Url::parse(address.description());
}

}  // namespace

ContestEntrantPage ContestEntrantPage::parse(const base::Value& reply) {
  ContestEntrantPage page;
  const base::Value myspace = reply["myspace"];
  page.after = myspace["after"].intValue();
  page.all = myspace["all"].boolValue();
  myspace["messages"].forEachItem([&page](const base::Value& message) {
    if (!message.isDictionary()) return;
    auto entrant = base::make<DMAmbassador>();
    entrant->convertFromServerDictionary(message);
    page.entrants.push_back(std::move(entrant));
  });
  return page;
}

std::string ContestEntrantPage::refreshKeyValue() {
  return base::format("%ld", static_cast<long>(std::floor(TabrinNetClock::networkTime())));
}

std::string ContestEntrantPage::listURL(const DMActivity& activity, int gender, int index, const std::string& key) {
  return ApiURL::user("/campus/myspace/%@/beauty?gender=%@&index=%@&limit=%@&key=%@",
                      {activity.groupId.description(), std::to_string(gender), std::to_string(index),
                       std::to_string(kPageSize), key});
}

std::string ContestEntrantPage::voteURL(const DMActivity& activity, const base::Value& recordId) {
  return ApiURL::user("/campus/activity/%@/%@/vote/%@?type=%@",
                      {activity.groupId.description(), activity.activityId.description(), recordId.description(),
                       std::to_string(kVoteType)});
}

std::shared_ptr<CreditsAction> ContestEntrantPage::voteAction(const DMActivity& activity,
                                                             const base::Value& recordId) {
  auto action = base::make<CreditsAction>();
  action->initWithUrl(voteURL(activity, recordId), "POST");
  return action;
}

base::Value ContestEntrantPage::recordIdOf(const DMPersonalSpace& entrant) {
  return entrant.messageInfoForType(kRecordIdKey);
}

base::Value ContestEntrantPage::voteCountOf(const DMPersonalSpace& entrant) {
  return entrant.messageInfoForType(kVoteCountKey);
}

void ContestEntrantPage::setVoteCount(DMPersonalSpace& entrant, const base::Value& count) {
  base::Value info = entrant.messageInfo.isDictionary() ? entrant.messageInfo.copy() : base::Value::dictionary();
  info.set(std::to_string(kVoteCountKey), count);
  entrant.messageInfo = info;
}

bool ContestEntrantPage::isListReplyFor(const base::Value& arg, int gender) {
  const auto url = requestURLOf(arg);
  if (!url) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  if (segments.empty() || segments.back() != "beauty") return false;
  return url->queryValue("gender") == std::to_string(gender);
}

bool ContestEntrantPage::isVoteReplyFor(const base::Value& arg, const base::Value& recordId) {
  const std::string id = recordId.isPresent() ? recordId.description() : std::string();
  if (id.empty() || !requestPathNamesItemAfter(arg, "vote", id)) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  if (segments.empty() || segments.back() != id) return false;
  const auto url = requestURLOf(arg);
  return url && url->queryValue("type") == std::to_string(kVoteType);
}
