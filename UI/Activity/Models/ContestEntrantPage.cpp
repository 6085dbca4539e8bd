/*
 * Reads pages of contest entrants, builds the list and vote addresses, and decides whether an
 * arriving reply belongs to a given list or vote. Matching works on the request address found in
 * the reply, so the address builders and the two reply tests must change together. The vote count
 * lives in the entrant's message info, where voteCountOf reads it and setVoteCount replaces it.
 */
#include "UI/Activity/Models/ContestEntrantPage.h"

#include <cmath>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

ContestEntrantPage ContestEntrantPage::parse(const base::Value& reply) {
  ContestEntrantPage page;
  const base::Value myspace = reply["myspace"];
  page.after = myspace["after"].intValue();
  page.all = myspace["all"].boolValue();
  myspace["messages"].forEachItem([&page](const base::Value& message) {
    // Elements that are not dictionaries are dropped, so a page can hold fewer entrants than the
    // reply had messages.
    if (!message.isDictionary()) return;
    auto entrant = base::make<DMAmbassador>();
    entrant->convertFromServerDictionary(message);
    page.entrants.push_back(std::move(entrant));
  });
  return page;
}

std::string ContestEntrantPage::refreshKeyValue() {
  // The key is the network time cut to whole seconds, 1000.9 giving "1000", so two refreshes
  // within the same second share one key.
  return base::format("%ld", static_cast<long>(std::floor(TabrinNetClock::networkTime())));
}

std::string ContestEntrantPage::listURL(const DMActivity& activity, int gender, int index, const std::string& key) {
  return ApiURL::user("/campus/myspace/%@/beauty?gender=%@&index=%@&limit=%@&key=%@",
                      {record_fields::textOf(activity.groupId), std::to_string(gender), std::to_string(index),
                       std::to_string(kPageSize), key});
}

std::string ContestEntrantPage::voteURL(const DMActivity& activity, const base::Value& recordId) {
  return ApiURL::user("/campus/activity/%@/%@/vote/%@?type=%@",
                      {record_fields::textOf(activity.groupId), record_fields::textOf(activity.activityId),
                       record_fields::textOf(recordId), std::to_string(kVoteType)});
}

std::shared_ptr<CreditsAction> ContestEntrantPage::voteAction(const DMActivity& activity,
                                                             const base::Value& recordId) {
  // The action is only prepared here; sending it is left to the caller.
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
  // The count is set on a copy that is then assigned back, which keeps the other entries. Info
  // that is not a dictionary is replaced by a new one holding just the count.
  base::Value info = entrant.messageInfo.isDictionary() ? entrant.messageInfo.copy() : base::Value::dictionary();
  info.set(std::to_string(kVoteCountKey), count);
  entrant.messageInfo = info;
}

bool ContestEntrantPage::isListReplyFor(const base::Value& arg, int gender) {
  const auto url = requestURLOf(arg);
  if (!url) return false;
  // Index and key are not compared, so a reply for another page or an earlier refresh of the same
  // gender matches as well.
  const std::vector<std::string> segments = requestPathSegments(*url);
  return !segments.empty() && segments.back() == "beauty" && url->queryValue("gender") == std::to_string(gender);
}

bool ContestEntrantPage::isVoteReplyFor(const base::Value& arg, const base::Value& recordId) {
  const std::string id = recordId.isPresent() ? recordId.description() : std::string();
  // An absent or empty id is refused at once, before the address is looked at.
  if (id.empty()) return false;
  const auto url = requestURLOf(arg);
  if (!url) return false;
  // The record id is the last segment, right after "vote".
  const std::vector<std::string> segments = requestPathSegments(*url);
  const std::size_t n = segments.size();
  // Whole segments are compared as text: an address ending in "vote/15" matches the id 15 but not
  // 5. The type must agree too, so a vote of another type on the same record is not taken for this
  // one.
  return n >= 2 && segments[n - 2] == "vote" && segments[n - 1] == id &&
         url->queryValue("type") == std::to_string(kVoteType);
}
