/*
 * Searches the listed groups by a part of their name or by a whole tag text and answers one page
 * of the hits. Both searches take a fresh copy of the list from GroupService::listedGroups(),
 * which locks for itself and has already sorted by popularity, so filtering in sequence keeps that
 * order and needs no lock here. The service holds no state but the reference to GroupService.
 */
#include "tools/demo-server/GroupSearchService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

namespace group_search_service {
namespace {


// The whole text must be a number that fits an int: "12x", "+5", an empty text and an overflowing
// one all give the fallback.
int queryInt(const RecordedRequest& r, const std::string& key, int fallback) {
  const std::string text = r.queryValue(key);
  int value = fallback;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string asciiLower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which the
  // bytes of UTF-8 names can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// One page of `list` in the list reply form.
DemoReply page(const std::vector<base::Value>& list, const RecordedRequest& r) {
  const int index = std::max(0, queryInt(r, "index", 0));
  int size = queryInt(r, "pageSize", GroupSearchService::kDefaultPageSize);
  size = std::clamp(size <= 0 ? GroupSearchService::kDefaultPageSize : size, 1, GroupSearchService::kMaxPageSize);
  // Widened before multiplying, as a large index times the page size would overflow an int. With
  // 45 hits, index 1 and size 20 the page is 20 to 40, "all" is false and "after" is 2.
  const std::size_t from = std::min(list.size(), static_cast<std::size_t>(index) * static_cast<std::size_t>(size));
  const std::size_t to = std::min(list.size(), from + static_cast<std::size_t>(size));
  base::Value groups = base::Value::array();
  for (std::size_t i = from; i < to; ++i) groups.append(list[i]);
  base::Value body = base::Value::dictionary(
      {{"status", "0"},
       {"groups", base::Value::dictionary({{"groups", groups},
                                           {"all", base::Value(to >= list.size())},
                                           {"after", base::Value(index + 1)}})}});
  return DemoReply::json(base::Json::write(body));
}

}  // namespace
}  // namespace group_search_service

GroupSearchService::GroupSearchService(GroupService& groups) : groups_(groups) {}

void GroupSearchService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Captured by copy in each handler, as the handlers outlive this call; they keep `this` as well.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/enterprise/1/group/search", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? byName(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group/tag/search", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? byCategory(r) : DemoReply::statusOnly("403");
  });
}

DemoReply GroupSearchService::byName(const RecordedRequest& r) const {
  const std::string text = r.queryValue("q");
  std::vector<base::Value> found;
  if (!base::isBlank(text)) {
    const std::string wanted = group_search_service::asciiLower(text);
    // The list is a temporary owned by this loop, so hits can be moved out of it.
    for (base::Value& g : groups_.listedGroups(GroupService::wantsOrganisations(r))) {
      if (group_search_service::asciiLower(g["name"].stringValue()).find(wanted) != std::string::npos) found.push_back(std::move(g));
    }
  }
  return group_search_service::page(found, r);
}

DemoReply GroupSearchService::byCategory(const RecordedRequest& r) const {
  const std::string name = r.queryValue("q");
  std::vector<base::Value> found;
  if (!base::isBlank(name)) {
    for (base::Value& g : groups_.listedGroups(GroupService::wantsOrganisations(r))) {
      // The tags hold texts, not ids, and are compared whole and with case, unlike names in
      // byName().
      const base::Value tags = g["tags"];
      bool inCategory = false;
      for (std::size_t i = 0; tags.isArray() && i < tags.count(); ++i) {
        if (tags[i].stringValue() == name) inCategory = true;
      }
      if (inCategory) found.push_back(std::move(g));
    }
  }
  return group_search_service::page(found, r);
}

}  // namespace demo
