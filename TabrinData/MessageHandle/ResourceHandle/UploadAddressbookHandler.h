// The phone's contacts uploaded so the server can match them with users and invitations:
// {"addressBook": [{"name", "mobile"}]} (empty text for a missing value). A success stores,
// for the current user, when the uploaded contacts were collected (kept in the task's id, so it
// survives a restart): contacts changed while the upload waited go with the next one. A
// failure keeps no mark, so the next upload sends the contacts again.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class UploadAddressbookHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UploadAddressbookHandler)

 public:
  static constexpr const char* kLastUploadDateKey = "addressbook_last_upload_date";

  UploadAddressbookHandler();
  // `change`: the contacts replace what the server kept for this device.
  void initWithChangeState(bool change);
  // When the contacts were taken from the book (seconds since 1970); 0 for not known, and a
  // success then stores its own time.
  void setCollectedDate(double collected) { collected_ = collected; }

  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;

 private:
  double collected_ = 0;
};
