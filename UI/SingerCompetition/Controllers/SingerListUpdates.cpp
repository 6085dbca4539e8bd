/*
 * Keeps the players of open contest lists in step with votes, gifts and follows, and gives those
 * screens common helpers for opening a player page and switching the load-more footer. A result
 * carries the request URL it answers, and applyResult learns whom it concerns from fixed places
 * counted from the end of that URL's path. It edits the caller's player objects in place and
 * returns true when one changed, which is the caller's cue to redraw. No state is kept here: the
 * list, the zone and the footer flag belong to the screen.
 */
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"

namespace singer_lists {

std::string requestURL(const base::Value& arg) {
  const base::Value url = arg["VxUploadModule_url"];
  return url.isString() ? url.stringValue() : std::string();
}

std::string sentURL(const base::Value& arg) {
  const base::Value sent = arg["VxUploadModule_requestUrl"];
  return sent.isString() ? sent.stringValue() : requestURL(arg);
}

std::vector<std::string> pathComponents(const std::string& url) {
  // Without a "?" find returns npos, and substr then keeps the whole URL.
  return base::split(std::string_view(url).substr(0, url.find('?')), "/");
}

namespace {

// The component `back` places from the end (1 the last), "" when the path is shorter.
std::string fromEnd(const std::vector<std::string>& parts, std::size_t back) {
  // `back` must be at least 1, as 0 would index one past the end. For the parts a, b, c, 1 gives
  // c, 3 gives a and 4 gives "".
  return parts.size() >= back ? parts[parts.size() - back] : std::string();
}

std::string userIdOf(const DMTelecomUser& user) { return user.entity ? user.entity->user_id : std::string(); }

}  // namespace

bool applyResult(int type, const base::Value& arg, const std::string& zoneId,
                 std::vector<std::shared_ptr<DMTelecomUser>>& players) {
  const std::string url = requestURL(arg);
  const auto parts = pathComponents(url);
  if (type == kTaskMsgCreditsAction270) {
    if (zoneId.empty() || fromEnd(parts, 3) != zoneId) return false;
    const std::string player = fromEnd(parts, 1);
    for (auto& p : players) {
      if (p->activity_user_id != player) continue;
      // The reply holds the new total, so it replaces the count; applying the same result twice
      // leaves the same number.
      p->vote_count = arg["response"].intValue();
      return true;
    }
    return false;
  }
  if (type == kTaskMsgSendGiftWithCount) {
    // The zone is read from the parsed query, so it is found wherever it stands in it.
    const auto parsed = net::Url::parse(url);
    const auto zone = parsed ? parsed->queryValue("activity_id") : std::nullopt;
    if (!zone || zoneId.empty() || *zone != zoneId) return false;
    const std::string receiver = fromEnd(parts, 1);
    const int worth = CampusSingleton::sharedInstance()->activitySGiftDic()[fromEnd(parts, 3)].intValue();
    if (worth <= 0) return false;
    for (auto& p : players) {
      if (userIdOf(*p) != receiver) continue;
      // A gift adds its worth where a vote sets the total: 10 votes and a gift worth 5 give 15,
      // and a further gift result adds again.
      p->vote_count += worth;
      return true;
    }
    return false;
  }
  if (type == kTaskMsgContestFollow || type == kTaskMsgContestUnfollow) {
    const std::string user = fromEnd(parts, 2);
    // A player without an entity has "" as user id, so an empty name from a short path would match
    // that player.
    if (user.empty()) return false;
    for (auto& p : players) {
      if (userIdOf(*p) != user) continue;
      const bool follow = type == kTaskMsgContestFollow;
      p->follow_flag = follow;
      p->follow_count += follow ? 1 : -1;
      return true;
    }
  }
  return false;
}

void openPlayerPage(BaseViewController& from, const std::shared_ptr<DMTelecomUser>& user,
                    const std::string& activityID, const std::string& activityTemplate) {
  if (!user) return;
  ActivityHubActions::pushNamed(from, "TelecomUserDetailController",
                                base::Value::dictionary({{"telecomUser", base::Value(user)},
                                                         {"activityID", base::Value(activityID)},
                                                         {"activityTemplate", base::Value(activityTemplate)}}));
}

void setFooterLoading(LoadMoreFooteredView* table, bool& flag, bool loading) {
  if (loading == flag) return;
  // The flag moves even when there is no table or footer, so it still records the screen's state.
  // A repeated call has already returned above and doesn't start the animation twice.
  flag = loading;
  if (!table || !table->loadMoreFooter()) return;
  if (loading) {
    table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  } else {
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  }
}

}  // namespace singer_lists
