// A fan message to a contestant (2000045, singer contest; 2000028, a sister template), posted
// to ".../telecom/<activity>/user/<contestant>/personal": the post's owner is the contestant
// whose page receives it. Pending row and saved copy announce 2000051 or 2000026.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"

class SendActivityLeaveHandler : public ContestPostHandler {
  BASE_DECLARE_CLASS(SendActivityLeaveHandler)

 protected:
  std::string postURL(const DMSpace& post, const std::string& activityId) const override;
  int completionType() const override;
};

class SendSuperScholarLeaveHandler : public SendActivityLeaveHandler {
  BASE_DECLARE_CLASS(SendSuperScholarLeaveHandler)

 protected:
  int completionType() const override;
};
