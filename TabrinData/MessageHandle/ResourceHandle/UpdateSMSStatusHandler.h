// Ending a close-friend relation (the core sets the DELETE URL "/<user>/sms/<entry>/<friend>"),
// the SMS invitation state read back, and a pushed SMS state stored.
//
// The friend row is marked "2" at once, then takes the server's "friend" values on success or
// "202" on failure. The failure step runs on a fresh handler, so it reads the friend entry's
// id from the request URL (the second-to-last path segment).
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class FriendDAO;

class UpdateSMSStatusHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UpdateSMSStatusHandler)

 public:
  static constexpr int kFriendsRefreshType = ::kTaskMsgFriendsRefresh;

  UpdateSMSStatusHandler();
  ~UpdateSMSStatusHandler() override;

  // The removal of a close-friend relation: DELETE "<API base>/<user>/sms/<entry id>/<friend id>".
  void setRemovalOf(const std::string& entryId, const std::string& friendUserId);

  void generateDic(const base::Value& resource) override;
  // [friend entry id, friend user id]: the entry's row is marked "2".
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;  // the empty text
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // "_sms_status_accept" of the current user's last SMS state row for that user or mobile
  // number; nil without one.
  base::Value searchStatusByUserId(const std::string& userId);
  base::Value searchStatusByMobile(const std::string& mobile);
  // A pushed SMS state ("mobile", "user_id", "accept", "time") stored as the current user's
  // "_sms_status" row of that mobile number; a push without a mobile number is dropped.
  void saveToDataBaseFromPush(const base::Value& push, int type);

 private:
  base::Value searchStatus(const char* column, const std::string& value);

  std::shared_ptr<FriendDAO> dao;
};
