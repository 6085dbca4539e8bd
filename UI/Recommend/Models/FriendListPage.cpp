/*
 * Turns the two reply shapes, which differ only in their outer and item keys, into one page type;
 * a missing page gives index 0, not last, no items.
 */
#include "UI/Recommend/Models/FriendListPage.h"

namespace {

FriendListPage friendListPageOf(const base::Value& page, const char* itemsKey) {
  FriendListPage out;
  if (!page.isDictionary()) return out;
  out.index = page["index"].intValue();
  out.all = page["all"].boolValue();
  // Entries that are not dictionaries are dropped, so a page may hold fewer items than were sent.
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

