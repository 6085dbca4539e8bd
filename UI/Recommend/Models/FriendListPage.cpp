#include "UI/Recommend/Models/FriendListPage.h"

namespace {

FriendListPage friendListPageOf(const base::Value& page, const char* itemsKey) {
  FriendListPage out;
  if (!page.isDictionary()) return out;
  out.index = page["index"].intValue();
  out.all = page["all"].boolValue();
  page[itemsKey].forEachItem([&out](const base::Value& item) {
    if (item.isDictionary()) out.items.append(item.deepCopy());
  });
  return out;
}

}  // namespace

FriendListPage FriendListPage::recommendations(const base::Value& reply) {
  return friendListPageOf(reply["recommends"], "students");
}

FriendListPage FriendListPage::outsideFriends(const base::Value& reply) {
  return friendListPageOf(reply["authUserInfos"], "infos");
}

std::string FriendListPage::friendIdOfRequestURL(const std::string& url) {
  static constexpr std::string_view kPath = "/friend/campus/";
  const std::size_t at = url.rfind(kPath);
  if (at == std::string::npos) return {};
  std::string id = url.substr(at + kPath.size());
  id = id.substr(0, id.find('?'));
  return id.find('/') == std::string::npos ? id : std::string();
}
