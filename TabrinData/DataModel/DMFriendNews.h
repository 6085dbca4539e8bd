// An item of the friend news feed: what a friend did (a post in a personal space or the
// campus hall, a share, a ball toss, a duel, a hand-holding post, a gift received, a new
// avatar or signature, uploaded photos, a new group or activity). The server sends the feed
// as space messages; each becomes a "_friend_news" row (kinds the feed cannot show are
// dropped), and a stored row reads back into an item whose objectData is the decoded post or
// thing, by the item's type:
//   0, 14, 1000, 5001  DMPersonalSpace       1, 1603, 5000  DMCampusSpace
//   4000, 4001         DMPKSpace             13             DMBreakSpace
//   8                  DMGift                512            the picture's address (text)
//   513                DMGroup               514            DMActivity
// A personal or campus post that carries a share item (content kind 14) reads back as 5001
// (shared into a personal space) or 5000 (shared into the campus hall).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMFriendNews : public base::Object {
  BASE_DECLARE_CLASS(DMFriendNews)

 public:
  static constexpr const char* kTableName = "_friend_news";
  static constexpr int kSharedToPersonalSpace = 5001;
  static constexpr int kSharedToCampusSpace = 5000;

  DMFriendNews();
  ~DMFriendNews() override;

  // --- fields, in declaration order ---
  std::string Id;  // declared only; no conversion fills it
  int type = 0;
  std::string updateTime;
  std::string avatar;
  std::string owner;
  int commentCount = 0;
  int commentdationCount = 0;  // praise count
  int shareCount = 0;
  std::string name;
  std::string time;
  std::string publisher;

  // The feed reply ({"myspace": {"messages": [...]}}) -> rows in the reply's order, items the
  // feed does not keep left out; nil when the reply lists no message.
  static base::Value parserFriendNews(const base::Value& reply);
  // One space message -> its row, or nil for an item the feed does not keep.
  static base::Value parserSingleFriendNews(const base::Value& message);

  // Fills the item from a stored row. The type is settled here (a post that carries a share
  // item becomes 5000 or 5001, so the post kinds' object column is decoded now); the post or
  // thing itself is made from the column the first time objectData() is asked for, once. The
  // feed's read (repeated for every stored page on every open feed screen) so stays a copy of
  // its rows, and an item's record is made by whoever first shows or opens the item.
  void convertFromDBDic(const base::Value& row);
  std::string displayName() const;

  // The decoded record (an object), the avatar address (text) or nil, by type: made from the
  // stored object column on the first call, the same value afterwards. Main thread only, like
  // the screens that ask.
  const base::Value& objectData() const;
  void setObjectData(base::Value value);

 private:
  void makeObjectData() const;

  mutable base::Value objectData_;
  // Until objectData() is first asked for: the object column as stored (text), or decoded
  // (for the post kinds, which the type needed).
  mutable base::Value objectSource_;
  mutable bool objectMade_ = true;
  int objectKind_ = 0;  // the stored type, which picks the record
};
