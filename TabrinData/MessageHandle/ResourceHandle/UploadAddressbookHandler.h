// The phone's contacts uploaded so the server can match them with users and invitations:
// {"addressBook": [{"name", "mobile"}]} (empty text for a missing value). A success stores
// the upload date for the current user; a failure keeps no mark, so the next upload sends
// the contacts again.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class UploadAddressbookHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UploadAddressbookHandler)

 public:
  static constexpr const char* kLastUploadDateKey = "addressbook_last_upload_date";

  UploadAddressbookHandler();
  // `change`: the contacts replace what the server kept for this device.
  void initWithChangeState(bool change);

  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
