// The friend news feed of the logged-in user, kept in "_friend_news" per user: pages saved
// (a first page replaces the user's feed; every save is reported as 700328) and read back.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class FriendNewsDAO;

class FriendNewsHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(FriendNewsHandler)

 public:
  FriendNewsHandler();
  ~FriendNewsHandler() override;

  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The user's feed in storage order as DMFriendNews objects, shared items of kind 5000 left out.
  base::Value getFriendNews();
  // The time of the user's newest item, or nil.
  base::Value getLatestFriendNewTime();

 private:
  std::shared_ptr<FriendNewsDAO> dao;
};
