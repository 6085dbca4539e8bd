// A contestant's photo or video (2000043, singer contest; 2000022, a sister template's work),
// posted to ".../telecom/<activity>/user/music". Pending row and saved copy announce 2000049
// (singer) or 2000020 (sister works).
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"

class SendActivityPhotoHandler : public ContestPostHandler {
  BASE_DECLARE_CLASS(SendActivityPhotoHandler)

 protected:
  std::string postURL(const DMSpace& post, const std::string& activityId) const override;
  int completionType() const override;
};

class SendTelecomResourceHandler : public SendActivityPhotoHandler {
  BASE_DECLARE_CLASS(SendTelecomResourceHandler)

 protected:
  int completionType() const override;
};
