// What the contest's player lists share: the votes, gifts and follows made on any contest
// screen come back as broadcast results that every open list reads (and leaves unclaimed), and
// a row opens the player page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class DMTelecomUser;
class LoadMoreFooteredView;
class BaseViewController;

namespace singer_lists {

// The request URL a result answers ("VxUploadModule_url"), "" when it has none.
std::string requestURL(const base::Value& arg);
// The URL exactly as the screen sent it ("VxUploadModule_requestUrl", paging included: two
// pages of one list share their "VxUploadModule_url"), else the request URL.
std::string sentURL(const base::Value& arg);
// The path of a URL (before "?") split on "/".
std::vector<std::string> pathComponents(const std::string& url);

// Applies a successful vote (700270), gift (2000065) or follow / unfollow (2000034, 2000035)
// result about zone `zoneId` to the first matching player; true when a row changed. Results
// about another zone, players not listed and gifts worth nothing change nothing.
bool applyResult(int type, const base::Value& arg, const std::string& zoneId,
                 std::vector<std::shared_ptr<DMTelecomUser>>& players);

// Pushes the player page of `user` in zone `activityID`.
void openPlayerPage(BaseViewController& from, const std::shared_ptr<DMTelecomUser>& user,
                    const std::string& activityID, const std::string& activityTemplate);

// Moves the list's load-more footer into or out of its loading state when `loading` differs
// from `flag`, which keeps that state for the screen.
void setFooterLoading(LoadMoreFooteredView* table, bool& flag, bool loading);

}  // namespace singer_lists
